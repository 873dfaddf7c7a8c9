# Front door for people: `make play`, `make test`, `make package`, `make screenshots`,
# `make fuzz` and `make bench`. The real build is CMake.
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: all deps build play test test-asan test-clang package screenshots fuzz bench clean

all: build

deps:
	@sh scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Builds, lays out a demo installation in demo/ and starts a local game in it.
play: build
	@sh scripts/make-demo.sh $(BUILD) demo
	@cd demo && ../$(BUILD)/fieldmark LOCAL

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFIELDMARK_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The same build and suite with Debian's clang, warnings as errors as with g++.
test-clang: deps
	@sh scripts/deps.sh clang
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package in build-deb/, checked with lintian, its manual pages with man.
package: deps
	@sh scripts/deps.sh lintian dpkg-dev file man-db
	@JOBS=$(JOBS) bash scripts/package.sh build-deb

# Plays scripted visits with the door and renders its screens into docs/screenshots/.
screenshots: build
	@sh scripts/deps.sh ansilove
	@sh scripts/screenshots.sh $(BUILD) docs/screenshots

# Every fuzz target for FUZZ_SECONDS under ASan and UBSan (clang's libFuzzer), in build-fuzz/.
fuzz:
	@sh scripts/deps.sh clang libclang-rt-14-dev
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The benchmark suite in a release build of its own (build-bench/); figures in docs/performance.md.
bench:
	@sh scripts/deps.sh
	@bash scripts/bench.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) build-deb build-fuzz build-bench
