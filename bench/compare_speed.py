#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times one month's events search four ways on this machine, with the spread.

    bench/compare_speed.py [--build DIR] [--month M] [--year Y] [--runs N]
                           [--scratch DIR] [--century-runs N] [--mutual-year Y]
                           [--rare-runs N]
                           [--no-peers]

(a) kov3's whole run, as a user runs it: the program answering its dialogue
    from piped answers, term files loaded, table written; once with one
    worker (VANTREL_THREADS=1) and once with one worker per core;
(b) the straightforward evaluation kept as the bit-for-bit reference
    (vantrel_sweep_bench --evaluation chained: every minute evaluated, the
    term files read again for every satellite at every minute);
(c) a minute sweep with PyEphem (bench/pyephem_sweep.py: Io, Europa, Ganymede
    and Callisto at every minute of the month);
(d) a minute sweep with astronomy-engine (bench/astronomy_engine_sweep.js:
    Jupiter's light-time corrected geocentric position and JupiterMoons at the
    light-time instant, one call each a minute).

(e) kov3's products of the same month on one worker, each against the table
    of the same model: the list (--list), the list with a site and a zone
    (--list --site --tz) and the month chart as a PNG (--chart), with the
    analytical theory (--theory) against (a) and with the precise model
    against the precise table (--precise), itself against (a); a year of
    mutual events (--mutual --month 1-12 --year --mutual-year) on one worker;
(f) the century of tables, 1951 to 2050, on one worker (CPU) and on one worker
    per core (wall), --century-runs times each (0 leaves it out);
(g) the rare configurations of four centuries (--rare --from 1800-01-01 --to
    2200-01-01, the precise model where built) on one worker per core (wall),
    --rare-runs times (0 leaves it out).

One core: (a) with one worker, (b), (c) and (d) are pinned to one processor and
compared by CPU time (user + system of the whole process). All cores: (a) with
one worker per core, unpinned, against (c) and (d) on one core, by wall time.
Each figure is printed as min, median and max of --runs runs, taken in turn
(a b c d a b c d ...) so that a drift of the machine's speed falls on all of
them alike; the ratios are of medians. Peak memory is the kernel's figure for
each finished child, which cannot read below this script's own size (the
child starts as a copy of it).

