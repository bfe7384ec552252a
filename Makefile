# The two everyday commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup play test sanitize release bench balance format tidy validate clean

setup:
	bash scripts/setup.sh

release: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: release
	./build/release/app/woolwood $(ARGS)

test: setup
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)

sanitize: setup
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: release
	./build/release/bench/woolwood_bench

balance: release
	scripts/autoplay-balance.sh

validate: release
	./build/release/app/woolwood --validate

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

tidy:
	cmake --preset ci >/dev/null
	git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp' | xargs clang-tidy -p build/ci --quiet

clean:
	rm -rf build
