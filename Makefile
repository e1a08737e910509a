# The two commands of the README, plus the pieces they are made of.
.PHONY: run test build package bench bootstrap asan clean web-deps web web-serve web-test

JOBS ?= $(shell nproc)

# Flags for the game: make run ARGS="--data-dir saves"
ARGS ?=

run: build
	@./scripts/run $(ARGS)

test: bootstrap
	@JOBS=$(JOBS) ./scripts/test

build: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ropeline

# The desktop package, build/package/ropeline_<version>_<arch>.deb (the README's Install):
# its own preset and build tree, so that it never changes what make build makes.
package: bootstrap
	cmake --preset package
	cmake --build --preset package -j $(JOBS) --target ropeline ropeline_icons
	cd build/package && cpack

bench: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ropeline_bench
	./build/release/bench/ropeline_bench

asan: bootstrap
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bootstrap:
	@./scripts/bootstrap

# The browser build's libraries, built once with emscripten into the per-user cache.
web-deps:
	@./scripts/bootstrap-web
	@JOBS=$(JOBS) ./scripts/web-deps

# The browser build, into build/web.
web: web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DROPELINE_WEB_PREFIX="$$(JOBS=$(JOBS) ./scripts/web-deps | tail -n 1)"
	NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS) --target ropeline

web-serve: web
	@./scripts/web-serve $(PORT)

web-test: web
	@./scripts/web-test

clean:
	rm -rf build
