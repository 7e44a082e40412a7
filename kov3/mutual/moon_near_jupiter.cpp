// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon's separation from Jupiter and its phase, from the Swiss Ephemeris.
#include "kov3/mutual/moon_near_jupiter.hpp"

#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace vantrel {
namespace {

// Takes the equatorial directions of the Moon and Jupiter as seen from the Earth's centre, turns
// them into one angle in degrees, and adds the Moon's illuminated fraction. A negative return from
// the library becomes a ReferenceDataError carrying its message.
constexpr double radiansPerDegree = std::numbers::pi / 180.0;

std::array<double, 6> apparentDirection(int body, double jdUT) {
    std::array<double, 6> x{};
    char error[AS_MAXCH] = "";
    if (swe_calc_ut(jdUT, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x.data(), error) < 0)
        throw ReferenceDataError(std::string("the Swiss Ephemeris gave no position: ") + error);
    return x;
}

}  // namespace

MoonNearJupiter moonNearJupiter(const SwissEphemeris& ephemeris, double jdUT) {
    // The path is the library's own global setting, so it has to be set before the position and
    // phase calls that read the files.
    swe_set_ephe_path(ephemeris.path().c_str());
    const std::array<double, 6> moon = apparentDirection(SE_MOON, jdUT);
    const std::array<double, 6> jupiter = apparentDirection(SE_JUPITER, jdUT);
    const double ra1 = moon[0] * radiansPerDegree, dec1 = moon[1] * radiansPerDegree;
    const double ra2 = jupiter[0] * radiansPerDegree, dec2 = jupiter[1] * radiansPerDegree;
    const double cosine =
        std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    std::array<double, 20> attributes{};
    char error[AS_MAXCH] = "";
    if (swe_pheno_ut(jdUT, SE_MOON, SEFLG_SWIEPH, attributes.data(), error) < 0)
        throw ReferenceDataError(std::string("the Swiss Ephemeris gave no phase: ") + error);
    // Rounding can carry the cosine just past 1 for nearly equal directions, where acos would
    // return NaN.
    return {std::acos(std::clamp(cosine, -1.0, 1.0)) / radiansPerDegree, attributes[1]};
}

}  // namespace vantrel
