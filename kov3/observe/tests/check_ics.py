# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the observer's calendar back with the icalendar module.

Usage: check_ics.py DEMO EVENTS TERMS EXPECTED_VEVENTS ZONE

Runs the demo twice on the events file for a site at Paris in ZONE
(Europe/Paris: summer time starts in the month; UTC in a build without
time zones), parses each calendar with icalendar, and checks: CRLF line ends and
no line over 75 octets; the expected number of VEVENTs, each with DTSTART,
DTSTAMP and UID; the UIDs unique and the same on both runs; the two files
identical. Returns 77 (skipped) where icalendar is not installed.
"""
import subprocess
import sys

try:
    import icalendar
except ImportError:
    print("SKIP: Python's icalendar module (Debian python3-icalendar) is not installed")
    sys.exit(77)


def calendar_text(demo, events, terms, zone):
    command = [demo, "--events", events, "--terms", terms, "--year", "2024", "--month", "3",
               "--site", "48.8530,2.3499,35", "--tz", zone, "--format", "ics"]
    return subprocess.run(command, check=True, capture_output=True).stdout


def main():
    demo, events, terms, expected, zone = sys.argv[1:4] + [int(sys.argv[4]), sys.argv[5]]
    failures = []
    runs = [calendar_text(demo, events, terms, zone) for _ in range(2)]
    if runs[0] != runs[1]:
        failures.append("the two runs wrote different files")
    raw = runs[0]
    lines = raw.split(b"\r\n")
    if lines[-1] != b"":
        failures.append("the file does not end in CRLF")
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            failures.append(f"line {number} has a bare LF or CR")
        if len(line) > 75:
            failures.append(f"line {number} has {len(line)} octets")

    uid_lists = []
    for text in runs:
        calendar = icalendar.Calendar.from_ical(text)
        vevents = [c for c in calendar.walk() if c.name == "VEVENT"]
        if len(vevents) != expected:
            failures.append(f"{len(vevents)} VEVENTs, expected {expected}")
        for event in vevents:
            for name in ("DTSTART", "DTSTAMP", "UID", "SUMMARY"):
                if name not in event:
                    failures.append(f"a VEVENT has no {name}")
            if "DTEND" in event and event.decoded("DTEND") < event.decoded("DTSTART"):
                failures.append(f"{event['UID']} ends before it begins")
        uids = [str(e["UID"]) for e in vevents]
        if len(set(uids)) != len(uids):
            failures.append(f"UIDs repeat: {uids}")
        uid_lists.append(uids)
        if "time zone " + zone not in str(calendar.get("DESCRIPTION", "")):
            failures.append("the calendar's description does not name the zone")
    if uid_lists[0] != uid_lists[1]:
        failures.append("the UIDs differ between runs")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
