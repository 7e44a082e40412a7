// SPDX-License-Identifier: GPL-3.0-or-later
// The month's elongation, observing windows and near-Sun span.
#include "kov3/observe/month_facts.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/bounded_site_view.hpp"
#include "kov3/observe/steady_sky.hpp"

namespace vantrel::observe {

namespace {

using std::chrono::seconds;

constexpr seconds windowStep{300};
constexpr seconds elongationStep{3600};

// The first instant in (before, after] where the test gives `after`'s answer,
// to `resolution`; the test differs at the two ends.
UtSeconds changeInstant(UtSeconds before, UtSeconds after, seconds resolution,
                        const std::function<bool(UtSeconds)>& test) {
    const bool later = test(after);
    while (after - before > resolution) {
        const UtSeconds middle = before + (after - before) / 2;
        if (test(middle) == later) {
            after = middle;
        } else {
            before = middle;
        }
    }
    return after;
}

double elongationDeg(const JupiterAndSunSource& source, UtSeconds t) {
    const JupiterAndSun bodies = source.geocentric(julianDay(t));
    return angularSeparation(bodies.jupiter, bodies.sun) / degToRad;
}

// One limit's test on an altitude known to within errorDeg: the answer where
// the error cannot change it, how long it is proved to hold on either side,
// and, given the body's azimuth, after and before the instant (from the
// altitude's turning rate near the horizon, and from the sky's turning).
struct LimitTest {
    std::optional<bool> holds;
    seconds steady;
    seconds ahead;
    seconds behind;
};
LimitTest altitudeTest(double altitudeDeg, double errorDeg, double limitDeg, bool below,
                       double latitudeDeg, std::optional<double> azimuthDeg) {
    const double rateDegPerSecond = siteAltitudeRateBoundDegPerSecond(latitudeDeg);
    const double margin = below ? limitDeg - altitudeDeg : altitudeDeg - limitDeg;
    if (std::abs(margin) <= errorDeg) {
        return LimitTest{std::nullopt, seconds(0), seconds(0), seconds(0)};
    }
    const seconds steady = steadyFor(std::abs(margin) - errorDeg, rateDegPerSecond);
    if (!azimuthDeg) {
        return LimitTest{margin > 0.0, steady, steady, steady};
    }
    const double turning = turningAltitudeRateDegPerSecond(latitudeDeg, *azimuthDeg);
    const TurningSpans turned =
        steadyTurning(altitudeDeg, *azimuthDeg, errorDeg, limitDeg, latitudeDeg);
    const seconds ahead =
        std::max(steadyAhead(altitudeDeg, errorDeg, limitDeg, turning), turned.after);
    const seconds behind =
        std::max(steadyAhead(altitudeDeg, errorDeg, limitDeg, -turning), turned.before);
    return LimitTest{margin > 0.0, steady, std::max(steady, ahead), std::max(steady, behind)};
}

// Whether Jupiter is observable, from the two limits' tests: while
// observable, until the first of the two could change; otherwise until the
// last of the failing ones could (on either side of the instant alike).
// Empty where the tests leave it open.
std::optional<SteadyAnswer> observableFrom(const LimitTest& dark, const LimitTest& high) {
    if (dark.holds == false || high.holds == false) {
        seconds steady{0};
        seconds ahead{0};
        seconds behind{0};
        for (const LimitTest* test : {&dark, &high}) {
            if (test->holds == false) {
                steady = std::max(steady, test->steady);
                ahead = std::max(ahead, test->ahead);
                behind = std::max(behind, test->behind);
            }
        }
        return SteadyAnswer{false, steady, ahead, behind};
    }
    if (dark.holds && high.holds) {
        return SteadyAnswer{true, std::min(dark.steady, high.steady),
                            std::min(dark.ahead, high.ahead), std::min(dark.behind, high.behind)};
    }
    return std::nullopt;
}

// The azimuths of the two bodies, degrees, where known.
struct BodyAzimuths {
    double sunDeg;
    double jupiterDeg;
};

// Whether Jupiter is observable from a view whose altitudes are known within
// their bounds; empty where the bounds leave it open. With the azimuths, the
// answer's span after the instant is also proved from the altitudes' rates.
std::optional<SteadyAnswer> observableWithin(const SiteView& view, double sunBoundDeg,
                                             double jupiterBoundDeg, const ObserverSite& site,
                                             const VisibilityLimits& limits,
                                             std::optional<BodyAzimuths> azimuths) {
    return observableFrom(
        altitudeTest(view.sunAltitudeDeg, sunBoundDeg, limits.sunBelowDeg, true, site.latitudeDeg,
                     azimuths ? std::optional(azimuths->sunDeg) : std::nullopt),
        altitudeTest(view.jupiterAltitudeDeg, jupiterBoundDeg, limits.jupiterAboveDeg, false,
                     site.latitudeDeg,
                     azimuths ? std::optional(azimuths->jupiterDeg) : std::nullopt));
}

// The bounds under which the bounded azimuths' errors stay within the
// turning rate's slack, degrees (and the direction's error within its
// altitude's bound, for the sky's turning).
constexpr double turningAltitudeBoundDeg = 1e-6;

// The answer from the source's bounded places, else from the places
// interpolated between nodes; empty where their bounds leave it open.
std::optional<SteadyAnswer> observableNear(const JupiterAndSunSource& bodies,
                                           NodeInterpolatedBodies& nodes, const ObserverSite& site,
                                           const VisibilityLimits& limits, double jd, UtSeconds t) {
    if (const std::optional<BoundedJupiterAndSun> places = bodies.boundedGeocentric(jd)) {
        const std::optional<BoundedSiteView> bounded = boundedSiteView(*places, site, jd, limits);
        if (!bounded) {
            return std::nullopt;
        }
        const ViewBounds& b = bounded->bounds;
        const bool tight = b.sunAltitudeDeg <= turningAltitudeBoundDeg &&
                           b.jupiterAltitudeDeg <= turningAltitudeBoundDeg;
        return observableWithin(bounded->view, b.sunAltitudeDeg, b.jupiterAltitudeDeg, site, limits,
                                tight ? std::optional(BodyAzimuths{bounded->sunAzimuthDeg,
                                                                   bounded->view.jupiterAzimuthDeg})
                                      : std::nullopt);
    }
    const SiteView near = siteView(jupiterAndSunAtSite(nodes.at(t), site.geodetic(), jd), limits);
    return observableWithin(near, interpolatedAltitudeErrorDeg, interpolatedAltitudeErrorDeg, site,
                            limits, std::nullopt);
}

// Whether Jupiter is observable at an instant, and for how long that is
// proved to hold: from the bounded or interpolated places where their error
// cannot change the answer, else from the places of the instant.
SteadyAnswer observableAt(const JupiterAndSunSource& bodies, NodeInterpolatedBodies& nodes,
                          const ObserverSite& site, const VisibilityLimits& limits, UtSeconds t) {
    if (const std::optional<SteadyAnswer> near =
            observableNear(bodies, nodes, site, limits, julianDay(t), t)) {
        return *near;
    }
    const SiteView view = siteViewAt(bodies, site, t, limits);
    const double rate = siteAltitudeRateBoundDegPerSecond(site.latitudeDeg);
    const seconds darkHolds = steadyFor(view.sunAltitudeDeg - limits.sunBelowDeg, rate);
    const seconds highHolds = steadyFor(view.jupiterAltitudeDeg - limits.jupiterAboveDeg, rate);
    if (view.visible) {
        return SteadyAnswer{true, std::min(darkHolds, highHolds), seconds(0)};
    }
    seconds holds{0};
    if (view.sunAltitudeDeg > limits.sunBelowDeg) {
        holds = std::max(holds, darkHolds);
    }
    if (view.jupiterAltitudeDeg < limits.jupiterAboveDeg) {
        holds = std::max(holds, highHolds);
    }
    return SteadyAnswer{false, holds, seconds(0)};
}

std::vector<ObservingWindow> observingWindows(const JupiterAndSunSource& bodies,
                                              const ObserverSite& site,
                                              const VisibilityLimits& limits, UtSeconds start,
                                              UtSeconds end) {
    NodeInterpolatedBodies nodes(bodies);
    ProvedTest proved([&](UtSeconds t) { return observableAt(bodies, nodes, site, limits, t); });
    const std::function<bool(UtSeconds)> observable = [&](UtSeconds t) { return proved(t); };
    std::vector<ObservingWindow> windows;
    bool open = observable(start);
    if (open) {
        windows.push_back(ObservingWindow{start, end, true, true});
    }
    for (UtSeconds t = start; t < end;) {
        const UtSeconds next = std::min(t + windowStep, end);
        const bool now = observable(next);
        if (now != open) {
            const UtSeconds change = changeInstant(t, next, seconds(1), observable);
            if (now) {
                windows.push_back(ObservingWindow{change, end, false, true});
            } else {
                windows.back().end = change;
                windows.back().cutAtMonthEnd = false;
            }
            open = now;
        }
        t = next;
    }
    return windows;
}

// The elongation at the hourly instants of a span (its first instant, each
// hour after it, its end), each evaluated only where the facts need its
// value: between evaluated instants the elongation is bounded by its rate,
// and, when asked to take them and the source offers them, an instant's
// elongation from bounded places bounds it more cheaply than its evaluation
// (once the source has fitted the span's planets for other users).
class HourlyElongation {
  public:
    HourlyElongation(const JupiterAndSunSource& bodies, UtSeconds start, UtSeconds end,
                     bool boundedPlaces)
        : bodies_(bodies), noBoundedPlaces_(!boundedPlaces) {
        for (UtSeconds t = start;; t = std::min(t + elongationStep, end)) {
            at_.push_back(t);
            if (t == end) {
                break;
            }
        }
        value_.resize(at_.size());
        bounded_.resize(at_.size());
        for (std::size_t i = 0; i < at_.size(); i += coarseStride) {
            learn(i);
        }
        learn(at_.size() - 1);
    }

