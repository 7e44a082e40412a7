// SPDX-License-Identifier: GPL-3.0-or-later
// Screening, contacts and minima on a clearance with a bounded rate.
#include "kov3/mutual/overlap_search.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

constexpr double secondsPerDay = 86400.0;
constexpr double latticeAnchorJD = 2451545.0;
// A JD near 2.5 million is resolved to 40 microseconds; bisection stops there or at this.
constexpr double bisectionSeconds = 1e-4;
constexpr double goldenSeconds = 0.01;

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
    const double q = bounds.leafSeconds / secondsPerDay;
    const auto lattice = [&](long long n) { return latticeAnchorJD + static_cast<double>(n) * q; };
    // The lattice point at or beyond the moment, the first one tried that way.
    long long inside = static_cast<long long>(std::floor((moment - latticeAnchorJD) / q));
    if (direction > 0)
        ++inside;
    const long long limit = static_cast<long long>(std::ceil(maxDays / q));
    if (clearance(lattice(inside)) >= 0) {
        // A contact between the moment and its lattice neighbour: bisect there.
        return direction > 0 ? signChangeBetween(clearance, moment, lattice(inside))
                             : signChangeBetween(clearance, lattice(inside), moment);
    }
    // Doubling steps out to a point apart, then lattice bisection to neighbours.
    long long stride = 1;
    long long outside = inside + direction;
    while (clearance(lattice(outside)) < 0) {
        inside = outside;
        stride *= 2;
        if (stride > limit)
            throw std::runtime_error("mutual event search: an overlap lasts beyond " +
                                     std::to_string(maxDays) + " days from JD " +
                                     std::to_string(moment));
        outside = inside + direction * stride;
    }
    while (std::llabs(outside - inside) > 1) {
        const long long middle = inside + (outside - inside) / 2;
        if (clearance(lattice(middle)) < 0)
            inside = middle;
        else
            outside = middle;
    }
    return direction > 0 ? signChangeBetween(clearance, lattice(inside), lattice(outside))
                         : signChangeBetween(clearance, lattice(outside), lattice(inside));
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

double minimumBetween(const Clearance& f, double ta, double tb) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = ta;
    double b = tb;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = f(c);
    double fd = f(d);
    while ((b - a) * secondsPerDay > goldenSeconds) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return 0.5 * (a + b);
}

}  // namespace vantrel
