#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L unit).
# ./test.sh --sanitize builds the core and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ instead (scripts/sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  exec "$root/scripts/sanitize.sh" "$@"
fi
"$root/scripts/build.sh"
cd "${QM_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 300 "$@"
