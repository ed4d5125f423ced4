# A thin front for the CMake presets; see README.md.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all install demo dialog panel-demo test sanitize bench reference format check-format clean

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
