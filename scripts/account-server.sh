#!/usr/bin/env bash
# Builds the development account server and starts it on a loopback port with a seed that shows
# a notice, a gift and an event. Play against it with: cattown --server http://127.0.0.1:PORT/
#   bash scripts/account-server.sh [PORT [DATA FILE]]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
db=${2:-build/account-server.db}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target cattown-server
exec ./build/tools/account-server/cattown-server --port "$port" --db "$db" \
  --seed tools/account-server/seed.json
