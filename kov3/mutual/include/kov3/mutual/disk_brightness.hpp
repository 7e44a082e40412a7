// SPDX-License-Identifier: GPL-3.0-or-later
// How bright each point of a Galilean satellite's disk is: uniform, or darkened toward
// the limb by Minnaert's law.
#pragma once

namespace vantrel {

// Uniform: every point of the disk equally bright (the list's model).
// Minnaert: I = I0 mu0^k mu^(k-1), mu0 and mu the cosines of the incidence and emission
// angles; at Jupiter's phase angles (below 12 degrees) mu0 is close to mu and the
// brightness goes as mu^(2k-1), mu = sqrt(1 - (r/R)^2) at a distance r from the centre
// of a disk of radius R.
enum class DiskModel { Uniform, Minnaert };

// Minnaert's k of satellite 1 to 4; throws std::out_of_range for any other number.
// Notes: Europa's 0.58 is the fit to the Hipparcos photometry of D. Hestroffer, A&A 403,
//        749 (2003). Io 0.60, Ganymede 0.55, Callisto 0.52 are this program's choices,
//        known to about 0.05: Io's bright sulphur frost darkens to the limb like Europa's
//        ice or a little more; Ganymede's mixed ice and dark terrain less; Callisto's dark
//        regolith scatters close to Lommel-Seeliger's law (k = 0.5, a uniform disk at zero
//        phase). A change of 0.05 in k changes a grazing event's light lost by under 0.01.
double minnaertK(int satellite);

// Given the model, the satellite and the distance of a point from the disk's centre as a
// fraction of its radius (0 to 1). Returned: the point's brightness relative to the
// centre's (1 for the uniform disk; 0 at and beyond the limb for Minnaert's law).
double diskBrightness(DiskModel model, int satellite, double radiusFraction);

}  // namespace vantrel
