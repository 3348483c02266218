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
  # The thread-local storage of libraries loaded later (the GL driver) is either
  # put in glibc's small spare static area or, once that is full, allocated;
  # this compiler's LeakSanitizer misreads such blocks as ones of nonsense size
  # and crashes scanning them at exit. With a spare area large enough for all of
  # them they are part of each thread's static storage, which it scans correctly.
  GLIBC_TUNABLES=glibc.rtld.optional_static_tls=65536 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BUILD_BENCH=OFF
fi
