# Two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SAN_DIR   ?= build-sanitize
JOBS      ?= $(shell nproc)
GEN       := -G Ninja
ARGS      ?=
WERROR    ?= OFF

.PHONY: deps configure build play test test-sanitize bench clean web web-serve test-web

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHOMP_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the game in a window; without a display it falls back to a headless run.
play: build
	@bash scripts/play.sh $(BUILD_DIR)/app/chompcity $(ARGS)

# Tests draw without a display through SDL's offscreen (EGL) driver and play no sound.
test: build
	@cd $(BUILD_DIR) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	@cmake -S . -B $(SAN_DIR) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCHOMP_SANITIZE=ON -DCHOMP_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	@cd $(SAN_DIR) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 1200

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	@rm -rf $(BUILD_DIR) $(SAN_DIR)

# The browser build: the page in build-web/site (libraries from Debian's sources, cached by version).
WEB_DIR  ?= build-web
WEB_PORT ?= 8023
WEB_JOBS ?= $(shell j=$(JOBS); [ $$j -gt 4 ] && j=4; echo $$j)

web: configure
	@bash scripts/web/install-deps.sh
	@bash scripts/web/build.sh $(WEB_DIR) $(BUILD_DIR) $(WEB_JOBS)

web-serve: web
	@python3 tools/webtest/serve.py $(WEB_DIR)/site $(WEB_PORT)

test-web: web
	@cmake --build $(BUILD_DIR) --target chompcity -j $(JOBS) >/dev/null
	@python3 tools/webtest/webtest.py --site $(WEB_DIR)/site --out $(WEB_DIR)/test --desktop $(BUILD_DIR)/app/chompcity
