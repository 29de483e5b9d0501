#!/usr/bin/env python3
"""Start-up benchmark: time to the first visible frame and peak memory of the
program against a bare Qt Quick window of the same size (the anchor), on an
empty data folder (welcome), an onboarded empty one and five years of history,
offscreen and on a private X server, both with the software scene graph.

    bench/startup_bench.py [--build build] [--runs 9] [--platforms offscreen,xvfb]

Rounds run every case in turn, so a machine that speeds up or slows down
touches all of them alike; ratios are taken within a round, then the median.
"first frame" is the first frame of the window; "app frame" the first one
showing a screen of the app (for the anchor they are the same)."""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench_processes import Run, Xvfb, base_environment, median, programs  # noqa: E402


def data_folders(make, root):
    folders = {"welcome": root / "welcome", "onboarded": root / "onboarded",
               "five years": root / "history"}
    folders["welcome"].mkdir()
    subprocess.run([make, "onboarded", folders["onboarded"]], check=True)
    subprocess.run([make, "history", folders["five years"]], check=True)
    return folders


def one_run(command, env):
    run = Run(command, env, "first-frame")
    first = run.wait_for("first-frame", 30)
    ready = run.wait_for("ready-frame", 30)
    rss, cpu = run.finish()
    if first is None or ready is None:
        raise RuntimeError(f"{command[0]} never showed its frame")
    return {"first frame": first * 1000, "app frame": ready * 1000, "peak RSS": rss, "CPU": cpu * 1000}


def measure(cases, env, runs):
    results = {name: [] for name in cases}
    for round_ in range(runs + 1):  # the first round only warms the caches
        for name, command in cases.items():
            figures = one_run(command, env)
            if round_:
                results[name].append(figures)
    return results


def report(platform, results, runs):
    units = {"first frame": "ms", "app frame": "ms", "peak RSS": "MiB", "CPU": "ms"}
    anchor = results["bare window"]
    print(f"\n{platform} ({runs} runs each; medians; ratio = median of per-round ratios to the bare window)")
    print(f"{'case':<12}" + "".join(f"{f + ' (' + u + ')':>22}" for f, u in units.items()))
    for name, rows in results.items():
        cells = []
        for figure in units:
            value = median([r[figure] for r in rows])
            ratio = median([r[figure] / a[figure] for r, a in zip(rows, anchor)])
            cells.append(f"{value:>12.1f} {ratio:>6.2f}x  ")
        print(f"{name:<12}" + "".join(cells))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(Path(__file__).resolve().parent.parent / "build"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--platforms", default="offscreen,xvfb")
    parser.add_argument("--program", help="the program to measure (default: the build's)")
    args = parser.parse_args()
    found = programs(args.build)
    program = args.program or str(found["quillmoth"])
    print(f"load before: {os.getloadavg()[0]:.2f} (2 cores)")
    with tempfile.TemporaryDirectory(prefix="quillmoth-startup-") as tmp:
        folders = data_folders(found["make_data_folder"], Path(tmp))
        cases = {"bare window": [str(found["anchor"])]}
        for name, folder in folders.items():
            cases[name] = [program, "--data-dir", str(folder)]
        for platform in args.platforms.split(","):
            if platform == "xvfb":
                with Xvfb() as x:
                    results = measure(cases, base_environment("xcb", x.display), args.runs)
            else:
                results = measure(cases, base_environment("offscreen"), args.runs)
            report(platform, results, args.runs)
    print(f"\nload after: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
