# The two entry points for a fresh Debian machine: `make play` and `make test`.
# At most 8 build jobs: the build machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)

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
	ctest --preset release --no-tests=error
	ctest --preset asan --no-tests=error
	./tools/check-same-run.sh
	./tools/run-fuzz.sh

clean:
	rm -rf build
