#!/usr/bin/env bash
# Installs what is missing, builds in release mode and runs the game from the
# folder that holds its content.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target ostrel -j "$(nproc)"
cd build/release/run
exec ./ostrel "$@"
