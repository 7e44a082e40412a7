// SPDX-License-Identifier: GPL-3.0-or-later
// Ranked terms of one coordinate and its sampled values per cut.
#include "tools/coordinate_ladder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "tools/parallel_range.hpp"
#include "tools/truncation_rule.hpp"

namespace vantrel {
namespace {

// Evaluates a coordinate from its strongest terms only, for many choices of how many to keep. The
// constructor ranks the terms and lists the valid cuts; values() builds the sums for a cut from
// the nearest cached ones, largestGap() compares them with the full sums, and threshold() turns a
// cut into a decimal limit. The caller's tau vector is held by reference and must outlive the
// ladder. A reference returned by values() can end at a later call that evicts its entry.
constexpr std::size_t cachedCuts = 24;

double taupower(double tau, int power) {
    double t = 1.0;
    for (int j = 0; j < power; ++j) {
        t *= tau;
    }
    return t;
}

// x rounded up to the given number of significant digits, as the double its
// decimal form reads back to.
double roundedUp(double x, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    double value = std::strtod(text, nullptr);
    // The result must lie strictly above x, so an exact match is raised as well. For x = 0.01234
    // and two digits, 0.012 is too low, the unit is 0.001 and the result 0.013.
    if (value <= x) {
        const double unit = std::pow(10.0, std::floor(std::log10(value)) - (digits - 1));
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value + unit);
        value = std::strtod(text, nullptr);
    }
    return value;
}

}  // namespace

CoordinateLadder::CoordinateLadder(const PlanetSeries& series, int coordinate,
                                   const std::vector<double>& taus)
    : taus_(taus) {
    for (int j = 0; j < powerCount; ++j) {
        for (const PlanetTerm& term : series.blocks[blockNumber(coordinate, j)]) {
            ranked_.push_back(RankedTerm{term, j, termReach(term, j)});
        }
    }
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const RankedTerm& a, const RankedTerm& b) { return a.reach > b.reach; });
    const auto n = static_cast<int>(ranked_.size());
    for (int k = 0; k <= n; ++k) {
        // Equal reaches cannot be parted by a threshold: reaches 5, 3, 3, 1 give the cuts 0, 1, 3
        // and 4.
        if (k == 0 || k == n || ranked_[k - 1].reach > ranked_[k].reach) {
            cuts_.push_back(k);
        }
    }
    // No terms sum to zero. This entry also ensures that values() has a starting point.
    values_[0] = std::vector<double>(taus.size(), 0.0);
}

void CoordinateLadder::addTerms(std::vector<double>& sums, int from, int to, double sign) const {
    // Each range writes only its own elements of sums, so the threads need no lock.
    forEachRange(taus_.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t s = first; s < last; ++s) {
            const double tau = taus_[s];
            double sum = 0.0;
            for (int k = from; k < to; ++k) {
                const RankedTerm& r = ranked_[k];
                sum += r.term.amplitude * std::cos(r.term.frequency * tau + r.term.phase) *
                       taupower(tau, r.power);
            }
            sums[s] += sign * sum;
        }
    });
}

void CoordinateLadder::evictFarthest(int terms) {
    const int all = cuts_.back();
    auto farthest = values_.end();
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        // The empty and the full sums stay cached: they are the two ends from which any cut can be
        // reached.
        if (it->first == 0 || it->first == all) {
            continue;
        }
        if (farthest == values_.end() ||
            std::abs(it->first - terms) > std::abs(farthest->first - terms)) {
            farthest = it;
        }
    }
    if (farthest != values_.end()) {
        values_.erase(farthest);
    }
}

const std::vector<double>& CoordinateLadder::values(std::size_t cut) {
    const int terms = cuts_[cut];
    if (const auto found = values_.find(terms); found != values_.end()) {
        return found->second;
    }
    auto nearest = values_.begin();
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (std::abs(it->first - terms) < std::abs(nearest->first - terms)) {
            nearest = it;
        }
    }
    // Works on a copy, adding or subtracting only the ranked terms in between: with 0 and 100
    // cached, a request for 90 subtracts terms 90 to 99 from the full sums.
    std::vector<double> sums = nearest->second;
    if (nearest->first < terms) {
        addTerms(sums, nearest->first, terms, 1.0);
    } else {
        addTerms(sums, terms, nearest->first, -1.0);
    }
    // Evicting before the insertion keeps the new entry from being chosen and the map within its
    // limit.
    if (values_.size() >= cachedCuts) {
        evictFarthest(terms);
    }
    return values_[terms] = std::move(sums);
}

double CoordinateLadder::largestGap(std::size_t cut) {
    if (const auto found = gaps_.find(cut); found != gaps_.end()) {
        return found->second;
    }
    // This reference survives the next call, as the full sums are not evicted.
    const std::vector<double>& full = fullValues();
    const std::vector<double>& cutValues = values(cut);
    double largest = 0.0;
    for (std::size_t s = 0; s < full.size(); ++s) {
        largest = std::max(largest, std::fabs(cutValues[s] - full[s]));
    }
    return gaps_[cut] = largest;
}

double CoordinateLadder::threshold(std::size_t cut) const {
    const int kept = cuts_[cut];
    if (kept == static_cast<int>(ranked_.size())) {
        return 0.0;
    }
    const double firstDropped = ranked_[kept].reach;
    // With nothing kept there is no upper neighbour, so a bound above the largest reach stands in.
    const double lastKept = kept == 0 ? 2.0 * firstDropped + 1.0 : ranked_[kept - 1].reach;
    // Fewest digits win. Between 0.01234 dropped and 0.0128 kept, one digit gives 0.02 and two
    // give 0.013, both too high; three give 0.0124.
    for (int digits = 1; digits <= 17; ++digits) {
        const double candidate = roundedUp(firstDropped, digits);
        if (candidate > firstDropped && candidate <= lastKept) {
            return candidate;
        }
    }
    // The last kept reach itself still separates the two, because a cut lies between different
    // reaches.
    return lastKept;
}

}  // namespace vantrel
