#!/usr/bin/env python3
"""Idle benchmark: CPU the program spends while a work block runs, with the
main window hidden and with the Focus screen visible, against a bare Qt Quick
window that ticks a text once a second (hidden and shown). All four run at
once on a private X server with the software scene graph; CPU is each
process's on-CPU time over the window, from the scheduler's own account.
A single reading of so little CPU scatters by a sixth from run to run, the
bare window's as much as the program's, so the four are started afresh for
each of several runs and the figures are medians, the ratio taken within
each run.

    bench/idle_bench.py [--build build] [--runs 5] [--seconds 60] [--settle 5]"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench_processes import Run, Xvfb, base_environment, programs  # noqa: E402


def measure(program, found, seconds, settle):
    """One run of the four side by side: CPU % of one core and context switches per
    second, by name."""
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
            time.sleep(settle)
            for run in runs.values():
                run.sample()
            start = {name: (run.cpu_seconds(), run.wakeups()) for name, run in runs.items()}
            began = time.monotonic()
            while time.monotonic() - began < seconds:
                time.sleep(min(1.0, max(0.0, seconds - (time.monotonic() - began))))
                for run in runs.values():
                    run.sample()
            elapsed = time.monotonic() - began
            end = {name: (run.cpu_seconds(), run.wakeups()) for name, run in runs.items()}
        finally:
            for run in runs.values():
                run.stop()
    cpu = {name: (end[name][0] - start[name][0]) / elapsed * 100 for name in runs}
    wakes = {name: (end[name][1] - start[name][1]) / elapsed for name in runs}
    return cpu, wakes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(Path(__file__).resolve().parent.parent / "build"))
    parser.add_argument("--program", help="the program to measure (default: the build's)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=5)
    args = parser.parse_args()
    found = programs(args.build)
    program = args.program or str(found["quillmoth"])
    print(f"load before: {os.getloadavg()[0]:.2f} (2 cores)")
    readings = []
    for number in range(1, args.runs + 1):
        cpu, wakes = measure(program, found, args.seconds, args.settle)
        readings.append((cpu, wakes))
        ticking = cpu["bare window, ticking"]
        ratio = cpu["Focus shown, block running"] / ticking if ticking > 0 else float("nan")
        print(f"\nrun {number} of {args.runs}, {args.seconds:.0f} s: CPU % of one core, context switches per second")
        for name in cpu:
            print(f"{name:<28}{cpu[name]:>8.3f} %{wakes[name]:>8.1f} /s")
        print(f"Focus shown / bare window ticking: {ratio:.2f}x")
    names = list(readings[0][0])
    print(f"\nmedians of {len(readings)} runs")
    for name in names:
        print(f"{name:<28}{statistics.median(r[0][name] for r in readings):>8.3f} %"
              f"{statistics.median(r[1][name] for r in readings):>8.1f} /s")
    ratios = [r[0]["Focus shown, block running"] / r[0]["bare window, ticking"]
              for r in readings if r[0]["bare window, ticking"] > 0]
    if ratios:
        print(f"Focus shown / bare window ticking: {statistics.median(ratios):.2f}x "
              f"(runs: {' '.join(f'{x:.2f}' for x in ratios)})")
    print(f"load after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
