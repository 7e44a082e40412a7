// SPDX-License-Identifier: GPL-3.0-or-later
// Screening, contacts and minima on a clearance with a bounded rate.
#include "kov3/mutual/overlap_search.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ephem/constants.hpp"
#include "ephem/time_units.hpp"
#include "kov3/mutual/golden_section.hpp"

namespace vantrel {
namespace {

constexpr double latticeAnchorJD = j2000;
// A JD near 2.5 million is resolved to 40 microseconds; bisection stops there or at this.
constexpr double bisectionSeconds = 1e-4;
constexpr double goldenSeconds = 0.01;
// The walk to a contact looks for clear stretches between two overlaps down to this length.
constexpr double shortestGapSeconds = 0.01;

// True when the clearance is proved negative throughout a stretch of the given length whose
// ends have clearances ca and cb: it cannot rise above (ca + cb + V seconds) / 2 there.
bool negativeThroughout(double ca, double cb, double seconds, double speedBound) {
    return ca < 0 && cb < 0 && ca + cb + speedBound * seconds < 0;
}

// The walk from a moment inside an overlap to its contact one way (see contactFrom).
class ContactWalk {
  public:
    ContactWalk(const Clearance& clearance, int direction, const ClearanceBounds& bounds)
        : clearance_(clearance),
          direction_(direction),
          bounds_(bounds),
          step_(bounds.leafSeconds / secondsPerDay) {}

    double at(long long n) const { return latticeAnchorJD + static_cast<double>(n) * step_; }

    // The contact between an instant known negative and one known not negative.
    double contactBetween(double inside, double clear) const {
        return direction_ > 0 ? signChangeBetween(clearance_, inside, clear)
                              : signChangeBetween(clearance_, clear, inside);
    }

    // Given two instants at most a leaf apart, the nearer one negative. Returned: an
    // instant of the stretch with a clearance not negative, the nearest to near found, or
    // none: the far end when it is clear, else the stretch is halved while its halves are
    // not proved negative, down to the shortest gap looked for.
    std::optional<double> clearInLeaf(double near, double cNear, double far, double cFar) const {
        const double seconds = std::abs(far - near) * secondsPerDay;
        if (negativeThroughout(cNear, cFar, seconds, bounds_.speedBoundKmPerSecond))
            return std::nullopt;
        if (cFar >= 0)
            return far;
        if (seconds <= shortestGapSeconds)
            return std::nullopt;
        const double middle = 0.5 * (near + far);
        const double cMiddle = clearance_(middle);
        if (const auto clear = clearInLeaf(near, cNear, middle, cMiddle))
            return clear;
        return clearInLeaf(middle, cMiddle, far, cFar);
    }

    // Given lattice points near and far, near negative. Returned: the contact in the first
    // leaf between them (from near) that holds a clear instant, or none.
    std::optional<double> firstContact(long long near, double cNear, long long far,
                                       double cFar) const {
        if (std::llabs(far - near) == 1) {
            if (const auto clear = clearInLeaf(at(near), cNear, at(far), cFar))
                return contactBetween(at(near), *clear);
            return std::nullopt;
        }
        const double seconds = static_cast<double>(std::llabs(far - near)) * bounds_.leafSeconds;
        if (negativeThroughout(cNear, cFar, seconds, bounds_.speedBoundKmPerSecond))
            return std::nullopt;
        const long long middle = near + (far - near) / 2;
        const double cMiddle = clearance_(at(middle));
        if (const auto contact = firstContact(near, cNear, middle, cMiddle))
            return contact;
        return firstContact(middle, cMiddle, far, cFar);
    }

