# The two entry points for a fresh Debian machine: `make play` and `make test`.
# At most 8 build jobs: the build machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)

.PHONY: play test deps build build-asan web web-test serve clean

deps:
	./tools/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The browser build: the page in build/web (serve that folder), and the command-line runner for
# node in build/emscripten/app.
web: deps
	emcmake cmake -S . -B build/emscripten -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/emscripten -j $(JOBS)

# The browser build served on HOST:PORT, e.g. `make serve HOST=0.0.0.0` for a phone on the same network.
HOST ?= 127.0.0.1
PORT ?= 8000
serve: web
	python3 tools/serve_web.py --host "$(HOST)" --port "$(PORT)" build/web

# The page played in the system chromium (playwright-core as pinned by tests/web/package-lock.json).
web-test: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && node --test browser.test.mjs replay.test.mjs reward.test.mjs page.test.mjs store.test.mjs damage.test.mjs session.test.mjs

play: build
	./build/release/app/potion-shop $(ARGS)

test: build build-asan web
	./tools/check-format.sh
	./tools/check-layers.sh
	ctest --preset release --no-tests=error
	ctest --preset asan --no-tests=error
	./tools/check-same-run.sh
	$(MAKE) --no-print-directory web-test
	./tools/run-fuzz.sh

clean:
	rm -rf build
