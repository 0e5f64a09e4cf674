# A thin layer over CMake presets. Each target first installs the Debian packages it needs and
# lacks (scripts/packages.txt), then configures its preset once and builds it.
.PHONY: all build run test test-asan fuzz bench clean

# build-PRESET(name, folder): configure the preset the first time, then build it.
define build-preset
	@[ -f $(2)/CMakeCache.txt ] || cmake --preset $(1)
	cmake --build --preset $(1)
endef

all: build

build:
	@scripts/install-deps build
	$(call build-preset,default,build)

run: build
	build/euklid

test:
	@scripts/install-deps build test
	$(call build-preset,default,build)
	ctest --preset default

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan.
test-asan:
	@scripts/install-deps build test
	$(call build-preset,asan,build-asan)
	ctest --preset asan

# libFuzzer on the row check, in build-fuzz; FUZZ_SECONDS=300 fuzzes longer than the default minute.
fuzz:
	scripts/fuzz $(FUZZ_SECONDS)

# Start-up, memory and instructions against the baselines, in build-bench; the figures go to
# docs/performance.md.
bench:
	@scripts/install-deps build bench
	$(call build-preset,bench,build-bench)
	bench/run build-bench docs/performance.md

clean:
	rm -rf build build-asan build-fuzz build-bench
