#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nonagrid.
#   ./run.sh           the desktop program (its file dialog opens on data/)
#   ./run.sh console   the terminal program, on data/data4_6.txt
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build"
bin="$root/build/bin"

case "${1:-}" in
  console)
    cd "$root/data"
    exec "$bin/nonagrid_console"
    ;;
  "")
    if [ ! -x "$bin/Nonagrid" ]; then
      cd "$root/data"
      exec "$bin/nonagrid_console"
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "run.sh: no display to open a window on; try ./run.sh console" >&2
      exit 1
    fi
    cd "$root"
    exec "$bin/Nonagrid"
    ;;
  *)
    echo "usage: ./run.sh [console]" >&2
    exit 2
    ;;
esac
