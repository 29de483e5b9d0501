#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to build-fuzz/corpus/<target>/ (the committed seeds in
# fuzz/corpus/ stay as they are); a failing input is saved in
# build-fuzz/artifacts/ and its stack is printed. Needs clang and
# libclang-rt-14-dev (scripts/packages.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${QM_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [[ ! -f "$build_dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_BUILD_UI=OFF -DQM_BUILD_BENCH=OFF -DQM_BUILD_CRASH_TESTS=OFF -DQM_FUZZ_LIBFUZZER=ON \
    -DCMAKE_CXX_FLAGS="$flags"
fi
nice cmake --build "$build_dir" --target fuzz_targets

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi
status=0
mkdir -p "$build_dir/artifacts"
for target in "${targets[@]}"; do
  corpus=${target%_fuzz}
  mkdir -p "$build_dir/corpus/$corpus"
  echo "== $target (${seconds}s)"
  if ! nice "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -artifact_prefix="$build_dir/artifacts/$corpus-" \
      "$build_dir/corpus/$corpus" "$root/fuzz/corpus/$corpus"; then
    status=1
  fi
done
exit $status
