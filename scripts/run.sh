#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo catalogue (nothing else), puts the
# catalogue at the default database location when no database is there yet (never over an
# existing one), and opens the calculator. Arguments are passed on to the program, which takes
# them as a host command (e.g. "12,345,340,0,CutData,678,9").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MARLEVO_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target marlevo catalogue

depot="${MARLEVO_DRIVE_C:-$HOME}/depot"
mkdir -p "$depot"
for f in bx32.mda bxhost.mda; do
  if [ ! -e "$depot/$f" ]; then
    cp "$build/catalogue/$f" "$depot/$f"
    echo "Demo catalogue copied to $depot/$f"
  fi
done

started=()
stop_started() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting a virtual one (Xvfb :77) for as long as the program runs."
  Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  started+=("$!")
  trap stop_started EXIT
  export DISPLAY=:77
  sleep 1
  openbox >/dev/null 2>&1 &
  started=("$!" "${started[@]}")
fi
status=0
"$build/app/marlevo" "$@" || status=$?
exit "$status"
