#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nonagrid.
#   ./run.sh [FILE]            the desktop program (without FILE, its file
#                              dialog opens on data/)
#   ./run.sh console [ARG]...  the terminal program: without arguments on
#                              data/data4_6.txt, otherwise as
#                              nonagrid_console ARG... (see --help)
#   ./run.sh web               the web edition, built into build/web and
#                              served on http://127.0.0.1:8000/ (PORT=N for
#                              another port)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build"
bin="$root/build/bin"

if [ "${1:-}" = web ]; then
  exec node "$root/web/scripts/serve.mjs" "$root/build/web" "${PORT:-8000}"
fi

if [ "${1:-}" = console ]; then
  shift
  if [ $# -eq 0 ]; then
    cd "$root/data"
  fi
  exec "$bin/nonagrid_console" "$@"
fi

if [ ! -x "$bin/Nonagrid" ]; then
  cd "$root/data"
  exec "$bin/nonagrid_console"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open a window on; try ./run.sh console" >&2
  exit 1
fi
# A file named on the command line is taken from where run.sh was started;
# the program itself runs from the repository, so that its file dialog opens
# on data/.
args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then
    args+=("$(realpath "$arg")")
  else
    args+=("$arg")
  fi
done
cd "$root"
exec "$bin/Nonagrid" "${args[@]}"
