#!/usr/bin/env bash
# Configures (once) and builds Quillmoth in build/ (or $QM_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${QM_BUILD_DIR:-$root/build}
build_type=${QM_BUILD_TYPE:-Release}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build "$build_dir" "$@"