    std::size_t size() const { return at_.size(); }
    UtSeconds at(std::size_t i) const { return at_[i]; }
    double value(std::size_t i) {
        evaluate(i);
        return *value_[i];
    }

    // The largest and the smallest value, with every instant evaluated that
    // could reach or pass the extremes found so far (ties included for the
    // smallest, whose first instant the facts name).
    double largest() {
        for (;;) {
            double best = 0.0;
            for (const std::size_t i : known_) {
                best = value_[i] ? std::max(best, *value_[i]) : best;
            }
            std::optional<std::size_t> candidate;
            double reach = 0.0;
            eachUnevaluated([&](std::size_t i, const Bounds& b) {
                if (b.upper > best && (!candidate || b.upper > reach)) {
                    candidate = i;
                    reach = b.upper;
                }
            });
            if (!candidate) {
                return best;
            }
            learn(*candidate);
        }
    }
    double smallest() {
        for (;;) {
            double best = 180.0;
            for (const std::size_t i : known_) {
                best = value_[i] ? std::min(best, *value_[i]) : best;
            }
            std::optional<std::size_t> candidate;
            double reach = 0.0;
            eachUnevaluated([&](std::size_t i, const Bounds& b) {
                if (b.lower <= best && (!candidate || b.lower < reach)) {
                    candidate = i;
                    reach = b.lower;
                }
            });
            if (!candidate) {
                return best;
            }
            learn(*candidate);
        }
    }
    // The first evaluated instant of a value.
    UtSeconds firstInstantOf(double valueDeg) const {
        for (std::size_t i = 0; i < at_.size(); ++i) {
            if (value_[i] && *value_[i] == valueDeg) {
                return at_[i];
            }
        }
        return at_.front();
    }
    // Whether the value at instant i is below limitDeg, evaluated only where
    // the bounds leave it open.
    bool below(std::size_t i, double limitDeg) {
        while (!value_[i]) {
            const Bounds b = boundsOf(i);
            if (b.upper < limitDeg) {
                return true;
            }
            if (b.lower >= limitDeg) {
                return false;
            }
            learn(i);
        }
        return *value_[i] < limitDeg;
    }

