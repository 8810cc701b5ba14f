#!/usr/bin/env bash
# The desktop program's translations are complete and up to date: lupdate,
# run over the program's sources into a copy of each .ts, changes nothing
# and warns of nothing, and lrelease finds every message translated.
#   translations_test.sh LUPDATE LRELEASE SOURCE_DIR SOURCES OPTIONS TS...
# SOURCES and OPTIONS are CMake lists (separated by ;), as the
# update_translations target has them; SOURCES are relative to SOURCE_DIR.
set -uo pipefail

lupdate="$1"
lrelease="$2"
cd "$3" || exit 1
IFS=';' read -ra listed <<<"$4"
# As update_translations takes them: those that exist (generated ones that
# are not built yet are left out).
sources=()
for f in "${listed[@]}"; do
  [ -f "$f" ] && sources+=("$f")
done
IFS=';' read -ra options <<<"$5"
shift 5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

for ts in "$@"; do
  name="$(basename "$ts")"
  copy="$work/$name"
  cp "$ts" "$copy"
  if ! "$lupdate" "${options[@]}" "${sources[@]}" -ts "$copy" >"$work/lupdate.log" 2>&1; then
    echo "FAIL: lupdate failed on $name"; cat "$work/lupdate.log"; status=1; continue
  fi
  # Anything but its two lines of figures is a warning about a source text.
  if grep -v -e '^Updating ' -e '^ *Found ' -e '^ *Removed ' "$work/lupdate.log" | grep -q .; then
    echo "FAIL: lupdate warns on $name:"; cat "$work/lupdate.log"; status=1
  fi
  if ! diff -u "$ts" "$copy"; then
    echo "FAIL: $name lags behind the sources (cmake --build build --target update_translations, then translate)"
    status=1
  fi
  if ! "$lrelease" "$copy" -qm "$work/${name%.ts}.qm" >"$work/lrelease.log" 2>&1; then
    echo "FAIL: lrelease failed on $name"; cat "$work/lrelease.log"; status=1; continue
  fi
  figures="$(grep -o 'Generated [0-9]* translation(s) ([0-9]* finished and [0-9]* unfinished)' "$work/lrelease.log")"
  if [ -z "$figures" ] || [[ "$figures" != *" 0 unfinished)" ]] || grep -q 'untranslated' "$work/lrelease.log"; then
    echo "FAIL: $name has messages to translate:"; cat "$work/lrelease.log"; status=1
  else
    echo "ok: $name: $figures"
  fi
done
exit "$status"
