# Common targets over the CMake build in build/.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test test-asan bench install clean

all: $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile:
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# Translate the sample program and show the C.
run: all
	$(BUILD)/xlt -o $(BUILD)/hello.c examples/hello.pas
	@cat $(BUILD)/hello.c

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@cmake -S . -B $(BUILD)-asan -DXLT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	@cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

bench: all
	@for b in bench/*; do [ -x "$$b" ] && "$$b" $(BUILD); done; true

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(BUILD)-asan
