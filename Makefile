# Quick start: `make run` builds and starts bm2002; `make test` builds and
# runs every test. Both install missing Debian packages first.

BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
# make fuzz: seconds each fuzz target runs.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?= fuzz_tax fuzz_xml fuzz_ini fuzz_engine

.PHONY: all deps build run test test-main test-san bench fuzz fuzz-build fuzz-deps clean

all: build

deps:
	@./tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/bm2002 ]; then \
	  $(BUILD)/bin/bm2002; \
	else \
	  echo "bm2002 is not built yet: the libraries and their tests are."; \
	fi

# Every test: the normal build, then the Qt-free libraries again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
test: test-main test-san

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(BUILD_SAN)/build.ninja:
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBM_PLAIN_ONLY=ON -DBM_SANITIZE=ON -DBM_BENCHMARKS=OFF

test-san: deps $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan), each run
# in turn for FUZZ_SECONDS; not part of "make test". See the README.
fuzz-deps:
	@./tools/install-deps.sh --fuzz

$(BUILD_FUZZ)/build.ninja:
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBM_FUZZ=ON -DBM_PLAIN_ONLY=ON -DBM_BENCHMARKS=OFF

fuzz-build: fuzz-deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do ./tools/fuzz.sh $$t $(FUZZ_SECONDS) $(BUILD_FUZZ) || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
