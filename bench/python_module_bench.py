#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times a month's search from the Python module against the same run of the
program, whole processes taken in turn, and prints the median ratio of their
CPU times (user + system).

    bench/python_module_bench.py [--build DIR] [--month M] [--year Y]
                                 [--model precise|theory] [--runs N]
                                 [--instructions]

The same run on both sides is the month's events: the program writes the
observer's list as CSV, which holds just them (kov3 --month M --year Y --list
--format csv -o FILE, with --precise or --theory); the module runs
vantrel.events(first day, first day of the next month, model=...) in a fresh
interpreter (/usr/bin/python3, not a wrapper on the PATH such as pyenv's,
whose own start-up costs more than the theory's month), its start-up and the
module's loading included. Both with one worker (VANTREL_THREADS=1), pinned
to one core. --instructions counts each process's instructions once under
valgrind's callgrind instead, a figure the machine's load does not move.
The build DIR (default build) must hold bin/kov3 and python/ with the module.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile


def cpu_seconds(command, env, core):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, core))
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return usage.ru_utime + usage.ru_stime


def instructions(command, env, scratch):
    """The instructions the process runs, callgrind's total."""
    out = os.path.join(scratch, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command,
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as counts:
        for line in counts:
            if line.startswith("summary:"):
                return int(line.split()[1])
    sys.exit(f"no instruction count for {' '.join(command)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--month", type=int, default=3)
    parser.add_argument("--year", type=int, default=2027)
    parser.add_argument("--model", choices=["precise", "theory"], default="precise")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    env = dict(os.environ, VANTREL_THREADS="1", PYTHONPATH=os.path.join(build, "python"))
    following = (args.year + 1, 1) if args.month == 12 else (args.year, args.month + 1)
    start = f"{args.year:04d}-{args.month:02d}-01"
    end = f"{following[0]:04d}-{following[1]:02d}-01"
    with tempfile.TemporaryDirectory() as scratch:
        program = [os.path.join(build, "bin", "kov3"), "--month", str(args.month), "--year",
                   str(args.year), "--list", "--format", "csv", "-o",
                   os.path.join(scratch, "list.csv")]
        # The list runs on the precise model unless told otherwise.
        program.insert(1, "--precise" if args.model == "precise" else "--theory")
        module = ["/usr/bin/python3", "-c",
                  f"import vantrel; vantrel.events('{start}', '{end}', model='{args.model}')"]
        if args.instructions:
            a = instructions(module, env, scratch)
            b = instructions(program, env, scratch)
            print(f"{args.model} model, {start} to {end}, one worker, instructions")
            print(f"program: {b:,}\nmodule:  {a:,}\nmodule / program: {a / b:.3f}")
            return
        core = {sorted(os.sched_getaffinity(0))[0]}
        program_times, module_times, ratios = [], [], []
        cpu_seconds(program, env, core)
        cpu_seconds(module, env, core)
        for _ in range(args.runs):
            a = cpu_seconds(module, env, core)
            b = cpu_seconds(program, env, core)
            module_times.append(a)
            program_times.append(b)
            ratios.append(a / b)
    print(f"{args.model} model, {start} to {end}, {args.runs} runs, one worker on one core")
    print(f"program CPU s: median {statistics.median(program_times):.3f}")
    print(f"module  CPU s: median {statistics.median(module_times):.3f}")
    print(f"module / program, pair by pair: median {statistics.median(ratios):.3f} "
          f"(min {min(ratios):.3f}, max {max(ratios):.3f})")


if __name__ == "__main__":
    main()
