# SPDX-License-Identifier: GPL-3.0-or-later
"""The sample SVGs read by a strict XML parser: each is well formed, has its
title and its description line, and draws every satellite in the colour the
description gives it.

Usage: check_svg.py DIRECTORY (the directory chart_sample wrote)."""
import pathlib
import sys

from lxml import etree

SVG = "{http://www.w3.org/2000/svg}"


def percent_colour(text):
    """'rgb(85.1%,37.3%,0.8%)' as (r, g, b) in 0..255, or None."""
    if not text.startswith("rgb(") or not text.endswith(")"):
        return None
    return tuple(float(part.rstrip("%")) * 2.55 for part in text[4:-1].split(","))


def check(path):
    root = etree.parse(str(path)).getroot()
    assert root.tag == SVG + "svg", f"{path}: the root is {root.tag}"
    title = root.find(SVG + "title")
    desc = root.find(SVG + "desc")
    assert title is not None and title.text, f"{path}: no <title>"
    assert desc is not None and desc.text.startswith("vantrel-chart;"), f"{path}: no <desc>"
    fields = dict(part.strip().split("=", 1) for part in desc.text.split(";")[1:])
    colours = []
    for path_element in root.iter(SVG + "path"):
        for prop in path_element.get("style", "").split(";"):
            name, _, value = prop.partition(":")
            if name.strip() in ("fill", "stroke"):
                rgb = percent_colour(value.strip())
                if rgb:
                    colours.append(rgb)
    numerals = ("I", "II", "III", "IV")
    if fields["picture"] == "mutual":  # the covered satellite; the nearer one in an iOj
        drawn = ["target"] + (["occulting"] if "O" in fields["event"] else [])
        numerals = tuple(numerals[int(fields[key]) - 1] for key in drawn)
    for numeral in numerals:
        hexcode = fields["colour." + numeral]
        want = tuple(int(hexcode[i:i + 2], 16) for i in (1, 3, 5))
        assert any(all(abs(a - b) < 0.5 for a, b in zip(c, want)) for c in colours), \
            f"{path}: satellite {numeral} is not drawn in {hexcode}"
    return fields["picture"]


def main():
    directory = pathlib.Path(sys.argv[1])
    pictures = sorted(check(path) for path in directory.glob("*.svg"))
    assert {"month", "view", "mutual"} <= set(pictures), f"{directory}: pictures {pictures}"
    print(f"{len(pictures)} SVG files parse: {', '.join(pictures)}")


if __name__ == "__main__":
    main()
