// SPDX-License-Identifier: GPL-3.0-or-later
// The list of mutual events: the calendar's entries against the CSV's rows, the double
// events in every format, what "visible" means, and the precession of the site's view.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "ephem/julian_day.hpp"
#include "kov3/mutual/mutual_list.hpp"
#include "kov3/mutual/mutual_site_view.hpp"

namespace vantrel {
namespace {

// Checks the site listings by writing two sample events as CSV, text table and iCalendar and
// reading the output back. sampleList feeds the writers, csvRows and unfoldedLines split what they
// wrote, and icsForm turns a CSV time into the calendar's form so that the two can be compared as
// strings. The calendar is thereby held to the CSV, while a few literal times hold the CSV itself
// to the samples. The remaining tests call the visibility rule and the precession directly,
// without any writer.
constexpr double secondsPerDay = 86400.0;

// A double occultation seen from the site, an eclipse ending 0.4 s after a whole second
// (so that a writer truncating instead of rounding shows), and one crossing midnight.
std::vector<SeenMutualEvent> sampleList() {
    // The times lie around JD 2456999.5, the midnight that begins 2014-12-08: this event begins at
    // 23:13:00 the evening before and ends at about 02:19:49. It alone sets secondMinimum, which
    // is what the tests below expect to be reported as double.
    MutualEvent occultation;
    occultation.kind = MutualKind::Occultation;
    occultation.occulting = 2;
    occultation.target = 1;
    occultation.begin = 2456999.5 - 47.0 * 60.0 / secondsPerDay;
    occultation.maximum = 2456999.5 + 0.0775;
    occultation.end = 2456999.5 + 0.0971;
    occultation.secondMinimum = 2456999.5 - 0.011;
    occultation.secondLightLost = 0.412;
    occultation.magnitude = 0.817;
    occultation.lightLost = 0.708;

    MutualEvent eclipse;
    eclipse.kind = MutualKind::Eclipse;
    eclipse.occulting = 1;
    eclipse.target = 4;
    eclipse.begin = 2456999.4;
    eclipse.maximum = 2456999.41;
    eclipse.end = 2456999.42 - 0.6 / secondsPerDay;
    eclipse.type = MutualType::Penumbral;
    eclipse.lightLost = 0.068;

    const observe::SiteView night{46.34, 120.0, -54.12, true};
    return {{occultation, night}, {eclipse, night}};
}

// The calendar's lines unfolded (RFC 5545, 3.1): a CRLF followed by a space continues a line.
std::vector<std::string> unfoldedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text closed by a CRLF becomes a line; anything after the last CRLF is dropped, so an
    // unterminated final line would be absent from the result.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

// "2014-12-12T23:12:30Z" as an iCalendar UTC time, "20141212T231230Z".
std::string icsForm(std::string csvTime) {
    std::erase(csvTime, '-');
    std::erase(csvTime, ':');
    return csvTime;
}

// Splits at every comma and knows no quoting, so a field containing a comma would shift the ones
// after it. The field after the last comma is added outside the inner loop, so "a,," gives three
// fields, the last two empty; the tests rely on this to see empty columns.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

TEST(MutualCalendar, EachEntryRunsFromTheCsvBeginToTheCsvEnd) {
    const std::vector<SeenMutualEvent> events = sampleList();
    std::ostringstream csv;
    writeMutualListCsv(csv, events);
    std::ostringstream ics;
    writeMutualCalendar(ics, events, 2456999.0);

    const auto rows = csvRows(csv.str());
    // One row more than the events, for the header. This must hold before rows are indexed below.
    ASSERT_EQ(rows.size(), events.size() + 1);
    std::vector<std::map<std::string, std::string>> entries;
    for (const std::string& line : unfoldedLines(ics.str())) {
        if (line == "BEGIN:VEVENT")
            entries.emplace_back();
        // Splitting at the first colon leaves later colons in the value. Lines ahead of the first
        // VEVENT have no entry to go into and are passed over; a name repeated within an entry
        // overwrites its earlier value.
        const std::size_t colon = line.find(':');
        if (!entries.empty() && colon != std::string::npos)
            entries.back()[line.substr(0, colon)] = line.substr(colon + 1);
    }
    ASSERT_EQ(entries.size(), events.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        // Event n stands in row n + 1, below the header. Columns 0, 1 and 2 are begin, maximum and
        // end, and column 5 is the event code.
        SCOPED_TRACE(rows[n + 1][5]);
        EXPECT_EQ(entries[n]["DTSTART"], icsForm(rows[n + 1][0]));
        EXPECT_EQ(entries[n]["DTEND"], icsForm(rows[n + 1][2]));
        // These times have a fixed width with the year first, so string order is time order, even
        // for the first event, whose end falls on the next date.
        EXPECT_LT(entries[n]["DTSTART"], entries[n]["DTEND"]);
        EXPECT_EQ(entries[n]["UID"],
                  "vantrel-mutual-" + rows[n + 1][5] + "-" + icsForm(rows[n + 1][1]));
    }
    // JD 2456999.42 is 22:04:48 on December 7; 0.6 s earlier is 22:04:47.4, which rounds to 47. A
    // literal is needed here because the loop only shows that the two writers agree.
    EXPECT_EQ(entries[1]["DTEND"], "20141207T220447Z");
    EXPECT_NE(entries[0]["SUMMARY"].find("double"), std::string::npos);
    EXPECT_EQ(entries[1]["SUMMARY"].find("double"), std::string::npos);
}

TEST(MutualList, SaysDoubleWithTheSecondMinimumInEachFormat) {
    const std::vector<SeenMutualEvent> events = sampleList();
    std::ostringstream csv;
    writeMutualListCsv(csv, events);
    const auto rows = csvRows(csv.str());
    ASSERT_EQ(rows[0].size(), 17u);
    EXPECT_EQ(rows[0][12], "second_minimum_utc");
    EXPECT_EQ(rows[0][13], "second_flux_drop");
    EXPECT_EQ(rows[0][14], "jupiter_altitude_deg");
    // 0.011 day is 950.4 s, so the second minimum falls at 23:44:09.6 and is rounded up to 10;
    // truncation would give 09.
    EXPECT_EQ(rows[1][12], "2014-12-07T23:44:10Z");
    EXPECT_EQ(rows[1][13], "0.412");
    EXPECT_EQ(rows[2][12], "");
    EXPECT_EQ(rows[2][13], "");

    std::ostringstream text;
    writeMutualListText(text, events, {2456999.0, 2457000.0, "Positions from the files", "here"},
                        observe::LocalZone::named("UTC"));
    std::istringstream lines(text.str());
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);)
        table.push_back(line);
    // Asserted first because the rows are then taken by position: table[6] holds the column names,
    // table[7] and table[8] the events.
    ASSERT_EQ(table.size(), 9u);  // five lines of header, a blank, the columns, two events
    const std::size_t minima = table[6].find("Minima");
    ASSERT_NE(minima, std::string::npos);
    EXPECT_EQ(table[7].substr(minima, 6), "double");
    // Six blanks are required, not a shorter line: the row has to reach across the Minima column
    // even when it has no note there.
    EXPECT_EQ(table[8].substr(minima, 6), "      ") << "no note for a single minimum";
    for (const std::string& line : table) {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

TEST(MutualVisibility, SeenMeansNeitherSatelliteBehindJupiterNorInItsShadow) {
    JupiterCircumstance clear, behind, shadowed, transiting;
    behind.occultedByJupiter = true;
    shadowed.eclipsedByJupiter = true;
    transiting.transiting = true;
    // A transit hides nothing, so it leaves the event seen, but it does not make up for the other
    // satellite being in shadow, as the last case shows. A sky that does not allow it is enough to
    // make a clear pair unseen.
    const struct {
        JupiterCircumstance occulting;
        JupiterCircumstance target;
        bool skyAllows;
        bool seen;
    } cases[] = {
        {clear, clear, true, true},           {clear, clear, false, false},
        {transiting, transiting, true, true}, {behind, clear, true, false},
        {clear, behind, true, false},         {shadowed, clear, true, false},
        {clear, shadowed, true, false},       {transiting, shadowed, true, false},
    };
    for (const auto& c : cases) {
        MutualEvent e;
        e.occultingAtMaximum = c.occulting;
        e.targetAtMaximum = c.target;
        EXPECT_EQ(mutualEventSeen(e, c.skyAllows), c.seen)
            << flagWords(e).size() << " flags, sky " << c.skyAllows;
    }
}

TEST(MutualSiteView, PrecessesAsMeeusExample21b) {
    // theta Persei with its proper motion to 2028 Nov 13.19 TD: 2h44m12.975s, +49d13'39.90"
    // on the J2000 equator; of date 2h46m11.331s, +49d20'54.54" (Meeus, example 21.b).
    const double degree = std::numbers::pi / 180.0;
    // Right ascension is in hours, hence the factor 15 to degrees before the conversion to
    // radians.
    const double ra0 = (2.0 + 44.0 / 60.0 + 12.975 / 3600.0) * 15.0 * degree;
    const double dec0 = (49.0 + 13.0 / 60.0 + 39.90 / 3600.0) * degree;
    const Vector3 direction{std::cos(dec0) * std::cos(ra0), std::cos(dec0) * std::sin(ra0),
                            std::sin(dec0)};
    // From J2000 to this date the star moves by about 1775" in right ascension and 435" in
    // declination, so an unprecessed direction would miss the 0.1" tolerance by far.
    const EquatorialPos ofDate = precessedFromJ2000(direction, julianCenturies(2462088.69));
    const double arcsec = degree / 3600.0;
    const double ra = (2.0 + 46.0 / 60.0 + 11.331 / 3600.0) * 15.0 * degree;
    const double dec = (49.0 + 20.0 / 60.0 + 54.54 / 3600.0) * degree;
    // The cosine of the declination turns a difference in right ascension into an arc on the sky,
    // so both coordinates are held to the same 0.1".
    EXPECT_NEAR((ofDate.rightAscension - ra) * std::cos(dec) / arcsec, 0.0, 0.1);
    EXPECT_NEAR((ofDate.declination - dec) / arcsec, 0.0, 0.1);
}

}  // namespace
}  // namespace vantrel
