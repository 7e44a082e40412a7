#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A month of Jupiter's four Galilean satellites with PyEphem, minute by minute.

    pyephem_sweep.py MONTH YEAR [DAYS]

What a user would otherwise write for the same search: at every whole minute
of UT from 00:00 of day 1 to 23:59 of the last day (or of day DAYS), Io,
Europa, Ganymede and Callisto are computed. Prints the number of minutes and
how many of the satellite positions had the satellite in front of the disk
(so that the work cannot be skipped), one "name value" per line.
"""
import calendar
import sys

import ephem


def main():
    month, year = int(sys.argv[1]), int(sys.argv[2])
    days = calendar.monthrange(year, month)[1]
    if len(sys.argv) > 3:
        days = min(days, int(sys.argv[3]))
    moons = [ephem.Io(), ephem.Europa(), ephem.Ganymede(), ephem.Callisto()]
    start = ephem.Date((year, month, 1, 0, 0, 0))
    minutes = days * 24 * 60
    in_front = 0
    for n in range(minutes):
        instant = ephem.Date(start + n * ephem.minute)
        for moon in moons:
            moon.compute(instant)
            if moon.z > 0 and moon.x * moon.x + moon.y * moon.y < 1:
                in_front += 1
    print("minutes", minutes)
    print("in_front", in_front)


if __name__ == "__main__":
    main()
