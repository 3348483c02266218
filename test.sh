#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer. Tests that need a
# display run under a private Xvfb with Mesa's software renderer. Ends with a
# table of its phases, so that every log shows where the time went.
set -euo pipefail
cd "$(dirname "$0")"

# Wall and CPU time (user + system of every finished child) of each phase.
phase_names=()
phase_walls=()
phase_cpus=()
summaries=()
ticks=$(getconf CLK_TCK)
children_cpu_ticks() { awk '{ print $16 + $17 }' "/proc/$$/stat"; }
phase() {
  local name=$1
  shift
  local start_wall start_cpu
  start_wall=$(date +%s.%N)
  start_cpu=$(children_cpu_ticks)
  phase_names+=("$name")
  phase_walls+=("")
  phase_cpus+=("")
  "$@"
  local last=$((${#phase_names[@]} - 1))
  phase_walls[last]=$(awk -v a="$start_wall" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  phase_cpus[last]=$(awk -v a="$start_cpu" -v b="$(children_cpu_ticks)" -v t="$ticks" 'BEGIN { printf "%.0f", (b - a) / t }')
}
print_phases() {
  local status=$?
  [ ${#phase_names[@]} -eq 0 ] && return
  local total_wall=0 total_cpu=0 i
  echo
  printf '%-28s %10s %10s\n' "phase" "wall s" "cpu s"
  for i in "${!phase_names[@]}"; do
    printf '%-28s %10s %10s\n' "${phase_names[i]}" "${phase_walls[i]:-failed}" "${phase_cpus[i]:--}"
    total_wall=$((total_wall + ${phase_walls[i]:-0}))
    total_cpu=$((total_cpu + ${phase_cpus[i]:-0}))
  done
  printf '%-28s %10s %10s\n' "total" "$total_wall" "$total_cpu"
  printf '%s\n' "${summaries[@]}"
  return $status
}
trap print_phases EXIT

phase "install" scripts/install-deps.sh --tests

jobs=$(nproc)
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
# ctest already runs a test per core: the software renderer's own threads per
# test process would only contend for the same cores, and the programs that run
# for a set time would render on every core for all of it.
export LP_NUM_THREADS=2

run_suite() {
  local name=$1 dir=$2
  shift 2
  # A build folder made earlier with another generator is made afresh.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  phase "$name: configure" cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  phase "$name: build" cmake --build "$dir" -j "$jobs"
  phase "$name: test" scripts/with-display.sh ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  # Counted from the tests' own output, the same whether a process ran one test or a whole program.
  summaries+=("$name: $(grep -c '^\[       OK \]' "$dir/Testing/Temporary/LastTest.log") tests passed")
}

# The normal suite tests the libraries as the program is built (./run.sh: Release);
# the sanitizer suite keeps the debug information its reports need.
run_suite normal build/test -DCMAKE_BUILD_TYPE=Release
if [ "${OSTREL_SKIP_SANITIZERS:-0}" != "1" ]; then
  # The thread-local storage of libraries loaded later (the GL driver) is either
  # put in glibc's small spare static area or, once that is full, allocated;
  # this compiler's LeakSanitizer misreads such blocks as ones of nonsense size
  # and crashes scanning them at exit. With a spare area large enough for all of
  # them they are part of each thread's static storage, which it scans correctly.
  # The normal suite gives each test a process of its own; this one runs each
  # test program whole, so every test also runs after the others of its program.
  GLIBC_TUNABLES=glibc.rtld.optional_static_tls=65536 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite sanitize build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BUILD_BENCH=OFF \
      -DOSTREL_TEST_PROCESS=program
fi
