// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellite IV (Callisto).
// Columns: signed coefficient, function, multiplier in front of the bracket
// (1 where the table writes none), the argument's named angles in the order
// written, constant phase. A number with the suffix f is held in single precision.
#include "jsats/series_notation.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {
namespace {

using namespace series_notation;

// Perturbation in longitude: 50 terms, degrees; coefficients and phases single.
constexpr SeriesTerm longitudeTerms[] = {
    {+0.84109f, sine, 1, {l4, -pi4}},                   //  1  l4 - pi4
    {+0.03429f, sine, 1, {pi4, -pi3}},                  //  2  pi4 - pi3
    {-0.03305f, sine, 2, {psi, -PiJ}},                  //  3  2(psi - PiJ)
    {-0.03211f, sine, 1, {G}},                          //  4  G
    {-0.0186f, sine, 1, {l4, -pi3}},                    //  5  l4 - pi3
    {+0.01182f, sine, 1, {psi, -omega4}},               //  6  psi - omega4
    {+0.00622f, sine, 1, {pi4, -2 * G, -2 * PiJ, l4}},  //  7  pi4 - 2 G - 2 PiJ + l4
    {+0.00385f, sine, 2, {l4, -pi4}},                   //  8  2(l4 - pi4)
    {-0.00284f,
     sine,
     1,
     {5 * Gprime, -2 * G},
     singleDegrees(52.225f)},                               //  9  5 Gprime - 2 G + 52.225 deg
    {-0.00233f, sine, 2, {psi, -pi4}},                      // 10  2(psi - pi4)
    {-0.00223f, sine, 1, {l3, -l4}},                        // 11  l3 - l4
    {-0.00208f, sine, 1, {l4, -PiJ}},                       // 12  l4 - PiJ
    {+0.00177f, sine, 1, {omega4, -2 * pi4, psi}},          // 13  omega4 - 2 pi4 + psi
    {+0.00134f, sine, 1, {pi4, -PiJ}},                      // 14  pi4 - PiJ
    {+0.00125f, sine, 2, {l4, -G, -PiJ}},                   // 15  2(l4 - G - PiJ)
    {-0.00117f, sine, 1, {2 * G}},                          // 16  2 G
    {-0.00112f, sine, 2, {l3, -l4}},                        // 17  2(l3 - l4)
    {+0.00106f, sine, 1, {3 * l3, -7 * l4, 4 * pi4}},       // 18  3 l3 - 7 l4 + 4 pi4
    {+0.00102f, sine, 1, {l4, -G, -PiJ}},                   // 19  l4 - G - PiJ
    {+0.00096f, sine, 1, {2 * l4, -psi, -omega4}},          // 20  2 l4 - psi - omega4
    {+0.00087f, sine, 2, {psi, -omega4}},                   // 21  2(psi - omega4)
    {-0.00087f, sine, 1, {3 * l3, -7 * l4, pi3, 3 * pi4}},  // 22  3 l3 - 7 l4 + pi3 + 3 pi4
    {+0.00085f, sine, 1, {l3, -2 * l4, pi4}},               // 23  l3 - 2 l4 + pi4
    {-0.00081f, sine, 2, {l4, -psi}},                       // 24  2(l4 - psi)
    {+0.00071f, sine, 1, {pi4, -2 * PiJ, -3 * G, l4}},      // 25  pi4 - 2 PiJ - 3 G + l4
    {+0.0006f, sine, 1, {l1, -l4}},                         // 26  l1 - l4
    {-0.00056f, sine, 1, {psi, -omega3}},                   // 27  psi - omega3
    {-0.00055f, sine, 1, {l3, -2 * l4, pi3}},               // 28  l3 - 2 l4 + pi3
    {+0.00051f, sine, 1, {l2, -l4}},                        // 29  l2 - l4
    {+0.00042f, sine, 2, {psi, -G, -PiJ}},                  // 30  2(psi - G - PiJ)
    {+0.00039f, sine, 2, {pi4, -omega4}},                   // 31  2(pi4 - omega4)
    {+0.00036f, sine, 1, {PiJ, -pi4, -omega4, psi}},        // 32  PiJ - pi4 - omega4 + psi
    {+0.00035f,
     sine,
     1,
     {2 * Gprime, -G},
     singleDegrees(188.37f)},                                  // 33  2 Gprime - G + 188.37 deg
    {-0.00035f, sine, 1, {l4, -pi4, 2 * PiJ, -2 * psi}},       // 34  l4 - pi4 + 2 PiJ - 2 psi
    {-0.00032f, sine, 1, {pi4, -2 * PiJ, -G, l4}},             // 35  pi4 - 2 PiJ - G + l4
    {+0.0003f, sine, 1, {3 * l3, -7 * l4, 2 * pi3, 2 * pi4}},  // 36  3 l3 - 7 l4 + 2 pi3 + 2 pi4
    {+0.0003f,
     sine,
     1,
     {2 * Gprime, -2 * G},
     singleDegrees(149.15f)},                             // 37  2 Gprime - 2 G + 149.15 deg
    {+0.00028f, sine, 1, {l4, -pi4, 2 * psi, -2 * PiJ}},  // 38  l4 - pi4 + 2 psi - 2 PiJ
    {-0.00028f, sine, 2, {l4, -omega4}},                  // 39  2(l4 - omega4)
    {-0.00027f, sine, 1, {pi3, -pi4, omega3, -omega4}},   // 40  pi3 - pi4 + omega3 - omega4
    {-0.00026f,
     sine,
     1,
     {5 * Gprime, -3 * G},
     singleDegrees(188.37f)},                           // 41  5 Gprime - 3 G + 188.37 deg
    {+0.00025f, sine, 1, {omega4, -omega3}},            // 42  omega4 - omega3
    {-0.00025f, sine, 1, {l2, -3 * l3, 2 * l4}},        // 43  l2 - 3 l3 + 2 l4
    {-0.00023f, sine, 3, {l3, -l4}},                    // 44  3(l3 - l4)
    {+0.00021f, sine, 1, {2 * l4, -2 * PiJ, -3 * G}},   // 45  2 l4 - 2 PiJ - 3 G
    {-0.00021f, sine, 1, {2 * l3, -3 * l4, pi4}},       // 46  2 l3 - 3 l4 + pi4
    {+0.00019f, sine, 1, {l4, -pi4, -G}},               // 47  l4 - pi4 - G
    {-0.00019f, sine, 1, {2 * l4, -pi3, -pi4}},         // 48  2 l4 - pi3 - pi4
    {-0.00018f, sine, 1, {l4, -pi4, G}},                // 49  l4 - pi4 + G
    {-0.00016f, sine, 1, {pi3, -2 * PiJ, -2 * G, l4}},  // 50  pi3 - 2 PiJ - 2 G + l4
};

// Latitude: 8 terms, sum = tan B4; coefficients double.
constexpr SeriesTerm latitudeTerms[] = {
    {-0.0076579, sine, 1, {L4, -psi}},                   // 1  L4 - psi
    {+0.0044148, sine, 1, {L4, -omega4}},                // 2  L4 - omega4
    {-0.0005106, sine, 1, {L4, -omega3}},                // 3  L4 - omega3
    {+0.0000773, sine, 1, {psi, -2 * PiJ, -2 * G, L4}},  // 4  psi - 2 PiJ - 2 G + L4
    {+0.0000104, sine, 1, {L4, -psi, G}},                // 5  L4 - psi + G
    {-0.0000102, sine, 1, {L4, -psi, -G}},               // 6  L4 - psi - G
    {+0.0000088, sine, 1, {psi, -2 * PiJ, -3 * G, L4}},  // 7  psi - 2 PiJ - 3 G + L4
    {-0.0000038, sine, 1, {psi, -2 * PiJ, -G, L4}},      // 8  psi - 2 PiJ - G + L4
};

// Radius vector: 16 terms, R4 = (1 + sum) x 26.3699; coefficients double.
constexpr SeriesTerm radiusTerms[] = {
    {-0.0073391, cosine, 1, {l4, -pi4}},                   //  1  l4 - pi4
    {+0.000162, cosine, 1, {l4, -pi3}},                    //  2  l4 - pi3
    {+0.0000974, cosine, 1, {l3, -l4}},                    //  3  l3 - l4
    {-0.0000541, cosine, 1, {pi4, -2 * PiJ, -2 * G, l4}},  //  4  pi4 - 2 PiJ - 2 G + l4
    {-0.0000269, cosine, 2, {l4, -pi4}},                   //  5  2(l4 - pi4)
    {+0.0000182, cosine, 1, {l4, -PiJ}},                   //  6  l4 - PiJ
    {+0.0000177, cosine, 2, {l3, -l4}},                    //  7  2(l3 - l4)
    {-0.0000167, cosine, 1, {2 * l4, -psi, -omega4}},      //  8  2 l4 - psi - omega4
    {+0.0000167, cosine, 1, {psi, -omega4}},               //  9  psi - omega4
    {-0.0000155, cosine, 2, {l4, -PiJ, -G}},               // 10  2(l4 - PiJ - G)
    {+0.0000142, cosine, 2, {l4, -psi}},                   // 11  2(l4 - psi)
    {+0.0000104, cosine, 1, {l1, -l4}},                    // 12  l1 - l4
    {+0.0000092, cosine, 1, {l2, -l4}},                    // 13  l2 - l4
    {-0.0000089, cosine, 1, {l4, -PiJ, -G}},               // 14  l4 - PiJ - G
    {-0.0000062, cosine, 1, {pi4, -2 * PiJ, -3 * G, l4}},  // 15  pi4 - 2 PiJ - 3 G + l4
    {+0.0000048, cosine, 2, {l4, -omega4}},                // 16  2(l4 - omega4)
};

}  // namespace

constinit const SatelliteSeries satelliteIVSeries{longitudeTerms, latitudeTerms, radiusTerms,
                                                  26.3699f};

}  // namespace vantrel
