// SPDX-License-Identifier: GPL-3.0-or-later
// The threshold search: each coordinate's cut first on its own, then the
// Earth's and Jupiter's six cuts together against the geocentric budget, then
// local moves that lower the weighted number of terms.
#include "tools/threshold_search.hpp"

#include <algorithm>
#include <functional>
#include <memory>

#include "ephem/constants.hpp"
#include "ephem/planet_position.hpp"
#include "tools/coordinate_ladder.hpp"
#include "tools/parallel_range.hpp"
#include "tools/position_errors.hpp"

namespace vantrel {
namespace {

// Sample times in Julian millennia from -windowHalfWidth upward, both ends included when the step
// divides the window. The 1e-6 guards the truncation to long: a quotient that comes out as
// 9.9999999 still gives n = 10 and so 11 samples. Each time is computed from k rather than by
// repeated addition, so rounding does not build up.
std::vector<double> sampleTaus(double stepDays) {
    std::vector<double> taus;
    const double step = stepDays / daysPerJulianMillennium;
    const auto n = static_cast<long>(2.0 * windowHalfWidth / step + 1e-6);
    for (long k = 0; k <= n; ++k) {
        taus.push_back(-windowHalfWidth + static_cast<double>(k) * step);
    }
    return taus;
}

// The largest gap a coordinate may have: angles in radians, distances in AU.
double coordinateTarget(int coordinate, const SearchTargets& targets) {
    // The angle limit is given in arcseconds but a ladder's gaps are in radians, so 1 arcsecond
    // becomes about 4.85e-6 here.
    return coordinate == 3 ? targets.distanceAu : targets.angleArcsec / arcsecondsPerRadian;
}

// Smallest cut in [low, high] for which accepts holds, taking it to hold from
// some cut on; accepts(high) must hold.
std::size_t smallestAccepted(std::size_t low, std::size_t high,
                             const std::function<bool(std::size_t)>& accepts) {
    // Bisection that keeps high at an accepted cut and low just above a rejected one. With low 0,
    // high 8 and acceptance from 5 on, it tries 4 (no), 6 (yes), 5 (yes) and returns 5. The
    // original high is never tested, which is why the caller must know that it holds. If
    // acceptance is not steady the result is still an accepted cut, though perhaps not the
    // smallest.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (accepts(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return high;
}

// The last cut stands for the full series, so it serves as the upper end that is known to be
// accepted.
std::size_t ownCut(CoordinateLadder& ladder, double target) {
    return smallestAccepted(0, ladder.lastCut(),
                            [&](std::size_t cut) { return ladder.largestGap(cut) <= target; });
}

// The Earth's and Jupiter's six ladders (Earth lon, lat, r, Jupiter lon, lat, r)
// and the tests of a choice of their six cuts against the whole budget.
class EarthJupiterBudget {
  public:
    // Index k runs over both planets: k = 4 gives jupiter and 4 % 3 + 1 = 2, its latitude. The
    // full positions are computed last because they read the ladders built in the loop. The sample
    // times are kept by reference, so the caller's vector must outlive this object.
    EarthJupiterBudget(const SolarSystemSeries& full, const std::vector<double>& taus,
                       const SearchTargets& targets)
        : taus_(taus), targets_(targets) {
        for (int k = 0; k < 6; ++k) {
            const int planet = k < 3 ? earth : jupiter;
            ladders_.push_back(
                std::make_unique<CoordinateLadder>(full[planet - 1], k % 3 + 1, taus));
        }
        fullGeocentric_ = geocentric(lastCuts());
    }

    CoordinateLadder& ladder(int k) { return *ladders_[k]; }
    // Each term of Jupiter counts twice in the cost: 100 Earth terms and 50 Jupiter terms cost
    // 200.
    static int weight(int k) { return k < 3 ? 1 : 2; }

    using Cuts = std::array<std::size_t, 6>;
    Cuts lastCuts() const {
        Cuts cuts{};
        for (int k = 0; k < 6; ++k) {
            cuts[k] = ladders_[k]->lastCut();
        }
        return cuts;
    }
    long cost(const Cuts& cuts) const {
        long sum = 0;
        for (int k = 0; k < 6; ++k) {
            sum += weight(k) * ladders_[k]->terms(cuts[k]);
        }
        return sum;
    }
    // Each coordinate must first meet its own limit, which also spares the geocentric pass over
    // all samples when one fails. Passing six times is not enough, since the errors of the two
    // planets combine in the geocentric position. The ladder gaps are compared in radians, the
    // geocentric angles in arcseconds.
    bool holds(const Cuts& cuts) {
        for (int k = 0; k < 6; ++k) {
            if (ladders_[k]->largestGap(cuts[k]) > coordinateTarget(k % 3 + 1, targets_)) {
                return false;
            }
        }
        const PositionGap gap = largestGeocentricGap(cuts);
        return gap.lon <= targets_.angleArcsec && gap.lat <= targets_.angleArcsec &&
               gap.radius <= targets_.distanceAu;
    }
    // The three maxima are taken separately, so they may come from different sample times.
    PositionGap largestGeocentricGap(const Cuts& cuts) {
        const std::vector<SphericalPos> cut = geocentric(cuts);
        PositionGap largest{0.0, 0.0, 0.0};
        for (std::size_t s = 0; s < taus_.size(); ++s) {
            const PositionGap gap = positionGap(cut[s], fullGeocentric_[s]);
            largest = PositionGap{std::max(largest.lon, gap.lon), std::max(largest.lat, gap.lat),
                                  std::max(largest.radius, gap.radius)};
        }
        return largest;
    }

