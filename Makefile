# Two commands to remember: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= $(or $(UMBRAK_WERROR),OFF)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUMBRAK_WERROR=$(WERROR)

.PHONY: all deps build run test bench sanitize clean install format format-check lint

all: build

deps:
	@./scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the program (without a display it says how to run it under xvfb-run).
run: build
	@./$(BUILD)/src/app/umbrak

# make install PREFIX=/usr/local DESTDIR=/tmp/stage: the programs, the helper, the guide and the
# desktop files under DESTDIR/PREFIX.
PREFIX ?= /usr/local
install: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target umbrak umbrak-cli umbrak-picture umbrak_guide
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target umbrak_bench
	@./$(BUILD)-bench/bench/umbrak_bench

# The Qt-free core and its tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DUMBRAK_CORE_ONLY=ON -DUMBRAK_SANITIZE=ON -DUMBRAK_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-english

# Rewrites every C++ source and header in place with clang-format (.clang-format);
# format-check only says which would change, and fails if any would.
SOURCES_TO_FORMAT = git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp'
format: deps
	@$(SOURCES_TO_FORMAT) | xargs -0 clang-format -i
format-check: deps
	@$(SOURCES_TO_FORMAT) | xargs -0 clang-format --dry-run -Werror

# clang-tidy (.clang-tidy) on the sources changed since main, or since BASE=<rev>.
lint: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@BUILD=$(BUILD) ./scripts/lint $(BASE)
