# The two commands of the README:
#   make run   installs what is missing, builds, and starts build/tabvane
#              (ARGS="session=/path/s.uld logfile=/path/run.log" passes arguments)
#   make test  installs what is missing, builds, and runs every test
# Further targets: make build, make bench (optimised build in build-bench/).

ARGS ?=
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
                ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test build configure deps bench

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

run: build
	$(SANITIZER_ENV) ./build/tabvane $(ARGS)

test: build
	ctest --preset default

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
