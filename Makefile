# A thin layer over CMake. Every target first installs the Debian packages that are missing.
BUILD_DIR := build
PRESET := default

.PHONY: all deps build run test test-asan fuzz bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake --preset $(PRESET)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build --preset $(PRESET)

run: build
	$(BUILD_DIR)/euklid

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# libFuzzer on the row check, in build-fuzz; FUZZ_SECONDS=300 fuzzes longer than the default minute.
fuzz:
	scripts/fuzz $(FUZZ_SECONDS)

# Benchmarks in build-bench, of the default preset's build type; the figures go to docs/performance.md.
bench: deps
	cmake --preset bench
	cmake --build --preset bench
	bench/run build-bench docs/performance.md

clean:
	rm -rf $(BUILD_DIR)
