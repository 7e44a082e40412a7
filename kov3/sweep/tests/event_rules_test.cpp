// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/event_rules.hpp"

#include <ostream>

#include <gtest/gtest.h>

#include "kov3/test_support/scripted_flags.hpp"

namespace vantrel {

// Pins down, case by case, which events a change of a satellite's flags yields and which flags a
// pair of positions yields. The two halves meet in SatelliteFlags: flagsFromViews makes them from
// the Earth's and the Sun's view, and detectEvents compares a previous set with the current one.
// Event kinds in a failure message print as table codes, because PrintTo sits in the enum's own
// namespace, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(EventKind kind, std::ostream* out) { *out << eventCode(kind); }

namespace {

using testing::allClear;
using testing::inEclipse;
using testing::inTransit;
using testing::occulted;
using testing::shadowOnDisk;

constexpr SatelliteFlags eclipsedAndOcculted{.eclipse = true, .occultation = true};
constexpr SatelliteFlags transitAndShadow{.transit = true, .shadow = true};

using Kind = EventKind;

TEST(EventRules, EventsComeInTheirOrderAndEclipseAndOccultationHoldEachOtherBack) {
    struct Case {
        const char* what;
        SatelliteFlags previous;
        SatelliteFlags current;
        std::vector<EventKind> events;
    };
    // An eclipse event is expected only when the current flags show no occultation, and an
    // occultation event only when they show no eclipse; the previous flags hold nothing back. From
    // eclipsed to occulted, the eclipse's end is therefore dropped and the occultation's beginning
    // kept.
    const Case cases[] = {
        {"no change", inTransit, inTransit, {}},
        {"transit begins", allClear, inTransit, {Kind::TransitIngress}},
        {"transit ends", inTransit, allClear, {Kind::TransitEgress}},
        {"transit and shadow begin together, transit first",
         allClear,
         transitAndShadow,
         {Kind::TransitIngress, Kind::ShadowIngress}},
        {"transit ends as the shadow comes on",
         inTransit,
         shadowOnDisk,
         {Kind::TransitEgress, Kind::ShadowIngress}},
        {"eclipse begins", allClear, inEclipse, {Kind::EclipseDisappear}},
        {"eclipse begins while occulted", occulted, eclipsedAndOcculted, {}},
        {"occultation ends while still eclipsed", eclipsedAndOcculted, inEclipse, {}},
        {"eclipse ends when no longer occulted", inEclipse, allClear, {Kind::EclipseReappear}},
        {"both begin in the same minute", allClear, eclipsedAndOcculted, {}},
        {"both end in the same minute",
         eclipsedAndOcculted,
         allClear,
         {Kind::EclipseReappear, Kind::OccultationReappear}},
        {"eclipse ends as occultation begins", inEclipse, occulted, {Kind::OccultationDisappear}},
        {"occultation ends as eclipse begins: current occultation counts",
         occulted,
         inEclipse,
         {Kind::EclipseDisappear}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detectEvents(c.previous, c.current), c.events) << c.what;
    }
}

TEST(EventRules, FlagsUseStrictTestsOnSinglePrecisionViews) {
    struct Case {
        const char* what;
        Vector3 earth;  // as the geometry returns it: third component away from the viewer
        Vector3 sun;
        SatelliteFlags flags;
    };
    // Lies 5 from the centre, outside the unit disk, so this view raises no flag and the other one
    // alone decides the case.
    const Vector3 far{5.0, 0.0, -1.0};
    // A negative third component is in front, a positive one behind, and zero neither. The
    // distance from the centre counts, not the single coordinates: 0.8 and 0.8 give a squared
    // distance of 1.28, outside the disk.
    const Case cases[] = {
        {"in front of the disk from the Earth", {0.5, 0.5, -2.0}, far, inTransit},
        {"behind the disk from the Earth", {0.5, 0.5, 2.0}, far, occulted},
        {"in front of the disk from the Sun", far, {0.0, -0.9, -2.0}, shadowOnDisk},
        {"behind the disk from the Sun", far, {-0.9, 0.0, 2.0}, inEclipse},
        {"exactly on the limb", {0.0, 1.0, -2.0}, {-1.0, 0.0, 2.0}, allClear},
        {"in the plane through the centre", {0.5, 0.0, 0.0}, {0.0, 0.5, 0.0}, allClear},
        // 1 - 1e-9 is inside the disk in double but rounds to 1 in single.
        {"on the limb once rounded to single", {1.0 - 1e-9, 0.0, -2.0}, far, allClear},
        {"just inside in single", {0.99999994, 0.0, -2.0}, far, inTransit},
        {"outside the disk", {0.8, 0.8, -2.0}, {0.0, 1.5, 2.0}, allClear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flagsFromViews(viewFromVector(c.earth), viewFromVector(c.sun)), c.flags)
            << c.what;
    }
}

TEST(EventRules, ViewIsTheRoundedVectorWithItsDepthTurnedTowardTheViewer) {
    const SatelliteView view = viewFromVector({0.1, -0.2, 0.3});
    // Exact equality holds because narrowing the double 0.1 gives the same float as the literal
    // 0.1F.
    EXPECT_EQ(view.x, 0.1F);
    EXPECT_EQ(view.y, -0.2F);
    EXPECT_EQ(view.z, -0.3F);
}

}  // namespace
}  // namespace vantrel
