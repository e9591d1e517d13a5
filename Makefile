# Set-up, build, run and test. Every target installs missing packages first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# Extra cmake options for a new build folder (the sanitizer build's too).
CMAKE_OPTIONS ?=

.PHONY: deps configure build run test sanitize fuzz bench clean

deps:
	@bash scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS); fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/src/main/tamrik $(ARGS)

# The window tests run after the others, WINDOW_JOBS at a time: each drives the game in an X
# server of its own, and beside the rest of the suite on a loaded machine they miss deadlines.
WINDOW_JOBS ?= 4
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600 -E '^window\.' && \
	  ctest --output-on-failure -j $(WINDOW_JOBS) --timeout 600 -R '^window\.'

# Every suite and the level runner over a sample of levels, built by clang with AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target of that build for 30 s; fails on any report.
sanitize: deps
	@CMAKE_OPTIONS="$(CMAKE_OPTIONS)" bash scripts/sanitize $(BUILD_DIR)-sanitize $(JOBS)

# Each libFuzzer target (a clang build of its own with the sanitizers) for SECONDS seconds (60
# unless given), from its seed corpus of shipped files; fails on a crash.
SECONDS ?= 60
fuzz: deps
	@bash scripts/fuzz $(BUILD_DIR)-fuzz $(SECONDS) $(JOBS)

bench: build
	@bash bench/run-all $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)
