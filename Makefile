# The two commands of the README. Both install what is missing first (Debian packages), so they
# work on a fresh machine.
.PHONY: run test build deps deps-test clean

JOBS ?= $(shell nproc)

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

# Playing needs neither the tests nor the benchmarks, nor the packages they are built with.
build: deps
	cmake --preset default -DBUILD_TESTING=OFF -DVANDRELISK_BENCHMARKS=OFF
	cmake --build --preset default -j $(JOBS) --target vandrelisk

run: build
	./build/vandrelisk

test: deps-test
	cmake --preset default -DBUILD_TESTING=ON -DVANDRELISK_BENCHMARKS=ON -DVANDRELISK_WERROR=$${CI:+ON}
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset asan -DBUILD_TESTING=ON -DVANDRELISK_WERROR=$${CI:+ON}
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build build-asan
