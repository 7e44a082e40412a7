# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module against the program of the same build: the same events,
the same mutual events, and its errors."""
import csv
import datetime
import io
import os
import subprocess

import pytest

import vantrel

UTC = datetime.timezone.utc


def kov3(*arguments):
    program = os.environ.get("VANTREL_KOV3")
    if not program:
        pytest.skip("VANTREL_KOV3 names no program")
    run = subprocess.run([program, *arguments], capture_output=True, text=True)
    if run.returncode != 0:
        pytest.skip(f"kov3 {' '.join(arguments)} failed: {run.stderr.strip()}")
    return list(csv.DictReader(io.StringIO(run.stdout)))


def model_flags(model):
    if model == "precise":
        if not vantrel.model_available("precise"):
            pytest.skip("built without the Swiss Ephemeris")
        return ["--precise"]
    help_text = subprocess.run([os.environ.get("VANTREL_KOV3", "kov3"), "--help"],
                               capture_output=True, text=True).stdout
    return ["--theory"] if "--theory" in help_text else []


def utc_text(when):
    return when.astimezone(UTC).strftime("%Y-%m-%dT%H:%M:%SZ")


@pytest.mark.parametrize("model", ["precise", "theory"])
def test_a_month_gives_the_instants_and_codes_of_the_program_list(model):
    rows = kov3(*model_flags(model), "--month", "3", "--year", "2027", "--list",
                "--format", "csv")
    expected = sorted((r["utc"], r["satellite"], r["event"]) for r in rows)
    found = vantrel.events("2027-03-01", "2027-04-01", model=model)
    assert len(expected) > 100
    assert sorted((utc_text(e.time), e.satellite, e.code) for e in found) == expected
    assert all(e.time.tzinfo is not None and e.time.microsecond == 0 for e in found)
    assert [e.time for e in found] == sorted(e.time for e in found)


@pytest.mark.parametrize("model, contacts", [("theory", "outer"), ("theory", "inner"),
                                             ("precise", "outer"), ("precise", "centre")])
def test_contacts_and_a_site_give_the_program_list_with_its_views(model, contacts):
    site = "48.853,2.350,35"
    rows = kov3(*model_flags(model), "--from", "2027-03-01", "--to", "2027-03-08", "--list",
                "--format", "csv", "--contacts", contacts, "--site", site)
    found = vantrel.events("2027-03-01", "2027-03-08", model=model, contacts=contacts,
                           site=(48.853, 2.350, 35))
    expected = sorted((r["utc"], r["satellite"], r["event"], r["jupiter_altitude_deg"],
                       r["jupiter_azimuth_deg"], r["sun_altitude_deg"], r["visible"])
                      for r in rows)
    mine = sorted((utc_text(e.time), e.satellite, e.code, f"{e.jupiter_altitude:.2f}",
                   f"{e.jupiter_azimuth:.2f}", f"{e.sun_altitude:.2f}",
                   "yes" if e.visible else "no") for e in found)
    assert len(expected) > 20
    assert mine == expected


def test_outer_and_inner_contacts_bracket_the_centre():
    span = ("2027-03-01", "2027-03-04")
    timed = {c: vantrel.events(*span, model="theory", contacts=c)
             for c in ("outer", "centre", "inner")}
    assert len({len(v) for v in timed.values()}) == 1
    for outer, centre, inner in zip(*timed.values()):
        assert (outer.satellite, outer.code) == (centre.satellite, centre.code)
        entering = outer.code in ("TrI", "ShI", "EcD", "OcD")
        first, last = (outer, inner) if entering else (inner, outer)
        assert first.time < centre.time < last.time


@pytest.mark.parametrize("model", ["precise", "theory"])
def test_central_meridians_are_those_of_the_program(model):
    rows = kov3(*model_flags(model), "--meridians", "--from", "2027-03-14T21:30:15Z",
                "--to", "2027-03-15T21:30:15Z", "--step", "6h", "--format", "csv")
    assert len(rows) == 5  # --to included
    for row in rows:
        cm = vantrel.central_meridians(row["utc"], model=model)
        assert [f"{v:.3f}" for v in cm] == [row["cm1_deg"], row["cm2_deg"], row["cm3_deg"]]


@pytest.mark.parametrize("model, longitude", [("precise", None), ("theory", None),
                                              ("precise", 300.0)])
def test_grs_transits_are_those_of_the_program_list(model, longitude):
    given = ["--grs-longitude", f"{longitude:g}"] if longitude is not None else []
    rows = kov3(*model_flags(model), "--month", "3", "--year", "2027", "--list", "--grs",
                *given, "--format", "csv")
    expected = [(r["utc"], r["grs_longitude_deg"]) for r in rows if r["satellite"] == "GRS"]
    found = vantrel.grs_transits("2027-03-01", "2027-04-01", model=model, longitude=longitude)
    assert len(expected) > 60
    assert [(utc_text(t.time), f"{t.longitude:.1f}") for t in found] == expected


@pytest.mark.parametrize("model, contacts, site", [
    ("precise", "centre", None), ("theory", "outer", None), ("precise", "inner", (-33.87, 151.21)),
])
def test_rare_configurations_are_those_of_the_program(model, contacts, site):
    given = ["--site", ",".join(f"{v}" for v in site)] if site else []
    rows = kov3(*model_flags(model), "--rare", "--from", "2026-10-01", "--to", "2027-04-01",
                "--contacts", contacts, *given, "--format", "csv")
    found = vantrel.rare_configurations("2026-10-01", "2027-04-01", model=model,
                                        contacts=contacts, site=site)

    def view(c):
        if not site:
            return ("", "", "")
        return (f"{c.jupiter_altitude:.2f}", f"{c.sun_altitude:.2f}", "yes" if c.visible else "no")

    mine = [(utc_text(c.begin), utc_text(c.end), str(int((c.end - c.begin).total_seconds())),
             c.configuration, " ".join(c.satellites), *view(c)) for c in found]
    theirs = [(r["begin_utc"], r["end_utc"], r["duration_s"], r["configuration"],
               r["satellites"], r["jupiter_altitude_deg"], r["sun_altitude_deg"], r["visible"])
              for r in rows]
    assert len(theirs) > 20 and "triple_transit" in {c.configuration for c in found}
    assert mine == theirs


def test_the_mutual_events_are_those_of_the_program_with_its_csv_fields():
    if not vantrel.model_available("precise"):
        pytest.skip("built without the Swiss Ephemeris")
    # The span holds a double event (1E3 of 2027 March 2, two minima).
    rows = kov3("--mutual", "--from", "2027-02-01", "--to", "2027-04-01", "--format", "csv")
    found = vantrel.mutual_events("2027-02-01", "2027-04-01")

    def optional(when):
        return utc_text(when) if when is not None else ""

    mine = [{
        "begin_utc": utc_text(e.begin), "maximum_utc": utc_text(e.maximum),
        "end_utc": utc_text(e.end), "umbra_begin_utc": optional(e.umbra_begin),
        "umbra_end_utc": optional(e.umbra_end), "event": e.event, "type": e.type,
        "magnitude": f"{e.magnitude:.3f}", "flux_drop": f"{e.flux_drop:.3f}",
        "separation_arcsec": f"{e.separation_arcsec:.3f}",
        "jupiter_distance_radii": f"{e.jupiter_distance_radii:.2f}",
        "flags": ";".join(e.flags),
        "second_minimum_utc": optional(e.second_minimum),
        "second_flux_drop": f"{e.second_flux_drop:.3f}" if e.second_flux_drop is not None else "",
    } for e in found]
    assert len(rows) > 10
    assert mine == rows
    assert any(e.second_minimum is not None for e in found)


def test_a_site_sees_the_mutual_events_as_the_program_does():
    if not vantrel.model_available("precise"):
        pytest.skip("built without the Swiss Ephemeris")
    rows = kov3("--mutual", "--from", "2026-12-01", "--to", "2027-01-01", "--format", "csv",
                "--site", "48.853,2.350,35")
    found = vantrel.mutual_events("2026-12-01", "2027-01-01", site=(48.853, 2.350, 35))
    mine = [(utc_text(e.maximum), e.event, f"{e.jupiter_altitude:.2f}", f"{e.sun_altitude:.2f}",
             "yes" if e.visible else "no") for e in found]
    theirs = [(r["maximum_utc"], r["event"], r["jupiter_altitude_deg"], r["sun_altitude_deg"],
               r["visible"]) for r in rows]
    assert mine == theirs
    # Some events under a dark sky are still not seen: a satellite behind or eclipsed by Jupiter.
    assert any(e.flags and not e.visible and e.sun_altitude <= -6 and e.jupiter_altitude >= 5
               for e in found)


def test_a_site_gives_each_event_what_it_sees_and_no_site_nothing():
    day = ("2027-03-01", "2027-03-04")
    seen = vantrel.events(*day, model="theory", site=(48.853, 2.350, 35),
                          sun_below=-12, jupiter_above=10)
    assert seen
    for e in seen:
        assert e.visible == (e.sun_altitude <= -12 and e.jupiter_altitude >= 10)
        assert 0 <= e.jupiter_azimuth < 360
    assert any(e.visible for e in seen) and not all(e.visible for e in seen)
    bare = vantrel.events(*day, model="theory")
    assert [(e.time, e.code) for e in bare] == [(e.time, e.code) for e in seen]
    assert all(e.visible is None and e.jupiter_altitude is None for e in bare)


def test_a_span_across_a_centennial_february_gives_each_event_once():
    # The table's sweep of February 2100 runs on into March 1.
    found = [(e.time, e.satellite, e.code)
             for e in vantrel.events("2100-02-27", "2100-03-02", model="theory")]
    march = [(e.time, e.satellite, e.code)
             for e in vantrel.events("2100-03-01", "2100-03-02", model="theory")]
    assert march and len(set(found)) == len(found)
    assert [f for f in found if f[0] >= march[0][0]] == march


def test_instants_as_aware_datetimes_dates_and_iso_strings_are_the_same_span():
    paris = datetime.timezone(datetime.timedelta(hours=1))
    spans = [
        ("2027-03-02", "2027-03-03"),
        ("2027-03-02T00:00:00Z", "2027-03-03T01:00:00+01:00"),
        (datetime.date(2027, 3, 2), datetime.datetime(2027, 3, 3, 1, tzinfo=paris)),
        (datetime.datetime(2027, 3, 1, 23, 59, 59, 1, tzinfo=UTC), "2027-03-03"),
    ]
    results = [[(e.time, e.code) for e in vantrel.events(*s, model="theory")] for s in spans]
    assert results[0]
    assert all(r == results[0] for r in results)


@pytest.mark.parametrize("call, message", [
    (lambda: vantrel.events(datetime.datetime(2027, 3, 1), "2027-04-01", model="theory"),
     "without a time zone"),
    (lambda: vantrel.events("March 2027", "2027-04-01", model="theory"), "ISO 8601"),
    (lambda: vantrel.events("2027-03-02", "2027-03-01", model="theory"), "must run forward"),
    (lambda: vantrel.events("2027-03-01", "2027-03-02", model="jpl"), "'precise' or 'theory'"),
    (lambda: vantrel.events("2027-03-01", "2027-03-02", model="theory", contacts="limb"),
     "expected 'centre', 'outer' or 'inner'"),
    (lambda: vantrel.events("2027-03-01", "2027-03-02", model="theory", site=(91, 0)),
     "site latitude 91"),
    (lambda: vantrel.events("2027-03-01", "2027-03-02", model="theory", site=(45,)),
     "latitude_deg, longitude_deg"),
    (lambda: vantrel.mutual_events("2026-01-01", "2029-06-01"), "at most 1096 days"),
    (lambda: vantrel.grs_transits("2027-03-01", "2027-03-02", longitude=360), "below 360"),
    (lambda: vantrel.central_meridians("2300-01-01"), "years 1800 to 2199"),
])
def test_bad_values_raise_value_error_saying_what_is_wrong(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_missing_term_files_raise_runtime_error_naming_where_they_were_looked_for(tmp_path):
    with pytest.raises(RuntimeError, match="cannot read the planetary term files") as raised:
        vantrel.events("2027-03-01", "2027-03-02", model="theory", term_files=tmp_path)
    assert str(tmp_path) in str(raised.value)


def test_a_build_without_the_precise_model_says_what_to_install():
    if vantrel.model_available("precise"):
        pytest.skip("this build has the precise model")
    for call in (lambda: vantrel.events("2027-03-01", "2027-03-02"),
                 lambda: vantrel.mutual_events("2026-12-01", "2027-01-01")):
        with pytest.raises(RuntimeError, match="libswe-dev"):
            call()
