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
  # Xvfb picks a free display and writes its number once it accepts connections.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  started+=("$!")
  trap stop_started EXIT
  read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  echo "No display: a virtual one ($DISPLAY) runs for as long as the program does."
  echo "Nothing on it can be seen; to see the window, run this where a display is set (a desktop"
  echo "session, ssh -X). Ctrl+C here ends the program and the virtual display."
  openbox >/dev/null 2>&1 &
  started=("$!" "${started[@]}")
fi
status=0
"$build/app/marlevo" "$@" || status=$?
exit "$status"
