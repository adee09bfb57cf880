#!/bin/sh
# Runs a test program on a virtual X server of its own (Xvfb) with a window manager that
# supports EWMH (openbox): run-xvfb.sh <program> [arguments]. Without Xvfb or openbox the
# program runs without DISPLAY, and its X11 tests skip themselves.
set -u

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
    echo "run-xvfb.sh: Xvfb or openbox missing; running without a display" >&2
    unset DISPLAY
    exec "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/marlevo-xvfb.XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$work/display" ]; then
    echo "run-xvfb.sh: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# openbox runs the start-up command once it manages the screen.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
i=0
while [ ! -e "$work/wm-ready" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done

QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
"$@"
exit $?
