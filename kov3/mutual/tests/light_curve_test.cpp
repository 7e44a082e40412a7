// SPDX-License-Identifier: GPL-3.0-or-later
// The light curve of one event against the list's light lost, the fit of a synthetic
// observation, the observed files refused, and the event an instant names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ephem/civil_time.hpp"
#include "kov3/mutual/event_choice.hpp"
#include "kov3/mutual/light_curve_fit.hpp"
#include "kov3/mutual/mutual_light_curve.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"

namespace vantrel {
namespace {

constexpr double secondsPerDay = 86400.0;
// 2026-12-24 0h UT.
constexpr double december24 = 2461398.5;

bool ephemerisInstalled() {
    return std::filesystem::exists(std::filesystem::path(VANTREL_SWE_EPHE_DIR) / "sat" /
                                   "sepm9503.se1");
}

// The events of 2026-12-24 and the source of their positions.
struct December24 {
    SwissEphemeris ephemeris{VANTREL_SWE_EPHE_DIR, PlanetFiles::Required};
    SwissMutualPositions positions{ephemeris};
    MutualGeometry geometry{positions};
    std::vector<MutualEvent> events;

    December24() {
        MutualSearchSettings settings;
        settings.ephemerisPath = VANTREL_SWE_EPHE_DIR;
        settings.threads = 1;
        events = findMutualEvents(december24, december24 + 1.0, settings);
    }

    // The event of the code whose maximum is nearest the hour of the day (UT).
    const MutualEvent& event(const std::string& code, double hour) const {
        const MutualEvent* best = nullptr;
        for (const MutualEvent& e : events)
            if (eventCode(e) == code &&
                (!best || std::abs(e.maximum - december24 - hour / 24) <
                              std::abs(best->maximum - december24 - hour / 24)))
                best = &e;
        if (!best)
            throw std::runtime_error("no " + code + " on 2026-12-24");
        return *best;
    }
};

const LightCurvePoint& deepest(const std::vector<LightCurvePoint>& curve) {
    return *std::min_element(curve.begin(), curve.end(), [](const auto& a, const auto& b) {
        return a.targetFlux < b.targetFlux;
    });
}

// The eclipse of Io by Ganymede at 18:01 UT: the curve's deepest point falls on the listed
// maximum, and for uniform disks it loses the list's light; Io's darkened limb, which the
// umbra leaves uncovered, makes the limb-darkened loss the greater.
TEST(MutualLightCurve, DeepestPointOfThe3E1IsTheListedMaximum) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const December24 day;
    const MutualEvent& e = day.event("3E1", 18.0);
    for (const DiskModel disk : {DiskModel::Uniform, DiskModel::Minnaert}) {
        const auto curve = mutualLightCurve(day.geometry, e, 2, disk);
        ASSERT_GT(curve.size(), 100u);
        EXPECT_LE(curve.front().jdUT, e.begin - 300.0 / secondsPerDay + 1e-9);
        EXPECT_GE(curve.back().jdUT, e.end + 300.0 / secondsPerDay - 2.0 / secondsPerDay);
        EXPECT_DOUBLE_EQ(curve.front().targetFlux, 1.0);
        const LightCurvePoint& low = deepest(curve);
        EXPECT_LE(std::abs(low.secondsFromMaximum), 1.0);
        EXPECT_NEAR(1.0 - low.targetFlux, targetLightLost(day.geometry, e, e.maximum, disk), 0.005);
        if (disk == DiskModel::Uniform) {
            EXPECT_NEAR(1.0 - low.targetFlux, e.lightLost, 0.005);
        }
    }
}

// A grazing occultation covers only the limb, darker than the centre: the limb-darkened
// disk loses less light than the uniform one. The pair's flux loses j's share of it.
TEST(MutualLightCurve, GrazingOccultationLosesLessWithADarkenedLimb) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const December24 day;
    const MutualEvent& e = day.event("3O1", 4.3);
    ASSERT_LT(e.magnitude, 0.2);
    const double uniform = targetLightLost(day.geometry, e, e.maximum, DiskModel::Uniform);
    const double darkened = targetLightLost(day.geometry, e, e.maximum, DiskModel::Minnaert);
    EXPECT_NEAR(uniform, e.lightLost, 0.001);
    EXPECT_LT(darkened, 0.95 * uniform);
    const auto curve = mutualLightCurve(day.geometry, e, 2, DiskModel::Minnaert);
    const LightCurvePoint& low = deepest(curve);
    EXPECT_NEAR(1.0 - low.pairFlux, (1.0 - low.targetFlux) * targetShareOfPair(e), 1e-12);
    EXPECT_NEAR(e.combinedDrop / e.lightLost, targetShareOfPair(e), 1e-12);
}

