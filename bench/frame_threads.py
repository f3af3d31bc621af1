#!/usr/bin/env python3
"""A frame benchmark at llvmpipe's default number of rasterising threads and at two and three.

Usage: frame_threads.py [--rounds N] BENCHMARK [BENCHMARK OPTIONS...]
e.g. frame_threads.py build/bench/bench_frame --benchmark_filter=SceneFrame
Each round runs BENCHMARK once under every setting of LP_NUM_THREADS (unset, 2, 3) in turn, so
that a machine that speeds up or slows down meanwhile weighs on all of them alike; prints, per
benchmark and setting, the medians over the rounds of the wall and CPU time of an iteration
(the CPU time is the whole process's where the benchmark measures it so). Pin it with taskset,
as the other benchmarks.
"""
import argparse
import json
import os
import statistics
import subprocess

SETTINGS = [None, "2", "3"]


def run_once(command, threads):
    environment = dict(os.environ)
    environment.pop("LP_NUM_THREADS", None)
    if threads:
        environment["LP_NUM_THREADS"] = threads
    output = subprocess.run(command + ["--benchmark_format=json"], env=environment, check=True,
                            capture_output=True, text=True).stdout
    return {run["name"]: (run["real_time"], run["cpu_time"], run["time_unit"])
            for run in json.loads(output)["benchmarks"] if run.get("run_type") != "aggregate"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.command:
        parser.error("name the benchmark to run")
    results = {threads: [] for threads in SETTINGS}
    for _ in range(options.rounds):
        for threads in SETTINGS:
            results[threads].append(run_once(options.command, threads))
    for name in results[None][0]:
        for threads in SETTINGS:
            runs = [round_[name] for round_ in results[threads]]
            wall = statistics.median(run[0] for run in runs)
            cpu = statistics.median(run[1] for run in runs)
            label = f"LP_NUM_THREADS={threads}" if threads else "llvmpipe's default"
            print(f"{name} at {label}: wall {wall:.3f} {runs[0][2]}, CPU {cpu:.3f} {runs[0][2]}")


if __name__ == "__main__":
    main()
