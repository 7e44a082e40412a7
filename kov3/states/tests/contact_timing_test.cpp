// SPDX-License-Identifier: GPL-3.0-or-later
// The events timed at the outer and inner contacts: their order against the
// centre's, their offsets against the disk's radius over its speed, a graze.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/body_constants.hpp"
#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/geometry_second_source.hpp"
#include "kov3/states/tracked_second_source.hpp"
#ifdef VANTREL_HAVE_PRECISE
#include "kov3/states/precise_flag_source.hpp"
#endif
#include "kov3/sweep/contact_search.hpp"

namespace vantrel {
namespace {

const std::string termDirectory = SPEED_TERM_FILE_DIR;

bool isIngress(EventKind kind) {
    return kind == EventKind::TransitIngress || kind == EventKind::ShadowIngress ||
           kind == EventKind::EclipseDisappear || kind == EventKind::OccultationDisappear;
}

bool seenFromEarth(EventKind kind) {
    return kind == EventKind::TransitIngress || kind == EventKind::TransitEgress ||
           kind == EventKind::OccultationDisappear || kind == EventKind::OccultationReappear;
}

// The event of the same satellite and kind nearest to `event`, within 30 minutes.
const SecondEvent* nearest(const std::vector<SecondEvent>& events, const SecondEvent& event) {
    const SecondEvent* best = nullptr;
    for (const SecondEvent& other : events) {
        if (other.satellite == event.satellite && other.kind == event.kind &&
            std::labs(other.second - event.second) <= 30 * secondsPerMinute &&
            (best == nullptr ||
             std::labs(other.second - event.second) < std::labs(best->second - event.second))) {
            best = &other;
        }
    }
    return best;
}

struct MonthEvents {
    std::vector<SecondEvent> centre;
    std::vector<SecondEvent> outer;
    std::vector<SecondEvent> inner;
};

MonthEvents monthEvents(SecondFlagSource& source, int year, int month) {
    GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
    loadSweepTerms(planets, termDirectory);
    const ContactScale scale = monthContactScale(source, planets.terms, year, month);
    const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
    const auto events = [&](ContactChoice choice) {
        return eventsOfChanges(
            searchSpanStates(source, year, month, 0, end, choice, scale).changes);
    };
    return {events(ContactChoice::Centre), events(ContactChoice::Outer),
            events(ContactChoice::Inner)};
}

// The satellite's Earth view at a second.
SatelliteView earthView(SecondFlagSource& source, int year, int month, long second, int k) {
    SweepViews views{};
    SweepFlags flags{};
    source.viewsAtSecond(year, month, second, views, flags);
    return views[static_cast<std::size_t>(k - 1)].earth;
}

double distanceFromCentre(const SatelliteView& view) {
    return std::hypot(static_cast<double>(view.x), static_cast<double>(view.y));
}

// The models whose lists take contacts: the analytical theory, and the Swiss
// Ephemeris where this build has it and its files are installed.
std::vector<std::unique_ptr<SecondFlagSource>> listModels() {
    std::vector<std::unique_ptr<SecondFlagSource>> models;
    models.push_back(std::make_unique<GeometrySecondSource>(termDirectory));
#ifdef VANTREL_HAVE_PRECISE
    try {
        models.push_back(std::make_unique<PreciseSecondSource>(VANTREL_SWE_EPHE_DIR));
    } catch (const std::exception& error) {
        std::cout << "precise model left out: " << error.what() << '\n';
    }
#endif
    return models;
}

// April 2016: 198 events by centres, among them transits and shadows of all
// four satellites and a Callisto transit.
TEST(ContactTiming, IngressesComeOuterCentreInnerAndEgressesTheReverse) {
    for (const auto& model : listModels()) {
        SecondFlagSource& source = *model;
        const MonthEvents events = monthEvents(source, 2016, 4);
        ASSERT_GT(events.centre.size(), 150U);
        std::size_t matched = 0;
        for (const SecondEvent& centre : events.centre) {
            const SecondEvent* outer = nearest(events.outer, centre);
            const SecondEvent* inner = nearest(events.inner, centre);
            if (outer == nullptr || inner == nullptr) {
                continue;  // held back under one contact (an eclipse behind the disk)
            }
            ++matched;
            if (isIngress(centre.kind)) {
                EXPECT_LT(outer->second, centre.second)
                    << centre.satellite << " at " << centre.second;
                EXPECT_LT(centre.second, inner->second)
                    << centre.satellite << " at " << centre.second;
            } else {
                EXPECT_GT(outer->second, centre.second)
                    << centre.satellite << " at " << centre.second;
                EXPECT_GT(centre.second, inner->second)
                    << centre.satellite << " at " << centre.second;
            }
        }
        EXPECT_GE(matched * 10, events.centre.size() * 9);
    }
}

// A transit's or an occultation's outer and inner contacts lie the disk's
// radius, over the satellite's speed across the limb, before and after the
// centre's crossing. The speed here is the rate of the centre's distance from
// the disk's centre measured over two minutes around the crossing, apart from
// the search; with the disk's y stretched to the unit circle, a km across the
// limb at the position angle is q = |(x, y stretch)| / rho of that distance.
// Grazing crossings (offsets over 5 minutes), where the approach is not
// straight over the offset, are left out.
TEST(ContactTiming, OffsetsAreTheDiskRadiusOverTheSpeedAcrossTheLimb) {
    for (const auto& model : listModels()) {
        SecondFlagSource& source = *model;
        const int year = 2016;
        const int month = 4;
        const MonthEvents events = monthEvents(source, year, month);
        const double stretch = source.diskStretch();
        int checked = 0;
        for (const SecondEvent& centre : events.centre) {
            if (!seenFromEarth(centre.kind)) {
                continue;
            }
            const int k = centre.satellite;
            const long t = centre.second;
            const SatelliteView view = earthView(source, year, month, t, k);
            const double q = std::hypot(static_cast<double>(view.x), view.y * stretch) /
                             distanceFromCentre(view);
            const double rate = (distanceFromCentre(earthView(source, year, month, t + 60, k)) -
                                 distanceFromCentre(earthView(source, year, month, t - 60, k))) /
                                120.0;
            const double radius =
                galileanTable[static_cast<std::size_t>(k - 1)].radiusKm / source.viewUnitKm();
            const double expected = radius * q / std::fabs(rate);
            if (expected > 5.0 * secondsPerMinute) {
                continue;
            }
            for (const SecondEvent* contact :
                 {nearest(events.outer, centre), nearest(events.inner, centre)}) {
                ASSERT_NE(contact, nullptr) << k << " at " << t;
                const double offset = std::fabs(static_cast<double>(contact->second - t));
                EXPECT_NEAR(offset, expected, 3.0 + 0.03 * expected) << k << " at " << t;
            }
            ++checked;
        }
        EXPECT_GT(checked, 40);
    }
}

// The long searches' views with the planets interpolated between whole days
// against the direct sums, at seconds spread over months at both ends of
// 1800-2200 and in 2016: within two units in the last place of the views'
// single precision at Callisto's distance (4e-6 Jupiter radii, 280 m), a
// sixtieth of Io's motion in a second. (Measured: one unit, 1.9e-6.)
TEST(ContactTiming, TrackedPlanetsGiveTheViewsOfTheDirectSums) {
    GeometrySecondSource direct(termDirectory);
    TrackedSecondSource tracked(termDirectory);
    double largest = 0.0;
    for (const auto& [year, month] :
         {std::pair{1800, 1}, std::pair{2016, 4}, std::pair{2199, 12}}) {
        const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
        for (long second = 17; second < end; second += 2593) {
            SweepViews a{};
            SweepViews b{};
            SweepFlags flags{};
            direct.viewsAtSecond(year, month, second, a, flags);
            tracked.viewsAtSecond(year, month, second, b, flags);
            for (std::size_t k = 0; k < a.size(); ++k) {
                for (const auto view : {&SatelliteViews::earth, &SatelliteViews::sun}) {
                    for (const auto axis :
                         {&SatelliteView::x, &SatelliteView::y, &SatelliteView::z}) {
                        largest = std::max(largest, static_cast<double>(std::fabs(
                                                        (a[k].*view).*axis - (b[k].*view).*axis)));
                    }
                }
            }
        }
    }
    EXPECT_LT(largest, 4e-6);
}

// Io crossing in front of a round disk along a straight line whose least
// distance from the centre is the limb plus half Io's radius; the other
// satellites and every Sun view far from the disk.
class GrazingIo : public SecondFlagSource {
  public:
    static constexpr double unitKm = jupiterEquatorialRadiusKm;
    static constexpr double speedUnitsPerSecond = 15.0 / unitKm;
    static constexpr long closestSecond = 3 * secondsPerHour;
    static double radius() { return galileanTable[0].radiusKm / unitKm; }
    static double missDistance() { return 1.0 + 0.5 * radius(); }

