// SPDX-License-Identifier: GPL-3.0-or-later
// What the darkened limbs change on the season's events: the light lost at each maximum
// with Minnaert's law less the uniform disks', from 2026-09-01 to 2027-09-01, for the
// occultations and the eclipses, the figures of docs/mutual-events.md.
// Usage: mutual_limb_check [EPHEMERIS_DIR]
#include <cmath>
#include <cstdio>
#include <exception>

#include "ephem/civil_time.hpp"
#include "kov3/mutual/mutual_light_curve.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"

namespace vantrel {
namespace {

// Runs the event search over one fixed year, works out the light lost at each event's maximum
// under two disk models, and summarises the signed differences. run() takes the events from the
// search, recomputes both light losses on a geometry of its own, and feeds the difference to one
// of two tallies, eclipses or occultations, printed once the loop is done. main() picks the
// ephemeris path and turns an exception into a message on stderr and exit status 1.
constexpr double fromUT = 2461284.5;  // 2026-09-01 0h UT
constexpr double toUT = 2461649.5;    // 2027-09-01 0h UT

struct Tally {
    int events = 0;
    int overOnePercent = 0;
    int overThreePercent = 0;
    double sum = 0;
    double largest = 0;
    std::string largestAt;

    void add(const MutualEvent& e, double change) {
        ++events;
        sum += change;
        overOnePercent += std::abs(change) > 0.01 ? 1 : 0;
        // The thresholds nest: a change of -0.04 counts here and above 0.01 too, while exactly
        // 0.03 counts only above 0.01.
        overThreePercent += std::abs(change) > 0.03 ? 1 : 0;
        // Sizes are compared but the sign is kept: after +0.020, a change of -0.035 takes over and
        // prints as -0.035. Of equal sizes the first stays.
        if (std::abs(change) > std::abs(largest)) {
            largest = change;
            largestAt = eventCode(e) + " " + isoUtcText(e.maximum) + " (magnitude " +
                        std::to_string(e.magnitude).substr(0, 5) + ")";
        }
    }
    void print(const char* what) const {
        // An empty tally prints a mean of 0 instead of dividing by zero.
        std::printf(
            "%-13s %4d events, mean change %+.4f, |change| > 0.01: %d, > 0.03: %d, "
            "largest %+.3f at %s\n",
            what, events, events ? sum / events : 0.0, overOnePercent, overThreePercent, largest,
            largestAt.c_str());
    }
};

int run(const std::string& path) {
    MutualSearchSettings settings;
    settings.ephemerisPath = path;
    const std::vector<MutualEvent> events = findMutualEvents(fromUT, toUT, settings);
    const SwissEphemeris ephemeris(path, PlanetFiles::Required);
    const SwissMutualPositions positions(ephemeris);
    const MutualGeometry geometry(positions);
    Tally occultations, eclipses;
    for (const MutualEvent& e : events) {
        // Both models are taken at the same instant, so only the disk model differs; a positive
        // change means Minnaert's law loses more light.
        const double change = targetLightLost(geometry, e, e.maximum, DiskModel::Minnaert) -
                              targetLightLost(geometry, e, e.maximum, DiskModel::Uniform);
        (e.kind == MutualKind::Eclipse ? eclipses : occultations).add(e, change);
    }
    std::printf("light lost at the maximum, Minnaert less uniform, 2026-09-01 to 2027-09-01\n");
    occultations.print("occultations");
    eclipses.print("eclipses");
    return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    try {
        return vantrel::run(argc > 1 ? argv[1] : vantrel::defaultEphemerisPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mutual_limb_check: %s\n", e.what());
        return 1;
    }
}
