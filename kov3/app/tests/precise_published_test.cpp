// SPDX-License-Identifier: GPL-3.0-or-later
// The precise mode's table of January 2016 against IMCCE's predictions for 1
// to 10 January 2016 as a magazine printed them (validate's test data
// published-2016-01.txt, rounded to the minute; eclipses and occultations at
// the satellite's centre, transits and shadows as seen from the Earth, which
// puts a shadow ingress up to 2 minutes after the geometric instant and a
// transit egress up to a minute before it). Skipped where the Swiss Ephemeris
// files are not installed.
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/app/precise_mode.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"
#include "reference/month_window.hpp"
#include "reference/swiss_ephemeris.hpp"
#include "validate/event_matching.hpp"
#include "validate/event_table_reader.hpp"
#include "validate/month_comparison.hpp"

#ifndef VANTREL_SWE_EPHE_DIR
#define VANTREL_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace vantrel {
namespace {

using testing::crlfLines;
using testing::readFile;

TEST(PrecisePublished, JanuaryTwentySixteenAgreesWithImcceToTheMinute) {
    try {
        SwissEphemeris probe(VANTREL_SWE_EPHE_DIR, PlanetFiles::Required);
    } catch (const ReferenceDataError& error) {
        GTEST_SKIP() << error.what();
    }
    ScratchDirectory work;
    ProgramSetup setup = precisePositionsSetup(VANTREL_SWE_EPHE_DIR);
    setup.directory = work.prefix();
    setup.timeOfDay = [] { return std::string("12:00:00"); };
    VirtualConsole console("1\n2016\n\n");
    console.setPlain(true);
    ASSERT_EQ(runProgram(console, setup), successExitStatus);
    const std::string path = work.prefix() + "Jan2016.KOV";

    const std::vector<std::string> lines = crlfLines(readFile(path));
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2],
              "Vantrel KOV3 " VANTREL_VERSION
              " --precise, positions from the Swiss Ephemeris (JPL-based).");
    EXPECT_EQ(lines.back(),
              "Delta T observed, and predicted after the last observation; see KOV3.DOC.");

    const std::vector<TimedEvent> published = readPublishedList(VANTREL_PUBLISHED_LIST);
    std::vector<TimedEvent> firstTenDays;
    for (const TimedEvent& e : readEventTable(path).events) {
        if (e.jdUT < civilToJD(2016, 1, 11, 0, 0)) {
            firstTenDays.push_back(e);
        }
    }
    const EventMatching m = matchEvents(firstTenDays, published, matchWindowSeconds);
    EXPECT_TRUE(m.onlySecond.empty()) << m.onlySecond.size() << " listed events not in the table";
    ASSERT_EQ(m.pairs.size(), published.size());

    // Both sides are whole minutes: "within one minute" is a difference of
    // -60, 0 or +60 s.
    int withinOneMinute = 0;
    std::map<std::string, std::map<long, int>> byKind;  // code -> difference (s) -> count
    for (const EventPair& p : m.pairs) {
        const double d = p.differenceSeconds;
        withinOneMinute += std::abs(d) <= 60.5 ? 1 : 0;
        EXPECT_LE(std::abs(d), 120.5)
            << "published line " << p.second.line << ": table - list = " << d << " s";
        ++byKind[std::string(eventCodeText(p.second.code))][std::lround(d)];
    }
    const double share = static_cast<double>(withinOneMinute) / static_cast<double>(m.pairs.size());
    EXPECT_GE(share, 0.90) << withinOneMinute << " of " << m.pairs.size();
    std::cout << withinOneMinute << " of " << m.pairs.size()
              << " listed events within one minute; table - list (s: count) by kind:\n";
    for (const auto& [code, counts] : byKind) {
        std::cout << "  " << code;
        for (const auto& [difference, count] : counts) {
            std::cout << "  " << difference << ": " << count;
        }
        std::cout << '\n';
    }
}

}  // namespace
}  // namespace vantrel
