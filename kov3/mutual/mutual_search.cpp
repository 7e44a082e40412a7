// SPDX-License-Identifier: GPL-3.0-or-later
// The mutual-event search: a coarse screen of every pair, refinement of the overlaps it
// finds, and the chunks of a stretch spread over worker threads.
#include "kov3/mutual/mutual_search.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "ephem/constants.hpp"
#include "ephem/galilean_satellites.hpp"
#include "ephem/time_units.hpp"
#include "kov3/mutual/mutual_geometry.hpp"
#include "kov3/mutual/overlap_search.hpp"
#include "kov3/mutual/satellite_constants.hpp"
#include "reference/jupiter_pole.hpp"
#include "reference/sky_projection.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// The screen's grid of instants is anchored at J2000, the same for every chunk.
constexpr double gridAnchorJD = j2000;
// Each chunk is screened this much beyond its ends, so that an event whose maximum lies in
// it is found whole; and no flank of an event may last longer.
constexpr double chunkMarginDays = 0.5;
// Allowance in the speed bound for the changing viewpoint and light-time differences.
constexpr double viewpointAllowanceKmPerSecond = 1.0;
constexpr int maxThreads = 1024;
// The light time from Jupiter's satellites (under 0.04 day) and Delta T, with a margin.
constexpr double earliestScreenMarginDays = 0.06;
// The screen takes every pair at every this many grid instants; between them, only where
// a pair comes close enough to need it.
constexpr std::size_t coarseStrides = 64;
// What a pair's clearance must exceed, beyond the speed bound's reach, for the screen to
// count on it: far above the rounding of a clearance of millions of km.
constexpr double proofMarginKm = 1.0;
// What the grid's spacing may exceed its step by, the JD's rounding (40 microseconds).
constexpr double gridRoundingSeconds = 1e-3;
// The longest step at which an event is sampled for its minima.
constexpr double minimaStepSeconds = 300.0;

// One pair under one kind: an occultation of the unordered pair a < b, or the eclipse of b
// by the shadow of a.
struct PairKey {
    MutualKind kind;
    int a;
    int b;
};

std::vector<PairKey> allPairKeys() {
    std::vector<PairKey> keys;
    for (int a = 1; a <= galileanCount; ++a)
        for (int b = a + 1; b <= galileanCount; ++b)
            keys.push_back({MutualKind::Occultation, a, b});
    for (int a = 1; a <= galileanCount; ++a)
        for (int b = 1; b <= galileanCount; ++b)
            if (a != b)
                keys.push_back({MutualKind::Eclipse, a, b});
    return keys;
}

double relativeLight(int satellite) {
    return std::pow(10.0, -0.4 * galilean(satellite).oppositionMagnitude);
}

// The screen's grid instants: every coarseStrides-th one (and the last) with the four
// satellites, taken satellite by satellite over the chunk, as the library reopens a moon
// file whenever another moon is asked for; the others made when first asked for, with the
// satellites asked for. All bit for bit as MutualGeometry::at gives them.
class ScreenInstants {
  public:
    ScreenInstants(const MutualGeometry& geometry, std::vector<double> times, double stepSeconds)
        : geometry_(geometry),
          times_(std::move(times)),
          instants_(times_.size()),
          stepSeconds_(stepSeconds + gridRoundingSeconds) {
        std::vector<double> coarseTimes;
        for (std::size_t k = 0; k < times_.size(); ++k)
            if (coarse(k))
                coarseTimes.push_back(times_[k]);
        std::vector<MutualInstant> made = geometry_.series(coarseTimes);
        for (std::size_t k = 0, next = 0; k < times_.size(); ++k)
            if (coarse(k))
                instants_[k] = std::move(made[next++]);
    }

    std::size_t size() const { return times_.size(); }
    double time(std::size_t k) const { return times_[k]; }
    bool coarse(std::size_t k) const { return k % coarseStrides == 0 || k + 1 == size(); }

    // The longest spacing of two neighbouring instants, seconds.
    double stepSeconds() const { return stepSeconds_; }

    const MutualInstant& at(std::size_t k, SatelliteMask wanted) {
        std::optional<MutualInstant>& instant = instants_[k];
        if (!instant)
            instant = geometry_.at(times_[k], wanted);
        else
            geometry_.fill(*instant, wanted);
        return *instant;
    }

  private:
    const MutualGeometry& geometry_;
    std::vector<double> times_;
    std::vector<std::optional<MutualInstant>> instants_;
    double stepSeconds_;
};

