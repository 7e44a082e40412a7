#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that two builds of kov3 draw the same pictures and list the same mutual events.

    bench/same_pictures.py OLD_KOV3 NEW_KOV3 [--scratch DIR] [--mutual-years Y,Y...]

Runs each build on the same products and compares what they write: the month
charts and the views at one instant as PNG (by their pixels, decoded here, as
two PNG writers may pack the same pixels differently) and as SVG (byte for
byte), on both models, with and without a site and a zone; the mutual event
lists of whole years (byte for byte) and one mutual event's report, light
curve and picture. Prints each product with "same", "DIFFERENT" or "FAILED"
and exits with status 1 when any is not the same. Both builds read their own term files.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

MONTHS = [(3, 2024), (2, 2100), (11, 1998), (7, 2027)]
SITE = ["--site", "48.853,2.350,35", "--tz", "Europe/Paris"]


def png_pixels(path):
    """The image's width, height, colour type and unfiltered rows of a
    non-interlaced 8-bit PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s is not a PNG" % path)
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0:
        sys.exit("%s: only 8-bit non-interlaced PNGs are read here" % path)
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    size = width * channels
    rows, previous = [], bytearray(size)
    for y in range(height):
        start = y * (size + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + size])
        for x in range(size):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + b) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, colour, rows


def same_file(old, new):
    if old.endswith(".png"):
        return png_pixels(old) == png_pixels(new)
    with open(old, "rb") as a, open(new, "rb") as b:
        return a.read() == b.read()


def products(years):
    """(name, arguments, files written) of every product compared."""
    runs = []
    for month, year in MONTHS:
        when = ["--month", str(month), "--year", str(year)]
        for model in (["--theory"], []):
            tag = "%d-%02d%s" % (year, month, "-theory" if model else "")
            runs.append(("chart " + tag, when + model + ["--chart", tag + ".png"], [tag + ".png"]))
            runs.append(("chart svg site " + tag, when + model + SITE + ["--chart", tag + ".svg"],
                         [tag + ".svg"]))
    for model in (["--theory"], []):
        tag = "view" + ("-theory" if model else "")
        at = ["--view-at", "2027-03-14T21:30:05Z"]
        runs.append((tag + " png", at + model + ["--chart", tag + ".png"], [tag + ".png"]))
        runs.append((tag + " svg", at + model + ["--tz", "Europe/Paris", "--chart", tag + ".svg"],
                     [tag + ".svg"]))
    for year in years:
        name = "mutual-%d.txt" % year
        runs.append(("mutual " + str(year), ["--mutual", "--month", "1-12", "--year", str(year),
                                             "-o", name], [name]))
    runs.append(("mutual event", ["--mutual", "--event", "2027-01-03T23:31Z", "--light-curve",
                                  "curve.csv", "--chart", "event.png", "-o", "event.txt"],
                 ["event.txt", "curve.csv", "event.png"]))
    return runs


def run(kov3, arguments, directory):
    result = subprocess.run([kov3] + arguments, cwd=directory, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return result.returncode, result.stderr.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--scratch", default=None)
    parser.add_argument("--mutual-years", default="2021,2027,2032")
    options = parser.parse_args()
    years = [int(y) for y in options.mutual_years.split(",") if y]
    scratch = options.scratch or tempfile.mkdtemp(prefix="same-pictures-")
    directories = {}
    for side in ("old", "new"):
        directories[side] = os.path.join(scratch, side)
        os.makedirs(directories[side], exist_ok=True)
    differing = 0
    for name, arguments, files in products(years):
        old = run(os.path.abspath(options.old), arguments, directories["old"])
        new = run(os.path.abspath(options.new), arguments, directories["new"])
        if old[0] != new[0]:
            verdict = "DIFFERENT (exit %d against %d: %s)" % (old[0], new[0], new[1] or old[1])
        elif old[0] != 0:
            verdict = "FAILED both (%s)" % old[1]
        elif all(same_file(os.path.join(directories["old"], f),
                           os.path.join(directories["new"], f)) for f in files):
            verdict = "same"
        else:
            verdict = "DIFFERENT"
        differing += not verdict.startswith("same")
        print("%-40s %s" % (name, verdict), flush=True)
    print("%d of %d products differ or failed (files in %s)"
          % (differing, len(products(years)), scratch))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
