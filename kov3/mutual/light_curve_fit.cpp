// SPDX-License-Identifier: GPL-3.0-or-later
// Least squares of a predicted mutual-event light curve against an observed one.
#include "kov3/mutual/light_curve_fit.hpp"
#include "ephem/time_units.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "kov3/mutual/golden_section.hpp"

namespace vantrel {
namespace {

// Finds the time offset, baseline and depth scale that bring a predicted curve closest to the
// observed fluxes. For a given offset the model is linear in the other two, so solveAt gets them
// directly and the search runs over the offset alone: a grid across half the curve's length each
// way, then a golden section around the best grid step. At the offset found, the model's
// derivatives give a 3 x 3 normal matrix, whose inverse scaled by the residual variance yields the
// uncertainties.
constexpr double daySeconds = secondsPerDay;
constexpr double gridStepSeconds = 1.0;
constexpr double refinedToSeconds = 0.001;
constexpr double derivativeStepSeconds = 0.5;

// The predicted depth 1 - F at an instant, F linear between the curve's points.
class PredictedDepth {
  public:
    // Keeps a reference to the curve, which must outlive this object, hold at least two points and
    // run in increasing time.
    PredictedDepth(const std::vector<LightCurvePoint>& curve, MeasuredLight measured)
        : curve_(curve), measured_(measured) {}

    double at(double jdUT) const {
        // Outside the curve the satellites are clear of each other: no depth.
        if (jdUT <= curve_.front().jdUT || jdUT >= curve_.back().jdUT)
            return 0.0;
        // The test above leaves only times strictly between the first and last points, so the
        // first later point exists and has a predecessor.
        const auto after =
            std::upper_bound(curve_.begin(), curve_.end(), jdUT,
                             [](double t, const LightCurvePoint& p) { return t < p.jdUT; });
        const LightCurvePoint& b = *after;
        const LightCurvePoint& a = *(after - 1);
        // With points 10 s apart of flux 1.0 and 0.8, an instant 4 s after the first has w = 0.4,
        // flux 0.92 and depth 0.08.
        const double w = (jdUT - a.jdUT) / (b.jdUT - a.jdUT);
        return 1.0 - ((1.0 - w) * flux(a) + w * flux(b));
    }

    double spanSeconds() const { return (curve_.back().jdUT - curve_.front().jdUT) * daySeconds; }

