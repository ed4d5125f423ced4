# A thin front for the CMake presets; see README.md.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 600

.PHONY: all install demo dialog panel-demo test sanitize tidy fuzz fuzz-cases fuzz-targets bench reference format check-format clean

all:
	@scripts/install-packages build
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target product

install: all
	cmake --install build --prefix $(PREFIX)

demo: all
	@scripts/demo

dialog: all
	@scripts/dialog-demo

panel-demo: all
	@cd build/examples/dialog && TELLURIN_ROOT=$(CURDIR)/build/panel-demo ../../bin/dwlstart DEMO.CNF

test:
	@scripts/install-packages build test
	cmake --preset release -DTELLURIN_TESTS=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	TELLURIN_FULL_SWEEP=1 ctest --test-dir build -j $(JOBS) --output-on-failure --no-tests=error

sanitize:
	@scripts/install-packages build test
	cmake --preset sanitize $(CMAKE_FLAGS)
	cmake --build build/sanitize -j $(JOBS)
	ctest --test-dir build/sanitize -j $(JOBS) --output-on-failure --no-tests=error

# The checks of .clang-tidy over the optimised tree's sources.
tidy: all
	@scripts/install-packages tidy
	run-clang-tidy -p build -j $(JOBS) -quiet '/(src|tools)/' >build/tidy.log 2>&1 || { grep -A3 'error:' build/tidy.log; exit 1; }

# Each fuzz target for FUZZ_SECONDS, all at once; fuzz-cases only replays the kept cases.
fuzz: fuzz-targets
	scripts/fuzz build/fuzz $(FUZZ_SECONDS)

fuzz-cases: fuzz-targets
	scripts/fuzz build/fuzz 0

fuzz-targets:
	@scripts/install-packages build fuzz
	cmake --preset fuzz $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets

bench:
	@scripts/install-packages build test bench
	cmake --preset release -DTELLURIN_TESTS=ON -DTELLURIN_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	@for benchmark in build/bench/*_bench; do $$benchmark || exit; done

reference: all
	cmake --build build -j $(JOBS) --target reference

SOURCES = $(shell find $(wildcard include src data tools tests bench fuzz examples docs) -name '*.h' -o -name '*.c' -o -name '*.cpp')

format:
	@scripts/install-packages format
	@clang-format -i $(SOURCES)

check-format:
	@scripts/install-packages format
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
