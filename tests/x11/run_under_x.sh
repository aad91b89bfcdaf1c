#!/usr/bin/env bash
# Runs a command under a real X server: Xvfb on a free display, with openbox as window manager.
# ./run_under_x.sh COMMAND [ARGS]   (WEXBO_X_SCREEN=WIDTHxHEIGHT picks another screen size)
set -euo pipefail
# -noreset: the server must not start afresh each time its last client leaves, as the first look
# below may before the window manager has connected; a reset then would throw the window manager out.
exec xvfb-run -a -s "-screen 0 ${WEXBO_X_SCREEN:-1440x900}x24 -noreset" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null" EXIT
  # The window manager is up once it has said what it supports, which it does after claiming the
  # screen: until then it refuses to activate a window.
  up() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
  for _ in $(seq 100); do up && break; sleep 0.1; done
  up || { echo "run_under_x.sh: the window manager did not come up" >&2; exit 1; }
  "$@"
' run_under_x "$@"
