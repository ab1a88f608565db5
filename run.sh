#!/usr/bin/env bash
# Builds the programs (Release) and starts one in the demo program folder.
#   ./run.sh          starts Tarvex, the shipment rating program
#   ./run.sh ladvex   starts Ladvex, the bill of lading program
set -euo pipefail
cd "$(dirname "$0")"
./tools/install_deps.sh
demo="$PWD/build/demo"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLT_TESTS=OFF -DKOLT_DEMO_DIR="$demo" >/dev/null
cmake --build build/release
program=Tarvex
case "${1:-}" in
  ""|tarvex) program=Tarvex ;;
  ladvex) program=Ladvex ;;
  *) echo "usage: ./run.sh [ladvex]" >&2; exit 2 ;;
esac
if [ ! -x "$demo/$program" ]; then
  echo "$program is not built yet: this version of the suite does not have it." >&2
  exit 1
fi
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting $program under a virtual display (xvfb-run)."
  exec xvfb-run -a "./$program"
fi
exec "./$program"
