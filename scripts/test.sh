#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, builds under ASan and UBSan in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCATTOWN_SANITIZE=ON -DCATTOWN_BENCH=OFF)
fi
# CI sets CATTOWN_WERROR=ON so that a new warning fails the run.
flags+=(-DCATTOWN_WERROR="${CATTOWN_WERROR:-OFF}")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-gl-driver.supp"  # leaks inside the GL driver
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
"./$dir/app/cattown" --headless --frames 600 --data-dir "$(mktemp -d)"