The programs are built in --build DIR (default build-bench) with the project's
own CMake build when missing. PyEphem is installed from Debian's python3-ephem
when /usr/bin/python3 cannot import it (as root). astronomy-engine is installed
with npm ci from bench/package-lock.json (version and integrity hash pinned)
into --scratch DIR (default: a directory under the system's temporary
directory), never into the repository. --no-peers leaves (c) and (d) out,
installing nothing, and compares kov3 with itself only.
"""
import argparse
import os
import shutil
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


def ensure_astronomy_engine(scratch):
    """npm ci of the pinned lock file into scratch; returns its node_modules."""
    os.makedirs(scratch, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(os.path.join(REPO, "bench", name), os.path.join(scratch, name))
    installed = os.path.join(scratch, "node_modules", "astronomy-engine", "package.json")
    if not os.path.exists(installed):
        print("installing astronomy-engine into %s" % scratch, flush=True)
        subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund"],
                       cwd=scratch, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(scratch, "node_modules")


def ensure_programs(build):
    harness = os.path.join(build, "bench", "vantrel_sweep_bench")
    kov3 = os.path.join(build, "bin", "kov3")
    if not (os.path.exists(harness) and os.path.exists(kov3)):
        subprocess.run(["cmake", "-S", REPO, "-B", build, "-DCMAKE_BUILD_TYPE=Release"],
                       check=True)
        subprocess.run(["cmake", "--build", build, "--target", "vantrel_sweep_bench", "kov3",
                        "-j6"], check=True)
    return harness, kov3


def run_once(command, cores, cwd, env=None, answers=None):
    """Runs the command; returns (wall s, CPU s, peak memory MiB)."""
    def pin():
        if cores is not None:
            os.sched_setaffinity(0, cores)

    start = time.perf_counter()
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True, cwd=cwd, env=env,
                             preexec_fn=pin)
    if answers is not None:
        child.stdin.write(answers)
    child.stdin.close()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("failed (%d): %s" % (code, " ".join(command)))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


SITE = ["--site", "48.853,2.350,35", "--tz", "Europe/Paris"]
TABLE = "table (-o)"
PRECISE_TABLE = "precise table"
TABLE_PRODUCTS = (
    # (name, arguments after the month, goal as a ratio to the CPU of the
    # table of the same model, that table's name)
    ("list", ["--theory", "--list", "-o", "list.txt"], 1.2, TABLE),
    ("list --site --tz", ["--theory", "--list"] + SITE + ["-o", "site.txt"], 1.5, TABLE),
    ("chart PNG", ["--theory", "--chart", "chart.png"], 3, TABLE),
    (PRECISE_TABLE, ["--precise", "-o", "precise.KOV"], 2, TABLE),
    ("precise list", ["--precise", "--list", "-o", "plist.txt"], 1.2, PRECISE_TABLE),
    ("precise list --site --tz", ["--precise", "--list"] + SITE + ["-o", "psite.txt"], 1.5,
     PRECISE_TABLE),
    ("precise chart PNG", ["--precise", "--chart", "pchart.png"], 3, PRECISE_TABLE),
)
CENTURY = ["--month", "1-12", "--year", "1951-2050", "-o", "century"]
FOUR_CENTURIES_RARE = ["--rare", "--from", "1800-01-01", "--to", "2200-01-01", "-o", "rare.txt"]


def product_runs(kov3, options, one_core, one_worker_env, base_env, workdir):
    """Times the products, taken in turn like the month's runs; returns
    (name -> (command, cores, env, runs), name -> [(wall, CPU, MiB)])."""
    month = ["--month", str(options.month), "--year", str(options.year)]
    products = {}
    for name, arguments, _, _ in TABLE_PRODUCTS:
        products[name] = ([kov3] + month + arguments, one_core, one_worker_env, options.runs)
    products[TABLE] = ([kov3] + month + ["-o", "table.KOV"], one_core, one_worker_env,
                       options.runs)
    products["mutual year %d" % options.mutual_year] = (
        [kov3, "--mutual", "--month", "1-12", "--year", str(options.mutual_year), "-o",
         "mutual.txt"], one_core, one_worker_env, min(options.runs, 3))
    if options.century_runs > 0:
        products["century, 1 worker"] = ([kov3] + CENTURY, one_core, one_worker_env,
                                         options.century_runs)
        products["century, %d workers" % len(os.sched_getaffinity(0))] = (
            [kov3] + CENTURY, None, base_env, options.century_runs)
    if options.rare_runs > 0:
        products["rare 1800-2199, %d workers" % len(os.sched_getaffinity(0))] = (
            [kov3] + FOUR_CENTURIES_RARE, None, base_env, options.rare_runs)
    figures = {name: [] for name in products}
    for turn in range(max(runs for _, _, _, runs in products.values())):
        for name, (command, cores, env, runs) in products.items():
            if turn < runs:
                figures[name].append(run_once(command, cores, workdir, env))
    return products, figures


def report_products(products, figures, options):
    table_cpu = statistics.median(v[1] for v in figures[TABLE])
    print()
    print("Products of %d/%d on one worker (min / median / max), CPU against the"
          " table of the same model written with -o (the theory's %.3f s):"
          % (options.month, options.year, table_cpu))
    print("%-34s %-8s %24s %24s %9s %7s" % ("", "cores", "wall s", "CPU s", "peak MiB",
                                            "x table"))
    goals = {name: goal for name, _, goal, _ in TABLE_PRODUCTS}
    bases = {name: base for name, _, _, base in TABLE_PRODUCTS}
    for name, values in figures.items():
        walls = sorted(v[0] for v in values)
        cpus = sorted(v[1] for v in values)
        cpu = statistics.median(cpus)
        goal = "  (goal <= %g)" % goals[name] if name in goals else ""
        print("%-34s %-8s %7.3f %7.3f %7.3f  %7.3f %7.3f %7.3f %9.1f %7.2f%s"
              % (name, "one" if products[name][1] is not None else "all", walls[0],
                 statistics.median(walls), walls[-1], cpus[0], cpu, cpus[-1],
                 max(v[2] for v in values),
                 cpu / statistics.median(v[1] for v in figures[bases.get(name, TABLE)]), goal))
    print("Goals elsewhere: a year of --mutual <= 2 s of CPU; the century <= 20 s of CPU on"
          " one worker and <= 2 s of wall time on all cores; the four centuries' rare"
          " configurations < 30 s of wall time on all cores.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build-bench"))
    parser.add_argument("--month", type=int, default=3)
    parser.add_argument("--year", type=int, default=2024)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--century-runs", type=int, default=1)
    parser.add_argument("--rare-runs", type=int, default=1)
    parser.add_argument("--no-peers", action="store_true")
    parser.add_argument("--mutual-year", type=int, default=2027)
    parser.add_argument("--scratch",
                        default=os.path.join(tempfile.gettempdir(), "vantrel-bench-peers"))
    options = parser.parse_args()

    if not options.no_peers:
        ensure_pyephem()
        node_modules = ensure_astronomy_engine(options.scratch)
    harness, kov3 = ensure_programs(os.path.abspath(options.build))
    # kov3 reads its term files from, and writes its table into, the working directory.
    workdir = tempfile.mkdtemp(prefix="vantrel-bench-")
    for name in ("planets.ndx", "planets.dat"):
        shutil.copyfile(os.path.join(REPO, "data", name), os.path.join(workdir, name))
    answers = "%d\n%d\n\n\n\n" % (options.month, options.year)
    month = [str(options.month), str(options.year)]
    one_core = {sorted(os.sched_getaffinity(0))[0]}
    base_env = {k: v for k, v in os.environ.items() if k != "VANTREL_THREADS"}
    one_worker_env = dict(base_env, VANTREL_THREADS="1")

    KOV3_1 = "kov3 whole run, 1 worker"
    STRAIGHT = "straightforward evaluation"
    PYEPHEM = "PyEphem minute sweep"
    ASTRO = "astronomy-engine minute sweep"
    KOV3_N = "kov3 whole run, %d workers" % len(os.sched_getaffinity(0))
    runs = {
        KOV3_1: ([kov3], one_core, one_worker_env, answers),
        STRAIGHT: ([harness, "--evaluation", "chained", "--month", month[0], "--year", month[1],
                    "--terms", os.path.join(REPO, "data") + "/"], one_core, base_env, None),
        KOV3_N: ([kov3], None, base_env, answers),
    }
    if not options.no_peers:
        runs[PYEPHEM] = ([DEBIAN_PYTHON, "-I", os.path.join(REPO, "bench", "pyephem_sweep.py")]
                         + month, one_core, base_env, None)
        runs[ASTRO] = (["node", os.path.join(REPO, "bench", "astronomy_engine_sweep.js")] + month,
                       one_core, dict(base_env, NODE_PATH=node_modules), None)
    figures = {name: [] for name in runs}
    for _ in range(options.runs):
        for name, (command, cores, env, stdin) in runs.items():
            figures[name].append(run_once(command, cores, workdir, env, stdin))
    products, product_figures = product_runs(kov3, options, one_core, one_worker_env, base_env,
                                             workdir)
    shutil.rmtree(workdir, ignore_errors=True)

    print("Month %d/%d, %d runs each, whole-process figures (min / median / max)"
          % (options.month, options.year, options.runs))
    print("%-34s %-8s %24s %24s %9s" % ("", "cores", "wall s", "CPU s", "peak MiB"))
    median = {}
    for name, values in figures.items():
        walls = sorted(v[0] for v in values)
        cpus = sorted(v[1] for v in values)
        median[name] = (statistics.median(walls), statistics.median(cpus))
        print("%-34s %-8s %7.3f %7.3f %7.3f  %7.3f %7.3f %7.3f %9.1f"
              % (name, "one" if runs[name][1] is not None else "all", walls[0],
                 median[name][0], walls[-1], cpus[0], median[name][1], cpus[-1],
                 max(v[2] for v in values)))

    def ratio(label, slower, faster, index, goal=None):
        value = median[slower][index] / median[faster][index]
        print("%-78s %7.2f%s" % (label, value, "  (goal >= %g)" % goal if goal else ""))

    print()
    print("One core, CPU time (user + system), each pinned to one processor:")
    ratio("  straightforward evaluation / kov3 whole run, 1 worker", STRAIGHT, KOV3_1, 1)
    if not options.no_peers:
        ratio("  PyEphem minute sweep / kov3 whole run, 1 worker", PYEPHEM, KOV3_1, 1, 100)
        ratio("  astronomy-engine minute sweep / kov3 whole run, 1 worker", ASTRO, KOV3_1, 1,
              30)
        print("All cores, wall time: the peer on one core against kov3 on all:")
        ratio("  PyEphem minute sweep, one core / %s" % KOV3_N, PYEPHEM, KOV3_N, 0)
        ratio("  astronomy-engine minute sweep, one core / %s" % KOV3_N, ASTRO, KOV3_N, 0, 10)
    ratio("  kov3 1 worker, one core / %s" % KOV3_N, KOV3_1, KOV3_N, 0)
    report_products(products, product_figures, options)


if __name__ == "__main__":
    main()
