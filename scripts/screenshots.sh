#!/usr/bin/env bash
# Draws every screen in its states, light and dark, wide and narrow, into
# <build>/screenshots for people to look at. Uses build/ (or $QM_BUILD_DIR);
# extra arguments go to the program, e.g. --gtest_filter='Plan*'.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${QM_BUILD_DIR:-$root/build}
cmake --build "$build_dir" --target ui_screenshots
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software} \
  "$build_dir/tests/ui/ui_screenshots" "$@"
echo "pictures in $build_dir/screenshots"
