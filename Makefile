# Thin wrapper around CMake. build/ is the normal build, build-san/ the sanitizer build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: build run test test-normal test-san demo bench clean

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

run: build
	./build/quorvex

test: test-normal test-san

test-normal: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-san:
	cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON >/dev/null
	cmake --build build-san -j $(JOBS)
	cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

demo: build
	examples/demo.sh build/quorvex

bench: build
	./build/bench/quorvex_bench

clean:
	rm -rf build build-san
