#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Quillmoth.
# Arguments are passed to the program (try ./run.sh --help).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target quillmoth
exec "${QM_BUILD_DIR:-$root/build}/src/app/quillmoth" "$@"
