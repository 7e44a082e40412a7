// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the mutual-event search of 2026-06-01 to 2027-06-01 twice, on the JPL-based
// positions of the Swiss Ephemeris and on those of the default mode's analytical theory,
// matches the events of the two runs, and prints how far the theory's events are: the
// differences of the maxima by pair, the events found by one side only, the differences of
// magnitude, and the satellites' position differences at the maxima.
// Usage: mutual_theory_check [EPHEMERIS_DIR [TERM_DIR]]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ephem/civil_time.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/precession.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"
#include "jsats/satellite_position.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

constexpr double fromUT = 2461192.5;  // 2026-06-01 0h UT
constexpr double toUT = 2461557.5;    // 2027-06-01 0h UT
// Events of one code whose maxima lie farther apart than this are not the same event.
constexpr double matchWindowDays = 0.25;
// The theory's size of Jupiter's radius, its unit of the satellites' coordinates.
constexpr double theoryRadiusKm = kmPerAu / jupiterRadiiPerAu;

using Matrix3 = std::array<std::array<double, 3>, 3>;

Vector3 times(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix3 product(const Matrix3& a, const Matrix3& b) {
    Matrix3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

// Rotations of the frame about z and y by angle a (radians).
Matrix3 aboutZ(double a) {
    return {{{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
}
Matrix3 aboutY(double a) {
    return {{{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}}};
}
Matrix3 aboutX(double a) {
    return {{{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}};
}

// Given T, Julian centuries of dynamical time from J2000. Returned: the rotation from the
// mean ecliptic and equinox of date to the mean equator and equinox of J2000 (the ICRS to
// 0.02"): the mean obliquity of date, then the precession of the equator back to J2000.
// Reference: the precession angles zeta, z, theta of J. H. Lieske et al., A&A 58, 1 (1977).
Matrix3 eclipticOfDateToIcrs(double T) {
    const auto [zeta, z, theta] = precessionAngles(T);
    // J2000 equator to equator of date, then its transpose.
    const Matrix3 precession = product(aboutZ(-z), product(aboutY(theta), aboutZ(-zeta)));
    Matrix3 back{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            back[i][j] = precession[j][i];
    return product(back, aboutX(-meanObliquity(T)));
}

Vector3 rectangular(const SphericalPos& p) {
    const double r = p.radius * kmPerAu;
    return {r * std::cos(p.lat) * std::cos(p.lon), r * std::cos(p.lat) * std::sin(p.lon),
            r * std::sin(p.lat)};
}

// The default mode's positions: the Earth and Jupiter from the VSOP87 term store, each
// satellite Jupiter's position plus the theory's jovicentric coordinates at the same
// instant, all turned from the ecliptic of date to the ICRS. Delta T the program's, or,
// given a Swiss Ephemeris directory, the library's (to see the positions' part alone).
class TheoryPositions final : public MutualPositions {
  public:
    explicit TheoryPositions(const std::string& termDirectory,
                             const std::string& deltaTEphemerisPath = "") {
        loadSweepTerms(state_, termDirectory);
        if (!deltaTEphemerisPath.empty())
            deltaTSource_ = std::make_unique<SwissEphemeris>(deltaTEphemerisPath);
    }

    Vector3 heliocentric(ReferenceBody body, double jdTT) const override {
        const double T = julianCenturies(jdTT);
        const Matrix3 toIcrs = eclipticOfDateToIcrs(T);
        if (body == ReferenceBody::Earth)
            return times(toIcrs, rectangular(heliocentricPosition(state_.terms, earth, T)));
        const Vector3 jupiterAt = rectangular(heliocentricPosition(state_.terms, jupiter, T));
        if (body == ReferenceBody::Jupiter)
            return times(toIcrs, jupiterAt);
        Vector3 rect{};
        satelliteRect(state_.arguments, satelliteOf(body), T, rect);
        return times(toIcrs, jupiterAt + theoryRadiusKm * rect);
    }

    double deltaTSeconds(double jdUT) const override {
        if (deltaTSource_)
            return deltaTSource_->observedDeltaT(jdUT);
        return static_cast<double>(deltaT(julianCenturies(jdUT)));
    }

  private:
    static constexpr int16_t earth = 3;
    static constexpr int16_t jupiter = 5;

    static int16_t satelliteOf(ReferenceBody body) {
        switch (body) {
            case ReferenceBody::Io:
                return 1;
            case ReferenceBody::Europa:
                return 2;
            case ReferenceBody::Ganymede:
                return 3;
            default:
                return 4;
        }
    }

    mutable GeometryState state_;
    std::unique_ptr<SwissEphemeris> deltaTSource_;
};

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n =
        static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(n, 1, values.size()) - 1];
}

struct Spread {
    std::vector<double> values;  // signed
    void add(double v) { values.push_back(v); }
    void print(const char* label, const char* unit, int decimals) const {
        std::vector<double> sizes;
        for (double v : values)
            sizes.push_back(std::abs(v));
        double worst = 0;
        for (double v : values)
            if (std::abs(v) > std::abs(worst))
                worst = v;
        std::printf("%-6s %4zu  median |d| %8.*f  90%% %8.*f  worst %+9.*f %s\n", label,
                    values.size(), decimals, quantile(sizes, 0.5), decimals, quantile(sizes, 0.9),
                    decimals, worst, unit);
    }
};

void printEvent(const char* side, const MutualEvent& e) {
    std::printf("  %s %s %-4s %c  magnitude %.3f  light lost %.3f  duration %4.0f s\n", side,
                isoUtcText(e.maximum).c_str(), eventCode(e).c_str(), typeLetter(e.type),
                e.magnitude, e.lightLost, (e.end - e.begin) * secondsPerDay);
}

// The satellite's position relative to Jupiter's centre, km, from a source at jdTT.
Vector3 jovicentric(const MutualPositions& p, int satellite, double jdTT) {
    constexpr std::array<ReferenceBody, 4> bodies{ReferenceBody::Io, ReferenceBody::Europa,
                                                  ReferenceBody::Ganymede, ReferenceBody::Callisto};
    return p.heliocentric(bodies[static_cast<std::size_t>(satellite - 1)], jdTT) -
           p.heliocentric(ReferenceBody::Jupiter, jdTT);
}

// The events of the theory matched with the JPL-based ones: each JPL-based event with the
// nearest theory event of the same code within the window. Prints the differences and the
// events of one side only; returns the matched pairs.
std::vector<std::pair<const MutualEvent*, const MutualEvent*>> compare(
    const std::vector<MutualEvent>& jpl, const std::vector<MutualEvent>& theory) {
    std::printf("%zu events from the JPL-based positions, %zu from the theory\n", jpl.size(),
                theory.size());
    std::vector<bool> taken(theory.size(), false);
    std::map<std::string, Spread> byPair;
    Spread all, magnitude, light;
    std::vector<const MutualEvent*> lost;
    std::vector<std::pair<const MutualEvent*, const MutualEvent*>> matched;
    for (const MutualEvent& e : jpl) {
        std::size_t best = theory.size();
        for (std::size_t k = 0; k < theory.size(); ++k) {
            if (taken[k] || eventCode(theory[k]) != eventCode(e) ||
                std::abs(theory[k].maximum - e.maximum) > matchWindowDays)
                continue;
            if (best == theory.size() || std::abs(theory[k].maximum - e.maximum) <
                                             std::abs(theory[best].maximum - e.maximum))
                best = k;
        }
        if (best == theory.size()) {
            lost.push_back(&e);
            continue;
        }
        taken[best] = true;
        const MutualEvent& t = theory[best];
        matched.emplace_back(&e, &t);
        const double d = (t.maximum - e.maximum) * secondsPerDay;
        byPair[eventCode(e)].add(d);
        all.add(d);
        magnitude.add(t.magnitude - e.magnitude);
        light.add(t.lightLost - e.lightLost);
    }

    std::printf("\nMaxima, theory - JPL-based, seconds, by event:\n");
    for (const auto& [code, spread] : byPair)
        spread.print(code.c_str(), "s", 1);
    all.print("all", "s", 1);
    std::vector<std::pair<const MutualEvent*, const MutualEvent*>> largest = matched;
    std::sort(largest.begin(), largest.end(), [](const auto& x, const auto& y) {
        return std::abs(x.second->maximum - x.first->maximum) >
               std::abs(y.second->maximum - y.first->maximum);
    });
    largest.resize(std::min<std::size_t>(largest.size(), 8));
    std::printf("\nThe largest differences of the maxima (JPL-based event, theory - JPL-based):\n");
    for (const auto& [e, t] : largest) {
        printEvent("JPL   ", *e);
        std::printf("         maximum %+7.1f s  magnitude %+.3f\n",
                    (t->maximum - e->maximum) * secondsPerDay, t->magnitude - e->magnitude);
    }
    std::printf("\nMagnitude and light lost at maximum, theory - JPL-based:\n");
    magnitude.print("mag", "", 3);
    light.print("light", "", 3);

    std::printf("\nFound from the JPL-based positions only (lost by the theory): %zu\n",
                lost.size());
    for (const MutualEvent* e : lost)
        printEvent("JPL   ", *e);
    std::size_t gained = 0;
    for (std::size_t k = 0; k < theory.size(); ++k)
        gained += taken[k] ? 0 : 1;
    std::printf("Found from the theory only (gained): %zu\n", gained);
    for (std::size_t k = 0; k < theory.size(); ++k)
        if (!taken[k])
            printEvent("theory", theory[k]);

    return matched;
}

int run(const std::string& ephemerisPath, const std::string& termDirectory) {
    MutualSearchSettings settings;
    settings.ephemerisPath = ephemerisPath;
    const std::vector<MutualEvent> jpl = findMutualEvents(fromUT, toUT, settings);
    settings.positions = [&] {
        return std::make_unique<TheoryPositions>(termDirectory, ephemerisPath);
    };
    const std::vector<MutualEvent> theoryAlone = findMutualEvents(fromUT, toUT, settings);
    settings.positions = [&] { return std::make_unique<TheoryPositions>(termDirectory); };
    const std::vector<MutualEvent> defaultMode = findMutualEvents(fromUT, toUT, settings);

    std::printf("2026-06-01 to 2027-06-01, the theory's positions with the library's Delta T:\n");
    const auto matched = compare(jpl, theoryAlone);
    std::printf(
        "\n2026-06-01 to 2027-06-01, the default mode (the theory and the program's "
        "Delta T):\n");
    compare(jpl, defaultMode);

    // Position differences at the JPL-based maxima, jovicentric (the common Jupiter taken
    // out), and the timing error they make at the pair's relative speed on the sky.
    SwissEphemeris ephemeris(ephemerisPath);
    const SwissMutualPositions swiss(ephemeris);
    const TheoryPositions analytical(termDirectory);
    std::array<Spread, 4> offsets;
    Spread earthOffset, jupiterOffset, deltaTOffset;
    for (const auto& [e, t] : matched) {
        const double jdTT = e->maximum + swiss.deltaTSeconds(e->maximum) / secondsPerDay;
        for (const int s : {e->occulting, e->target})
            offsets[static_cast<std::size_t>(s - 1)].add(
                norm(jovicentric(analytical, s, jdTT) - jovicentric(swiss, s, jdTT)));
        earthOffset.add(norm(analytical.heliocentric(ReferenceBody::Earth, jdTT) -
                             swiss.heliocentric(ReferenceBody::Earth, jdTT)));
        jupiterOffset.add(norm(analytical.heliocentric(ReferenceBody::Jupiter, jdTT) -
                               swiss.heliocentric(ReferenceBody::Jupiter, jdTT)));
        deltaTOffset.add(analytical.deltaTSeconds(e->maximum) - swiss.deltaTSeconds(e->maximum));
    }
    std::printf("\nPositions at the JPL-based maxima, |theory - JPL-based|, km:\n");
    const char* names[] = {"Io", "Europa", "Ganym.", "Call."};
    for (std::size_t s = 0; s < 4; ++s)
        offsets[s].print(names[s], "km (jovicentric)", 0);
    earthOffset.print("Earth", "km (heliocentric)", 0);
    jupiterOffset.print("Jupit.", "km (heliocentric)", 0);
    deltaTOffset.print("dT", "s (Delta T, program - library)", 2);
    return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    const std::string ephemerisPath = argc > 1 ? argv[1] : vantrel::defaultEphemerisPath;
    const std::string termDirectory = argc > 2 ? argv[2] : VANTREL_TERM_DIR;
    try {
        return vantrel::run(ephemerisPath, termDirectory);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mutual_theory_check: %s\n", e.what());
        return 1;
    }
}
