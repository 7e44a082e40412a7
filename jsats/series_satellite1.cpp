// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellite I (Io).
// Columns: signed coefficient, function, multiplier in front of the bracket
// (1 where the table writes none), the argument's named angles in the order
// written. A coefficient with the suffix f is held in single precision.
#include "jsats/series_notation.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {
namespace {

using namespace series_notation;

// Perturbation in longitude: 23 terms, degrees, all coefficients single.
constexpr SeriesTerm longitudeTerms[] = {
    {+0.47259f, sine, 2, {l1, -l2}},                        //  1  2(l1 - l2)
    {-0.0348f, sine, 1, {pi3, -pi4}},                       //  2  pi3 - pi4
    {-0.01756f, sine, 1, {pi3, -2 * PiJ, -2 * G, pi1}},     //  3  pi3 - 2 PiJ - 2 G + pi1
    {+0.0108f, sine, 1, {l2, -2 * l3, pi3}},                //  4  l2 - 2 l3 + pi3
    {+0.00757f, sine, 1, {PhiLambda}},                      //  5  PhiLambda
    {+0.00663f, sine, 1, {l2, -2 * l3, pi4}},               //  6  l2 - 2 l3 + pi4
    {+0.00453f, sine, 1, {l1, -pi3}},                       //  7  l1 - pi3
    {+0.00453f, sine, 1, {l2, -2 * l3, pi2}},               //  8  l2 - 2 l3 + pi2
    {-0.00354f, sine, 1, {l1, -l2}},                        //  9  l1 - l2
    {-0.00317f, sine, 1, {2 * psi, -2 * PiJ}},              // 10  2 psi - 2 PiJ
    {-0.00269f, sine, 1, {l2, -2 * l3, pi1}},               // 11  l2 - 2 l3 + pi1
    {+0.00263f, sine, 1, {l1, -pi4}},                       // 12  l1 - pi4
    {+0.00186f, sine, 1, {l1, -pi1}},                       // 13  l1 - pi1
    {-0.00186f, sine, 1, {G}},                              // 14  G
    {+0.00167f, sine, 1, {pi2, -pi3}},                      // 15  pi2 - pi3
    {+0.00158f, sine, 4, {l1, -l2}},                        // 16  4(l1 - l2)
    {-0.00155f, sine, 1, {l1, -l3}},                        // 17  l1 - l3
    {-0.00142f, sine, 1, {omega3, -2 * PiJ, -2 * G, psi}},  // 18  omega3 - 2 PiJ - 2 G + psi
    {-0.00115f, sine, 2, {l1, -2 * l2, omega2}},            // 19  2(l1 - 2 l2 + omega2)
    {+0.00089f, sine, 1, {pi2, -pi4}},                      // 20  pi2 - pi4
    {+0.00084f, sine, 1, {omega2, -omega3}},                // 21  omega2 - omega3
    {+0.00084f, sine, 1, {pi3, -2 * PiJ, -2 * G, l1}},      // 22  pi3 - 2 PiJ - 2 G + l1
    {+0.00053f, sine, 1, {psi, -omega2}},                   // 23  psi - omega2
};

// Latitude: 7 terms, sum = tan B1; the first coefficient double, the others
// and the multiplier of Sigma1 single.
constexpr SeriesTerm latitudeTerms[] = {
    {+0.0006502, sine, 1, {L1, -omega1}},   // 1  L1 - omega1
    {+0.0001835f, sine, 1, {L1, -omega2}},  // 2  L1 - omega2
    {+0.0000329f, sine, 1, {L1, -omega3}},  // 3  L1 - omega3
    {-0.0000311f, sine, 1, {L1, -psi}},     // 4  L1 - psi
    {+0.0000093f, sine, 1, {L1, -omega4}},  // 5  L1 - omega4
    {+0.0000075f,
     sine,
     1,
     {3 * L1, -4 * l2, -1.9927f * Sigma1, omega2}},       // 6  3 L1 - 4 l2 - 1.9927 Sigma1 + omega2
    {+0.0000046f, sine, 1, {psi, -2 * PiJ, -2 * G, L1}},  // 7  psi - 2 PiJ - 2 G + L1
};

// Radius vector: 8 terms, R1 = (1 + sum) x 5.9073; coefficients double.
constexpr SeriesTerm radiusTerms[] = {
    {-0.0041339, cosine, 2, {l1, -l2}},                    // 1  2(l1 - l2)
    {-0.0000395, cosine, 1, {l1, -pi3}},                   // 2  l1 - pi3
    {-0.0000214, cosine, 1, {l1, -pi4}},                   // 3  l1 - pi4
    {+0.000017, cosine, 1, {l1, -l2}},                     // 4  l1 - l2
    {-0.0000162, cosine, 1, {l1, -pi1}},                   // 5  l1 - pi1
    {-0.000013, cosine, 4, {l1, -l2}},                     // 6  4(l1 - l2)
    {+0.0000106, cosine, 1, {l1, -l3}},                    // 7  l1 - l3
    {-0.0000063, cosine, 1, {pi3, -2 * PiJ, -2 * G, l1}},  // 8  pi3 - 2 PiJ - 2 G + l1
};

}  // namespace

constinit const SatelliteSeries satelliteISeries{longitudeTerms, latitudeTerms, radiusTerms,
                                                 5.9073f};

}  // namespace vantrel
