// SPDX-License-Identifier: GPL-3.0-or-later
// Delta T (dynamical time minus UT): a table for 1620 to 1992, extended to
// 2000, and polynomials in T before 1620 and after 2000.
#include "ephem/delta_t.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

// Delta T in tenths of a second at the years 1620, 1622, ... 1992; each row
// holds the ten values from its first year in steps of two years. The table of
// Stephenson & Morrison (1984) as Meeus prints it (Astronomical Algorithms,
// chapter "Dynamical Time and Universal Time"); ephem_swiss_tests checks every
// row against the Swiss Ephemeris's copy of it.
// clang-format off
constexpr std::array<int16_t, 187> deltaTTable = {
    // 1620
    1240, 1150, 1060, 980, 910, 850, 790, 740, 700, 650,
    // 1640
    620, 580, 550, 530, 500, 480, 460, 440, 420, 400,
    // 1660
    370, 350, 330, 310, 280, 260, 240, 220, 200, 180,
    // 1680
    160, 140, 130, 120, 110, 100, 90, 90, 90, 90,
    // 1700
    90, 90, 90, 90, 100, 100, 100, 100, 100, 110,
    // 1720
    110, 110, 110, 110, 110, 110, 110, 120, 120, 120,
    // 1740
    120, 120, 130, 130, 130, 130, 140, 140, 140, 150,
    // 1760
    150, 150, 150, 160, 160, 160, 160, 160, 170, 170,
    // 1780
    170, 170, 170, 170, 170, 170, 160, 160, 150, 140,
    // 1800
    137, 131, 127, 125, 125, 125, 125, 125, 125, 123,
    // 1820
    120, 114, 106, 96, 86, 75, 66, 60, 57, 56,
    // 1840
    57, 59, 62, 65, 68, 71, 73, 75, 77, 78,
    // 1860
    79, 75, 64, 54, 29, 16, -10, -27, -36, -47,
    // 1880
    -54, -52, -55, -56, -58, -59, -62, -64, -61, -47,
    // 1900
    -27, 0, 26, 54, 77, 105, 134, 160, 182, 202,
    // 1920
    212, 224, 235, 239, 243, 240, 239, 239, 237, 240,
    // 1940
    243, 253, 262, 273, 282, 291, 300, 307, 314, 322,
    // 1960
    331, 340, 350, 365, 383, 402, 422, 445, 465, 485,
    // 1980
    505, 522, 538, 549, 558, 569, 580,
};
// clang-format on

constexpr float tableFirstYear = 1620.0f;
constexpr float tableLastYear = 2000.0f;  // the last interval is extended to here
constexpr float earlyFormulaYear = 948.0f;
constexpr int lastInterval = 185;  // entries 185 and 186: 1990 and 1992

// Polynomial constants held in single precision, then used in double arithmetic.
constexpr double lateC0 = static_cast<double>(102.3f);
constexpr double earliestC1 = static_cast<double>(573.36f);
constexpr double earliestC0 = static_cast<double>(2715.6f);
constexpr double medievalC0 = static_cast<double>(50.6f);

// Linear interpolation in the table, from entry i with the fraction f of an
// interval; f runs up to 5 on the extended last interval (1992 to 2000).
double tableDeltaT(float y) {
    const double yd = static_cast<double>(y);
    int i = static_cast<int>(std::floor((yd - 1620.0) / 2.0));
    if (i > lastInterval) {
        i = lastInterval;
    }
    const float f = static_cast<float>((yd / 2.0 - i) - 810.0);
    const int16_t lower = deltaTTable[i];
    const int16_t difference = static_cast<int16_t>(deltaTTable[i + 1] - lower);
    return (lower + difference * static_cast<double>(f)) / 10.0;
}

}  // namespace

float deltaT(double T) {
    const float y = static_cast<float>(100.0 * T + 2000.0);
    double seconds;
    if (y > tableLastYear) {
        seconds = (32.5 * T + 123.5) * T + lateC0;
    } else if (y < tableFirstYear) {
        if (y < earlyFormulaYear) {
            seconds = (46.5 * T + earliestC1) * T + earliestC0;
        } else {
            seconds = (22.5 * T + 67.5) * T + medievalC0;
        }
    } else {
        seconds = tableDeltaT(y);
    }
    return static_cast<float>(seconds);
}

}  // namespace vantrel
