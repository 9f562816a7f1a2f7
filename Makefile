# Thin wrapper around CMake: `make`, `make run ARGS="a.c b.c"`, `make test`, `make bench`, `make fuzz`.
SHELL   := /bin/bash
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake
ARGS    ?=

.PHONY: all packages configure run test bench asan fuzz clean

all: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# Installs the Debian packages the build and the tests need when any is missing.
packages:
	@./.ci/packages

configure: packages
	@test -f $(BUILD)/CMakeCache.txt || $(CMAKE) -S . -B $(BUILD)

# Builds the editor alone, not the tests.
run: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target pennix
	./$(BUILD)/pennix $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The comparisons run vim beside the editor.
bench: packages
	@./.ci/packages vim
	$(CMAKE) -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPENNIX_BENCH=ON
	$(CMAKE) --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@for b in $(BUILD)-bench/benchmarks/*; do echo "== $$b"; $$b || exit 1; done

asan: packages
	$(CMAKE) -S . -B $(BUILD)-asan -DPENNIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	$(CMAKE) --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS from the seed corpus kept in fuzz/corpus;
# what it learns goes to a working corpus in the build directory.
FUZZ_SECONDS ?= 60
# A fixed seed makes a run repeat the same inputs (CI uses one); 0 lets libFuzzer choose.
FUZZ_SEED ?= 0
FUZZ_TARGETS = config_reader:config regexp:regexp decoder:decoder loader_edit:loader
fuzz:
	@./.ci/packages clang libclang-rt-14-dev
	$(CMAKE) -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DPENNIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD)-fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do name=$${t%%:*}; seeds=$${t##*:}; \
	  mkdir -p $(BUILD)-fuzz/corpus/$$name; echo "== fuzz $$name"; \
	  ASAN_OPTIONS=detect_leaks=1 $(BUILD)-fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) \
	    -rss_limit_mb=4096 -print_final_stats=1 $(BUILD)-fuzz/corpus/$$name fuzz/corpus/$$seeds 2>&1 \
	    | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' ; \
	  test $${PIPESTATUS[0]} -eq 0 || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-bench $(BUILD)-fuzz
