// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the site's sky can change, and the yes-or-no tests on it (dark,
// Jupiter observable, near the Sun) answered without an evaluation where an
// earlier one proves the answer: the searches of the header facts and of a
// night's twilights find the same instants as when every instant they ask
// about is evaluated, from a fraction of the evaluations.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/local_zone.hpp"

namespace vantrel::observe {

// Upper bound of the rate of a body's altitude at any site, in degrees per
// second: |dh/dt| <= |dH/dt| + |d(dec)/dt| (the altitude's derivatives in
// the hour angle and the declination are at most 1 in size), with the hour
// angle turning at the sidereal rate (360.986 deg/day) less the body's right
// ascension rate (the Sun's between 0.9 and 1.11 deg/day, eastward; Jupiter's
// within 0.44 either way: its angular speed bound below over cos^2 of 23.5
// deg), and the declination changing by at most 0.41 deg/day (the Sun;
// Jupiter less); the parallax's changes are a few arcseconds a day: under
// 363 deg/day; taken as 370.
inline constexpr double altitudeRateBoundDegPerSecond = 370.0 / 86400.0;

// The same bound at a site of geodetic latitude latitudeDeg, in degrees per
// second: the altitude's derivative in the hour angle is cos(phi) sin(A)
// (A the azimuth, from north through east) and in the declination the
// cosine of the parallactic angle, so
// |dh/dt| <= cos(phi) |dH/dt| + |d(dec)/dt|, with |dH/dt| under 361.43
// deg/day, the declination's rate under 0.41 and the parallax's changes
// under 0.02 as above: 362 cos(phi) + 1 deg/day, and never more than
// altitudeRateBoundDegPerSecond.
double siteAltitudeRateBoundDegPerSecond(double latitudeDeg);

// Upper bound of the rate of Jupiter's geocentric elongation from the Sun,
// in degrees per second: the Sun's direction turns at most 1.020 deg/day (the
// Earth at perihelion), Jupiter's at most (30.3 + 13.7 km/s) / 3.95 AU =
// 0.37 deg/day (both orbital speeds across the least distance): under 1.39
// deg/day; taken as 1.5.
inline constexpr double elongationRateBoundDegPerSecond = 1.5 / 86400.0;

// Upper bound of the second derivative of the cosine of Jupiter's
// elongation, per second squared. The cosine is the dot product s . j of
// the two unit directions, so its second derivative is s'' . j + 2 s' . j' +
// s . j'', at most |s''| + 2 |s'| |j'| + |j''|. The Sun's direction turns at
// w_s under 1.020 deg/day (0.0178 rad/day), so |s''| <= w_s^2 plus its
// angular acceleration (7e-4 deg/day^2): 3.3e-4 per day^2; Jupiter's at
// w_j under 0.37 deg/day (0.0065 rad/day), |j''| <= w_j^2 plus its 0.0094
// deg/day^2: 2.1e-4; the cross term 2.3e-4: under 7.7e-4 per day^2; taken
// as 1e-3. Unlike the elongation itself, the cosine has no corner where
// the two directions line up.
inline constexpr double elongationCosineAccelerationBoundPerSecond2 = 1e-3 / (86400.0 * 86400.0);

// An angle's margin kept back from a proof, in degrees: a jump of Delta T
// between its pieces (a fraction of a second of the bodies' motion) and the
// rounding of the computed angles, both far below it.
inline constexpr double steadyMarginSlackDeg = 1e-4;

// Jupiter's and the Sun's geocentric places interpolated linearly between
// nodes this far apart, and the most that an altitude computed from them can
// differ from one computed from the places themselves, in degrees. The
// interpolation's error is at most spacing^2 / 8 times the angular
// acceleration of each direction: the Sun's under 7e-4 deg/day^2 (the
// Earth's 2 w r' / r on its ellipse, w its angular speed and r' its radial
// speed, and the Moon's pull), Jupiter's under 0.0094 (|a| / r + 2 v w / r,
// with a the relative acceleration, v the relative speed and r at least
// 3.95 AU): 3.2e-4 degrees in longitude and latitude over 12 hours, 4.5e-4
// across the sky, which bounds the altitude's error; taken as 0.002 for the
// rounding and Delta T's jumps besides.
inline constexpr std::chrono::hours interpolationNodeSpacing{12};
inline constexpr double interpolatedAltitudeErrorDeg = 0.002;

// Jupiter's and the Sun's geocentric places at nodes interpolationNodeSpacing
// apart in UT (from 1970), each evaluated once when first needed, and
// linearly interpolated between them (the longitudes the short way round).
// The source must outlive the object.
class NodeInterpolatedBodies {
  public:
    explicit NodeInterpolatedBodies(const JupiterAndSunSource& bodies) : bodies_(bodies) {}
    JupiterAndSun at(UtSeconds t);

