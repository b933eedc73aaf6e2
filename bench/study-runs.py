#!/usr/bin/python3
"""Times a Monte Carlo study through local threads: RUNS runs of examples/pipe-sand-over-clay
with the lower sand's friction angle normal (mean 33.5, standard deviation 2 degrees) and the
undrained strength of every clay layer scaled by a lognormal factor (mean 1, standard deviation
0.25), run by quarn.study.run on JOBS threads, REPEAT times. Prints the time of drawing the
samples and of each whole run (inputs written, engine, results table), the best and median, the
runs per second, the processor time of the process (over JOBS, the wall time the runs would take
on as many free cores) and the load average, which on a shared machine says how much of it was
free.

    bench/study-runs.py [--runs 10000] [--jobs 2] [--repeat 3]

Uses the Python package of build/release (built when missing: the target quarn_python).
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE = os.path.join(ROOT, "build", "release", "python")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=10000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(PACKAGE, "quarn")):
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "-j", "2", "--target",
                        "quarn_python"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    sys.path.insert(0, PACKAGE)
    import quarn
    import quarn.study as qs

    base = quarn.Input.load(os.path.join(ROOT, "examples", "pipe-sand-over-clay",
                                         "pipe-sand-over-clay.toml"))
    start = time.perf_counter()
    study = qs.Study(base, distributions={
        "soil.layers[1].friction_angle": qs.Normal(33.5, 2.0),
        "soil.layers[*].undrained_shear_strength": qs.LogNormal(1.0, 0.25)},
        samples=args.runs, seed=1)
    drawn = time.perf_counter() - start
    times, cpu = [], []
    for _ in range(args.repeat):
        start, start_cpu = time.perf_counter(), time.process_time()
        results = qs.run(study, jobs=args.jobs, progress=False)
        times.append(time.perf_counter() - start)
        cpu.append(time.process_time() - start_cpu)
    failed = int((results.runs["status"] != 0).sum())
    best, median = min(times), statistics.median(times)
    print(f"study of {args.runs} runs on {args.jobs} threads ({failed} failed): samples drawn "
          f"in {drawn:.3f} s; runs {', '.join(f'{t:.2f}' for t in times)} s; best {best:.2f} s, "
          f"median {median:.2f} s ({args.runs / best:.0f} runs/s at best); processor time "
          f"{min(cpu):.2f} s at best, {min(cpu) / args.jobs:.2f} s of wall time on {args.jobs} "
          f"free cores; load average {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