// An observation made from the program's own curve, 37 s late, 0.9 as deep, on a baseline
// of 2.5 units, with 1% noise from a fixed seed, one point every 2 s.
std::vector<ObservedPoint> syntheticObservation(const std::vector<LightCurvePoint>& curve,
                                                MeasuredLight measured) {
    std::mt19937 random(20261224);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<ObservedPoint> observed;
    for (const LightCurvePoint& p : curve) {
        const double flux = measured == MeasuredLight::Target ? p.targetFlux : p.pairFlux;
        observed.push_back(
            {p.jdUT + 37.0 / secondsPerDay, 2.5 * (1.0 - 0.9 * (1.0 - flux) + noise(random)), 0});
    }
    return observed;
}

TEST(LightCurveFit, RecoversTheShiftAndDepthOfASyntheticObservation) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const December24 day;
    const MutualEvent& e = day.event("3E1", 18.0);
    const auto curve = mutualLightCurve(day.geometry, e, 2, DiskModel::Minnaert);
    for (const MeasuredLight measured : {MeasuredLight::Target, MeasuredLight::Pair}) {
        const auto observed = pointsWithin(curve, syntheticObservation(curve, measured));
        const LightCurveFit fit = fitLightCurve(curve, measured, observed);
        EXPECT_NEAR(fit.offsetSeconds, 37.0, 2.0);
        EXPECT_NEAR(fit.depthScale, 0.9, 0.03);
        EXPECT_NEAR(fit.baseline, 2.5, 0.01);
        EXPECT_NEAR(fit.rms, 0.025, 0.003);
        // The uncertainties are those of 1% noise: a fraction of the recovered errors' bounds.
        EXPECT_GT(fit.offsetUncertaintySeconds, 0.0);
        EXPECT_LT(fit.offsetUncertaintySeconds, 2.0);
        EXPECT_LT(fit.depthScaleUncertainty, 0.03);
        EXPECT_EQ(fit.points, static_cast<int>(observed.size()));
    }
}

TEST(ObservedCurve, ReadsEitherTimeColumnInAnyCaseWithComments) {
    const auto iso =
        parseObservedCurve("obs.csv",
                           "# site Paris\n\n Flux , UTC \n0.98,2026-12-24T18:01:23.5Z # first\n"
                           "0.5,2026-12-24 18:01:25\n");
    ASSERT_EQ(iso.size(), 2u);
    EXPECT_NEAR((iso[0].jdUT - 2461399.25) * secondsPerDay, 83.5, 1e-3);
    EXPECT_NEAR((iso[1].jdUT - iso[0].jdUT) * secondsPerDay, 1.5, 1e-3);
    EXPECT_EQ(iso[0].flux, 0.98);
    EXPECT_EQ(iso[1].line, 5);
    const auto jd = parseObservedCurve("obs.csv", "JD,flux\n2461399.25,1.0\n");
    ASSERT_EQ(jd.size(), 1u);
    EXPECT_EQ(jd[0].jdUT, 2461399.25);
}

TEST(ObservedCurve, RefusesBadFilesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "obs.csv: no header line"},
        {"# only a comment\n", "obs.csv: no header line"},
        {"2461399.25,1.0\n", "obs.csv:1: no header line"},
        {"utc,flux,error\n", "obs.csv:1: column 'error' is unknown"},
        {"utc,jd,flux\n", "obs.csv:1: column 'jd' is unknown or repeated"},
        {"utc\n", "obs.csv:1: the header needs"},
        {"utc,flux\n2026-12-24T18:00:00Z,1\n2026-12-24T25:00:00Z,1\n",
         "obs.csv:3: unreadable time '2026-12-24T25:00:00Z'"},
        {"utc,flux\n2026-02-30T18:00:00Z,1\n", "obs.csv:2: unreadable time"},
        {"jd,flux\n2461399.2x,1\n", "obs.csv:2: unreadable time '2461399.2x'"},
        {"jd,flux\n2461399.25,bright\n", "obs.csv:2: unreadable flux 'bright'"},
        {"jd,flux\n2461399.25,nan\n", "obs.csv:2: unreadable flux 'nan'"},
        {"jd,flux\n2461399.25\n", "obs.csv:2: 1 values where the header names 2 columns"},
    };
    for (const auto& c : cases) {
        try {
            parseObservedCurve("obs.csv", c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ObservedCurveError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << error.what() << "\nexpected to begin with: " << c.message;
        }
    }
}

