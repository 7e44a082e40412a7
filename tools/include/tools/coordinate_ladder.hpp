// SPDX-License-Identifier: GPL-3.0-or-later
// One coordinate's terms ranked by reach, with the coordinate's value at a set
// of sample times for each way of cutting the ranking.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "tools/planet_series.hpp"

namespace vantrel {

class CoordinateLadder {
  public:
    // Ranks the terms of one coordinate (1 to 3) of a planet by reach
    // |A| * 0.2^power, largest first, and samples at the given tau (millennia).
    CoordinateLadder(const PlanetSeries& series, int coordinate, const std::vector<double>& taus);

    // The cuts: cut i keeps the first terms(i) ranked terms. Only places
    // between two different reaches are cuts, so each is a threshold on reach;
    // cut 0 keeps none, the last cut keeps all.
    std::size_t cutCount() const { return cuts_.size(); }
    std::size_t lastCut() const { return cuts_.size() - 1; }
    int terms(std::size_t cut) const { return cuts_[cut]; }

    // The coordinate summed from the terms kept at a cut, at every sample time
    // (longitude not reduced). Kept for later calls, within a bounded cache.
    const std::vector<double>& values(std::size_t cut);
    const std::vector<double>& fullValues() { return values(lastCut()); }
    // Largest |values(cut) - fullValues()| over the samples (rad or AU).
    double largestGap(std::size_t cut);

    // A short decimal threshold on reach that selects exactly the terms of the
    // cut: above the first dropped reach, at most the last kept one.
    double threshold(std::size_t cut) const;

  private:
    struct RankedTerm {
        PlanetTerm term;
        int power;
        double reach;
    };
    void addTerms(std::vector<double>& sums, int from, int to, double sign) const;
    void evictFarthest(int terms);

    std::vector<RankedTerm> ranked_;
    std::vector<int> cuts_;
    const std::vector<double>& taus_;
    std::map<int, std::vector<double>> values_;  // by number of terms kept
    std::map<std::size_t, double> gaps_;         // by cut
};

}  // namespace vantrel
