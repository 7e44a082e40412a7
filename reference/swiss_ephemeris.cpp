// SPDX-License-Identifier: GPL-3.0-or-later
// Positions from the Swiss Ephemeris: heliocentric, geometric, ICRS equator.
#include "reference/swiss_ephemeris.hpp"

#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Body numbers of the library, and the moon files they read. The moons are
// numbered 9000 + 100 x planet + the satellite's number; 99 is the centre of
// the planet's body.
struct BodyEntry {
    ReferenceBody body;
    int32 number;
    const char* moonFile;  // under sat/, or nullptr for a planet
};

constexpr std::array<BodyEntry, 6> bodyTable{{
    {ReferenceBody::Earth, SE_EARTH, nullptr},
    {ReferenceBody::Jupiter, 9599, "sepm9599.se1"},
    {ReferenceBody::Io, 9501, "sepm9501.se1"},
    {ReferenceBody::Europa, 9502, "sepm9502.se1"},
    {ReferenceBody::Ganymede, 9503, "sepm9503.se1"},
    {ReferenceBody::Callisto, 9504, "sepm9504.se1"},
}};

// The planet file of the years 1800 to 2399, compressed from JPL's DE431.
constexpr const char* planetFileName = "sepl_18.se1";

// Before the planet file's first instant, by no more than the light time from Jupiter and
// its satellites (under an hour) and a margin, a position is extrapolated from the file's
// first hours: the first of January 1800 is then observed with the positions of light that
// left Jupiter a little before the file begins.
constexpr double extrapolatedDays = planetFileFirstJD - earliestPositionJD;
// Eight positions this far apart from the file's first instant carry the polynomial of the
// extrapolation; see extrapolated().
constexpr double extrapolationStepDays = 0.02;
constexpr int extrapolationPoints = 8;

constexpr int32 positionFlags = SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_NOABERR |
                                SEFLG_NOGDEFL | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS |
                                SEFLG_EQUATORIAL | SEFLG_XYZ;

// The directories the library searches: those of SE_EPHE_PATH when it is set
// (the library gives it priority over the path it is handed), else the given
// path; either may list several, separated by ':' or ';'.
std::vector<std::string> directoriesSearched(const std::string& path, std::string& shown) {
    const char* variable = std::getenv("SE_EPHE_PATH");
    const std::string list = variable != nullptr && *variable != '\0' ? variable : path;
    shown = variable != nullptr && *variable != '\0' ? list + " (from SE_EPHE_PATH)" : list;
    std::vector<std::string> directories;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find_first_of(":;", start), list.size());
        if (end > start) {
            directories.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return directories;
}

// Whether the file (relative to an ephemeris directory) is a regular file in
// one of the directories.
bool foundIn(const std::vector<std::string>& directories, const std::string& file) {
    for (const std::string& directory : directories) {
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::path(directory) / file, error)) {
            return true;
        }
    }
    return false;
}

// The positions served from the library's files (JPL's own or its compressed
// ones), not from Moshier's analytical series.
bool fromFiles(int32 returned) {
    return (returned & (SEFLG_JPLEPH | SEFLG_SWIEPH)) != 0 && (returned & SEFLG_MOSEPH) == 0;
}

const BodyEntry& entryOf(ReferenceBody body) {
    for (const BodyEntry& entry : bodyTable)
        if (entry.body == body)
            return entry;
    throw ReferenceDataError("Swiss Ephemeris: unknown body");
}

// Whether an instant lies in the short stretch before the planet file where positions are
// extrapolated.
bool justBeforeTheFile(double jdTT) {
    return jdTT < planetFileFirstJD && jdTT >= planetFileFirstJD - extrapolatedDays;
}