  private:
    // Fetches the six value tables before the workers start, asking each ladder once, and then
    // combines them sample by sample. Each worker writes only the result entries of its own range,
    // so no lock is needed.
    std::vector<SphericalPos> geocentric(const Cuts& cuts) {
        std::array<const std::vector<double>*, 6> v{};
        for (int k = 0; k < 6; ++k) {
            v[k] = &ladders_[k]->values(cuts[k]);
        }
        std::vector<SphericalPos> result(taus_.size());
        forEachRange(taus_.size(), [&](std::size_t first, std::size_t last) {
            for (std::size_t s = first; s < last; ++s) {
                // Entries 0 to 2 are the Earth and 3 to 5 Jupiter, the order of the constructor's
                // loop; geocentricPosition takes the planet first and the Earth second.
                const SphericalPos e{(*v[0])[s], (*v[1])[s], (*v[2])[s]};
                const SphericalPos j{(*v[3])[s], (*v[4])[s], (*v[5])[s]};
                result[s] = geocentricPosition(j, e);
            }
        });
        return result;
    }

    std::vector<std::unique_ptr<CoordinateLadder>> ladders_;
    const std::vector<double>& taus_;
    SearchTargets targets_;
    // Positions with every term kept, computed once as the yardstick for each trial.
    std::vector<SphericalPos> fullGeocentric_;
};

using Cuts = EarthJupiterBudget::Cuts;

// The smallest cut of coordinate k that keeps the budget with the others fixed.
std::size_t smallestHoldingCut(EarthJupiterBudget& budget, Cuts cuts, int k, std::size_t low,
                               std::size_t high) {
    // cuts came in by value, so the trials overwrite a copy and the caller's choice stays as it
    // was. The choice with cut high must already keep the budget.
    return smallestAccepted(low, high, [&](std::size_t cut) {
        cuts[k] = cut;
        return budget.holds(cuts);
    });
}

// Raises the cheapest single coordinate until the budget holds; if none alone
// can, raises all six a sixteenth of the way to keeping every term.
void repair(EarthJupiterBudget& budget, Cuts& cuts) {
    while (!budget.holds(cuts)) {
        // Only a placeholder until found is set; its cost is not compared before then.
        Cuts best = budget.lastCuts();
        bool found = false;
        for (int k = 0; k < 6; ++k) {
            Cuts trial = cuts;
            trial[k] = budget.ladder(k).lastCut();
            // Tests the coordinate at its last cut first: if even that fails, raising it alone
            // cannot help, and if it holds, the bisection below has the accepted upper end it
            // requires.
            if (!budget.holds(trial)) {
                continue;
            }
            trial[k] = smallestHoldingCut(budget, cuts, k, cuts[k], trial[k]);
            if (!found || budget.cost(trial) < budget.cost(best)) {
                best = trial;
                found = true;
            }
        }
        if (found) {
            cuts = best;
            continue;
        }
        for (int k = 0; k < 6; ++k) {
            // Rounds the sixteenth up so that a coordinate below its last cut moves by at least
            // one: 100 cuts short gives 115 / 16 = 7, 1 short gives 1, and 0 short gives 0.
            cuts[k] += (budget.ladder(k).lastCut() - cuts[k] + 15) / 16;
        }
    }
}

// Lowers each coordinate in turn as far as the budget allows, until none moves.
void descend(EarthJupiterBudget& budget, Cuts& cuts) {
    // cuts must keep the budget on entry, as each search takes the present cut for its accepted
    // upper end. A further pass is needed after a move because the lowered coordinate changes the
    // geocentric gap against which the others were tested. The loop ends because cuts only go
    // down.
    bool moved = true;
    while (moved) {
        moved = false;
        for (int k = 0; k < 6; ++k) {
            const std::size_t lower = smallestHoldingCut(budget, cuts, k, 0, cuts[k]);
            if (lower < cuts[k]) {
                cuts[k] = lower;
                moved = true;
            }
        }
    }
}

// Tries raising one coordinate by a few cuts to lower another further; keeps
// the first move that lowers the cost. Returns whether one was kept.
bool exchange(EarthJupiterBudget& budget, Cuts& cuts) {
    static constexpr std::array<std::size_t, 8> raises{1, 2, 3, 5, 8, 13, 21, 34};
    for (int up = 0; up < 6; ++up) {
        for (int down = 0; down < 6; ++down) {
            if (up == down) {
                continue;
            }
            for (std::size_t raise : raises) {
                Cuts trial = cuts;
                // Capped at the last cut, so near the end of a ladder several raises may give the
                // same trial.
                trial[up] = std::min(cuts[up] + raise, budget.ladder(up).lastCut());
                // A raise can itself break the budget. If no lower cut then repairs it, the search
                // comes back with cuts[down] unchanged, and the trial, having only gained terms,
                // is not cheaper and is dropped below.
                trial[down] = smallestHoldingCut(budget, trial, down, 0, cuts[down]);
                // Strictly lower, so that a swap of equal cost cannot be made back and forth
                // forever by the caller's loop.
                if (budget.cost(trial) < budget.cost(cuts)) {
                    cuts = trial;
                    return true;
                }
            }
        }
    }
    return false;
}

void logCuts(std::ostream& log, const char* stage, EarthJupiterBudget& budget, const Cuts& cuts) {
    log << stage << ": cost " << budget.cost(cuts) << ", terms";
    for (int k = 0; k < 6; ++k) {
        log << ' ' << budget.ladder(k).terms(cuts[k]);
    }
    log << '\n';
}

// Planet numbers start at 1, the array at 0.
CoordinateThresholds& thresholdsOf(std::array<CoordinateThresholds, TermStore::planetCount>& all,
                                   int planet) {
    return all[planet - 1];
}

// The conditional yields the member itself, not a copy, so the assignment lands in thresholds. A
// coordinate other than 1 or 2 sets the radius.
void setThreshold(CoordinateThresholds& thresholds, int coordinate, double value) {
    (coordinate == 1   ? thresholds.longitude
     : coordinate == 2 ? thresholds.latitude
                       : thresholds.radius) = value;
}

// Runs the stages in an order they depend on: the own cuts are a floor, because a lower one would
// fail the single-coordinate test; repair raises from there until the budget holds; descend and
// exchange both require a choice that holds. Each kept exchange is followed by another descent,
// since it shifts the room left to the other coordinates.
void searchEarthJupiter(const SolarSystemSeries& full, const std::vector<double>& taus,
                        const SearchTargets& targets,
                        std::array<CoordinateThresholds, TermStore::planetCount>& result,
                        std::ostream& log) {
    EarthJupiterBudget budget(full, taus, targets);
    Cuts cuts{};
    for (int k = 0; k < 6; ++k) {
        cuts[k] = ownCut(budget.ladder(k), coordinateTarget(k % 3 + 1, targets));
    }
    logCuts(log, "heliocentric limits alone", budget, cuts);
    repair(budget, cuts);
    logCuts(log, "geocentric limits met", budget, cuts);
    descend(budget, cuts);
    logCuts(log, "lowered", budget, cuts);
    while (exchange(budget, cuts)) {
        descend(budget, cuts);
        logCuts(log, "exchanged", budget, cuts);
    }
    for (int k = 0; k < 6; ++k) {
        // Turns the chosen cut into the threshold value that the caller receives, filed under the
        // planet and coordinate that k stands for.
        setThreshold(thresholdsOf(result, k < 3 ? earth : jupiter), k % 3 + 1,
                     budget.ladder(k).threshold(cuts[k]));
    }
}

}  // namespace

// The six other planets need no joint search: each coordinate is cut against its own limit alone.
// The Earth and Jupiter are skipped in the loop and filled in together at the end, so the result
// is complete only after that last call.
std::array<CoordinateThresholds, TermStore::planetCount> searchThresholds(
    const SolarSystemSeries& full, const SearchTargets& targets, std::ostream& log) {
    const std::vector<double> taus = sampleTaus(targets.stepDays);
    std::array<CoordinateThresholds, TermStore::planetCount> result{};
    for (const PlanetName& planet : planetNames) {
        if (planet.number == earth || planet.number == jupiter) {
            continue;
        }
        for (int c = 1; c <= coordinateCount; ++c) {
            CoordinateLadder ladder(full[planet.number - 1], c, taus);
            const std::size_t cut = ownCut(ladder, coordinateTarget(c, targets));
            setThreshold(thresholdsOf(result, planet.number), c, ladder.threshold(cut));
        }
        log << planet.name << " done\n";
    }
    searchEarthJupiter(full, taus, targets, result, log);
    return result;
}

}  // namespace vantrel
