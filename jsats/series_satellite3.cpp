// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellite III (Ganymede).
// Columns: signed coefficient, function, multiplier in front of the bracket
// (1 where the table writes none), the argument's named angles in the order
// written, constant phase. A number with the suffix f is held in single precision.
#include "jsats/series_notation.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {
namespace {

using namespace series_notation;

// Perturbation in longitude: 43 terms, degrees; coefficients and phase single.
// Not sorted by size everywhere (terms 8, 12, 19, 21): the sum keeps this order.
constexpr SeriesTerm longitudeTerms[] = {
    {+0.16477f, sine, 1, {l3, -pi3}},                    //  1  l3 - pi3
    {+0.09062f, sine, 1, {l3, -pi4}},                    //  2  l3 - pi4
    {-0.06907f, sine, 1, {l2, -l3}},                     //  3  l2 - l3
    {+0.03786f, sine, 1, {pi3, -pi4}},                   //  4  pi3 - pi4
    {+0.01844f, sine, 2, {l3, -l4}},                     //  5  2(l3 - l4)
    {-0.0134f, sine, 1, {G}},                            //  6  G
    {-0.0067f, sine, 2, {psi, -PiJ}},                    //  7  2(psi - PiJ)
    {+0.00703f, sine, 1, {l2, -2 * l3, pi3}},            //  8  l2 - 2 l3 + pi3
    {-0.0054f, sine, 1, {l3, -l4}},                      //  9  l3 - l4
    {-0.00409f, sine, 1, {l2, -2 * l3, pi2}},            // 10  l2 - 2 l3 + pi2
    {+0.00379f, sine, 1, {l2, -2 * l3, pi4}},            // 11  l2 - 2 l3 + pi4
    {+0.00481f, sine, 1, {pi3, -2 * PiJ, -2 * G, pi1}},  // 12  pi3 - 2 PiJ - 2 G + pi1
    {+0.00235f, sine, 1, {psi, -omega3}},                // 13  psi - omega3
    {+0.00198f, sine, 1, {psi, -omega4}},                // 14  psi - omega4
    {+0.0018f, sine, 1, {PhiLambda}},                    // 15  PhiLambda
    {+0.00124f, sine, 1, {l1, -l3}},                     // 16  l1 - l3
    {-0.00119f,
     sine,
     1,
     {5 * Gprime, -2 * G},
     singleDegrees(52.225f)},                                   // 17  5 Gprime - 2 G + 52.225 deg
    {+0.00109f, sine, 1, {l1, -l2}},                            // 18  l1 - l2
    {+0.00129f, sine, 3, {l3, -l4}},                            // 19  3(l3 - l4)
    {-0.00099f, sine, 1, {3 * l3, -7 * l4, 4 * pi4}},           // 20  3 l3 - 7 l4 + 4 pi4
    {-0.00029f, sine, 1, {psi, -2 * PiJ, -2 * G, omega3}},      // 21  psi - 2 PiJ - 2 G + omega3
    {+0.00091f, sine, 1, {omega3, -omega4}},                    // 22  omega3 - omega4
    {+0.00081f, sine, 1, {3 * l3, -7 * l4, pi3, 3 * pi4}},      // 23  3 l3 - 7 l4 + pi3 + 3 pi4
    {-0.00076f, sine, 1, {2 * l2, -3 * l3, pi3}},               // 24  2 l2 - 3 l3 + pi3
    {+0.00069f, sine, 1, {pi4, -PiJ}},                          // 25  pi4 - PiJ
    {-0.00058f, sine, 1, {2 * l3, -3 * l4, pi4}},               // 26  2 l3 - 3 l4 + pi4
    {+0.00057f, sine, 1, {pi3, -2 * PiJ, -2 * G, l3}},          // 27  pi3 - 2 PiJ - 2 G + l3
    {-0.00057f, sine, 1, {l3, -2 * l4, pi4}},                   // 28  l3 - 2 l4 + pi4
    {-0.00052f, sine, 1, {pi2, -pi3}},                          // 29  pi2 - pi3
    {-0.00052f, sine, 1, {l2, -2 * l3, pi1}},                   // 30  l2 - 2 l3 + pi1
    {+0.00048f, sine, 1, {l3, -2 * l4, pi3}},                   // 31  l3 - 2 l4 + pi3
    {-0.00045f, sine, 1, {2 * l2, -3 * l3, pi4}},               // 32  2 l2 - 3 l3 + pi4
    {-0.00041f, sine, 1, {pi2, -pi4}},                          // 33  pi2 - pi4
    {-0.00038f, sine, 1, {2 * G}},                              // 34  2 G
    {-0.00033f, sine, 1, {pi3, -pi4, omega3, -omega4}},         // 35  pi3 - pi4 + omega3 - omega4
    {-0.00032f, sine, 1, {3 * l3, -7 * l4, 2 * pi3, 2 * pi4}},  // 36  3 l3 - 7 l4 + 2 pi3 + 2 pi4
    {+0.0003f, sine, 4, {l3, -l4}},                             // 37  4(l3 - l4)
    {+0.00029f, sine, 1, {pi4, -2 * PiJ, -2 * G, l3}},          // 38  pi4 - 2 PiJ - 2 G + l3
    {+0.00026f, sine, 1, {l3, -PiJ, -G}},                       // 39  l3 - PiJ - G
    {+0.00024f, sine, 1, {l2, -3 * l3, 2 * l4}},                // 40  l2 - 3 l3 + 2 l4
    {+0.00021f, sine, 2, {l3, -PiJ, -G}},                       // 41  2(l3 - PiJ - G)
    {-0.00021f, sine, 1, {l3, -pi2}},                           // 42  l3 - pi2
    {+0.00017f, sine, 2, {l3, -pi3}},                           // 43  2(l3 - pi3)
};

// Latitude: 11 terms, sum = tan B3; coefficients double, the multiplier of
// Sigma3 single.
constexpr SeriesTerm latitudeTerms[] = {
    {+0.0032364, sine, 1, {L3, -omega3}},                // 1  L3 - omega3
    {-0.0016911, sine, 1, {L3, -psi}},                   // 2  L3 - psi
    {+0.0006849, sine, 1, {L3, -omega4}},                // 3  L3 - omega4
    {-0.0002806, sine, 1, {L3, -omega2}},                // 4  L3 - omega2
    {+0.0000321, sine, 1, {psi, -2 * PiJ, -2 * G, L3}},  // 5  psi - 2 PiJ - 2 G + L3
    {+0.0000051, sine, 1, {L3, -psi, G}},                // 6  L3 - psi + G
    {-0.0000045, sine, 1, {L3, -psi, -G}},               // 7  L3 - psi - G
    {-0.0000045, sine, 1, {psi, -2 * PiJ, L3}},          // 8  psi - 2 PiJ + L3
    {+0.0000037, sine, 1, {psi, -2 * PiJ, -3 * G, L3}},  // 9  psi - 2 PiJ - 3 G + L3
    {+0.000003,
     sine,
     1,
     {2 * l2, -3 * L3, 4.03f * Sigma3, omega2}},  // 10  2 l2 - 3 L3 + 4.03 Sigma3 + omega2
    {-0.0000021,
     sine,
     1,
     {2 * l2, -3 * L3, 4.03f * Sigma3, omega3}},  // 11  2 l2 - 3 L3 + 4.03 Sigma3 + omega3
};

// Radius vector: 10 terms, R3 = (1 + sum) x 14.9924; coefficients double.
constexpr SeriesTerm radiusTerms[] = {
    {-0.0014377, cosine, 1, {l3, -pi3}},                   //  1  l3 - pi3
    {-0.0007904, cosine, 1, {l3, -pi4}},                   //  2  l3 - pi4
    {+0.0006342, cosine, 1, {l2, -l3}},                    //  3  l2 - l3
    {-0.0001758, cosine, 2, {l3, -l4}},                    //  4  2(l3 - l4)
    {+0.0000294, cosine, 1, {l3, -l4}},                    //  5  l3 - l4
    {-0.0000156, cosine, 3, {l3, -l4}},                    //  6  3(l3 - l4)
    {+0.0000155, cosine, 1, {l1, -l3}},                    //  7  l1 - l3
    {-0.0000153, cosine, 1, {l1, -l2}},                    //  8  l1 - l2
    {+0.000007, cosine, 1, {2 * l2, -3 * l3, pi3}},        //  9  2 l2 - 3 l3 + pi3
    {-0.0000051, cosine, 1, {pi3, -2 * PiJ, -2 * G, l3}},  // 10  pi3 - 2 PiJ - 2 G + l3
};

}  // namespace

constinit const SatelliteSeries satelliteIIISeries{longitudeTerms, latitudeTerms, radiusTerms,
                                                   14.9924f};

}  // namespace vantrel
