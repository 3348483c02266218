#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer. Tests that need a
# display run under a private Xvfb with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests

jobs=$(nproc)
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy

run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  scripts/with-display.sh ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${OSTREL_SKIP_SANITIZERS:-0}" != "1" ]; then
  # glibc places the thread-local storage of libraries loaded later (the GL
  # driver) in a spare static area, which this compiler's LeakSanitizer misreads
  # as a heap block of nonsense size and then crashes scanning at exit. Without
  # the spare area those blocks are ordinary allocations it reads correctly.
  GLIBC_TUNABLES=glibc.rtld.optional_static_tls=0 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BUILD_BENCH=OFF
fi
