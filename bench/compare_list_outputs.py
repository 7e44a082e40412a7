#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs two builds of kov3 on the same observer's lists and reports any byte
that differs.

    bench/compare_list_outputs.py BEFORE_KOV3 AFTER_KOV3 [--quick]

The lists cover months of several centuries, spans of local days and nights,
sites from the equator to beyond the polar circles with their time zones, a
list without a site, the CSV and calendar formats, and both models (the
analytical theory and the precise default, where the build has it). Each list
is written to standard output by each program; the two must be the same byte
for byte. Exit status 0 when every list agrees, 1 otherwise.
"""
import argparse
import subprocess
import sys

SITES = (
    # (site, zone)
    (None, None),
    ("48.853,2.350,35", "Europe/Paris"),
    ("-33.87,151.21,50", "Australia/Sydney"),
    ("69.65,18.96,10", "Europe/Oslo"),
    ("-0.18,-78.47,2850", "America/Guayaquil"),
    ("64.15,-21.94,20", None),
)
MONTHS = ((3, 2024), (1, 2027), (12, 2024), (6, 1998), (2, 2100), (7, 1850), (10, 2150),
          (9, 2023))
SPANS = (
    ["--from", "2026-12-20", "--to", "2027-01-10"],
    ["--from", "2024-02-28", "--to", "2024-03-02"],
    ["--night", "2027-03-05"],
    ["--night", "2024-12-31"],
)


def cases(quick):
    months = MONTHS[:3] if quick else MONTHS
    for model in (["--theory"], []):
        for site, zone in SITES:
            where = []
            if site:
                where += ["--site", site]
            if zone:
                where += ["--tz", zone]
            for month, year in months:
                yield model + ["--month", str(month), "--year", str(year), "--list"] + where
            if site:
                for span in SPANS:
                    yield model + ["--list"] + span + where
        yield model + ["--month", "3", "--year", "2024", "--list", "--site", "48.853,2.350,35",
                       "--tz", "Europe/Paris", "--format", "csv"]
        yield model + ["--month", "3", "--year", "2024", "--list", "--site", "48.853,2.350,35",
                       "--visible", "--format", "ics", "--alarm", "15"]


def run(program, arguments):
    done = subprocess.run([program] + arguments + ["-o", "-"], capture_output=True)
    return done.returncode, done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--quick", action="store_true", help="three months of each kind only")
    options = parser.parse_args()
    compared = differing = 0
    for arguments in cases(options.quick):
        before = run(options.before, arguments)
        after = run(options.after, arguments)
        compared += 1
        if before != after:
            differing += 1
            print("differs: kov3 " + " ".join(arguments))
    print("%d lists compared, %d differ" % (compared, differing))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
