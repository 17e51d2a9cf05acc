# Drillville: every target first makes sure the Debian packages are there.
JOBS ?= $(shell nproc)

.PHONY: deps build play test asan bench balance fuzz format clean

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
