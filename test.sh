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
# Left out with the soak tests, as too long for this build; the suite above
# runs them:
#  - the terminal's comparison past its cap steps the propagating order to
#    10^8 steps twice, which takes over an hour here;
#  - the comparison dialog's tests count three orders' statistics to a cap
#    of 10^8 steps from their trees: half a minute of one core's work in the
#    suite above, too near Qt Test's five minutes for one test in this build.
long_under_sanitizers='^(BatchMode\.PastTheCapTheLineTellsTheFirstSolution|orders_test)$'
# The web edition is the same core built for the browser; its tests ran above.
BUILD_DIR="$root/build-sanitize" BUILD_TYPE=Debug "$root/scripts/build" -DNONAGRID_SANITIZE=ON -DNONAGRID_BUILD_WEB=OFF
cd "$root/build-sanitize"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure --parallel "$jobs" --label-exclude soak \
    --exclude-regex "$long_under_sanitizers"

echo "== a short fuzz pass"
"$root/scripts/fuzz" "${FUZZ_SECONDS:-15}"
