# A thin layer over CMake presets. Each target first installs the Debian packages it needs and
# lacks (scripts/packages.txt), then configures and builds its preset.
.PHONY: all build run test test-asan test-debian lint fuzz bench windows test-windows test-windows-screen-reader web test-web bench-web release clean

# build-preset(name): configure the preset, then build it.
define build-preset
	cmake --preset $(1) >/dev/null
	cmake --build --preset $(1)
endef

all: build

build:
	@scripts/install-deps build
	$(call build-preset,default)

run: build
	build/euklid

test:
	@scripts/install-deps build test
	$(call build-preset,test)
	ctest --preset test $(CTEST_ARGS)

# The same suite in a Debian root of another release, SUITE, made from the machine's apt mirror
# and kept for later runs; CTEST_ARGS passes on, quoted for the shell: CTEST_ARGS="-L 'model|window'".
SUITE = trixie
test-debian:
	scripts/in-debian-root $(SUITE) make test CTEST_ARGS="$(CTEST_ARGS)"

# Under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan: the model, window,
# robustness and end-to-end tests; the packaging checks (label package) only in make test.
test-asan:
	@scripts/install-deps build test
	$(call build-preset,asan)
	ctest --preset asan

# The code's format, clang-tidy's checks on model/ and ui/ with the build's compile commands, and
# shellcheck on every shell script: the .sh files, sourced ones too, and the commands in sh.
lint:
	@scripts/install-deps build lint
	$(call build-preset,default)
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	run-clang-tidy -quiet -p build -j $$(nproc) '^$(CURDIR)/(model|ui)/'
	shellcheck $$({ git ls-files '*.sh'; git grep -l '^#!/bin/sh'; } | sort -u)

# libFuzzer on the row check, then on the window, in build-fuzz; FUZZ_SECONDS=300 fuzzes each longer
# than the default minute.
fuzz:
	scripts/fuzz $(FUZZ_SECONDS)

# Start-up, memory and instructions against the baselines, the row check and a click, built in
# build-bench and measured on a private desktop; the figures go to docs/performance.md.
bench:
	@scripts/install-deps build bench
	$(call build-preset,bench)
	scripts/with-desktop bench/run build-bench docs/performance.md

# windows-preset(name): configure a Windows preset against Qt for Windows, cross-built once into
# a cache by scripts/build-qt-windows (which prints where), then build it.
define windows-preset
	qt=$$(scripts/build-qt-windows) && EUKLID_QT_WINDOWS=$$qt cmake --preset $(1) >/dev/null
	cmake --build --preset $(1)
endef

# euklid for 64-bit Windows, in build-windows; the program's folder, stripped, in
# build-windows/program.
windows:
	@scripts/install-deps build windows
	$(call windows-preset,windows)
	rm -rf build-windows/program
	cmake --install build-windows --prefix build-windows/program --strip

# The Windows build's model and window tests, under Wine.
test-windows:
	@scripts/install-deps build windows windows-test
	$(call windows-preset,windows-test)
	ctest --preset windows

# The Windows program as a screen reader reads it through UI Automation, under the Wine of the
# Debian 13 root that make test-debian makes, which has the client that Debian 12's lacks.
test-windows-screen-reader: windows
	scripts/in-debian-root --with build-windows/program trixie tests/uia/screen-reader.sh build-windows/program

# The page, in build-web/site: built in the Debian 13 root, whose emscripten Qt 6.8 needs, against
# Qt for WebAssembly, built once into the root's cache by scripts/build-qt-web.
web:
	mkdir -p build-web
	scripts/in-debian-root --with build-web trixie scripts/web build

# The page played in the root's Chromium and Firefox ESR (tests/web). The root's npm trusts the
# certificates this machine's npm is told to, if any: they reach the npm registry from here.
test-web:
	mkdir -p build-web
	cafile=$$(npm config get cafile 2>/dev/null) && [ -f "$$cafile" ] && cp "$$cafile" build-web/npm-cafile.pem || true
	scripts/in-debian-root --with build-web trixie scripts/web test

# The page's download and first paint against a bare Qt window built with the same Qt, in the root's
# Chromium; the figures go to build-web/performance-web.md (docs/performance-web.md keeps them).
bench-web:
	mkdir -p build-web
	scripts/in-debian-root --with build-web trixie scripts/web bench

# Every file a user downloads of a release of the current commit, in build-release, with their
# SHA256SUMS; DEBFULLNAME and DEBEMAIL name the packager (README's Windows section).
release:
	@scripts/install-deps release
	scripts/release build-release

clean:
	rm -rf build build-asan build-fuzz build-bench build-windows build-web build-release
