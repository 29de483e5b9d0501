#!/usr/bin/env python3
"""Idle benchmark: CPU the program spends while a work block runs, with the
main window hidden and with the Focus screen visible, against a bare Qt Quick
window that ticks a text once a second (hidden and shown). All four run at
once on a private X server with the software scene graph; CPU is each
process's on-CPU time over the window, from the scheduler's own account.

    bench/idle_bench.py [--build build] [--seconds 60] [--settle 5]"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench_processes import Run, Xvfb, base_environment, programs  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(Path(__file__).resolve().parent.parent / "build"))
    parser.add_argument("--program", help="the program to measure (default: the build's)")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=5)
    args = parser.parse_args()
    found = programs(args.build)
    program = args.program or str(found["quillmoth"])
    print(f"load before: {os.getloadavg()[0]:.2f} (2 cores)")
    with tempfile.TemporaryDirectory(prefix="quillmoth-idle-") as tmp, Xvfb() as x:
        env = base_environment("xcb", x.display)
        folders = {}
        for name in ("hidden", "focus"):
            folders[name] = Path(tmp) / name
            subprocess.run([found["make_data_folder"], "running", folders[name]], check=True)
        runs = {
            "bare window, hidden": Run([str(found["anchor"]), "--hidden", "--tick"], env, "idle"),
            "bare window, ticking": Run([str(found["anchor"]), "--tick"], env, "idle"),
            "hidden, block running": Run([program, "--data-dir", str(folders["hidden"])], env, "hidden"),
            "Focus shown, block running": Run([program, "--data-dir", str(folders["focus"])], env, "focus"),
        }
        try:
            for name, run in runs.items():
                if run.wait_for("ready-frame", 60) is None:
                    sys.exit(f"{name}: the program never became ready")
            time.sleep(args.settle)
            for run in runs.values():
                run.sample()
            start = {name: (run.cpu_seconds(), run.wakeups()) for name, run in runs.items()}
            began = time.monotonic()
            while time.monotonic() - began < args.seconds:
                time.sleep(min(1.0, max(0.0, args.seconds - (time.monotonic() - began))))
                for run in runs.values():
                    run.sample()
            elapsed = time.monotonic() - began
            end = {name: (run.cpu_seconds(), run.wakeups()) for name, run in runs.items()}
        finally:
            for run in runs.values():
                run.stop()
    cpu = {name: (end[name][0] - start[name][0]) / elapsed * 100 for name in runs}
    wakes = {name: (end[name][1] - start[name][1]) / elapsed for name in runs}
    print(f"\nover {elapsed:.0f} s: CPU % of one core, context switches per second")
    for name in runs:
        print(f"{name:<28}{cpu[name]:>8.3f} %{wakes[name]:>8.1f} /s")
    ticking = cpu["bare window, ticking"]
    if ticking > 0:
        print(f"\nFocus shown / bare window ticking: {cpu['Focus shown, block running'] / ticking:.2f}x")
    print(f"load after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
