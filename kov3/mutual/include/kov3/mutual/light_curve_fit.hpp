// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of a predicted light curve to an observed one: the time offset, the depth scale
// and the baseline.
#pragma once

#include <vector>

#include "kov3/mutual/mutual_light_curve.hpp"
#include "kov3/mutual/observed_curve.hpp"

namespace vantrel {

// Which predicted flux the observation measured: the covered satellite alone, or both
// satellites in one aperture.
enum class MeasuredLight { Target, Pair };

// The fitted model and its one-sigma uncertainties (from the covariance of the least
// squares, scaled by the residuals' variance).
//   offsetSeconds: observed less predicted time (O-C), seconds.
//   depthScale:    the observed depth over the predicted one.
//   baseline:      the observed flux out of the event, in the file's units.
//   points:        the observed points used (those within the predicted curve's span).
//   rms:           the residuals' root mean square, in the file's units.
struct LightCurveFit {
    double offsetSeconds = 0;
    double offsetUncertaintySeconds = 0;
    double depthScale = 0;
    double depthScaleUncertainty = 0;
    double baseline = 0;
    double baselineUncertainty = 0;
    int points = 0;
    double rms = 0;
};

// The fewest observed points within the predicted span that a fit takes.
inline constexpr int fewestFittedPoints = 20;

// The observed points within the predicted curve's span (from its first to its last
// instant), in file order.
std::vector<ObservedPoint> pointsWithin(const std::vector<LightCurvePoint>& predicted,
                                        const std::vector<ObservedPoint>& observed);

// Given the predicted curve (at least two points, in increasing time), the measured flux
// and the observed points within its span (at least fewestFittedPoints). Returned: the
// least-squares fit of flux(t) = baseline x (1 - depthScale x (1 - F(t - offset))), F the
// predicted flux interpolated linearly and 1 outside the curve.
// Notes: the offset is searched on a grid of 1 s over plus or minus half the curve's span,
//        baseline and depth solved linearly at each, then refined by golden section to
//        1 ms; the uncertainties from the Jacobian (offset by central differences of
//        0.5 s). Throws std::invalid_argument for too few points or a curve that never
//        dips within the points' times.
LightCurveFit fitLightCurve(const std::vector<LightCurvePoint>& predicted, MeasuredLight measured,
                            const std::vector<ObservedPoint>& observed);

}  // namespace vantrel
