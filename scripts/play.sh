#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to cattown.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATTOWN_TESTS=OFF -DCATTOWN_BENCH=OFF >/dev/null
cmake --build build --target cattown
exec ./build/app/cattown "$@"
