#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times a month's search from the Python module against the same run of the
program, whole processes taken in turn, and prints the median ratio of their
CPU times (user + system).

    bench/python_module_bench.py [--build DIR] [--month M] [--year Y]
                                 [--model precise|theory] [--runs N]

The program writes the observer's list (kov3 --month M --year Y --list -o FILE,
with --precise or --theory); the module runs
vantrel.events(first day, first day of the next month, model=...) in a fresh
interpreter, its start-up included. Both with one worker (VANTREL_THREADS=1).
The build DIR (default build) must hold bin/kov3 and python/ with the module.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile


def cpu_seconds(command, env):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--month", type=int, default=3)
    parser.add_argument("--year", type=int, default=2027)
    parser.add_argument("--model", choices=["precise", "theory"], default="precise")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    env = dict(os.environ, VANTREL_THREADS="1", PYTHONPATH=os.path.join(build, "python"))
    following = (args.year + 1, 1) if args.month == 12 else (args.year, args.month + 1)
    start = f"{args.year:04d}-{args.month:02d}-01"
    end = f"{following[0]:04d}-{following[1]:02d}-01"
    with tempfile.TemporaryDirectory() as scratch:
        program = [os.path.join(build, "bin", "kov3"), "--month", str(args.month), "--year",
                   str(args.year), "--list", "-o", os.path.join(scratch, "list.txt")]
        # The list runs on the precise model unless told otherwise.
        program.insert(1, "--precise" if args.model == "precise" else "--theory")
        module = ["/usr/bin/python3", "-c",
                  f"import vantrel; vantrel.events('{start}', '{end}', model='{args.model}')"]
        program_times, module_times, ratios = [], [], []
        cpu_seconds(program, env)
        cpu_seconds(module, env)
        for _ in range(args.runs):
            a = cpu_seconds(module, env)
            b = cpu_seconds(program, env)
            module_times.append(a)
            program_times.append(b)
            ratios.append(a / b)
    print(f"{args.model} model, {start} to {end}, {args.runs} runs, one worker")
    print(f"program CPU s: median {statistics.median(program_times):.3f}")
    print(f"module  CPU s: median {statistics.median(module_times):.3f}")
    print(f"module / program, pair by pair: median {statistics.median(ratios):.3f} "
          f"(min {min(ratios):.3f}, max {max(ratios):.3f})")


if __name__ == "__main__":
    main()
