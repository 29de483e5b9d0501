#!/usr/bin/env bash
# Runs the desktop tests on their own X server (Xvfb), with a private D-Bus
# session and an X11 tray host (trayer). Everything started here is stopped
# here, whatever the outcome.
set -euo pipefail
program=$1
shift

for tool in Xvfb dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop tests skipped: $tool is not installed" >&2
    exit 77
  fi
done

work=$(mktemp -d /tmp/quillmoth-desktop-XXXXXX)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
: >"$work/display"
for _ in $(seq 100); do
  # The number is complete once its line ends.
  if read -r display <"$work/display" && [[ -n $display ]]; then
    break
  fi
  display=
  sleep 0.1
done
if [[ -z $display ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

mkdir -m 700 "$work/runtime"
export DISPLAY=:$display
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
export QT_QUICK_BACKEND=software
export QM_DESKTOP_WORK=$work
unset WAYLAND_DISPLAY SESSION_MANAGER

dbus-run-session -- bash -c '
  tray_pid=
  if command -v trayer >/dev/null; then
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 \
      --SetDockType true >"$QM_DESKTOP_WORK/trayer.log" 2>&1 &
    tray_pid=$!
  fi
  set +e
  "$@"
  code=$?
  if [[ -n $tray_pid ]]; then
    kill "$tray_pid" 2>/dev/null
    wait "$tray_pid" 2>/dev/null
  fi
  exit $code
' desktop-session "$program" "$@"