  private:
    const JupiterAndSun& node(long index);

    const JupiterAndSunSource& bodies_;
    std::map<long, JupiterAndSun> nodes_;
};

// How long an angle at marginDeg from a limit is proved to stay on its side,
// changing at most rateDegPerSecond: whole seconds, 0 within the slack.
std::chrono::seconds steadyFor(double marginDeg, double rateDegPerSecond);

// The most an altitude's rate can differ from the sky's turning alone,
// cos(phi) sin(A) times the sidereal rate (360.9856 deg/day), in degrees per
// second: the body's right ascension's rate (under 1.11 deg/day, either body)
// times cos(phi), its declination's (under 0.41) and the parallax's changes
// (under 0.02): under 1.54 deg/day; taken as 2 for the bounded azimuth's
// error besides (under 1e-5 deg/day while the altitude's bound is under
// 1e-6 deg).
inline constexpr double turningRateSlackDegPerSecond = 2.0 / 86400.0;

// The most an altitude's second derivative can be while the altitude lies
// within 36 degrees of the horizon, in degrees per second squared.
// Differentiating cos(h) h' = -cos(phi) cos(dec) sin(H) H' gives
// h'' = (sin(h) h'^2 - cos(phi) cos(dec) cos(H) H'^2) / cos(h), so with
// |h'| <= cos(phi) H' and H' under 361.43 deg/day,
// |h''| <= (sin 36 + 1) / cos 36 H'^2 = 1.96 H'^2; the bodies' own motion and
// the parallax add under 0.01 H'^2. Taken as 2.2 H'^2.
inline constexpr double altitudeAccelerationBoundDegPerSecond2 =
    2.2 * (361.43 / 86400.0) * (361.43 / 86400.0) * degToRad;

// The longest a steadyAhead span runs, and the altitudes it is given for,
// degrees: from within 20 degrees of the horizon an hour at the fastest rate
// (370 deg/day) reaches no farther than 35.5 degrees from it.
inline constexpr std::chrono::seconds longestSteadyAhead{3600};
inline constexpr double steadyAheadAltitudeDeg = 20.0;

// The altitude's rate at an instant from the sky's turning alone, in degrees
// per second, at geodetic latitude latitudeDeg for a body at azimuth
// azimuthDeg (from north through east): cos(phi) sin(A) 360.9856 deg/day;
// the altitude's true rate lies within turningRateSlackDegPerSecond of it.
double turningAltitudeRateDegPerSecond(double latitudeDeg, double azimuthDeg);

// How long after an instant an altitude stays on its side of a limit.
// Given:    the altitude, its error bound, the limit (all degrees), and the
//           turning rate there (turningAltitudeRateDegPerSecond).
// Returned: whole seconds d, at most longestSteadyAhead, over which the
//           altitude's distance from the limit keeps its sign: that distance
//           a is at least |margin| - error - steadyMarginSlackDeg and grows
//           at least at b = the turning rate away from the limit less its
//           slack, so it stays above a + b d - K d^2 / 2 (K the acceleration
//           bound), which is positive up to its larger root; one second is
//           kept back for the root's rounding. 0 for an altitude more than
//           steadyAheadAltitudeDeg from the horizon or within its error of
//           the limit.
// Notes:    the bounds hold alike with time running backwards, where the
//           altitude turns at minus the turning rate: with the rate negated,
//           the span is the one proved before the instant.
std::chrono::seconds steadyAhead(double altitudeDeg, double errorDeg, double limitDeg,
                                 double turningRateDegPerSecond);

// The longest a steadyTurning span runs: over it the body's own motion and
// the rest of turningRateSlackDegPerSecond move its direction by at most a
// degree.
inline constexpr std::chrono::seconds longestSteadyTurning{12 * 3600};

// How long after and before an instant an altitude is proved to stay on its
// side of a limit.
struct TurningSpans {
    std::chrono::seconds after;
    std::chrono::seconds before;
};

// The spans over which an altitude stays on its side of a limit, from the
// sky's turning about the pole.
// Given:    the body's altitude and azimuth (from north through east) at the
//           instant, the bound of its direction's error, the limit (all
//           degrees), and the site's geodetic latitude.
// Returned: whole seconds after and before the instant, each at most
//           longestSteadyTurning.
// Notes:    the body's direction held fixed on the sky of date (its
//           declination delta and hour angle H0 from the altitude and
//           azimuth) has sin h = sin(phi) sin(delta) + cos(phi) cos(delta)
//           cos H, H growing at 360.9856 deg/day. The body's own motion (in
//           right ascension under 1.11 deg/day, in declination under 0.41),
//           the parallax's changes (under 0.02) and the sidereal time's rate
//           besides move the true direction from that one by under
//           turningRateSlackDegPerSecond, and the altitude by no more than
//           the direction; so over the longest span the altitude lies within
//           E = error + 1 degree + steadyMarginSlackDeg of the fixed
//           direction's. The spans run to the hour angles where that one
//           comes within E of the limit: cos H = (sin(limit +- E) -
//           sin(phi) sin(delta)) / (cos(phi) cos(delta)); one second is kept
//           back for the rounding. Zero where it lies within E of the limit
//           at the instant, or where cos(phi) cos(delta) is under 1e-3 (a
//           site or a body within 0.06 degrees of a pole).
TurningSpans steadyTurning(double altitudeDeg, double azimuthDeg, double errorDeg, double limitDeg,
                           double latitudeDeg);

// A yes-or-no answer at an instant and the seconds on each side of it over
// which it is proved to stay the same; and, where longer, the seconds after
// it and before it over which it is proved to (0 when no longer span is
// known).
struct SteadyAnswer {
    bool value;
    std::chrono::seconds steady;
    std::chrono::seconds ahead{0};
    std::chrono::seconds behind{0};
};

// A test of the instants whose evaluations say how long their answers hold.
// Given an instant, answers from the latest evaluations whose proved span
// covers it (within `steady` of its instant, within `ahead` after it or
// `behind` before it, the ends included); otherwise
// evaluates and keeps the evaluation. The answer is in each case the one the
// evaluation at that instant gives.
class ProvedTest {
  public:
    explicit ProvedTest(std::function<SteadyAnswer(UtSeconds)> evaluate);
    bool operator()(UtSeconds t);
    std::size_t evaluations() const { return evaluations_; }

  private:
    struct Known {
        UtSeconds at;
        SteadyAnswer answer;
    };
    static constexpr std::size_t kept = 8;  // the searches ask near the latest instants

    std::function<SteadyAnswer(UtSeconds)> evaluate_;
    std::vector<Known> known_;  // a ring of the latest evaluations
    std::size_t next_ = 0;
    std::size_t evaluations_ = 0;
};

}  // namespace vantrel::observe