    void viewsAtSecond(int, int, long second, SweepViews& views, SweepFlags& flags) override {
        const SatelliteView far{20.0F, 0.0F, 1.0F};
        for (SatelliteViews& satellite : views) {
            satellite = {far, far};
        }
        const double x = static_cast<double>(second - closestSecond) * speedUnitsPerSecond;
        views[0].earth = {static_cast<float>(x), static_cast<float>(missDistance()), 1.0F};
        for (std::size_t i = 0; i < views.size(); ++i) {
            flags[i] = flagsFromViews(views[i].earth, views[i].sun);
        }
    }
    void flagsAtSecond(int year, int month, long second, SweepFlags& flags) override {
        SweepViews views{};
        viewsAtSecond(year, month, second, views, flags);
    }
    double diskStretch() const override { return 1.0; }
    double viewUnitKm() const override { return unitKm; }
};

TEST(ContactTiming, AGrazeIsATransitUnderOuterContactsOnly) {
    GrazingIo source;
    const ContactScale scale{GrazingIo::unitKm, 1.0, 5.2 * kmPerAu};
    const long end = 6 * secondsPerHour;
    const auto events = [&](ContactChoice choice) {
        return eventsOfChanges(searchSpanStates(source, 2016, 4, 0, end, choice, scale).changes);
    };
    EXPECT_TRUE(events(ContactChoice::Centre).empty());
    EXPECT_TRUE(events(ContactChoice::Inner).empty());
    const std::vector<SecondEvent> outer = events(ContactChoice::Outer);
    ASSERT_EQ(outer.size(), 2U);
    // The disk touches the limb where the centre is 1 + radius from the
    // disk's centre: half a chord of that circle on either side of the
    // closest approach.
    const double halfChord =
        std::sqrt(std::pow(1.0 + GrazingIo::radius(), 2) - std::pow(GrazingIo::missDistance(), 2)) /
        GrazingIo::speedUnitsPerSecond;
    EXPECT_EQ(outer[0].kind, EventKind::TransitIngress);
    EXPECT_EQ(outer[1].kind, EventKind::TransitEgress);
    EXPECT_NEAR(static_cast<double>(outer[0].second), GrazingIo::closestSecond - halfChord, 1.0);
    EXPECT_NEAR(static_cast<double>(outer[1].second), GrazingIo::closestSecond + halfChord, 1.0);
}

}  // namespace
}  // namespace vantrel
