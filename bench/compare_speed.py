#!/usr/bin/env python3
"""Times one month's sweep three ways on this machine and prints the ratios.

    bench/compare_speed.py [--build DIR] [--month M] [--year Y] [--runs N]
                           [--threads N]

(a) the program's sweep (vantrel_sweep_bench --evaluation fast), on one core
    with one worker, with two workers and with one worker per core;
(b) the straightforward evaluation kept as the reference (--evaluation
    chained: the term files read again for every satellite at every minute);
(c) what a user would otherwise write: PyEphem computing Io, Europa, Ganymede
    and Callisto at every minute of the month (bench/pyephem_sweep.py).

The one-core runs are pinned to one processor and compared by CPU time; the
runs with several workers are compared with PyEphem by wall time. Each figure
is the median of --runs runs, taken in turn (a b c a b c ...) so that a drift
of the machine's speed falls on all of them alike. CPU time and peak memory
are the operating system's accounting of each finished process.

The harness is built in --build DIR (default build-bench) with the project's
own CMake build when it is missing; PyEphem is installed from Debian's
python3-ephem when /usr/bin/python3 cannot import it (as root).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEBIAN_PYTHON = "/usr/bin/python3"


def ensure_pyephem():
    probe = [DEBIAN_PYTHON, "-I", "-c", "import ephem"]
    if subprocess.run(probe, cwd=tempfile.gettempdir(), capture_output=True).returncode == 0:
        return
    print("PyEphem is missing: installing python3-ephem", flush=True)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(["apt-get", "install", "-y", "-qq", "python3-ephem"], check=True, env=env)
    subprocess.run(probe, cwd=tempfile.gettempdir(), check=True)


def ensure_harness(build):
    harness = os.path.join(build, "bench", "vantrel_sweep_bench")
    if not os.path.exists(harness):
        subprocess.run(["cmake", "-S", REPO, "-B", build], check=True)
        subprocess.run(["cmake", "--build", build, "--target", "vantrel_sweep_bench", "-j8"],
                       check=True)
    return harness


def run_once(command, cores):
    """Runs the command; returns (wall s, CPU s, peak memory MiB or None).

    The peak memory is the one the harness reports of itself (the kernel's
    ru_maxrss of a child also counts this script's memory before the exec)."""
    def pin():
        if cores is not None:
            os.sched_setaffinity(0, cores)

    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True,
                             cwd=tempfile.gettempdir(), preexec_fn=pin)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("failed (%d): %s" % (child.returncode, " ".join(command)))
    peak = None
    for line in output.splitlines():
        if line.startswith("peak_memory_mib "):
            peak = float(line.split()[1])
    return wall, usage.ru_utime + usage.ru_stime, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build-bench"))
    parser.add_argument("--month", type=int, default=3)
    parser.add_argument("--year", type=int, default=2024)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    options = parser.parse_args()

    ensure_pyephem()
    harness = ensure_harness(os.path.abspath(options.build))
    month = ["--month", str(options.month), "--year", str(options.year)]
    terms = ["--terms", os.path.join(REPO, "data") + "/"]
    one_core = {sorted(os.sched_getaffinity(0))[0]}
    fast = [harness, "--evaluation", "fast"] + month + terms
    runs = {
        "fast, 1 worker, one core": (fast + ["--threads", "1"], one_core),
        "chained reference, one core": ([harness, "--evaluation", "chained"] + month + terms,
                                        one_core),
        "PyEphem, one core": ([DEBIAN_PYTHON, "-I", os.path.join(REPO, "bench",
                                                                 "pyephem_sweep.py"),
                               str(options.month), str(options.year)], one_core),
        "fast, 2 workers": (fast + ["--threads", "2"], None),
        "fast, %d workers" % options.threads: (fast + ["--threads", str(options.threads)], None),
    }
    figures = {name: [] for name in runs}
    for _ in range(options.runs):
        for name, (command, cores) in runs.items():
            figures[name].append(run_once(command, cores))

    print("Month %d/%d, %d runs each, medians of whole-process figures"
          % (options.month, options.year, options.runs))
    print("%-32s %10s %10s %12s" % ("", "wall s", "CPU s", "max peak MiB"))
    median = {}
    for name, values in figures.items():
        median[name] = [statistics.median(v[i] for v in values) for i in range(2)]
        peaks = [v[2] for v in values if v[2] is not None]
        median[name].append(max(peaks) if peaks else None)
        peak = "%12.1f" % median[name][2] if peaks else "%12s" % "-"
        print("%-32s %10.3f %10.3f %s" % (name, median[name][0], median[name][1], peak))

    def cpu(name):
        return median[name][1]

    def wall(name):
        return median[name][0]

    fast1 = "fast, 1 worker, one core"
    fastn = "fast, %d workers" % options.threads
    print()
    print("one core, CPU time:   chained reference / fast  %6.2f  (goal >= 4)"
          % (cpu("chained reference, one core") / cpu(fast1)))
    print("one core, CPU time:   PyEphem / fast            %6.2f  (goal >= 2)"
          % (cpu("PyEphem, one core") / cpu(fast1)))
    print("wall time:            PyEphem / fast, 2 workers  %6.2f"
          % (wall("PyEphem, one core") / wall("fast, 2 workers")))
    print("wall time:            PyEphem / fast, %d workers %6.2f"
          % (options.threads, wall("PyEphem, one core") / wall(fastn)))
    print("wall time:            fast 1 worker / %d workers %6.2f"
          % (options.threads, wall(fast1) / wall(fastn)))
    print("peak memory of the fast sweep: %.1f MiB (goal < 20)"
          % max(median[name][2] for name in runs if name.startswith("fast")))


if __name__ == "__main__":
    main()
