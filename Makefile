# Common targets over the CMake build in build/.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Start no new compiler while the machine's load is above this, so that
# several builds side by side share the processors instead of swamping
# them.  (Make always keeps one job going; ctest's load limit would wait
# for good on a machine kept busy, so tests only take the job count.)
LOAD ?= $(JOBS)
BUILDFLAGS = -j $(JOBS) -- -l $(LOAD)
TESTFLAGS = -j $(JOBS)

.PHONY: all run test test-asan bench install clean fuzz

all: $(BUILD)/Makefile
	@cmake --build $(BUILD) $(BUILDFLAGS)

$(BUILD)/Makefile:
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# Translate the sample program, show the C, compile it against the runtime
# library and run it.
run: all
	$(BUILD)/xlt -q -o $(BUILD)/hello.c examples/hello.pas
	@cat $(BUILD)/hello.c
	cc -std=c99 -Wall -I runtime/include -o $(BUILD)/hello $(BUILD)/hello.c $(BUILD)/runtime/libxlt.a -lm
	$(BUILD)/hello

test: all
	cd $(BUILD) && ctest --output-on-failure $(TESTFLAGS)

# Memory errors, undefined behaviour and leaks fail the run: every tree the
# translator drops is freed, and what lives for the whole run (symbol table,
# configuration, the standard context) is still reachable at exit, which
# LeakSanitizer does not report.  XLT_LEAKS=0 turns leak checking off.
XLT_LEAKS ?= 1
test-asan:
	@cmake -S . -B $(BUILD)-asan -DXLT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	@cmake --build $(BUILD)-asan $(BUILDFLAGS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=$(XLT_LEAKS) ctest --output-on-failure $(TESTFLAGS)

bench: all
	@for b in bench/*; do [ -x "$$b" ] && "$$b" $(BUILD); done; true

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz

# Fuzz the whole translation under the sanitizers: FUZZ_SECONDS (default
# 60) or FUZZ_RUNS executions over FUZZ_JOBS workers; findings go to
# $(FUZZ_BUILD)/fuzz/findings, and tests/fuzz/triage.sh groups them.  The
# fuzzed translator is an optimised sanitizer build of its own, for speed;
# FUZZ_LEAKS=0 leaves leak checking out.  Not part of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= -1
FUZZ_JOBS ?= $(JOBS)
FUZZ_LEAKS ?= 1
FUZZ_BUILD ?= $(BUILD)-fuzz
fuzz:
	@cmake -S . -B $(FUZZ_BUILD) -DXLT_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(FUZZ_BUILD) --target xlt $(BUILDFLAGS)
	@$(CXX) -std=c++20 -O2 -Wall -Wextra -o $(FUZZ_BUILD)/forkfuzz tests/fuzz/forkfuzz.cpp
	ASAN_OPTIONS=exitcode=86:detect_leaks=$(FUZZ_LEAKS) UBSAN_OPTIONS=halt_on_error=1:exitcode=87 \
	  $(FUZZ_BUILD)/forkfuzz $(FUZZ_BUILD)/xlt $(FUZZ_BUILD)/fuzz -j $(FUZZ_JOBS) \
	  -seconds $(FUZZ_SECONDS) -runs $(FUZZ_RUNS) -dict tests/fuzz/pascal.dict \
	  tests/golden tests/e2e ../shared/conformance
