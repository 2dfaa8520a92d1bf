# The two commands a newcomer needs: `make run` and `make test`. Both install what is missing first.
.PHONY: all deps configure build run test bench bench-full bench-build asan tsan fuzz package format translations clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@[ -f build/CMakeCache.txt ] || cmake --preset debug >/dev/null

build: configure
	cmake --build --preset debug

# Only what the window needs: the program, the Access reader it starts and the demo folder.
run: configure
	cmake --build --preset run
	cd build && ./norvanta

# Then each test skipped (an Access test whose genuine file is not there, say), with why.
test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2; status=$$?; ../scripts/skipped-tests; exit $$status

# The benchmarks on a release build: `make bench` is the short run (a minute or two), `make bench-full` measures
# every figure (bench/run_length.h says which is which, and how the environment changes the counts), among them
# those on the generated countries of 9000 to 1000000 places, made once in build-release/countries/ (the short run
# types into the search field at a million places too).
bench: bench-build
	cmake --build --preset release --target norvanta_countries
	build-release/bench/norvanta-bench
	build-release/bench/norvanta-bench-processes

bench-full: bench-build
	cmake --build --preset release --target norvanta_countries
	NORVANTA_BENCH_RUN=full build-release/bench/norvanta-bench
	NORVANTA_BENCH_RUN=full build-release/bench/norvanta-bench-processes

bench-build: deps
	@[ -f build-release/CMakeCache.txt ] || cmake --preset release >/dev/null
	cmake --build --preset release --target norvanta-bench norvanta-bench-processes

asan: deps
	@[ -f build-asan/CMakeCache.txt ] || cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan -j2; status=$$?; scripts/skipped-tests build-asan; exit $$status

# The program's start-up (a thread reads the places while Qt starts) under ThreadSanitizer: the program's own
# tests, which run the real binary on many files (genuine Access files too, through the reader's helper), the
# reader's, the place model's (its names and indexes sorted by threads at once), and the window's tests of work done
# on other threads. Not part of .ci/run; run it after changing the start-up or such work.
tsan: deps
	@[ -f build-tsan/CMakeCache.txt ] || cmake --preset tsan >/dev/null
	cmake --build --preset tsan
	ctest --preset tsan -j2; status=$$?; scripts/skipped-tests build-tsan; exit $$status

# Each fuzz target for about a minute, from the committed corpus; what it adds goes to build-fuzz/corpus/NAME,
# and an input that fails to build-fuzz/crash-* (reproduce with: build-fuzz/fuzz/NAME_fuzzer FILE). The Access
# target, and the load target (whose Access inputs go to the reader's helper), start from made-up Access headers and
# the small genuine Access files as well, where ACCESS_FIXTURES holds them: both go into build-fuzz/seed/access,
# never into the project. Their inputs are whole files, hence their larger -max_len, and libmdb's chatter on
# standard output and error is muted (-close_fd_mask=3; reports still show).
ACCESS_FIXTURES ?= ../shared/fixtures/access
ACCESS_SEEDS = placesB_V2000.mdb places_V2007.accdb empty_V2000.mdb broken_truncated_V2000.mdb \
	originals/queryTestV1997.mdb originals/queryTestV2000.mdb originals/queryTestV2007.accdb

fuzz: deps
	@[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	@build-fuzz/fuzz/norvanta-access-seeds build-fuzz/seed/access $(ACCESS_FIXTURES)
	@for seed in $(ACCESS_SEEDS); do [ ! -f $(ACCESS_FIXTURES)/$$seed ] || cp -f $(ACCESS_FIXTURES)/$$seed build-fuzz/seed/access/; done
	@for name in load actions access statement; do \
	  case $$name in \
	    access|load) options="-max_len=400000 -close_fd_mask=3"; seeds=$(CURDIR)/build-fuzz/seed/access;; \
	    *) options="-max_len=16384"; seeds=;; \
	  esac; \
	  mkdir -p build-fuzz/corpus/$$name && \
	  build-fuzz/fuzz/$${name}_fuzzer -max_total_time=60 -timeout=30 $$options \
	    -artifact_prefix=$(CURDIR)/build-fuzz/ $(CURDIR)/build-fuzz/corpus/$$name $(CURDIR)/fuzz/corpus/$$name $$seeds \
	    || exit 1; \
	done

package: deps
	@[ -f build-release/CMakeCache.txt ] || cmake --preset release >/dev/null
	cmake --build --preset release --target package_contents
	cd build-release && cpack -G DEB

# Writes the texts the code marks into every file of translations/, for their translators (README, "Language").
translations: configure
	cmake --build --preset debug --target update_translations

# Formats every C++ file as .clang-format says; .ci/run fails on a file that is not.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release build-asan build-tsan build-fuzz