// Given positions p[k] at planetFileFirstJD + k h (k = 0..7) and an instant t before the
// first. Returned: the value at t of the polynomial of degree seven through them
// (Lagrange, in the step u = (t - first) / h so that the weights carry no rounding of the
// Julian Days).
// Notes: measured by extrapolating within the files from six epochs, 1800 to 2026: at most
// 0.21 km (Io) 0.1 day back and 0.01 km within the 0.05 day of the light time. Shorter
// steps or other degrees do worse, the weights growing onto the positions' own noise.
Vector3 extrapolated(const std::array<Vector3, extrapolationPoints>& p, double t) {
    const double u = (t - planetFileFirstJD) / extrapolationStepDays;
    Vector3 sum{0, 0, 0};
    for (int k = 0; k < extrapolationPoints; ++k) {
        double weight = 1.0;
        for (int m = 0; m < extrapolationPoints; ++m) {
            if (m != k)
                weight *= (u - m) / static_cast<double>(k - m);
        }
        const Vector3& q = p[static_cast<std::size_t>(k)];
        sum = {sum.x + weight * q.x, sum.y + weight * q.y, sum.z + weight * q.z};
    }
    return sum;
}

}  // namespace

SwissEphemeris::SwissEphemeris(const std::string& path, PlanetFiles planets)
    : path_(path), planets_(planets) {
    const std::vector<std::string> directories = directoriesSearched(path, searched_);
    std::string missing;
    for (const BodyEntry& entry : bodyTable) {
        if (entry.moonFile == nullptr)
            continue;
        const std::string file = std::string("sat/") + entry.moonFile;
        if (!foundIn(directories, file))
            missing += (missing.empty() ? "" : ", ") + file;
    }
    if (!missing.empty())
        missing = "moon files " + missing + " (install the Debian package swe-sat-data)";
    if (planets == PlanetFiles::Required && !foundIn(directories, planetFileName))
        missing += (missing.empty() ? "planet file " : "; planet file ") +
                   std::string(planetFileName) + " (install the Debian package swe-basic-data)";
    if (!missing.empty())
        throw ReferenceDataError("Swiss Ephemeris files missing from " + searched_ + ": " +
                                 missing);
    swe_set_ephe_path(path_.c_str());
}

SwissEphemeris::~SwissEphemeris() { swe_close(); }

Vector3 SwissEphemeris::heliocentric(ReferenceBody body, double jdTT) const {
    const BodyEntry& entry = entryOf(body);
    double x[6] = {};
    char error[AS_MAXCH] = {};
    const int32 returned = swe_calc(jdTT, entry.number, positionFlags, x, error);
    if (returned < 0)
        throw ReferenceDataError("Swiss Ephemeris: body " + std::to_string(entry.number) +
                                 " at JD(TT) " + std::to_string(jdTT) + ": " + error);
    if (!fromFiles(returned)) {
        if (justBeforeTheFile(jdTT)) {
            std::array<Vector3, extrapolationPoints> p;
            for (int k = 0; k < extrapolationPoints; ++k)
                p[static_cast<std::size_t>(k)] =
                    heliocentric(body, planetFileFirstJD + k * extrapolationStepDays);
            return extrapolated(p, jdTT);
        }
        if (planets_ == PlanetFiles::Required)
            throw ReferenceDataError("Swiss Ephemeris: body " + std::to_string(entry.number) +
                                     " at JD(TT) " + std::to_string(jdTT) +
                                     " came from Moshier's analytical fallback, not from the "
                                     "files in " +
                                     searched_ +
                                     (error[0] != '\0' ? std::string(": ") + error : ""));
        moshierUsed_ = true;
    }
    return {x[0] * kmPerAu, x[1] * kmPerAu, x[2] * kmPerAu};
}

double SwissEphemeris::observedDeltaT(double jdUT) const {
    char error[AS_MAXCH] = {};
    return swe_deltat_ex(jdUT, SEFLG_SWIEPH, error) * secondsPerDay;
}

std::string SwissEphemeris::planetSource() const {
    return moshierUsed_ ? "Moshier's analytical fallback (package swe-basic-data not installed)"
                        : "JPL-based files (DE431)";
}

}  // namespace vantrel