  private:
    // Instants eight days apart to start from: at the rate bound, two
    // values more than 6 degrees from the near-Sun limit settle its test for
    // every hour between them, and the searches for the extremes learn the
    // instants near them as they need.
    static constexpr std::size_t coarseStride = 8 * 24;

    struct Bounds {
        double lower;
        double upper;
    };

    void evaluate(std::size_t i) {
        if (!value_[i]) {
            value_[i] = elongationDeg(bodies_, at_[i]);
            known_.insert(i);
        }
    }

    // More of instant i: its bounds from the bounded places when it has none
    // yet and the source offers them, else its value.
    void learn(std::size_t i) {
        if (!value_[i] && !bounded_[i] && !noBoundedPlaces_) {
            const std::optional<BoundedJupiterAndSun> places =
                bodies_.boundedGeocentric(julianDay(at_[i]));
            noBoundedPlaces_ = !places;
            if (const std::optional<BoundedElongation> e =
                    places ? boundedElongation(*places) : std::nullopt) {
                bounded_[i] = Bounds{e->valueDeg - e->boundDeg, e->valueDeg + e->boundDeg};
                known_.insert(i);
                return;
            }
        }
        evaluate(i);
    }

    // What instant j itself is known to hold, if anything.
    std::optional<Bounds> own(std::size_t j) const {
        if (value_[j]) {
            return Bounds{*value_[j], *value_[j]};
        }
        return bounded_[j];
    }

