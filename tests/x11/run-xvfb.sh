#!/bin/sh
# Runs a test program on a virtual X server of its own (Xvfb) with a window manager that
# supports EWMH (openbox): run-xvfb.sh <program> [arguments]. Without Xvfb or openbox, or when
# either does not come up, nothing runs and the run fails: the window tests must never pass by
# skipping themselves.
set -u

fail() {
    echo "run-xvfb.sh: $*; the window tests cannot run" >&2
    exit 1
}

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (see scripts/deps.sh)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/marlevo-xvfb.XXXXXX") || fail "no temporary folder"
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# wait_for <test> <file> <pid>: waits up to 15 s, while the process runs, until the file passes
# the test (-e there, -s not empty); false when it does not.
wait_for() {
    i=0
    while ! test "$1" "$2" && [ $i -lt 150 ] && kill -0 "$3" 2>/dev/null; do
        sleep 0.1
        i=$((i + 1))
    done
    test "$1" "$2"
}

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for -s "$work/display" "$xvfb_pid"; then
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# openbox runs the start-up command once it manages the screen.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
if ! wait_for -e "$work/wm-ready" "$wm_pid"; then
    cat "$work/openbox.log" >&2
    fail "openbox did not start managing the screen"
fi

QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
"$@"
exit $?