// What the screen knows of one pair over a chunk: the exact outer clearances it took at
// grid instants (NaN where it took none), and the grid stretches proved clear.
struct PairScreen {
    std::vector<double> clearance;
    std::vector<bool> clear;  // clear[k]: the stretch from instant k to k + 1
};

// One worker's search over the chunks it is given.
class ChunkSearch {
  public:
    ChunkSearch(const MutualPositions& positions, const MutualSearchSettings& settings)
        : geometry_(positions), settings_(settings), keys_(allPairKeys()) {}

    std::vector<MutualEvent> search(double from, double to) {
        const double step = settings_.stepSeconds / secondsPerDay;
        const auto gridAt = [&](long long k) {
            return gridAnchorJD + static_cast<double>(k) * step;
        };
        // Not before the positions begin: the screen's instant, less Delta T and the light
        // time from the satellites, must lie within the files.
        const double earliest = earliestPositionJD + earliestScreenMarginDays;
        const long long first = static_cast<long long>(
            std::ceil((std::max(from - chunkMarginDays, earliest) - gridAnchorJD) / step));
        const long long last =
            static_cast<long long>(std::floor((to + chunkMarginDays - gridAnchorJD) / step));
        std::vector<double> times;
        for (long long k = first; k <= last; ++k)
            times.push_back(gridAt(k));
        checkStop();
        ScreenInstants instants(geometry_, std::move(times), settings_.stepSeconds);
        const std::vector<PairScreen> pairs = screenPairs(instants);
        std::vector<double> lastEnd(keys_.size(), -std::numeric_limits<double>::infinity());
        std::vector<MutualEvent> events;
        for (std::size_t k = 0; k + 1 < instants.size(); ++k) {
            checkStop();
            for (std::size_t n = 0; n < keys_.size(); ++n) {
                const PairScreen& pair = pairs[n];
                if (!pair.clear[k])
                    scan(keys_[n], instants.time(k), pair.clearance[k], instants.time(k + 1),
                         pair.clearance[k + 1], lastEnd[n], events);
            }
        }
        std::erase_if(events,
                      [&](const MutualEvent& e) { return e.maximum < from || e.maximum >= to; });
        return events;
    }

  private:
    DiskPair evaluate(const PairKey& key, const MutualInstant& instant) const {
        return key.kind == MutualKind::Occultation ? geometry_.occultation(instant, key.a, key.b)
                                                   : geometry_.eclipse(instant, key.a, key.b);
    }

    DiskPair evaluate(const PairKey& key, double jd) const {
        return evaluate(key, geometry_.at(jd, satelliteBit(key.a) | satelliteBit(key.b)));
    }

    void checkStop() const {
        if (settings_.stopRequested && settings_.stopRequested())
            throw MutualSearchStopped();
    }

    // The outer clearance of a pair at grid instant k of the screen.
    double clearanceAt(const PairKey& key, ScreenInstants& instants, std::size_t k) const {
        return outerClearance(
            evaluate(key, instants.at(k, satelliteBit(key.a) | satelliteBit(key.b))));
    }

    // True when the speed bound proves clear every stretch between grid instants a < b
    // from the pair's clearances there.
    // Proof: with the speed bound V, the clearances ca at ta and cb at tb bound the
    // clearance at any t between them from below by the larger of ca - V (t - ta) and
    // cb - V (tb - t), never less than their mean M = (ca + cb - V (tb - ta)) / 2. A
    // stretch of h seconds within, ends' clearances c1 and c2, then has c1 >= M > 0 and
    // c1 + c2 - V h >= 2 M - V h > 0 when ca + cb - V (tb - ta + h) is positive: there
    // firstOverlap gives none, from the stretch's start or from the end of an event found
    // before, and skipping it changes nothing.
    bool provedClear(const PairKey& key, const ScreenInstants& instants, const PairScreen& pair,
                     std::size_t a, std::size_t b) const {
        const double seconds = static_cast<double>(b - a + 1) * instants.stepSeconds();
        return pair.clearance[a] + pair.clearance[b] -
                   boundsOf(key).speedBoundKmPerSecond * seconds >=
               proofMarginKm;
    }

    // A span of grid instants of one pair whose clearances at its ends do not prove it clear.
    struct OpenSpan {
        std::size_t pair;
        std::size_t a;
        std::size_t b;
    };

