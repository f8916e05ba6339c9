# The two commands of the README:
#   make run   installs what is missing, builds the optimised program in
#              build/ and starts it (ARGS="session=/path/s.uld logfile=/path/run.log"
#              passes arguments; without any it opens the window)
#   make test  installs what is missing, builds the optimised program and the
#              sanitizer build of the tests in build-test/, and runs every test
# Further targets:
#   make build                 the optimised program only
#   make package               Debian packages in build/ (tabvane, tabvane-window)
#   make install PREFIX=/opt   installs the programs, manual page, desktop entry and icon
#   make bench                 optimised benchmarks in build-bench/

ARGS ?=
PREFIX ?= /usr/local

.PHONY: run test build build-test configure deps bench package install

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release

run: build
	./build/tabvane $(ARGS)

# The tests run the optimised program too (label release), so it is built first.
build-test: build
	@cmake --preset test >/dev/null
	@cmake --build --preset test

test: build-test
	ctest --preset test

package: build
	cpack --preset release

install: build
	cmake --install build --prefix "$(PREFIX)"

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
