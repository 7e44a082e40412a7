// SPDX-License-Identifier: GPL-3.0-or-later
// The time text, the CSV columns and the text table.
#include <gtest/gtest.h>

#include <sstream>

#include "ephem/civil_time.hpp"
#include "kov3/mutual/mutual_writers.hpp"

namespace vantrel {
namespace {

// Pins down the exact output of the event writers: the rounding of times to text, every character
// of the CSV, and the alignment of the text table. The CSV and table tests share sampleEvents,
// whose three events differ in which columns they leave empty. The default column list can be
// copied and extended before it is passed to the CSV writer, and one test follows such an added
// column into both header and row. A change of column order, precision or separator has to be
// matched in the expected strings.
TEST(UtcText, RoundsToTheSecondOnTheGregorianCalendar) {
    // Julian days begin at noon, so a whole number such as 2451545.0 is 12:00 and a fraction of .5
    // is midnight. A double of this size resolves about 40 microseconds, fine enough for the 0.4 s
    // and 0.6 s offsets to land on their own sides of the half second.
    const struct {
        double jd;
        const char* text;
        const char* source;
    } cases[] = {
        {2451545.0, "2000-01-01T12:00:00Z", "J2000"},
        {2440587.5, "1970-01-01T00:00:00Z", "the Unix epoch"},
        {2460369.5, "2024-02-29T00:00:00Z", "a leap day"},
        {2461041.5 - 0.4 / 86400.0, "2026-01-01T00:00:00Z", "0.4 s before the year rounds up"},
        {2461041.5 - 0.6 / 86400.0, "2025-12-31T23:59:59Z", "0.6 s before stays"},
        {2415020.5, "1900-01-01T00:00:00Z", "1900, no leap year"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isoUtcText(c.jd), c.text) << c.source;
}

// Three events as the search could give them: a double partial occultation with a flag, an
// annular eclipse with umbral contacts, a penumbral eclipse (whose umbra columns stay
// empty).
std::vector<MutualEvent> sampleEvents() {
    // The values carry more digits than the CSV prints, so rounding shows: 0.5516 becomes 0.552
    // and 0.4127 becomes 0.413. The type is left at its default, which the expected row shows as
    // P.
    MutualEvent occultation;
    occultation.kind = MutualKind::Occultation;
    occultation.occulting = 1;
    occultation.target = 2;
    occultation.begin = 2456970.5;
    occultation.maximum = 2456970.5 + 60.0 / 86400.0;
    occultation.end = 2456970.5 + 120.0 / 86400.0;
    occultation.magnitude = 0.62149;
    occultation.lightLost = 0.5516;
    occultation.separationArcsec = 0.39312;
    occultation.jupiterDistanceRadii = 1.004;
    occultation.occultingAtMaximum.transiting = true;
    occultation.targetAtMaximum.occultedByJupiter = true;
    occultation.secondMinimum = 2456970.5 + 100.0 / 86400.0;
    occultation.secondLightLost = 0.4127;

    MutualEvent annular;
    annular.kind = MutualKind::Eclipse;
    annular.occulting = 4;
    annular.target = 3;
    annular.begin = 2456911.5;
    annular.maximum = 2456911.5 + 0.02;
    annular.end = 2456911.5 + 0.04;
    annular.umbraBegin = 2456911.5 + 0.01;
    annular.umbraEnd = 2456911.5 + 0.03;
    annular.type = MutualType::Annular;
    annular.magnitude = 0.641;
    annular.lightLost = 0.688;
    annular.separationArcsec = 0.207;
    annular.jupiterDistanceRadii = 5.23;

    // The copy keeps umbraBegin and umbraEnd set. The expected row still has both umbra columns
    // empty, so the writer must go by the Penumbral type and not merely by whether the contacts
    // are present.
    MutualEvent penumbral = annular;
    penumbral.type = MutualType::Penumbral;
    penumbral.occulting = 2;
    penumbral.target = 4;
    penumbral.magnitude = 0;
    penumbral.lightLost = 0.1164;
    return {occultation, annular, penumbral};
}

TEST(MutualCsv, WritesTheColumnsAndRows) {
    std::ostringstream out;
    writeMutualCsv(out, sampleEvents());
    // Flags are joined by semicolons so that they stay one CSV field, the occulting satellite's
    // first. The eclipses end in three commas: no flags, no second minimum, and an empty second
    // drop rather than a zero. A magnitude of 0, by contrast, is written as 0.000. Times follow
    // from the day fractions: 0.02 day is 1728 s, or 00:28:48.
    EXPECT_EQ(out.str(),
              "begin_utc,maximum_utc,end_utc,umbra_begin_utc,umbra_end_utc,event,type,magnitude,"
              "flux_drop,separation_arcsec,jupiter_distance_radii,flags,second_minimum_utc,"
              "second_flux_drop\n"
              "2014-11-09T00:00:00Z,2014-11-09T00:01:00Z,2014-11-09T00:02:00Z,,,1O2,P,0.621,0.552,"
              "0.393,1.00,io_transiting;europa_occulted_by_jupiter,2014-11-09T00:01:40Z,0.413\n"
              "2014-09-11T00:00:00Z,2014-09-11T00:28:48Z,2014-09-11T00:57:36Z,"
              "2014-09-11T00:14:24Z,2014-09-11T00:43:12Z,4E3,A,0.641,0.688,0.207,5.23,,,\n"
              "2014-09-11T00:00:00Z,2014-09-11T00:28:48Z,2014-09-11T00:57:36Z,,,2E4,Q,0.000,0.116,"
              "0.207,5.23,,,\n");
}

TEST(MutualCsv, TakesAppendedColumns) {
    // A local copy, so the added column reaches only the call it is passed to.
    std::vector<MutualColumn> columns = mutualColumns();
    columns.push_back(
        {"site_altitude_deg", [](const MutualEvent&) { return std::string("12.5"); }});
    std::ostringstream out;
    writeMutualCsv(out, {sampleEvents()[0]}, columns);
    const std::string text = out.str();
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_EQ(header.substr(header.rfind(',') + 1), "site_altitude_deg");
    // With a single event the text ends with its row, whose last six characters are the comma, the
    // four of 12.5 and the newline.
    EXPECT_EQ(text.substr(text.size() - 6), ",12.5\n");
}

TEST(MutualText, AlignsColumnsAndMarksEmptyEntries) {
    std::ostringstream out;
    writeMutualText(out, sampleEvents());
    std::istringstream lines(out.str());
    std::string header;
    std::getline(lines, header);
    // The offset of the heading is reused on each row, so the checks below fail if any entry
    // before this column is wider than its space.
    const std::size_t eventColumn = header.find("event");
    ASSERT_NE(eventColumn, std::string::npos);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(eventColumn, 3), "1O2");
    EXPECT_EQ(rows[1].substr(eventColumn, 3), "4E3");
    EXPECT_EQ(rows[2].substr(eventColumn, 3), "2E4");
    // The occultation has flags and a second minimum but no umbral contacts, which appear as
    // dashes instead of blanks.
    EXPECT_NE(rows[0].find("  -  "), std::string::npos);
    // The annular eclipse has no second minimum, so its row closes with a dash, and no padding may
    // follow it.
    EXPECT_EQ(rows[1].back(), '-');
}

}  // namespace
}  // namespace vantrel