    // The screen of every pair over the chunk: the clearances at the coarse instants; then,
    // round by round, each span between two instants taken that they do not prove clear is
    // halved at an instant taken for its pair, until single stretches, which scan() takes.
    // Each round takes its instants' satellites one satellite after the other.
    std::vector<PairScreen> screenPairs(ScreenInstants& instants) const {
        const std::size_t count = instants.size();
        std::vector<PairScreen> pairs(
            keys_.size(), {std::vector<double>(count, std::numeric_limits<double>::quiet_NaN()),
                           std::vector<bool>(count, false)});
        std::vector<OpenSpan> open;
        for (std::size_t n = 0; n < keys_.size(); ++n) {
            std::size_t from = 0;
            for (std::size_t k = 0; k < count; ++k) {
                if (!instants.coarse(k))
                    continue;
                pairs[n].clearance[k] = clearanceAt(keys_[n], instants, k);
                if (k > from)
                    open.push_back({n, from, k});
                from = k;
            }
        }
        while (!open.empty()) {
            checkStop();
            std::vector<OpenSpan> halves;
            for (const OpenSpan& span : open) {
                PairScreen& pair = pairs[span.pair];
                if (provedClear(keys_[span.pair], instants, pair, span.a, span.b))
                    std::fill(pair.clear.begin() + static_cast<std::ptrdiff_t>(span.a),
                              pair.clear.begin() + static_cast<std::ptrdiff_t>(span.b), true);
                else if (span.b - span.a > 1)
                    halves.push_back(span);
            }
            for (int s = 1; s <= galileanCount; ++s)
                for (const OpenSpan& span : halves) {
                    const PairKey& key = keys_[span.pair];
                    if (key.a == s || key.b == s)
                        instants.at(span.a + (span.b - span.a) / 2, satelliteBit(s));
                }
            open.clear();
            for (const OpenSpan& span : halves) {
                const std::size_t middle = span.a + (span.b - span.a) / 2;
                pairs[span.pair].clearance[middle] =
                    clearanceAt(keys_[span.pair], instants, middle);
                open.push_back({span.pair, span.a, middle});
                open.push_back({span.pair, middle, span.b});
            }
        }
        return pairs;
    }

    ClearanceBounds boundsOf(const PairKey& key) const {
        return {pairSpeedBound(key.a, key.b), settings_.leafSeconds};
    }

    // Every event of one pair that starts in [ta, tb] after the last one found.
    void scan(const PairKey& key, double ta, double ca, double tb, double cb, double& lastEnd,
              std::vector<MutualEvent>& events) const {
        if (lastEnd >= tb)
            return;
        const Clearance outer = [&](double t) { return outerClearance(evaluate(key, t)); };
        double start = ta;
        double cs = ca;
        if (lastEnd > start) {
            start = lastEnd;
            cs = outer(start);
        }
        while (const auto moment = firstOverlap(outer, start, cs, tb, cb, boundsOf(key))) {
            events.push_back(build(key, *moment));
            lastEnd = events.back().end;
            if (lastEnd >= tb)
                return;
            start = lastEnd;
            cs = outer(start);
        }
    }

    // The fraction of the covered satellite's own light lost at an instant.
    double lightLostAt(const PairKey& key, const MutualInstant& instant, const DiskPair& p) const {
        if (key.kind == MutualKind::Eclipse)
            return geometry_.eclipsedLight(instant, key.a, key.b);
        return circleOverlapArea(p.coverKm, p.targetKm, p.distanceKm) /
               (std::numbers::pi * p.targetKm * p.targetKm);
    }

    // A minimum of the distance within an event and the light lost there.
    struct Minimum {
        double t;
        double lightLost;
    };

    // The minima of the distance between an event's contacts, the one where the most light
    // is lost first (the earlier of equals first).
    std::vector<Minimum> minimaOf(const PairKey& key, const Clearance& distance, double begin,
                                  double end) const {
        std::vector<Minimum> minima;
        for (const double t : minimaBetween(distance, begin, end, minimaStepSeconds)) {
            const MutualInstant at = geometry_.at(t, satelliteBit(key.a) | satelliteBit(key.b));
            minima.push_back({t, lightLostAt(key, at, evaluate(key, at))});
        }
        std::stable_sort(minima.begin(), minima.end(), [](const Minimum& x, const Minimum& y) {
            return x.lightLost > y.lightLost;
        });
        return minima;
    }

