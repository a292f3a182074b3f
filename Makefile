# Quick start: `make run` builds bm2002 and starts it; `make notes` builds
# jotband and starts jotband-host with it; `make test` builds and runs every
# test. Each installs missing Debian packages first.

BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
SAMPLE     ?= $(BUILD)/Smith 2002.tax
# make fuzz: seconds each fuzz target runs.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?= fuzz_tax fuzz_xml fuzz_ini fuzz_engine fuzz_reply fuzz_mail fuzz_drop fuzz_info

.PHONY: all deps build run notes sample test test-main test-san test-clang bench fuzz fuzz-build fuzz-deps clean

all: build

deps:
	@./tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it needs, and the sample return the screenshot
# tool opens: no tests or benchmarks.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target bm2002 make_sample_tax -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "bm2002 needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set)."; \
	  echo "Without one:  xvfb-run -a $(BUILD)/bin/bm2002   or   tools/screenshot.sh $(BUILD) bm2002.png"; \
	  exit 1; \
	fi
	$(BUILD)/bin/bm2002

# The notes add-in: builds the library, its registration tool, the browser
# that hosts it and the add-in's installed data ($(BUILD)/bin/jotwell/: the
# report templates, the help, the artwork), registers the library in the
# user's registry folder ($$JOTBAND_REGISTRY_DIR, else ~/.config/jotband/)
# and starts the browser with the Jotwell bar (the notes organizer) open.
notes: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target jotband jotband-reg jotband-host bm_data -j $(JOBS)
	$(BUILD)/bin/jotband-reg $(BUILD)/bin/libjotband.so
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "jotband-host needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set)."; \
	  echo "Without one:  xvfb-run -a $(BUILD)/bin/jotband-host --bar Jotwell"; \
	  exit 1; \
	fi
	$(BUILD)/bin/jotband-host --bar Jotwell

# A filled sample return to open in bm2002: $(SAMPLE).
sample: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target make_sample_tax -j $(JOBS)
	$(BUILD)/bin/make_sample_tax "$(SAMPLE)"
	@echo "Open it with:  $(BUILD)/bin/bm2002 \"$(SAMPLE)\""

# Every test: the normal build, then the Qt-free libraries and the notes
# libraries that hold no window again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the engine and the fuzz targets built by
# clang.
test: test-main test-san test-clang

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Configured again when this file changes, so that a sanitizer build made
# before takes what it is to build now.
$(BUILD_SAN)/build.ninja: Makefile
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBM_PLAIN_ONLY=ON -DBM_NOTES_WITHOUT_WINDOWS=ON \
	  -DBM_SANITIZE=ON -DBM_BENCHMARKS=OFF
	@touch $@

test-san: deps $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every benchmark program. Programs they start for a window of their own are
# not named bench_*, so the run ends with or without a desktop.
bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan), each run
# in turn for FUZZ_SECONDS; "make test" builds them without running them.
# See the README.
fuzz-deps:
	@./tools/install-deps.sh --fuzz

$(BUILD_FUZZ)/build.ninja:
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBM_FUZZ=ON -DBM_PLAIN_ONLY=ON -DBM_BENCHMARKS=OFF

fuzz-build: fuzz-deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

# The other compiler: clang builds the whole engine and every fuzz target
# in the fuzz build (nothing is run), so that code only g++ compiles fails
# "make test"; "make fuzz" then starts from what it built.
test-clang: fuzz-deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target engine_review $(FUZZ_TARGETS)

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do ./tools/fuzz.sh $$t $(FUZZ_SECONDS) $(BUILD_FUZZ) || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