  private:
    const Clearance& clearance_;
    int direction_;
    const ClearanceBounds& bounds_;
    double step_;
};

}  // namespace

std::optional<double> firstOverlap(const Clearance& clearance, double ta, double ca, double tb,
                                   double cb, const ClearanceBounds& bounds) {
    if (ca < 0)
        return ta;
    const double seconds = (tb - ta) * secondsPerDay;
    if (ca + cb - bounds.speedBoundKmPerSecond * seconds >= 0)
        return std::nullopt;
    if (seconds <= bounds.leafSeconds) {
        const double t = minimumBetween(clearance, ta, tb);
        if (clearance(t) < 0)
            return t;
        if (cb < 0)
            return tb;
        return std::nullopt;
    }
    const double tm = 0.5 * (ta + tb);
    const double cm = clearance(tm);
    if (auto left = firstOverlap(clearance, ta, ca, tm, cm, bounds))
        return left;
    return firstOverlap(clearance, tm, cm, tb, cb, bounds);
}

double contactFrom(const Clearance& clearance, double moment, int direction,
                   const ClearanceBounds& bounds, double maxDays) {
    const ContactWalk walk(clearance, direction, bounds);
    const double q = bounds.leafSeconds / secondsPerDay;
    // The lattice point at or beyond the moment, the first one tried that way.
    long long inside = static_cast<long long>(std::floor((moment - latticeAnchorJD) / q));
    if (direction > 0)
        ++inside;
    double cInside = clearance(walk.at(inside));
    if (const auto clear = walk.clearInLeaf(moment, clearance(moment), walk.at(inside), cInside))
        return walk.contactBetween(moment, *clear);
    // Each stride is the longest the last one's rate of change promises to prove, within
    // four times the last; a stride not proved is searched leaf by leaf for its first clear
    // instant, and the next is half of it.
    const long long first = inside;
    const long long limit = static_cast<long long>(std::ceil(maxDays / q));
    const double speed = bounds.speedBoundKmPerSecond;
    long long stride = 1;
    for (;;) {
        if (std::llabs(inside - first) > limit)
            throw std::runtime_error("mutual event search: an overlap lasts beyond " +
                                     std::to_string(maxDays) + " days from JD " +
                                     std::to_string(moment));
        const long long out = inside + direction * stride;
        const double cOut = clearance(walk.at(out));
        const double seconds = static_cast<double>(stride) * bounds.leafSeconds;
        if (negativeThroughout(cInside, cOut, seconds, speed)) {
            // Proved where cInside + cOut + V h < 0; with cOut ~ cInside + rate h, that is
            // h < -2 cInside / (rate + V), taken with a margin for the curvature.
            const double rate = std::max(0.0, (cOut - cInside) / seconds);
            const double promised = -1.6 * cOut / (rate + speed) / bounds.leafSeconds;
            stride = std::clamp(static_cast<long long>(promised), 1LL, 4 * stride);
        } else {
            if (const auto contact = walk.firstContact(inside, cInside, out, cOut))
                return *contact;
            stride = std::max(1LL, stride / 2);
        }
        inside = out;
        cInside = cOut;
    }
}

double signChangeBetween(const Clearance& f, double ta, double tb) {
    // The result is the end on the side where f is not negative.
    const bool negativeAtA = f(ta) < 0;
    double lo = ta;
    double hi = tb;
    while ((hi - lo) * secondsPerDay > bisectionSeconds) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        if ((f(mid) < 0) == negativeAtA)
            lo = mid;
        else
            hi = mid;
    }
    return negativeAtA ? hi : lo;
}

std::vector<double> minimaBetween(const Clearance& f, double ta, double tb, double maxStepSeconds) {
    constexpr int fewestSteps = 16;
    const double seconds = (tb - ta) * secondsPerDay;
    const int steps = std::max(fewestSteps, static_cast<int>(std::ceil(seconds / maxStepSeconds)));
    const double step = (tb - ta) / steps;
    std::vector<double> values;
    for (int k = 0; k <= steps; ++k)
        values.push_back(f(k == steps ? tb : ta + k * step));
    const auto bracket = [&](int k) {
        return minimumBetween(f, ta + (k - 1) * step, k + 1 == steps ? tb : ta + (k + 1) * step);
    };
    std::vector<double> minima;
    for (int k = 1; k < steps; ++k)
        if (values[k] < values[k - 1] && values[k] <= values[k + 1])
            minima.push_back(bracket(k));
    if (minima.empty()) {
        // The lowest sample at an end: the minimum lies within its step of that end.
        const auto lowest = std::min_element(values.begin(), values.end()) - values.begin();
        minima.push_back(bracket(std::clamp(static_cast<int>(lowest), 1, steps - 1)));
    }
    return minima;
}

double minimumBetween(const Clearance& f, double ta, double tb) {
    return goldenSectionMinimum(
        f, ta, tb, [](double widthDays) { return widthDays * secondsPerDay > goldenSeconds; });
}

}  // namespace vantrel
