// SPDX-License-Identifier: GPL-3.0-or-later
// Every row of the Delta T table against an independent copy: the Swiss
// Ephemeris with its Stephenson & Morrison (1984) model of Delta T selected.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <array>
#include <cmath>
#include <string>

#include "ephem/delta_t.hpp"

namespace vantrel {
namespace {

// The library's model list for swe_set_astro_models: one number per model,
// comma-separated, 0 for the library's default; here the Delta T model is
// Stephenson & Morrison (1984) and every other model keeps its default.
std::string stephensonMorrison1984Models() {
    std::array<int, NSE_MODELS> models{};
    models[SE_MODEL_DELTAT] = SEMOD_DELTAT_STEPHENSON_MORRISON_1984;
    std::string list;
    for (int model : models) {
        list += (list.empty() ? "" : ",") + std::to_string(model);
    }
    return list;
}

// Delta T of the library, in seconds, at a Julian Day of UT.
double libraryDeltaT(double jd) {
    char error[AS_MAXCH] = {0};
    return swe_deltat_ex(jd, 0, error) * 86400.0;
}

struct Era {
    int firstYear, lastYear;
    double tolerance;  // seconds of time
};

// Tolerances from the differences measured on every row (program minus
// library, with the library's lunar tidal acceleration set to the table's):
//   1620-1858: at most 0.007 s (1620);
//   1860-1990: at most 0.052 s (1908), the library's values there carry more
//              digits than the table's tenths of a second;
//   1992:      0.31 s, the library's value there is a later observation.
// Each tolerance is a little above what was measured and far below the 51 s of
// a misplaced digit; a change of a row by 0.1 s fails before 1860.
constexpr std::array<Era, 3> eras{{
    {1620, 1858, 0.02},
    {1860, 1990, 0.08},
    {1992, 1992, 0.4},
}};

TEST(DeltaTTable, EveryRowMatchesStephensonAndMorrison1984) {
    std::string models = stephensonMorrison1984Models();
    swe_set_astro_models(models.data(), 0);
    // The library scales its tabulated Delta T from the table's lunar tidal
    // acceleration (-26 arcseconds per century squared) to its planetary
    // files' (-25.8); with its own -26 it gives the table's values unscaled.
    // With -25.8 the rows differ by up to 2.05 s (1620), with the library's
    // default model of Delta T by up to 57 s (the rows before 1700).
    swe_set_tid_acc(SE_TIDAL_26);

    int rows = 0;
    for (const Era& era : eras) {
        for (int year = era.firstYear; year <= era.lastYear; year += 2) {
            SCOPED_TRACE(year);
            const double T = (year - 2000) / 100.0;
            const double jd = 2451545.0 + 36525.0 * T;
            EXPECT_NEAR(deltaT(T), libraryDeltaT(jd), era.tolerance);  // seconds
            ++rows;
        }
    }
    EXPECT_EQ(rows, 187);  // the eras cover the table, 1620 to 1992
}

}  // namespace
}  // namespace vantrel
