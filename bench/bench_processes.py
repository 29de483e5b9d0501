"""Shared by the start-up and idle benchmarks: where the programs are, a
private X server, and one program run watched from outside."""

import os
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def programs(build_dir):
    build = Path(build_dir)
    found = {
        "quillmoth": build / "src/app/quillmoth",
        "anchor": build / "bench/startup/anchor_window",
        "make_data_folder": build / "bench/startup/make_data_folder",
    }
    for name, path in found.items():
        if not path.exists():
            sys.exit(f"{path} is missing: build the {path.name} target in {build} first")
    return found


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    if n == 0:
        return float("nan")
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


class Xvfb:
    """An X server of its own, so the runs neither see nor disturb a desktop."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def base_environment(platform, display=None):
    env = dict(os.environ)
    env["QT_QUICK_BACKEND"] = "software"
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("QUILLMOTH_DATA_DIR", None)
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
        env.pop("DISPLAY", None)
    else:
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = display
    return env


class Run:
    """One program started with QUILLMOTH_PROBE set; its own runtime folder keeps
    its single-instance socket apart from any other."""

    def __init__(self, command, env, probe):
        self.runtime = tempfile.mkdtemp(prefix="quillmoth-bench-run-")
        os.chmod(self.runtime, 0o700)
        env = dict(env, QUILLMOTH_PROBE=probe, XDG_RUNTIME_DIR=self.runtime)
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        self.marks = {}
        self.pending = b""
        self.threads = {}  # thread id -> (on-CPU ns, context switches), last reading

    def wait_for(self, mark, timeout):
        """Seconds from launch to the line `mark`, or None."""
        deadline = self.started + timeout
        fd = self.process.stdout.fileno()
        while mark not in self.marks:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                return None
            now = time.monotonic() - self.started
            self.pending += chunk
            *lines, self.pending = self.pending.split(b"\n")
            for line in lines:
                self.marks.setdefault(line.decode(errors="replace").strip(), now)
        return self.marks[mark]

    def sample(self):
        """Reads every live thread's on-CPU time (the scheduler's own account) and context
        switches. A thread keeps its last reading when it ends (Qt's pool threads end after
        30 idle seconds), so sampling now and then while measuring loses none of its time."""
        for task in Path(f"/proc/{self.process.pid}/task").iterdir():
            try:
                cpu = int((task / "schedstat").read_text().split()[0])
                switches = 0
                for line in (task / "status").read_text().splitlines():
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            except (OSError, ValueError, IndexError):
                continue
            self.threads[task.name] = (cpu, switches)

    def cpu_seconds(self):
        """On-CPU time of every thread seen so far; call sample() first."""
        return sum(cpu for cpu, _ in self.threads.values()) / 1e9

    def wakeups(self):
        """Context switches of every thread seen so far; call sample() first."""
        return sum(switches for _, switches in self.threads.values())

    def finish(self, timeout=30):
        """Waits for the exit; returns (peak RSS in MiB, CPU seconds)."""
        deadline = time.monotonic() + timeout
        while True:
            pid, _, usage = os.wait4(self.process.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                self.process.kill()
                pid, _, usage = os.wait4(self.process.pid, 0)
                break
            time.sleep(0.005)
        self.process.returncode = 0
        self.process.stdout.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return usage.ru_maxrss / 1024, usage.ru_utime + usage.ru_stime

    def stop(self):
        self.process.terminate()
        return self.finish()
