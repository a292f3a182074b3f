# Quick start: `make run` builds and starts bm2002; `make test` builds and
# runs every test. Both install missing Debian packages first.

BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)

.PHONY: all deps build run test test-main test-san bench clean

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

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
