# Thin wrapper around CMake: `make`, `make run ARGS="a.c b.c"`, `make test`, `make bench`.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake
ARGS    ?=

.PHONY: all packages configure run test bench asan clean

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

bench: packages
	$(CMAKE) -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPENNIX_BENCH=ON
	$(CMAKE) --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@for b in $(BUILD)-bench/benchmarks/*; do echo "== $$b"; $$b || exit 1; done

asan: packages
	$(CMAKE) -S . -B $(BUILD)-asan -DPENNIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	$(CMAKE) --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-bench
