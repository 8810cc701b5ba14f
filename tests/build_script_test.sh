#!/usr/bin/env bash
# scripts/build over a stand-in cmake: an up-to-date tree prints nothing,
# while a build's progress, its errors and its exit status pass through.
#   build_script_test.sh SCRIPTS_DIR
set -uo pipefail
scripts="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/root/scripts" "$work/bin"
cp "$scripts/build" "$work/root/scripts/build"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/install-deps"
# The stand-in: configuring says nothing; building prints $FAKE_OUTPUT and
# exits with $FAKE_STATUS.
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
[ "$1" = --build ] || exit 0
printf '%b' "$FAKE_OUTPUT"
exit "$FAKE_STATUS"
FAKE
chmod +x "$work/root/scripts/build" "$work/root/scripts/install-deps" "$work/bin/cmake"

# case NAME CMAKE_OUTPUT CMAKE_STATUS EXPECTED_OUTPUT EXPECTED_STATUS
run_case() {
  local out status
  out="$(PATH="$work/bin:$PATH" FAKE_OUTPUT="$2" FAKE_STATUS="$3" BUILD_DIR="$work/build" \
         "$work/root/scripts/build" 2>&1)"
  status=$?
  if [ "$out" != "$(printf '%b' "$4")" ] || [ "$status" -ne "$5" ]; then
    echo "FAIL: $1: status $status (want $5), output: $out"; failures=$((failures + 1)); return
  fi
  echo "ok: $1"
}

run_case "up to date" 'ninja: no work to do.\n' 0 '' 0
run_case "a build" '[1/2] Building CXX object a.o\n[2/2] Linking CXX executable a\n' 0 \
  '[1/2] Building CXX object a.o\n[2/2] Linking CXX executable a' 0
run_case "a failed build" 'FAILED: a.o\na.cpp:1:1: error: oops\nninja: build stopped: subcommand failed.\n' 1 \
  'FAILED: a.o\na.cpp:1:1: error: oops\nninja: build stopped: subcommand failed.' 1

[ "$failures" -eq 0 ]
