# The two commands of the README. Both install what is missing first (Debian packages), so they
# work on a fresh machine.
.PHONY: run test build deps deps-test clean

JOBS ?= $(shell nproc)

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target vandrelisk

run: build
	./build/vandrelisk

test: deps-test
	cmake --preset default -DVANDRELISK_WERROR=$${CI:+ON}
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)
	cmake --preset asan -DVANDRELISK_WERROR=$${CI:+ON}
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build build-asan
