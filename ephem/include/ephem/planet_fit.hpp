// SPDX-License-Identifier: GPL-3.0-or-later
// A planet's heliocentric series replaced, over a short span of time, by
// Chebyshev polynomials with a proved bound on their difference from the sums.
#pragma once

#include <array>
#include <cstdint>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// The unit roundoff of IEEE 754 double precision, 2^-53: a sum, product,
// quotient or root is within this fraction of its exact value (N.J. Higham,
// Accuracy and Stability of Numerical Algorithms, 2nd ed., section 2.2).
inline constexpr double unitRoundoff = 0x1p-53;

// Longitude (as summed, not reduced), latitude and radius of one planet over
// [middle - halfWidth, middle + halfWidth] in T, each as
// offset + sum of coefficient_k x Chebyshev polynomial T_k, and each with its
// bound.
struct PlanetFit {
    static constexpr int nodeCount = 10;
    double middle = 0.0;     // Julian centuries of dynamical time from J2000
    double halfWidth = 0.0;  // Julian centuries
    std::array<double, 3> offsets{};
    std::array<std::array<double, nodeCount>, 3> coefficients{};
    std::array<double, 3> bounds{};  // radians, radians, AU
};

// Fits a planet's heliocentric series over a span.
// Given:    the term store holding the planet; start < end in Julian centuries
//           of dynamical time from J2000.
// Returned: the fit; for every T in [start, end], fittedPosition's longitude
//           differs from heliocentricPosition's by a whole number of turns
//           plus at most bounds[0], its latitude by at most bounds[1] and its
//           radius by at most bounds[2], the computed values compared, as they
//           come out in double precision.
// Notes:    interpolation at the nodeCount Chebyshev nodes of the first kind,
//           the planet summed there by heliocentricSums. The bound adds (1)
//           the interpolation remainder 2^(1-N) h^N max|f^(N)| / N! of the
//           exact series, with the N-th derivative bounded term by term
//           (|A| w^m for A cos(w tau + phi), times the powers of tau by
//           Leibniz's rule), (2) the rounding of the computed sums at the nodes
//           and at T, bounded term by term from |A|, w |tau|, |phi| and the
//           block's length, the nodes' share multiplied by the Lebesgue
//           constant 1 + (2/pi) ln N, (3) the rounding of the coefficients
//           and of the Clenshaw sum, and (4) the reduction of the longitude
//           to [0, 2pi); all of it doubled. A bound that is not finite proves
//           nothing. Throws std::out_of_range for a planet outside 0 to 8.
// Reference: L.N. Trefethen, Approximation Theory and Approximation Practice
//           (SIAM, 2013), chapters 3, 7 and 15 (Chebyshev interpolants, their
//           remainder and the Lebesgue constant); N.J. Higham, Accuracy and
//           Stability of Numerical Algorithms, 2nd ed. (SIAM, 2002), chapters
//           3 and 4 (rounding of sums and products).
PlanetFit fitPlanet(const TermStore& store, int16_t planet, double start, double end);

// The fitted longitude (not reduced), latitude and radius at T, which must lie
// in the fit's span (outside it the bounds do not hold).
SphericalPos fittedPosition(const PlanetFit& fit, double T);

}  // namespace vantrel
