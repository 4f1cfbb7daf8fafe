# The two entry points for a fresh Debian machine: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan clean

deps:
	./tools/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build
	./build/release/app/potion-shop $(ARGS)

test: build build-asan
	ctest --preset release
	ctest --preset asan
	./tools/run-fuzz.sh

clean:
	rm -rf build
