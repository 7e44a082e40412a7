// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellite II (Europa).
// Columns: signed coefficient, function, multiplier in front of the bracket
// (1 where the table writes none), the argument's named angles in the order
// written, constant phase. A number with the suffix f is held in single precision.
#include "jsats/series_notation.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {
namespace {

using namespace series_notation;

// Perturbation in longitude: 41 terms, degrees; coefficients and phase single.
constexpr SeriesTerm longitudeTerms[] = {
    {+1.06476f, sine, 2, {l2, -l3}},                        //  1  2(l2 - l3)
    {+0.04253f, sine, 1, {l1, -2 * l2, pi3}},               //  2  l1 - 2 l2 + pi3
    {+0.03579f, sine, 1, {l2, -pi3}},                       //  3  l2 - pi3
    {+0.02383f, sine, 1, {l1, -2 * l2, pi4}},               //  4  l1 - 2 l2 + pi4
    {+0.01977f, sine, 1, {l2, -pi4}},                       //  5  l2 - pi4
    {-0.01843f, sine, 1, {PhiLambda}},                      //  6  PhiLambda
    {+0.01299f, sine, 1, {pi3, -pi4}},                      //  7  pi3 - pi4
    {-0.01142f, sine, 1, {l2, -l3}},                        //  8  l2 - l3
    {+0.01078f, sine, 1, {l2, -pi2}},                       //  9  l2 - pi2
    {-0.01058f, sine, 1, {G}},                              // 10  G
    {+0.0087f, sine, 1, {l2, -2 * l3, pi2}},                // 11  l2 - 2 l3 + pi2
    {-0.00775f, sine, 1, {psi, -PiJ}},                      // 12  psi - PiJ
    {+0.00524f, sine, 2, {l1, -l2}},                        // 13  2(l1 - l2)
    {-0.0046f, sine, 1, {l1, -l3}},                         // 14  l1 - l3
    {+0.0045f, sine, 1, {l2, -2 * l3, pi1}},                // 15  l2 - 2 l3 + pi1
    {+0.00327f, sine, 1, {psi, -2 * G, omega3, -2 * PiJ}},  // 16  psi - 2 G + omega3 - 2 PiJ
    {-0.00296f, sine, 1, {pi3, -2 * PiJ, -2 * G, pi1}},     // 17  pi3 - 2 PiJ - 2 G + pi1
    {-0.00151f, sine, 1, {2 * G}},                          // 18  2 G
    {+0.00146f, sine, 1, {psi, -omega3}},                   // 19  psi - omega3
    {+0.00125f, sine, 1, {psi, -omega4}},                   // 20  psi - omega4
    {-0.00117f, sine, 1, {l1, -2 * l3, pi3}},               // 21  l1 - 2 l3 + pi3
    {-0.00095f, sine, 2, {l2, -omega2}},                    // 22  2(l2 - omega2)
    {+0.00086f, sine, 2, {l1, -2 * l2, omega2}},            // 23  2(l1 - 2 l2 + omega2)
    {-0.00086f,
     sine,
     1,
     {5 * Gprime, -2 * G},
     singleDegrees(52.225f)},                               // 24  5 Gprime - 2 G + 52.225 deg
    {-0.00078f, sine, 1, {l2, -l4}},                        // 25  l2 - l4
    {-0.00064f, sine, 1, {l1, -2 * l3, pi4}},               // 26  l1 - 2 l3 + pi4
    {-0.00063f, sine, 1, {3 * l3, -7 * l4, 4 * pi4}},       // 27  3 l3 - 7 l4 + 4 pi4
    {+0.00061f, sine, 1, {pi1, -pi4}},                      // 28  pi1 - pi4
    {+0.00058f, sine, 2, {psi, -PiJ, -G}},                  // 29  2(psi - PiJ - G)
    {+0.00058f, sine, 1, {omega3, -omega4}},                // 30  omega3 - omega4
    {+0.00056f, sine, 2, {l2, -l4}},                        // 31  2(l2 - l4)
    {+0.00055f, sine, 2, {l1, -l3}},                        // 32  2(l1 - l3)
    {+0.00052f, sine, 1, {3 * l3, -7 * l4, pi3, 3 * pi4}},  // 33  3 l3 - 7 l4 + pi3 + 3 pi4
    {-0.00043f, sine, 1, {l1, -pi3}},                       // 34  l1 - pi3
    {+0.00042f, sine, 1, {pi3, -pi2}},                      // 35  pi3 - pi2
    {+0.00041f, sine, 5, {l2, -l3}},                        // 36  5(l2 - l3)
    {+0.00041f, sine, 1, {pi4, -PiJ}},                      // 37  pi4 - PiJ
    {+0.00038f, sine, 1, {l2, -pi1}},                       // 38  l2 - pi1
    {+0.00032f, sine, 1, {omega2, -omega3}},                // 39  omega2 - omega3
    {+0.00032f, sine, 2, {l3, -G, -PiJ}},                   // 40  2(l3 - G - PiJ)
    {+0.00029f, sine, 1, {pi1, -pi3}},                      // 41  pi1 - pi3
};

// Latitude: 9 terms, sum = tan B2; coefficients double, the multiplier of
// Sigma2 single.
constexpr SeriesTerm latitudeTerms[] = {
    {+0.0081275, sine, 1, {L2, -omega2}},  // 1  L2 - omega2
    {+0.0004512, sine, 1, {L2, -omega3}},  // 2  L2 - omega3
    {-0.0003286, sine, 1, {L2, -psi}},     // 3  L2 - psi
    {+0.0001164, sine, 1, {L2, -omega4}},  // 4  L2 - omega4
    {+0.0000273,
     sine,
     1,
     {l1, -2 * l3, 1.0146f * Sigma2, omega2}},           // 5  l1 - 2 l3 + 1.0146 Sigma2 + omega2
    {+0.0000143, sine, 1, {psi, -2 * PiJ, -2 * G, L2}},  // 6  psi - 2 PiJ - 2 G + L2
    {-0.0000143, sine, 1, {L2, -omega1}},                // 7  L2 - omega1
    {+0.0000035, sine, 1, {L2, -psi, G}},                // 8  L2 - psi + G
    {-0.0000028,
     sine,
     1,
     {l1, -2 * l3, 1.0146f * Sigma2, omega3}},  // 9  l1 - 2 l3 + 1.0146 Sigma2 + omega3
};

// Radius vector: 11 terms, R2 = (1 + sum) x 9.39912; coefficients double.
constexpr SeriesTerm radiusTerms[] = {
    {+0.0093847, cosine, 1, {l1, -l2}},           //  1  l1 - l2
    {-0.0003114, cosine, 1, {l2, -pi3}},          //  2  l2 - pi3
    {-0.0001738, cosine, 1, {l2, -pi4}},          //  3  l2 - pi4
    {-0.0000941, cosine, 1, {l2, -pi2}},          //  4  l2 - pi2
    {+0.0000553, cosine, 1, {l2, -l3}},           //  5  l2 - l3
    {+0.0000523, cosine, 1, {l1, -l3}},           //  6  l1 - l3
    {-0.000029, cosine, 2, {l1, -l2}},            //  7  2(l1 - l2)
    {+0.0000166, cosine, 2, {l2, -omega2}},       //  8  2(l2 - omega2)
    {+0.0000107, cosine, 1, {l1, -2 * l3, pi3}},  //  9  l1 - 2 l3 + pi3
    {-0.0000102, cosine, 1, {l2, -pi1}},          // 10  l2 - pi1
    {-0.0000091, cosine, 2, {l1, -l3}},           // 11  2(l1 - l3)
};

}  // namespace

constinit const SatelliteSeries satelliteIISeries{longitudeTerms, latitudeTerms, radiusTerms,
                                                  9.39912f};

}  // namespace vantrel