    // The bounds at instant i from instant j's own.
    Bounds from(std::size_t i, std::size_t j, const Bounds& known) const {
        const double apart = std::abs(static_cast<double>((at_[i] - at_[j]).count()));
        const double reach = apart * elongationRateBoundDegPerSecond + steadyMarginSlackDeg;
        return Bounds{known.lower - reach, known.upper + reach};
    }

    // The bounds at instant i between instants a and b whose values are
    // known: the elongation's cosine lies within M (t - ta)(tb - t) / 2 of
    // the line through theirs, M its second derivative's bound, less the
    // computed values' slack (steadyMarginSlackDeg of each angle, under 2e-6
    // of the cosine, at a, b and i) and the rounding of the arccosine.
    Bounds between(std::size_t i, std::size_t a, std::size_t b) const {
        constexpr double cosineSlack = 6e-6;
        const double sinceA = static_cast<double>((at_[i] - at_[a]).count());
        const double untilB = static_cast<double>((at_[b] - at_[i]).count());
        const double ca = std::cos(*value_[a] * degToRad);
        const double cb = std::cos(*value_[b] * degToRad);
        const double line = ca + (cb - ca) * (sinceA / (sinceA + untilB));
        const double spread =
            elongationCosineAccelerationBoundPerSecond2 * sinceA * untilB / 2.0 + cosineSlack;
        return Bounds{std::acos(std::min(1.0, line + spread)) / degToRad - steadyMarginSlackDeg,
                      std::acos(std::max(-1.0, line - spread)) / degToRad + steadyMarginSlackDeg};
    }

    static Bounds within(const Bounds& a, const Bounds& b) {
        return Bounds{std::max(a.lower, b.lower), std::min(a.upper, b.upper)};
    }

    // Instant i's bounds from its own and from the nearest known instants
    // on either side (before, after), where there are any.
    Bounds neighbouredBounds(std::size_t i, std::optional<std::size_t> before,
                             std::optional<std::size_t> after) const {
        Bounds b = bounded_[i].value_or(Bounds{0.0, 180.0});
        if (before) {
            b = within(b, from(i, *before, *own(*before)));
        }
        if (after) {
            b = within(b, from(i, *after, *own(*after)));
        }
        if (before && after && value_[*before] && value_[*after]) {
            b = within(b, between(i, *before, *after));
        }
        return b;
    }

    Bounds boundsOf(std::size_t i) const {
        const auto after = known_.upper_bound(i);
        std::optional<std::size_t> before;
        if (after != known_.begin()) {
            auto below = std::prev(after);
            if (*below == i && below != known_.begin()) {
                --below;
            }
            if (*below < i) {
                before = *below;
            }
        }
        return neighbouredBounds(i, before,
                                 after != known_.end() ? std::optional(*after) : std::nullopt);
    }

