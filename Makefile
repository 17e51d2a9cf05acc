# Drillville: every target first makes sure the Debian packages are there.
JOBS ?= $(shell nproc)

.PHONY: deps build play test asan bench balance fuzz web serve-web web-test format clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/release/drillville $(ARGS)

test: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# Every libFuzzer target of tests/fuzz for FUZZ_SECONDS (default 60) each, FUZZ_JOBS (default 1) at once,
# on scratch copies of the seed corpora under build/fuzz/runs; non-zero when one finds something.
fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	@tests/fuzz/run-fuzz.sh build/fuzz

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The balance lab (docs/BALANCE.md): the whole game played by the bot in one run, into build/balance; BALANCE_ARGS
# go to the lab (--seconds S, --levels N, --play "ARGS").
balance: build
	@./build/release/tools/drillville_balancelab --drillville build/release/drillville --out build/balance $(BALANCE_ARGS)

# The browser build into build/web (index.html, .js, .wasm, .data), with Debian's emscripten and the
# libraries scripts/build-web-libs builds from Debian's sources once (cached outside the build tree).
# Debian's emscripten 3.1.6 finds its Node.js modules only through NODE_PATH, and runs on Debian's Python.
web: export NODE_PATH = /usr/share/nodejs
web: export EMSDK_PYTHON = /usr/bin/python3
web:
	@scripts/install-deps --web
	@libs=$$(scripts/build-web-libs | tail -n 1) && cmake --preset web -DCMAKE_PREFIX_PATH="$$libs" >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@mkdir -p build/web && cp build/web-cmake/index.html build/web-cmake/index.js build/web-cmake/index.wasm \
	  build/web-cmake/index.data build/web/
	@echo "web: build/web ready ($$(du -sh build/web | cut -f1)); make serve-web serves it"

# Serves build/web on http://127.0.0.1:$(WEB_PORT)/ (default 8080) until stopped.
WEB_PORT ?= 8080
serve-web: web
	@node tools/web-check/serve.mjs build/web $(WEB_PORT)

# The browser test (tools/web-check): Debian's chromium, headless, plays the page that serve-web serves.
web-test: web
	@scripts/install-deps --web-test
	@cd tools/web-check && npm ci --no-audit --no-fund --loglevel=error
	@node tools/web-check/check.mjs --dir build/web --out build/web-check $(WEB_CHECK_ARGS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
