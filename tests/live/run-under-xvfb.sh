#!/usr/bin/env bash
# Runs a command under an X server of its own, for the tests that move the
# real pointer: starts Xvfb on the first free display (Xvfb picks it and
# tells it through -displayfd, so parallel runs never race for a number),
# with a fresh authority cookie and no TCP listener, runs the command with
# DISPLAY and XAUTHORITY set and the xcb platform, and stops the server
# again. The command's exit code is the script's.
#
#   bash tests/live/run-under-xvfb.sh build/tests/tessary_live_tests --gtest_filter='HelpTooltip*'
set -euo pipefail
if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessary-xvfb.XXXXXX")"
server=""
command=""
cleanup() {
  if [ -n "$command" ]; then
    kill "$command" 2>/dev/null || true
  fi
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# A run stopped from outside (CTest's timeout, Ctrl+C) stops the server too.
trap 'exit 143' TERM
trap 'exit 130' INT

# The server accepts the cookie of its authority file whatever the display
# number; the client's entry for the number is added once it is known.
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
export XAUTHORITY="$scratch/authority"
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add ":0" MIT-MAGIC-COOKIE-1 "$cookie"

mkfifo "$scratch/display"
# One screen at 96 dpi, the resolution the dialog units are computed for,
# large enough for any test window; -noreset keeps it up between clients.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 -dpi 96 \
  3>"$scratch/display" 2>"$scratch/server.log" &
server=$!

number=""
if ! read -r -t 30 number <"$scratch/display" || [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"

export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
# Logical pixels are X pixels: the pointer helpers move to the points the
# widgets report.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_ENABLE_HIGHDPI_SCALING=0
# In the background, so that a signal to this script is handled at once.
"$@" &
command=$!
status=0
wait "$command" || status=$?
command=""
exit "$status"