  private:
    double flux(const LightCurvePoint& p) const {
        return measured_ == MeasuredLight::Target ? p.targetFlux : p.pairFlux;
    }
    const std::vector<LightCurvePoint>& curve_;
    MeasuredLight measured_;
};

// Baseline b and the product c = b x depthScale solving flux = b - c x depth in least
// squares at one offset, and the sum of the squared residuals.
struct LinearSolution {
    double baseline;
    double product;
    double squares;
    // False where the depths hardly vary, so that b and c cannot be told apart. The other fields
    // are then zeros, and the zero in squares must not be taken for a perfect fit.
    bool solved;
};

LinearSolution solveAt(const PredictedDepth& depth, const std::vector<ObservedPoint>& points,
                       double offsetSeconds) {
    double n = 0, sd = 0, sdd = 0, sy = 0, sdy = 0;
    for (const ObservedPoint& p : points) {
        // A positive offset moves the predicted curve later: at +10 s an observation is compared
        // with the prediction for 10 s before it.
        const double d = depth.at(p.jdUT - offsetSeconds / daySeconds);
        n += 1;
        sd += d;
        sdd += d * d;
        sy += p.flux;
        sdy += d * p.flux;
    }
    // This is n squared times the variance of the depths, so the test below asks for a variance
    // above 1e-12 whatever the number of points; written as a negation, it also rejects NaN.
    const double det = n * sdd - sd * sd;
    if (!(det > 1e-12 * n * n))
        return {0, 0, 0, false};
    // Depths 0 and 0.5 with fluxes 10 and 8 give det = 0.25, b = (4.5 - 2) / 0.25 = 10 and c = (9
    // - 8) / 0.25 = 4, a depth scale of 0.4.
    const double b = (sdd * sy - sd * sdy) / det;
    const double c = (sd * sy - n * sdy) / det;
    double squares = 0;
    for (const ObservedPoint& p : points) {
        const double r = p.flux - (b - c * depth.at(p.jdUT - offsetSeconds / daySeconds));
        squares += r * r;
    }
    return {b, c, squares, true};
}

// The inverse of a symmetric 3 x 3 matrix's diagonal, by cofactors.
std::array<double, 3> inverseDiagonal(const std::array<std::array<double, 3>, 3>& m) {
    // Each is the determinant left when one parameter's row and column are struck out.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    const double c22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    const double det = m[0][0] * c00 - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return {c00 / det, c11 / det, c22 / det};
}

}  // namespace

std::vector<ObservedPoint> pointsWithin(const std::vector<LightCurvePoint>& predicted,
                                        const std::vector<ObservedPoint>& observed) {
    std::vector<ObservedPoint> within;
    for (const ObservedPoint& p : observed)
        if (p.jdUT >= predicted.front().jdUT && p.jdUT <= predicted.back().jdUT)
            within.push_back(p);
    return within;
}

LightCurveFit fitLightCurve(const std::vector<LightCurvePoint>& predicted, MeasuredLight measured,
                            const std::vector<ObservedPoint>& observed) {
    if (predicted.size() < 2)
        throw std::invalid_argument("the predicted curve has fewer than two points");
    if (observed.size() < static_cast<std::size_t>(fewestFittedPoints))
        throw std::invalid_argument("only " + std::to_string(observed.size()) +
                                    " observed points; the fit takes at least " +
                                    std::to_string(fewestFittedPoints));
    const PredictedDepth depth(predicted, measured);
    // A curve 1200 s long is tried at offsets from -600 s to +600 s.
    const double reach = 0.5 * depth.spanSeconds();
    double best = 0;
    double bestSquares = INFINITY;
    for (double dt = -reach; dt <= reach; dt += gridStepSeconds) {
        const LinearSolution s = solveAt(depth, observed, dt);
        if (s.solved && s.squares < bestSquares) {
            bestSquares = s.squares;
            best = dt;
        }
    }
    if (!std::isfinite(bestSquares))
        throw std::invalid_argument(
            "the predicted curve does not dip within the observed "
            "points' times");
    // Golden section on the grid cell either side of the best offset.
    const auto squaresAt = [&](double dt) {
        // An offset without a solution counts as infinitely bad, so it cannot win the search.
        const LinearSolution s = solveAt(depth, observed, dt);
        return s.solved ? s.squares : INFINITY;
    };
    const double offset =
        goldenSectionMinimum(squaresAt, best - gridStepSeconds, best + gridStepSeconds,
                             [](double widthSeconds) { return widthSeconds > refinedToSeconds; });
    const LinearSolution s = solveAt(depth, observed, offset);
    LightCurveFit fit;
    fit.offsetSeconds = offset;
    fit.baseline = s.baseline;
    fit.depthScale = s.product / s.baseline;
    fit.points = static_cast<int>(observed.size());
    fit.rms = std::sqrt(s.squares / fit.points);

    // Jacobian of the model b (1 - a d(t - dt)) in (dt, a, b).
    std::array<std::array<double, 3>, 3> normal{};
    const double h = derivativeStepSeconds / daySeconds;
    const double dtDays = offset / daySeconds;
    for (const ObservedPoint& p : observed) {
        const double d = depth.at(p.jdUT - dtDays);
        // The derivative of d(t - dt) by dt, per second; raising dt looks earlier on the curve,
        // hence the earlier sample minus the later one.
        const double slope = (depth.at(p.jdUT - dtDays - h) - depth.at(p.jdUT - dtDays + h)) /
                             (2.0 * derivativeStepSeconds);
        const std::array<double, 3> j{-fit.baseline * fit.depthScale * slope, -fit.baseline * d,
                                      1.0 - fit.depthScale * d};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                normal[r][c] += j[r] * j[c];
    }
    // Three parameters are taken from the points, so 20 points leave 17 degrees of freedom; the
    // floor of 1 keeps the divisor positive.
    const double variance = s.squares / std::max(1, fit.points - 3);
    const std::array<double, 3> diagonal = inverseDiagonal(normal);
    fit.offsetUncertaintySeconds = std::sqrt(variance * diagonal[0]);
    fit.depthScaleUncertainty = std::sqrt(variance * diagonal[1]);
    fit.baselineUncertainty = std::sqrt(variance * diagonal[2]);
    return fit;
}

}  // namespace vantrel
