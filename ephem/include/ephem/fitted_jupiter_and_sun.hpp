// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's and the Sun's geocentric places from a term store, in full and,
// for callers that need them only to a bound, from Chebyshev fits of the
// Earth's and Jupiter's heliocentric series with a proved bound.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "ephem/jupiter_and_sun.hpp"
#include "ephem/planet_fit.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// The places of a term store with the Earth and Jupiter loaded: geocentric()
// as jupiterAndSunGeocentric, boundedGeocentric() from fits.
// Notes:    the Earth is fitted over spans of earthSpanDays of dynamical time,
//           Jupiter over spans of jupiterSpanDays (fitPlanet, ten nodes), each
//           span fitted when first asked for; the last keptFits of each planet
//           are kept. The bounded places follow jupiterAndSunGeocentric's steps
//           on the fitted positions; the bound adds the fits' bounds (as
//           distances between points), the light time's change with the
//           distance's bound (times Jupiter's heliocentric speed, under 0.01
//           AU/day), and the rounding of both computations' conversions.
//           The bounds are about 1e-11 AU for the Sun and 3e-11 AU for Jupiter
//           near 2024, 6e-11 and 2e-10 AU in 1800 and 2200 (the series'
//           rounding dominates, growing with |T|). Safe to call from several threads. The store
//           must outlive the object and keep its terms.
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 33 (the light
//           time); Trefethen, Approximation Theory and Approximation Practice
//           (2013) (the fits, see fitPlanet).
class FittedJupiterAndSun final : public JupiterAndSunSource {
  public:
    static constexpr double earthSpanDays = 8.0;
    static constexpr double jupiterSpanDays = 32.0;
    static constexpr std::size_t keptFits = 8;

    explicit FittedJupiterAndSun(const TermStore& store) : store_(store) {}
    JupiterAndSun geocentric(double jdUT) const override;
    std::optional<BoundedJupiterAndSun> boundedGeocentric(double jdUT) const override;

  private:
    struct SpanFit {
        long span;
        PlanetFit fit;
    };
    struct PlanetFits {
        std::vector<SpanFit> fits;  // a ring of the latest spans
        std::size_t next = 0;
    };
    struct BoundedPlace;

    std::optional<BoundedPlace> placeAt(PlanetFits& fits, int16_t planet, double spanDays,
                                        double T) const;

    const TermStore& store_;
    mutable std::mutex mutex_;
    mutable PlanetFits earth_;
    mutable PlanetFits jupiter_;
};

}  // namespace vantrel
