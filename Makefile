# The two commands of the contract: `make run` and `make test`. Also `make bench`.
BUILD_ASAN    ?= build/asan
BUILD_RELEASE ?= build/release
BUILD_BENCH   ?= build/bench
BUILD_FUZZ    ?= build/fuzz
FUZZ_SECONDS  ?= 20
# libFuzzer and the C++20 library need clang 16 here (clang 14 lacks std::source_location).
FUZZ_CC       ?= clang-16
FUZZ_CXX      ?= clang++-16
JOBS          ?= $(shell nproc)
CMAKE_GEN     := -G Ninja

.PHONY: all deps deps-fuzz deps-bench deps-format deps-tidy test monkey release run setup screenshots bench fuzz \
	configure-test configure-release format format-check tidy clean fonts

all: test

deps:
	@scripts/deps.sh

deps-fuzz:
	@scripts/deps.sh fuzz

deps-bench:
	@scripts/deps.sh bench

$(BUILD_ASAN)/build.ninja: | deps
	cmake -S . -B $(BUILD_ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQV2_SANITIZE=ON

test: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	QT_QPA_PLATFORM=offscreen \
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) --timeout 300 -LE '^single$$'

# The random-input tester on the sanitizer build's program under Xvfb and openbox, for SECONDS seconds with
# the seed SEED (by default a new one, printed), or replaying an action log: `make monkey REPLAY=<log>`.
# It builds the WAV export extension too, so that the export dialog has a format to export.
SECONDS ?= 600
SEED    ?= $(shell date +%s)
monkey: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target qv2 qv2-monkey qv2-drop qv2_smoke_seed qv2_wav_export
	tools/monkey/run.sh $(BUILD_ASAN) build/monkey $(if $(REPLAY),--replay $(REPLAY),--seconds $(SECONDS) --seed $(SEED))

$(BUILD_RELEASE)/build.ninja: | deps
	cmake -S . -B $(BUILD_RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQV2_BUILD_TESTS=OFF

# The release build of the program, without starting it (CI builds it so that `make run` keeps building).
release: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: release
	$(BUILD_RELEASE)/ui/qv2 $(ARGS)

# The windows in their characteristic states, under Xvfb, into build/screenshots/*.png (a development tool);
# Setup's windows offscreen beside them.
screenshots: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target qv2 qv2_screenshots setup-screenshots
	tools/screenshots/run.sh $(BUILD_RELEASE) build/screenshots
	QT_QPA_PLATFORM=offscreen $(BUILD_RELEASE)/installer/setup-screenshots build/screenshots

# The installation set of a release build: Setup, Setup.dat and the compressed files.
setup: deps $(BUILD_RELEASE)/build.ninja
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target setup_set
	@echo "The installation set is in $(abspath $(BUILD_RELEASE))/setup"

$(BUILD_BENCH)/build.ninja: | deps-bench
	cmake -S . -B $(BUILD_BENCH) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQV2_BUILD_TESTS=OFF -DQV2_BUILD_UI=ON -DQV2_BUILD_BENCH=ON

bench: deps-bench $(BUILD_BENCH)/build.ninja
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	@set -e; for b in $(BUILD_BENCH)/bench/bench_*; do \
		[ -x "$$b" ] && [ "$${b##*/}" != bench_players ] && "$$b"; done; \
	$(BUILD_BENCH)/bench/bench_players

$(BUILD_FUZZ)/build.ninja: | deps-fuzz
	CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQV2_BUILD_TESTS=OFF -DQV2_BUILD_UI=OFF -DQV2_BUILD_FUZZ=ON

# Builds the fuzz targets and runs each for FUZZ_SECONDS on its seeds (those `make test` wrote included).
fuzz: deps-fuzz $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets
	FUZZ_JOBS=$(JOBS) fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(BUILD_ASAN)/fuzz-seeds

# Regenerates the pattern font strips under resources/fonts from the system's free fonts (see
# resources/README.md); the build only reads the committed strips.
fonts:
	@scripts/deps.sh fonts
	/usr/bin/python3 tools/fonts/make_pattern_fonts.py resources/fonts

format: deps-format
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

# Fails when a tracked source differs from what make format would make of it (CI runs it first).
format-check: deps-format
	git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

# clang-tidy in parallel over the .cpp files changed since the branch left main (BASE=<branch> for another
# base), or over every file with ALL=1; see scripts/tidy.sh.
tidy: deps-tidy $(BUILD_ASAN)/build.ninja
	ALL=$(ALL) BASE=$(BASE) JOBS=$(JOBS) scripts/tidy.sh $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ)

deps-format:
	@scripts/deps.sh format

deps-tidy:
	@scripts/deps.sh tidy

clean:
	rm -rf build