    MutualEvent build(const PairKey& key, double moment) const {
        const ClearanceBounds bounds = boundsOf(key);
        const Clearance outer = [&](double t) { return outerClearance(evaluate(key, t)); };
        const Clearance cover = [&](double t) { return coverClearance(evaluate(key, t)); };
        const Clearance inner = [&](double t) { return innerClearance(evaluate(key, t)); };
        const Clearance distance = [&](double t) { return evaluate(key, t).distanceKm; };

        MutualEvent e;
        e.kind = key.kind;
        e.begin = contactFrom(outer, moment, -1, bounds, chunkMarginDays);
        e.end = contactFrom(outer, moment, +1, bounds, chunkMarginDays);
        // The deepest of the minima is the maximum; a double event keeps its other one.
        const std::vector<Minimum> minima = minimaOf(key, distance, e.begin, e.end);
        e.maximum = minima.front().t;
        if (minima.size() > 1) {
            e.secondMinimum = minima[1].t;
            e.secondLightLost = minima[1].lightLost;
        }

        const MutualInstant instant =
            geometry_.at(e.maximum, satelliteBit(key.a) | satelliteBit(key.b));
        const DiskPair p = evaluate(key, instant);
        e.occulting = key.kind == MutualKind::Occultation ? p.nearer : key.a;
        e.target = e.occulting == key.a ? key.b : key.a;

        const bool covered = coverClearance(p) < 0;
        const bool within = innerClearance(p) < 0;
        if (key.kind == MutualKind::Eclipse && covered) {
            e.umbraBegin = signChangeBetween(cover, e.begin, e.maximum);
            e.umbraEnd = signChangeBetween(cover, e.maximum, e.end);
        }
        if (within) {
            e.innerBegin = signChangeBetween(inner, e.begin, e.maximum);
            e.innerEnd = signChangeBetween(inner, e.maximum, e.end);
        }
        if (!covered) {
            e.type = MutualType::Penumbral;  // only an eclipse can be here
            e.magnitude = 0;
        } else if (within && p.coverKm >= p.targetKm) {
            e.type = MutualType::Total;
            e.magnitude = 1.0;
        } else if (within) {
            e.type = MutualType::Annular;
            e.magnitude = p.coverKm / p.targetKm;
        } else {
            e.type = MutualType::Partial;
            e.magnitude =
                std::min(1.0, (p.coverKm + p.targetKm - p.distanceKm) / (2.0 * p.targetKm));
        }

        const Vector3& earth = instant.earth;
        const Vector3 targetSeen =
            instant.satellites[static_cast<std::size_t>(e.target - 1)].position - earth;
        if (key.kind == MutualKind::Occultation) {
            const Vector3 occultingSeen =
                instant.satellites[static_cast<std::size_t>(e.occulting - 1)].position - earth;
            e.lightLost = minima.front().lightLost;
            const double lightI = relativeLight(e.occulting);
            const double lightJ = relativeLight(e.target);
            e.combinedDrop = e.lightLost * lightJ / (lightI + lightJ);
            e.separationArcsec = p.distanceKm / norm(occultingSeen) * arcsecondsPerRadian;
        } else {
            e.lightLost = minima.front().lightLost;
            e.combinedDrop = e.lightLost;
            e.separationArcsec = p.distanceKm / norm(targetSeen) * arcsecondsPerRadian;
        }

        const RetardedBody jupiter = geometry_.jupiterSeen(instant);
        const Vector3 pole = jupiterPole(jupiter.jdTT);
        e.occultingAtMaximum = circumstance(instant, e.occulting, jupiter, pole, nullptr);
        e.targetAtMaximum = circumstance(instant, e.target, jupiter, pole, &e.jupiterDistanceRadii);
        return e;
    }

