// SPDX-License-Identifier: GPL-3.0-or-later
// Chebyshev interpolation of the library's positions, one span at a time.
#include "reference/fitted_positions.hpp"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// The fits kept per body before they are all dropped: a month and its light
// time need ten spans at most; a shared store serves several months at once
// (a catalogue's workers).
constexpr std::size_t keptFits = 96;
// That is 768 fits of each body, counted per body and not over the whole store.
constexpr std::size_t sharedKeptFits = 8 * keptFits;

// The node x_k = cos(pi (k + 1/2) / n) of a span mapped to [-1, 1].
double node(int k, int nodes) {
    return std::cos(std::numbers::pi * (k + 0.5) / static_cast<double>(nodes));
}

// The midpoint between nodes k and k + 1, an extremum of T_n.
double checkPoint(int k, int nodes) {
    return std::cos(std::numbers::pi * (k + 1.0) / static_cast<double>(nodes));
}

// T_j(x_k) = cos(pi j (k + 1/2) / n) for j, k < n, row j, for every number
// of nodes a shape uses; made once.
using NodeTable = std::vector<double>;
// Indexed by the number of nodes itself. Only counts found in fitShapes get a table; any other
// entry stays empty, so callers must pass the nodes of a shape.
const NodeTable& chebyshevAtNodes(int nodes) {
    static const std::array<NodeTable, mostFitNodes + 1> tables = [] {
        std::array<NodeTable, mostFitNodes + 1> made;
        for (const FitShape& shape : fitShapes) {
            const int n = shape.nodes;
            NodeTable& table = made[static_cast<std::size_t>(n)];
            // Several bodies share a count (21 and 41 each occur twice), and one table serves them
            // all.
            if (!table.empty()) {
                continue;
            }
            table.resize(static_cast<std::size_t>(n * n));
            for (int j = 0; j < n; ++j) {
                for (int k = 0; k < n; ++k) {
                    table[static_cast<std::size_t>(j * n + k)] =
                        std::cos(std::numbers::pi * j * (k + 0.5) / n);
                }
            }
        }
        return made;
    }();
    return tables[static_cast<std::size_t>(nodes)];
}

// The inverse of the mapping in heliocentric: x = -1 is the start of the span and x = 1 its end.
// Span 0 of the Earth runs from JD 3.5 to 11.5.
double instantOf(ReferenceBody body, long span, double x) {
    return fitSpansFromJD + (static_cast<double>(span) + 0.5 + 0.5 * x) * fitSpanDays(body);
}

long spanOf(ReferenceBody body, double jdTT) {
    return static_cast<long>(std::floor((jdTT - fitSpansFromJD) / fitSpanDays(body)));
}

// Clenshaw's sum of c_0 T_0(x) + ... + c_N T_N(x) for the three coordinates.
Vector3 chebyshevSum(const SpanFit& fit, double x) {
    Vector3 b1{0, 0, 0};
    Vector3 b2{0, 0, 0};
    // Runs from the highest degree down; b1 and b2 hold the two sums before this one, zero above
    // the top degree.
    for (int j = fit.nodes - 1; j >= 1; --j) {
        const Vector3& cj = fit.coefficients[static_cast<std::size_t>(j)];
        const Vector3 b{2.0 * x * b1.x - b2.x + cj.x, 2.0 * x * b1.y - b2.y + cj.y,
                        2.0 * x * b1.z - b2.z + cj.z};
        b2 = b1;
        b1 = b;
    }
    const Vector3& c0 = fit.coefficients[0];
    // The last step takes x, not 2x, and c_0 whole, because makeFit has already halved it.
    return {c0.x + x * b1.x - b2.x, c0.y + x * b1.y - b2.y, c0.z + x * b1.z - b2.z};
}

// A NaN in any coordinate compares false, so such a fit is rejected.
bool within(const Vector3& a, const Vector3& b, double km) {
    return std::abs(a.x - b.x) <= km && std::abs(a.y - b.y) <= km && std::abs(a.z - b.z) <= km;
}

}  // namespace

Vector3 FittedPositions::heliocentric(ReferenceBody body, double jdTT) const {
    // An infinity or NaN has no span, and converting it to long would be undefined.
    if (!std::isfinite(jdTT)) {
        return ephemeris_.heliocentric(body, jdTT);
    }
    const double spans = (jdTT - fitSpansFromJD) / fitSpanDays(body);
    const auto span = static_cast<long>(std::floor(spans));
    const SpanFit& fit = spanFit(body, span);
    if (!fit.accepted) {
        return ephemeris_.heliocentric(body, jdTT);
    }
    // The fraction of the span, from 0 up to 1, becomes x from -1 up to 1. For the Earth at JD
    // 9.5, spans is 0.75, the span 0 and x 0.5.
    return chebyshevSum(fit, 2.0 * (spans - static_cast<double>(span)) - 1.0);
}

