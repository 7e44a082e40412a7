// SPDX-License-Identifier: GPL-3.0-or-later
// Draws one mutual event from the JPL-based positions: the covered satellite with the
// covering disk or the shadow along the track, and the light curve.
// Usage: mutual_event_picture FILE [CODE YYYY-MM-DD [EPHEMERIS_DIR]]
//   the event of CODE (such as 3E1 or 2O1) whose maximum falls on that UT day, the deepest
//   of them (most light lost) where there are several; by default the eclipse 3E1 of
//   2026-12-24 at 18:01 UT.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "ephem/civil_time.hpp"
#include "ephem/constants.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/time_units.hpp"
#include "kov3/chart/mutual_picture.hpp"
#include "kov3/mutual/mutual_geometry.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/mutual_picture/mutual_event_drawing.hpp"

namespace vantrel {
namespace {

double dayOf(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        throw std::invalid_argument("'" + text + "' is not a date YYYY-MM-DD");
    return calendarToJD(
        {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<double>(day)});
}

int run(const std::string& file, const std::string& code, const std::string& date,
        const std::string& ephemerisPath) {
    const double day = dayOf(date);
    MutualSearchSettings settings;
    settings.ephemerisPath = ephemerisPath;
    const MutualEvent* chosen = nullptr;
    const std::vector<MutualEvent> events = findMutualEvents(day, day + 1.0, settings);
    for (const MutualEvent& e : events)
        if (eventCode(e) == code && (chosen == nullptr || e.lightLost > chosen->lightLost))
            chosen = &e;
    if (chosen == nullptr)
        throw std::invalid_argument("no event " + code + " has its maximum on " + date);
    const MutualEvent& e = *chosen;

    SwissEphemeris ephemeris(ephemerisPath);
    const SwissMutualPositions positions(ephemeris);
    const MutualGeometry geometry(positions);

    const chart::MutualPictureData data = mutualPictureData(geometry, e, DiskModel::Minnaert);
    chart::writeMutualEventPicture(data, file);
    std::printf("%s: %s, %zu steps\n", file.c_str(), data.title.c_str(), data.steps.size());
    return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: mutual_event_picture FILE [CODE YYYY-MM-DD [EPHEMERIS_DIR]]\n");
        return 2;
    }
    try {
        return vantrel::run(argv[1], argc > 2 ? argv[2] : "3E1", argc > 2 ? argv[3] : "2026-12-24",
                            argc > 4 ? argv[4] : vantrel::defaultEphemerisPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mutual_event_picture: %s\n", e.what());
        return 1;
    }
}
