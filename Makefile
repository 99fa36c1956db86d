# Thin wrapper around CMake. build/ is the normal build, build-san/ the sanitizer build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: build run test test-normal test-san test-fuzz fuzz fuzz-build demo bench install uninstall \
        deb clean

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

run: build
	./build/quorvex

test: test-normal test-san test-fuzz

test-normal: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-san:
	cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON >/dev/null
	cmake --build build-san -j $(JOBS)
	cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets (tests/fuzz): clang with libFuzzer, AddressSanitizer and UBSan in build-fuzz/.
# `make fuzz` runs each for FUZZ_SECONDS, all side by side; the tests run each briefly.
FUZZ_SECONDS ?= 60

fuzz-build:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVEX_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run_fuzzers build-fuzz $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	tests/fuzz/run_fuzzers build-fuzz 10

demo: build
	examples/demo.sh build/quorvex

bench: build
	./build/bench/quorvex_bench
	bench/peers/kernel_side_by_side build

# `make install` puts the programs, man pages and documentation under PREFIX (staged under
# DESTDIR when that is set); `make uninstall` (with the same DESTDIR) removes exactly the files
# that the last install put there. `make deb` makes build/quorvex_VERSION_ARCH.deb for apt.
PREFIX ?= /usr/local

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt build/installed_files.txt

uninstall:
	@test -f build/installed_files.txt || { echo "nothing was installed from build/"; exit 1; }
	while IFS= read -r file || [ -n "$$file" ]; do rm -fv "$(DESTDIR)$$file"; done < build/installed_files.txt
	sed -n 's|/[^/]*$$||; \|/doc/quorvex|p' build/installed_files.txt | sort -ru | \
	  while IFS= read -r folder; do rmdir "$(DESTDIR)$$folder" 2>/dev/null || true; done
	rm -f build/installed_files.txt

deb: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-san build-fuzz
