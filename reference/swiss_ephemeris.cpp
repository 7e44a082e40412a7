// Positions from the Swiss Ephemeris: heliocentric, geometric, ICRS equator.
#include "reference/swiss_ephemeris.hpp"

#include <swephexp.h>

#include <array>
#include <filesystem>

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

constexpr int32 positionFlags = SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_NOABERR |
                                SEFLG_NOGDEFL | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS |
                                SEFLG_EQUATORIAL | SEFLG_XYZ;

const BodyEntry& entryOf(ReferenceBody body) {
    for (const BodyEntry& entry : bodyTable)
        if (entry.body == body)
            return entry;
    throw ReferenceDataError("Swiss Ephemeris: unknown body");
}

}  // namespace

SwissEphemeris::SwissEphemeris(const std::string& path, PlanetFiles planets) : path_(path) {
    std::string missing;
    for (const BodyEntry& entry : bodyTable) {
        if (entry.moonFile == nullptr)
            continue;
        const std::filesystem::path file = std::filesystem::path(path) / "sat" / entry.moonFile;
        if (!std::filesystem::exists(file))
            missing += (missing.empty() ? "" : ", ") + file.string();
    }
    if (!missing.empty())
        missing = "moon files " + missing + " (install the Debian package swe-sat-data)";
    const std::filesystem::path planetFile = std::filesystem::path(path) / planetFileName;
    if (planets == PlanetFiles::Required && !std::filesystem::exists(planetFile))
        missing += (missing.empty() ? "planet file " : "; planet file ") + planetFile.string() +
                   " (install the Debian package swe-basic-data)";
    if (!missing.empty())
        throw ReferenceDataError("Swiss Ephemeris files missing: " + missing);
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
    if ((returned & SEFLG_MOSEPH) != 0)
        moshierUsed_ = true;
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
