# Thin wrapper around CMake: `make`, `make run ARGS="a.c b.c"`, `make test`, `make bench`, `make fuzz`,
# `make install` (PREFIX, default /usr/local; DESTDIR honoured), `make uninstall`.
SHELL   := /bin/bash
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake
ARGS    ?=
PREFIX  ?= /usr/local
DESTDIR ?=

.PHONY: all packages configure run test bench asan fuzz install uninstall clean

all: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# Installs every Debian package the targets below need when any is missing;
# each target itself installs only what it needs.
packages:
	@./.ci/packages

# The editor alone needs neither GoogleTest nor Google Benchmark: a fresh
# build directory leaves the tests out until `make test` asks for them.
configure:
	@./.ci/packages build
	@test -f $(BUILD)/CMakeCache.txt || $(CMAKE) -S . -B $(BUILD) -DPENNIX_TESTS=OFF

# Builds the editor alone, not the tests.
run: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target pennix
	./$(BUILD)/pennix $(ARGS)

test:
	@./.ci/packages build test
	$(CMAKE) -S . -B $(BUILD) -DPENNIX_TESTS=ON
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The comparisons run vim beside the editor.
bench:
	@./.ci/packages build bench vim
	$(CMAKE) -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPENNIX_BENCH=ON -DPENNIX_TESTS=OFF
	$(CMAKE) --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@for b in $(BUILD)-bench/benchmarks/*; do echo "== $$b"; $$b || exit 1; done

asan:
	@./.ci/packages build test
	$(CMAKE) -S . -B $(BUILD)-asan -DPENNIX_SANITIZE=ON -DPENNIX_TESTS=ON -DCMAKE_BUILD_TYPE=Debug
	$(CMAKE) --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS from the seed corpus kept in fuzz/corpus;
# what it learns goes to a working corpus in the build directory.
FUZZ_SECONDS ?= 60
# A fixed seed makes a run repeat the same inputs (CI uses one); 0 lets libFuzzer choose.
FUZZ_SEED ?= 0
FUZZ_TARGETS = config_reader:config regexp:regexp decoder:decoder loader_edit:loader
fuzz:
	@./.ci/packages build clang libclang-rt-14-dev
	$(CMAKE) -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DPENNIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD)-fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do name=$${t%%:*}; seeds=$${t##*:}; \
	  mkdir -p $(BUILD)-fuzz/corpus/$$name; echo "== fuzz $$name"; \
	  ASAN_OPTIONS=detect_leaks=1 $(BUILD)-fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) \
	    -rss_limit_mb=4096 -print_final_stats=1 $(BUILD)-fuzz/corpus/$$name fuzz/corpus/$$seeds 2>&1 \
	    | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' ; \
	  test $${PIPESTATUS[0]} -eq 0 || exit 1; done

# The binary to $(PREFIX)/bin and the manual page to $(PREFIX)/share/man/man1,
# through the CMake project's install rules.
install: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target pennix
	DESTDIR="$(DESTDIR)" $(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/pennix" "$(DESTDIR)$(PREFIX)/share/man/man1/pennix.1"

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-bench $(BUILD)-fuzz
