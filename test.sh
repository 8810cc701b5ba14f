#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. the whole suite (CTest), soak tests included;
#  2. the whole suite again, built with AddressSanitizer and
#     UndefinedBehaviorSanitizer, soak tests left out;
#  3. a short pass of the fuzz targets.
#   ./test.sh           all three
#   ./test.sh --quick   the first alone, without the soak tests
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"

"$root/scripts/build"
cd "$root/build"
if [ "${1:-}" = "--quick" ]; then
  ctest --output-on-failure --parallel "$jobs" --label-exclude soak
  exit 0
fi
ctest --output-on-failure --parallel "$jobs"

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
# The web edition is the same core built for the browser; its tests ran above.
BUILD_DIR="$root/build-sanitize" BUILD_TYPE=Debug "$root/scripts/build" -DNONAGRID_SANITIZE=ON -DNONAGRID_BUILD_WEB=OFF
cd "$root/build-sanitize"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure --parallel "$jobs" --label-exclude soak

echo "== a short fuzz pass"
"$root/scripts/fuzz" "${FUZZ_SECONDS:-15}"
