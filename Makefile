# The two commands a newcomer needs: `make run` and `make test`. Both install what is missing first.
.PHONY: all deps build run test bench asan fuzz package clean

all: build

deps:
	@scripts/install-deps

build: deps
	@[ -f build/CMakeCache.txt ] || cmake --preset debug >/dev/null
	cmake --build --preset debug

run: build
	cd build && ./norvanta

test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: deps
	@[ -f build-release/CMakeCache.txt ] || cmake --preset release >/dev/null
	cmake --build --preset release
	build-release/bench/norvanta-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

asan: deps
	@[ -f build-asan/CMakeCache.txt ] || cmake --preset asan >/dev/null
	cmake --build --preset asan
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

fuzz: deps
	@echo "fuzz: not built yet"; exit 1

package: deps
	@[ -f build-release/CMakeCache.txt ] || cmake --preset release >/dev/null
	cmake --build --preset release --target package_contents
	cd build-release && cpack -G DEB

clean:
	rm -rf build build-release build-asan