bool FittedPositions::fitted(ReferenceBody body, double jdTT) const {
    return std::isfinite(jdTT) && spanFit(body, spanOf(body, jdTT)).accepted;
}

std::shared_ptr<const SpanFit> SharedFits::find(ReferenceBody body, long span) const {
    const std::scoped_lock held(lock_);
    const auto& fits = fits_[static_cast<std::size_t>(body)];
    const auto found = fits.find(span);
    return found == fits.end() ? nullptr : found->second;
}

std::shared_ptr<const SpanFit> SharedFits::keep(ReferenceBody body, long span,
                                                std::shared_ptr<const SpanFit> fit) {
    const std::scoped_lock held(lock_);
    auto& fits = fits_[static_cast<std::size_t>(body)];
    const auto found = fits.find(span);
    // The fit already kept wins, so all callers share one object. Looking first also means that a
    // duplicate never empties a full map.
    if (found != fits.end()) {
        return found->second;
    }
    if (fits.size() >= sharedKeptFits) {
        fits.clear();
    }
    return fits.emplace(span, std::move(fit)).first->second;
}

// The reference stays good while last_ or fits_ holds the fit; asking for another span of the same
// body may drop it. Rejected fits are kept too, so a span the library must serve is not tried
// again at each call.
const SpanFit& FittedPositions::spanFit(ReferenceBody body, long span) const {
    LastFit& last = last_[static_cast<std::size_t>(body)];
    if (last.fit && last.span == span) {
        return *last.fit;
    }
    auto& fits = fits_[static_cast<std::size_t>(body)];
    auto found = fits.find(span);
    if (found == fits.end()) {
        // Emptied before the new fit goes in, so that found stays valid.
        if (fits.size() >= keptFits) {
            fits.clear();
        }
        found = fits.emplace(span, sharedFit(body, span)).first;
    }
    last = {span, found->second};
    return *last.fit;
}

std::shared_ptr<const SpanFit> FittedPositions::sharedFit(ReferenceBody body, long span) const {
    if (!shared_) {
        return std::make_shared<const SpanFit>(makeFit(body, span));
    }
    if (std::shared_ptr<const SpanFit> fit = shared_->find(body, span)) {
        return fit;
    }
    // The fit is made outside the store's lock, so other threads are not held up. Two may make the
    // same one, and keep then returns the first.
    return shared_->keep(body, span, std::make_shared<const SpanFit>(makeFit(body, span)));
}

SpanFit FittedPositions::makeFit(ReferenceBody body, long span) const {
    SpanFit fit;
    const int n = fitShape(body).nodes;
    fit.nodes = n;
    // Left unaccepted without asking the library for anything.
    if (instantOf(body, span, -1.0) < planetFileFirstJD) {
        return fit;
    }
    std::array<Vector3, mostFitNodes> values{};
    const NodeTable& t = chebyshevAtNodes(n);
    try {
        for (int k = 0; k < n; ++k) {
            values[static_cast<std::size_t>(k)] =
                ephemeris_.heliocentric(body, instantOf(body, span, node(k, n)));
        }
        // c_j = (2 / n) sum_k f(x_k) T_j(x_k), the first halved.
        for (int j = 0; j < n; ++j) {
            Vector3 sum{0, 0, 0};
            for (int k = 0; k < n; ++k) {
                const double tjk = t[static_cast<std::size_t>(j * n + k)];
                const Vector3& v = values[static_cast<std::size_t>(k)];
                sum = {sum.x + v.x * tjk, sum.y + v.y * tjk, sum.z + v.z * tjk};
            }
            // For 13 nodes the scale is 1/13 for c_0 and 2/13 for the rest, so c_0 is the mean of
            // the values at the nodes.
            const double scale = (j == 0 ? 1.0 : 2.0) / n;
            fit.coefficients[static_cast<std::size_t>(j)] = {sum.x * scale, sum.y * scale,
                                                             sum.z * scale};
        }
        for (int k = 0; k + 1 < n; ++k) {
            const double x = checkPoint(k, n);
            if (!within(chebyshevSum(fit, x),
                        ephemeris_.heliocentric(body, instantOf(body, span, x)), fitAcceptedKm)) {
                // The coefficients are filled in by now, but accepted is still false, so
                // heliocentric passes them over.
                return fit;
            }
        }
    } catch (const ReferenceDataError&) {
        // One refused position, at a node or a check instant, rejects the whole span. Other
        // exceptions pass to the caller, and no fit is kept.
        return fit;
    }
    fit.accepted = true;
    return fit;
}

}  // namespace vantrel
