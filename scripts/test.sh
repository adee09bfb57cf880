#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Widget tests use Qt's offscreen
# platform; the tests that need a real X server start their own Xvfb with a window manager
# (tests/x11/run-xvfb.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MARLEVO_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

# Tests never touch the real home or configuration folders.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