    JupiterCircumstance circumstance(const MutualInstant& instant, int satellite,
                                     const RetardedBody& jupiter, const Vector3& pole,
                                     double* distanceRadii) const {
        const RetardedBody& body = instant.satellites[static_cast<std::size_t>(satellite - 1)];
        const Vector3 toJupiter = jupiter.position - instant.earth;
        const SkyFrame earthFrame = skyFrame(toJupiter, pole);
        const SkyOffset seen = projectOnSky(earthFrame, toJupiter, body.position - instant.earth);
        const bool onDisk = insideDisk(seen, iauDisk(earthFrame.viewerLatitudeSine));
        if (distanceRadii != nullptr)
            *distanceRadii = std::hypot(seen.x, seen.y) / jupiterEquatorialRadiusKm;

        const Vector3 jupiterThen =
            geometry_.positions().heliocentric(ReferenceBody::Jupiter, body.jdTT);
        const SkyFrame sunFrame = skyFrame(jupiterThen, pole);
        const SkyOffset lit = projectOnSky(sunFrame, jupiterThen, body.position);
        JupiterCircumstance c;
        c.occultedByJupiter = onDisk && seen.z > 0;
        c.transiting = onDisk && seen.z < 0;
        c.eclipsedByJupiter = lit.z > 0 && insideDisk(lit, iauDisk(sunFrame.viewerLatitudeSine));
        return c;
    }

    MutualGeometry geometry_;
    const MutualSearchSettings& settings_;
    std::vector<PairKey> keys_;
};

void checkSettings(double fromUT, double toUT, const MutualSearchSettings& s) {
    if (!std::isfinite(fromUT) || !std::isfinite(toUT) || !(toUT > fromUT))
        throw std::invalid_argument("mutual event search: the stretch from JD " +
                                    std::to_string(fromUT) + " to JD " + std::to_string(toUT) +
                                    " is empty or not a number");
    if (toUT - fromUT > longestMutualSearchDays)
        throw std::invalid_argument("mutual event search: the stretch of " +
                                    std::to_string(toUT - fromUT) + " days is longer than " +
                                    std::to_string(longestMutualSearchDays) + " days");
    if (!(s.stepSeconds >= 1.0 && s.stepSeconds <= 3600.0))
        throw std::invalid_argument("mutual event search: step of " +
                                    std::to_string(s.stepSeconds) + " s is not 1 to 3600 s");
    if (!(s.leafSeconds >= 0.05 && s.leafSeconds <= 60.0))
        throw std::invalid_argument("mutual event search: leaf of " +
                                    std::to_string(s.leafSeconds) + " s is not 0.05 to 60 s");
    if (s.threads < 0 || s.threads > maxThreads)
        throw std::invalid_argument("mutual event search: " + std::to_string(s.threads) +
                                    " threads is not 0 to 1024");
}

}  // namespace

double pairSpeedBound(int a, int b) {
    return galilean(a).speedBoundKmPerSecond + galilean(b).speedBoundKmPerSecond +
           viewpointAllowanceKmPerSecond;
}

std::vector<MutualEvent> findMutualEvents(double fromUT, double toUT,
                                          const MutualSearchSettings& settings) {
    checkSettings(fromUT, toUT, settings);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads = settings.threads > 0 ? settings.threads : static_cast<int>(cores);
    const double days = toUT - fromUT;
    const double chunkDays = std::clamp(days / (3.0 * threads), 2.0, 30.0);
    const int chunks = std::max(1, static_cast<int>(std::ceil(days / chunkDays)));

    std::vector<std::vector<MutualEvent>> found(static_cast<std::size_t>(chunks));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
    std::atomic<int> next{0};
    const auto work = [&](std::size_t worker) {
        try {
            std::unique_ptr<SwissEphemeris> ephemeris;
            std::unique_ptr<MutualPositions> positions;
            if (settings.positions) {
                positions = settings.positions();
            } else {
                ephemeris =
                    std::make_unique<SwissEphemeris>(settings.ephemerisPath, PlanetFiles::Required);
                positions = std::make_unique<SwissMutualPositions>(*ephemeris);
            }
            ChunkSearch search(*positions, settings);
            for (int c = next++; c < chunks; c = next++) {
                const double from = fromUT + chunkDays * c;
                const double to = c + 1 == chunks ? toUT : fromUT + chunkDays * (c + 1);
                found[static_cast<std::size_t>(c)] = search.search(from, to);
            }
        } catch (...) {
            failures[worker] = std::current_exception();
            next = chunks;
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < std::min(threads, chunks); ++w)
        workers.emplace_back(work, static_cast<std::size_t>(w));
    for (std::thread& t : workers)
        t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);

    std::vector<MutualEvent> events;
    for (const auto& part : found)
        events.insert(events.end(), part.begin(), part.end());
    std::stable_sort(events.begin(), events.end(), [](const MutualEvent& x, const MutualEvent& y) {
        if (x.maximum != y.maximum)
            return x.maximum < y.maximum;
        return eventCode(x) < eventCode(y);
    });
    return events;
}

}  // namespace vantrel
