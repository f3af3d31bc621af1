#!/usr/bin/env python3
"""Warm starts of several lumora builds, run alternately, to their first presented frame.

Usage: start_ab.py [--rounds N] [--window] BUILD [BUILD ...]
A BUILD is a lumora executable, optionally preceded by environment settings for its runs:
"MALLOC_MMAP_THRESHOLD_=131072@build/lumora". The first build indexes the demo device once on a
temporary data directory (the indexing screen's two taps, headless), removed at exit; then
each round starts every build once on it (--frames 1 --first-frame-time), so that a machine
that speeds up or slows down meanwhile weighs on all of them alike. Prints, per build, the
medians of the time from the spawn to the first frame, of the wall time (spawn to reaping),
of the CPU time of all threads and of the largest resident set, and the first frame's 90th
percentile and slowest run. Pin it with taskset, as the other benchmarks. With --window the
timed starts open a window (they need a display: `xvfb-run`, and `dbus-run-session` for the
session bus a desktop has); the indexing run stays headless. With --root-nodes N the indexed
catalogue lists N empty nodes more at the end of the root ("Node 00000", ...), without stored
name pictures, as another tool would write it; the first round's starts store what they show.
"""
import argparse
import os
import plistlib
import shutil
import statistics
import subprocess
import tempfile
import time

# Every network service at a closed port, as the tests run lumora.
OFFLINE = subprocess.run([os.path.join(os.path.dirname(__file__), "../scripts/offline-settings.sh")],
                         check=True, capture_output=True, text=True).stdout.split()


def lumora_args(executable, data, window=False):
    return [executable] + ([] if window else ["--headless"]) + [
        "--fixed-dt", "0.0166667", "--data-dir", data] + OFFLINE


def parse_build(spec):
    environment = dict(os.environ)
    executable = spec
    if "@" in spec:
        settings, executable = spec.split("@", 1)
        for pair in settings.split(","):
            name, value = pair.split("=", 1)
            environment[name] = value
    return executable, environment


def index_once(executable, root):
    data = os.path.join(root, "data")
    script = os.path.join(root, "index.script")
    with open(script, "w") as file:
        file.write("tap 240 300\nsettle\ntap 240 300\nwait 1.1\n")
    subprocess.run(lumora_args(executable, data) + ["--script", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return data


def add_root_nodes(data, count):
    path = os.path.join(data, "icons.plist")
    with open(path, "rb") as file:
        catalogue = plistlib.load(file)
    root = catalogue["-"]["SubNode Names and Icon Identifiers"]
    for n in range(count):
        name = f"Node {n:05d}"
        root.append({"isNode": True, "name": name})
        catalogue[name] = {"Node Identifier": n % 200, "SubNode Names and Icon Identifiers": []}
    with open(path, "wb") as file:
        plistlib.dump(catalogue, file, fmt=plistlib.FMT_XML)


def timed_start(executable, environment, data, mark, window):
    args = lumora_args(executable, data, window) + ["--frames", "1", "--first-frame-time", mark]
    spawned = time.clock_gettime(time.CLOCK_MONOTONIC)
    child = subprocess.Popen(args, env=environment, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    reaped = time.clock_gettime(time.CLOCK_MONOTONIC)
    if status != 0:
        raise SystemExit(f"{executable} failed with status {status}")
    with open(mark) as file:
        first_frame = float(file.read()) - spawned
    os.remove(mark)
    return {"first_frame": first_frame * 1000, "wall": (reaped - spawned) * 1000,
            "cpu": (usage.ru_utime + usage.ru_stime) * 1000, "rss": usage.ru_maxrss / 1024}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--root-nodes", type=int, default=0)
    parser.add_argument("builds", nargs="+")
    options = parser.parse_args()
    root = tempfile.mkdtemp(prefix="lumora-start-ab-")
    # The runs' own cache of program binaries, kept for all of them: warm starts stay warm
    # without reading or filling the user's.
    os.environ["XDG_CACHE_HOME"] = os.path.join(root, "cache")
    builds = [parse_build(spec) for spec in options.builds]
    try:
        data = index_once(builds[0][0], root)
        if options.root_nodes:
            add_root_nodes(data, options.root_nodes)
        mark = os.path.join(root, "first-frame")
        runs = [[] for _ in builds]
        for _ in range(options.rounds):
            for index, (executable, environment) in enumerate(builds):
                runs[index].append(timed_start(executable, environment, data, mark,
                                               options.window))
        for spec, build_runs in zip(options.builds, runs):
            frames = sorted(run["first_frame"] for run in build_runs)
            median = {key: statistics.median(run[key] for run in build_runs)
                      for key in ("first_frame", "wall", "cpu", "rss")}
            print(f"{spec}: first frame {median['first_frame']:.1f} ms "
                  f"(90th percentile {frames[int(len(frames) * 0.9)]:.1f}, slowest "
                  f"{frames[-1]:.1f}), wall {median['wall']:.1f} ms, CPU {median['cpu']:.1f} ms, "
                  f"largest resident set {median['rss']:.1f} MiB")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
