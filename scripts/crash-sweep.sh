#!/usr/bin/env bash
# The long crash-consistency sweep: one seeded run of store actions, then the
# same run killed after each of up to KILLS commits and at random moments,
# the file checked after every kill. Prints what broke, by action and commit.
#   scripts/crash-sweep.sh [steps, default 400] [kills, default 2000] [seed, default 1]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${QM_BUILD_DIR:-$root/build}
flock /tmp/qm-build.lock nice cmake --build "$build_dir" --target crash_driver
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoth-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
nice "$build_dir/tests/crash/crash_driver" sweep --work "$work" \
  --steps "${1:-400}" --kill-points "${2:-2000}" --seed "${3:-1}" --timed-kills 50