    // Calls visit(i, boundsOf(i)) for every instant i not evaluated, in
    // time order, in one pass that carries the nearest known instants on
    // either side.
    template <typename Visit>
    void eachUnevaluated(Visit visit) const {
        std::optional<std::size_t> before;
        auto after = known_.begin();
        for (std::size_t i = 0; i < at_.size(); ++i) {
            if (after != known_.end() && *after == i) {
                ++after;
            }
            if (!value_[i]) {
                visit(i,
                      neighbouredBounds(
                          i, before, after != known_.end() ? std::optional(*after) : std::nullopt));
            }
            if (own(i)) {
                before = i;
            }
        }
    }

    const JupiterAndSunSource& bodies_;
    std::vector<UtSeconds> at_;
    std::vector<std::optional<double>> value_;
    std::vector<std::optional<Bounds>> bounded_;  // from the bounded places
    std::set<std::size_t> known_;                 // the instants with either
    bool noBoundedPlaces_;
};

}  // namespace

UtSeconds monthStart(int year, int month) { return utInstant(year, month, 1); }

UtSeconds monthEnd(int year, int month) {
    return month == 12 ? utInstant(year + 1, 1, 1) : utInstant(year, month + 1, 1);
}

MonthFacts monthFacts(const TermStore& store, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    return monthFacts(TermStoreJupiterAndSun(store), year, month, std::move(mode), site, limits);
}

MonthFacts monthFacts(const JupiterAndSunSource& bodies, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    MonthFacts facts = spanFacts(bodies, monthStart(year, month), monthEnd(year, month), "",
                                 std::move(mode), site, limits);
    facts.spanBegin.reset();
    facts.spanEnd.reset();
    return facts;
}

MonthFacts spanFacts(const JupiterAndSunSource& bodies, UtSeconds start, UtSeconds end,
                     std::string spanName, std::string mode,
                     const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    const std::chrono::year_month_day startDate{std::chrono::floor<std::chrono::days>(start)};
    MonthFacts facts{static_cast<int>(startDate.year()),
                     static_cast<int>(static_cast<unsigned>(startDate.month())),
                     std::move(mode),
                     site,
                     limits,
                     0.0,
                     0.0,
                     180.0,
                     0.0,
                     {},
                     {},
                     {}};
    facts.spanName = std::move(spanName);
    facts.spanBegin = start;
    facts.spanEnd = end;

    const auto nearSun = [&](UtSeconds t) { return elongationDeg(bodies, t) < nearSunDeg; };
    // Without a site the elongation is the places' only user, at a few dozen
    // instants: summed in full they cost less than the fits of the span's
    // planets that bounded places would need; with one, the windows fit them.
    HourlyElongation hourly(bodies, start, end, site.has_value());
    facts.elongationStartDeg = hourly.value(0);
    facts.elongationEndDeg = hourly.value(hourly.size() - 1);
    facts.elongationMinDeg = std::min(facts.elongationMinDeg, hourly.smallest());
    facts.elongationMaxDeg = std::max(facts.elongationMaxDeg, hourly.largest());
    bool wasNear = false;
    for (std::size_t i = 0; i < hourly.size(); ++i) {
        const UtSeconds t = hourly.at(i);
        const bool near = hourly.below(i, nearSunDeg);
        if (near) {
            if (!facts.nearSun) {
                const UtSeconds first =
                    i == 0 ? start : changeInstant(hourly.at(i - 1), t, seconds(60), nearSun);
                facts.nearSun = SunProximity{first, t, facts.elongationMinDeg, t};
            }
            facts.nearSun->last = t;
        } else if (wasNear) {
            // The last minute still near: one minute before the first one past it.
            facts.nearSun->last =
                changeInstant(hourly.at(i - 1), t, seconds(60), nearSun) - seconds(60);
        }
        wasNear = near;
    }
    if (facts.nearSun) {
        // The closest is the smallest value, below the limit; its first instant.
        facts.nearSun->closestAt = hourly.firstInstantOf(facts.elongationMinDeg);
    }
    if (site) {
        facts.windows = observingWindows(bodies, *site, limits, start, end);
    }
    return facts;
}

}  // namespace vantrel::observe
