#!/usr/bin/env bash
# Runs a command with an X display: the current one if there is one, otherwise a
# private Xvfb started for the command and stopped after it.
set -euo pipefail

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

for number in $(seq 90 140); do
  [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || { display=":${number}"; break; }
done
: "${display:?no free display number}"

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT
# A busy machine can take a while to start the server; the wait ends as soon as it answers.
ready=0
for _ in $(seq 1 1200); do
  if DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ "$ready" = 1 ] || { echo "with-display.sh: Xvfb on $display did not start" >&2; exit 1; }
export DISPLAY="$display"
"$@"
