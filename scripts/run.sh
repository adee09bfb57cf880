#!/usr/bin/env bash
# Installs what is missing, builds, puts the demo catalogue at the default database location
# when no database is there yet (never over an existing one), and opens the calculator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MARLEVO_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

depot="${MARLEVO_DRIVE_C:-$HOME}/depot"
mkdir -p "$depot"
for f in bx32.mda bxhost.mda; do
  if [ ! -e "$depot/$f" ]; then
    cp "$build/catalogue/$f" "$depot/$f"
    echo "Demo catalogue copied to $depot/$f"
  fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting a virtual one (Xvfb :77)."
  Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  export DISPLAY=:77
  sleep 1
  openbox >/dev/null 2>&1 &
fi
exec "$build/app/marlevo" "$@"
