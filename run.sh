#!/usr/bin/env bash
# Installs what is missing, builds in release mode and runs the game from the
# folder that holds its content.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target ostrel -j "$(nproc)"
cd build/release/run
# The heap on huge pages, its large blocks kept for reuse instead of being mapped
# afresh, and one heap for every thread (the renderer's threads allocate little,
# and each heap of its own would be a fresh region to fault in): the start-up and
# the level's build write blocks of 16 MB (the model importer's read buffer, the
# shadow map), and fresh memory costs a page fault per 4 KiB. The first menu frame
# comes about a third sooner, the level is built in half the time.
# (level_bench starts itself with the same setting.)
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+${GLIBC_TUNABLES}:}glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=134217728:glibc.malloc.arena_max=1"
exec ./ostrel "$@"
