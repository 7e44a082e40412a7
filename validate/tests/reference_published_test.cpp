// SPDX-License-Identifier: GPL-3.0-or-later
// The reference's physical model against IMCCE's published predictions for
// 1 to 10 January 2016 (tests/data/published-2016-01.txt, rounded to the
// minute). Skipped where the Swiss Ephemeris moon files are not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reference/reference_model.hpp"
#include "validate/event_matching.hpp"
#include "validate/event_table_reader.hpp"
#include "validate/month_comparison.hpp"
#include "validate/validation_run.hpp"

#ifndef VANTREL_VALIDATE_TEST_DATA
#define VANTREL_VALIDATE_TEST_DATA "."
#endif
#ifndef VANTREL_SWE_EPHE_DIR
#define VANTREL_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace vantrel {
namespace {

TEST(ReferencePublished, PhysicalModelAgreesWithImcceByKind) {
    std::unique_ptr<SwissEphemeris> ephemeris;
    try {
        ephemeris = std::make_unique<SwissEphemeris>(VANTREL_SWE_EPHE_DIR);
    } catch (const ReferenceDataError& e) {
        GTEST_SKIP() << e.what();
    }
    const auto published =
        readPublishedList(std::string(VANTREL_VALIDATE_TEST_DATA) + "/published-2016-01.txt");
    const auto changes =
        monthStateChanges(referenceStateFunction(*ephemeris, physicalModel(DeltaTChoice::Observed)),
                          monthWindow(2016, 1));
    std::vector<TimedEvent> firstTenDays;
    for (const TimedEvent& e : reportedEvents(changes))
        if (e.jdUT < civilToJD(2016, 1, 11, 0, 0))
            firstTenDays.push_back(e);

    const EventMatching m = matchEvents(published, firstTenDays, matchWindowSeconds);
    EXPECT_TRUE(m.onlyFirst.empty())
        << m.onlyFirst.size() << " published events without a reference change";
    ASSERT_GE(m.pairs.size(), 60u);
    // Tolerances (s): the list's minute rounding (30 s) plus its definitions.
    // Eclipses and occultations are at the satellite's centre like the
    // reference's; a transit or shadow as seen from the Earth moves ingress up
    // to 2 minutes later and egress up to 1 minute earlier than the geometric
    // instant.
    struct Limit {
        SatelliteState state;
        bool begins;
        double lowest;  // published - reference, s
        double highest;
    };
    const Limit limits[] = {
        {SatelliteState::Eclipse, true, -60, 60},     {SatelliteState::Eclipse, false, -60, 60},
        {SatelliteState::Occultation, true, -60, 60}, {SatelliteState::Occultation, false, -60, 60},
        {SatelliteState::Transit, true, -60, 90},     {SatelliteState::Transit, false, -120, 30},
        {SatelliteState::Shadow, true, -30, 150},     {SatelliteState::Shadow, false, -60, 60},
    };
    for (const EventPair& p : m.pairs)
        for (const Limit& l : limits)
            if (p.first.code == EventCode{l.state, l.begins}) {
                EXPECT_GE(p.differenceSeconds, l.lowest) << "published line " << p.first.line;
                EXPECT_LE(p.differenceSeconds, l.highest) << "published line " << p.first.line;
            }
}

}  // namespace
}  // namespace vantrel
