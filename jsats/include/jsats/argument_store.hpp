// SPDX-License-Identifier: GPL-3.0-or-later
// The theory arguments of the Galilean satellites for one instant.
#pragma once

namespace vantrel {

// Arguments of the satellite theory for one instant, in radians except Gamma
// (degrees). One object per evaluation chain, owned by the caller; the
// satellite evaluations read it and write Sigma1 to Sigma4 into it. While the
// latitude series of satellite i runs, l_i holds the true longitude
// L_i = l_i + Sigma_i; the evaluation subtracts Sigma_i again before it returns.
struct ArgumentStore {
    double l1 = 0, l2 = 0, l3 = 0, l4 = 0;                  // mean longitudes, in [0, 2pi)
    double Sigma1 = 0, Sigma2 = 0, Sigma3 = 0, Sigma4 = 0;  // longitude perturbations
    double pi1 = 0, pi2 = 0, pi3 = 0, pi4 = 0;              // perijoves, not reduced
    double omega1 = 0, omega2 = 0, omega3 = 0, omega4 = 0;  // nodes, not reduced
    double Gamma = 0;        // principal inequality in Jupiter's longitude, degrees
    double PhiLambda = 0;    // phase of the free libration
    double psi = 0;          // node of Jupiter's equator on the ecliptic
    double G = 0;            // mean anomaly of Jupiter, including Gamma
    double Gprime = 0;       // mean anomaly of Saturn
    double PiJ = 0;          // longitude of Jupiter's perihelion
    double lastInstant = 0;  // T of the last computation
    bool computed = false;   // false until the first computation

    // Mean longitude l_i, perturbation Sigma_i, perijove pi_i and node omega_i
    // of satellite i (1 to 4). Throw std::invalid_argument for another i.
    double& meanLongitude(int i);
    double& sigma(int i);
    double& perijove(int i);
    double& node(int i);
};

// Fills the store for T (Julian centuries of dynamical time from J2000).
// The first call always computes, also for T = 0; a later call for exactly the
// T of the last computation changes nothing, so the store stays bit for bit as
// it was (Sigma_i and whatever rounding the add-and-subtract of Sigma_i left in
// l_i included). Sigma1 to Sigma4 are never written here.
// Constants marked single precision in the theory are rounded through float
// before use; a term c degrees x t is held as (c * degToRad) * t, and only the
// sums formed in degrees (G, and l_i, pi_i, omega_i from the element table) are
// converted after summing.
// Reference: the method of higher accuracy in J. Meeus, Astronomical
//           Algorithms, 1st ed. (Willmann-Bell, 1991), chapter "Positions of
//           the Satellites of Jupiter": the element table (mean longitudes,
//           perijoves and nodes of I to IV at 1976 August 10.0 and their
//           daily motions) and the further arguments; the method follows
//           Lieske's theory (J.H. Lieske, "Theory of motion of Jupiter's
//           Galilean satellites", A&A 56, 333 (1977)). jsats_tests pins the
//           element table by the Laplace relation of I to III and by a second
//           transcription of the book.
void galileanArguments(ArgumentStore& store, double T);

}  // namespace vantrel
