#!/bin/sh
# The window-test runner fails, and runs nothing, when the X server or the window manager is
# missing or does not come up: run-xvfb-check.sh <run-xvfb.sh>.
set -u
runner=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/marlevo-xvfb-check.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
status=0

# A folder of programs for PATH: the shell's tools, and Xvfb and openbox as the case asks.
tools() {
    dir=$work/$1
    mkdir -p "$dir"
    for tool in sh mktemp rm cat sleep kill touch test; do
        found=$(command -v "$tool") && case $found in /*) ln -sf "$found" "$dir/$tool" ;; esac
    done
    echo "$dir"
}

# expect_failure <case> <PATH> <words of the message>
expect_failure() {
    rm -f "$work/ran"
    if PATH=$2 "$work/no-xvfb/sh" "$runner" "$work/no-xvfb/touch" "$work/ran" 2>"$work/err"; then
        echo "FAIL $1: the runner succeeded" >&2
        status=1
    elif [ -e "$work/ran" ]; then
        echo "FAIL $1: the program ran" >&2
        status=1
    elif ! grep -q "$3" "$work/err"; then
        echo "FAIL $1: no message naming $3:" >&2
        cat "$work/err" >&2
        status=1
    else
        echo "ok $1: $(head -n 1 "$work/err")"
    fi
}

expect_failure "without Xvfb" "$(tools no-xvfb)" "Xvfb is not installed"

if xvfb=$(command -v Xvfb); then
    dir=$(tools no-openbox)
    ln -sf "$xvfb" "$dir/Xvfb"
    expect_failure "without openbox" "$dir" "openbox is not installed"

    # A window manager that ends at once never manages the screen.
    dir=$(tools dead-openbox)
    ln -sf "$xvfb" "$dir/Xvfb"
    printf '#!/bin/sh\nexit 1\n' >"$dir/openbox"
    chmod +x "$dir/openbox"
    expect_failure "openbox ending at once" "$dir" "openbox did not start"
fi
exit $status