TEST(LightCurveFit, RefusesFewerThanTwentyPoints) {
    const std::vector<LightCurvePoint> curve{{0.0, 0, 1, 1}, {1.0, 0, 0.5, 0.8}, {2.0, 0, 1, 1}};
    std::vector<ObservedPoint> observed(19, ObservedPoint{1.0, 0.5, 0});
    EXPECT_THROW(fitLightCurve(curve, MeasuredLight::Target, observed), std::invalid_argument);
}

TEST(EventChoice, TakesTheNearestMaximum) {
    std::vector<MutualEvent> events(3);
    events[0].maximum = 10.0;
    events[1].maximum = 10.5;
    events[2].maximum = 11.0;
    const struct {
        double at;
        std::size_t chosen;
    } cases[] = {{9.0, 0}, {10.2, 0}, {10.3, 1}, {10.75, 1}, {10.76, 2}, {20.0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(nearestEvent(events, c.at), c.chosen) << c.at;
    EXPECT_FALSE(nearestEvent({}, 10.0).has_value());
}

// JD of UT of a printed date YYYY-MM-DD and time HH:MM:SS.
double jdAt(const std::string& date, const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    std::sscanf(date.c_str(), "%d-%d-%d", &y, &mo, &d);
    std::sscanf(time.c_str(), "%d:%d:%d", &h, &mi, &sec);
    return civilToJD(y, mo, d, h, mi, sec);
}

// The handbook of 2014-15 prints the light lost at the maximum of each eclipse (penumbra
// included, its satellite theory and disk model not stated). The uniform and the
// limb-darkened losses of the same events, printed side by side with it, both within
// 0.015 of it (its two decimals; its positions are not JPL-based).
TEST(MutualLightCurve, EclipseDropsAgainstTheHandbookOf2014) {
    const std::filesystem::path file =
        std::filesystem::path(VANTREL_PUBLISHED_DIR) / "mutual-2014-baa.txt";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << file << " not present";
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const SwissEphemeris ephemeris{VANTREL_SWE_EPHE_DIR, PlanetFiles::Required};
    const SwissMutualPositions positions{ephemeris};
    const MutualGeometry geometry{positions};
    MutualSearchSettings settings;
    settings.ephemerisPath = VANTREL_SWE_EPHE_DIR;
    // 2014-09-10 to 2014-11-27.
    const auto found = findMutualEvents(2456910.5, 2456988.5, settings);
    std::ifstream in(file);
    std::printf("code  maximum_utc           handbook  uniform  limb-darkened\n");
    int compared = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string date, begin, end, code, type, mag, drop;
        if (line.empty() || line[0] == '#' ||
            !(fields >> date >> begin >> end >> code >> type >> mag >> drop) || drop == "-")
            continue;
        // The found eclipse of the code whose umbral phase overlaps the printed one.
        const double from = jdAt(date, begin);
        double to = jdAt(date, end);
        if (to < from)
            to += 1.0;  // an end before its begin falls on the next day
        const MutualEvent* match = nullptr;
        for (const MutualEvent& e : found)
            if (eventCode(e) == code && e.umbraBegin && *e.umbraBegin < to && from < *e.umbraEnd)
                match = &e;
        ASSERT_NE(match, nullptr) << code << " of " << date;
        const double uniform =
            targetLightLost(geometry, *match, match->maximum, DiskModel::Uniform);
        const double darkened =
            targetLightLost(geometry, *match, match->maximum, DiskModel::Minnaert);
        std::printf("%s   %s  %.2f      %.3f    %.3f\n", code.c_str(),
                    isoUtcText(match->maximum).c_str(), std::stod(drop), uniform, darkened);
        EXPECT_NEAR(uniform, std::stod(drop), 0.015) << code << " " << date;
        EXPECT_NEAR(darkened, std::stod(drop), 0.015) << code << " " << date;
        ++compared;
    }
    EXPECT_EQ(compared, 8);
}

}  // namespace
}  // namespace vantrel
