// SPDX-License-Identifier: GPL-3.0-or-later
// The Swiss Ephemeris positions through Chebyshev fits over fixed spans of
// dynamical time, each fit checked against the library before it is used.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "reference/body_positions.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// The shape of one body's fits: the span, in days of TT, and the number of
// Chebyshev nodes at which the library is interpolated (the degree is one
// less).
struct FitShape {
    double spanDays;
    int nodes;
};
// The bodies fitted, those of ReferenceBody.
inline constexpr int fittedBodyCount = 6;
// The shapes of the bodies' fits, by ReferenceBody: the Earth over eight days,
// each body of Jupiter's system over four (Jupiter's centre, which the
// satellites swing about the system's barycentre, among them).
inline constexpr std::array<FitShape, fittedBodyCount> fitShapes{{
    {8.0, 13},  // Earth
    {4.0, 21},  // Jupiter's centre
    {4.0, 41},  // Io
    {4.0, 41},  // Europa
    {4.0, 33},  // Ganymede
    {4.0, 21},  // Callisto
}};
constexpr FitShape fitShape(ReferenceBody body) {
    return fitShapes[static_cast<std::size_t>(body)];
}
// The most nodes of any fit.
inline constexpr int mostFitNodes = [] {
    int most = 0;
    for (const FitShape& shape : fitShapes) {
        most = std::max(most, shape.nodes);
    }
    return most;
}();
// The spans are counted from this JD of TT (0h TT), so that each span of four
// days or a multiple of four begins where the library's positions of the
// satellites and of Jupiter's centre start a new stretch: across the
// instants JD 3.5 + 4 k they jump by up to 15 m, which no single polynomial
// follows.
inline constexpr double fitSpansFromJD = 3.5;
// The span of one fit of a body, in days of TT.
constexpr double fitSpanDays(ReferenceBody body) { return fitShape(body).spanDays; }
// A fit is used only when it agrees with the library within this, in each
// coordinate, at every check instant (the midpoints between its nodes, where
// the error of an interpolation at Chebyshev nodes peaks), km.
inline constexpr double fitAcceptedKm = 0.01;

// One body's fit of one span: its Chebyshev coefficients, used only when
// accepted (see FittedPositions).
struct SpanFit {
    bool accepted = false;
    int nodes = 0;  // the coefficients used, fitShape(body).nodes
    std::array<Vector3, mostFitNodes> coefficients{};
};

// The fits made by every FittedPositions given the same store, so that the
// sources of one run (the sweep's, the second refinement's, those of a
// catalogue's workers) fit each span of a body once. A fit depends only on
// the body, the span and the library's files, not on the object that asked
// the library for it, so any object's fit serves all. Safe to use from
// several threads at once: each call holds a lock, and the fits handed out
// stay alive while anyone holds them, after the store has dropped them.
class SharedFits {
  public:
    // The fit of the body's span when one has been kept, else null.
    std::shared_ptr<const SpanFit> find(ReferenceBody body, long span) const;
    // Keeps a fit of the body's span; returns the one kept first when
    // another thread has kept one meanwhile (the same coefficients).
    std::shared_ptr<const SpanFit> keep(ReferenceBody body, long span,
                                        std::shared_ptr<const SpanFit> fit);

  private:
    mutable std::mutex lock_;
    std::array<std::unordered_map<long, std::shared_ptr<const SpanFit>>, fittedBodyCount> fits_;
};

// Given:    the ephemeris (which must outlive the fits), and optionally the
//           store of fits shared with other objects.
// Returned: by heliocentric, the body's position at a JD of TT as
//           SwissEphemeris::heliocentric gives it, from the fit of its span.
// Notes:    each body's fit of a span is made on its first use, from its
//           fitShape's positions at the Chebyshev nodes of the span and
//           checked at the midpoints between them. A span whose fit misses
//           the library by more than fitAcceptedKm at a check, whose
//           positions the library refuses, or which begins before the planet
//           file, takes every position from the library itself, so that its
//           errors are the library's own. The library's positions carry a
//           noise of about a metre (1e-12 of their size, seen as the floor of
//           the fits' check errors whatever the degree or span); at the
//           shapes above the checks of the accepted fits miss the library
//           by at most 2.1 m (Ganymede; 0.9 m the other bodies), and 400
//           instants of each span by at most 2.0 m (1.3 m the others), over
//           32 days at each of 40 epochs 1800 to 2190. Fewer nodes miss by
//           10 m or more (Io and Europa at 37, Ganymede at 25), and so does
//           a span across the stretches of fitSpansFromJD whatever its
//           degree. The library's positions also jump at rare instants (the
//           Earth's twice in those 160 spans of eight days, Jupiter's
//           system's once in January 2016), where a fit misses by 0.1 to
//           0.9 km: the check sends those spans to the library.
//           Delta T is the library's own.
//           Each object keeps the fits it has used for itself, one thread at
//           a time; with a shared store it first looks there for a fit it
//           lacks, and keeps there each fit it makes.
class FittedPositions final : public BodyPositions {
  public:
    explicit FittedPositions(const SwissEphemeris& ephemeris,
                             std::shared_ptr<SharedFits> shared = nullptr)
        : ephemeris_(ephemeris), shared_(std::move(shared)) {}

    Vector3 heliocentric(ReferenceBody body, double jdTT) const override;
    double observedDeltaT(double jdUT) const override { return ephemeris_.observedDeltaT(jdUT); }

    // Whether the span of the instant has an accepted fit of the body (making
    // the fit when needed).
    bool fitted(ReferenceBody body, double jdTT) const;

  private:
    const SpanFit& spanFit(ReferenceBody body, long span) const;
    std::shared_ptr<const SpanFit> sharedFit(ReferenceBody body, long span) const;
    SpanFit makeFit(ReferenceBody body, long span) const;

    // A body's fit of the span asked last, found again without a look-up.
    struct LastFit {
        long span = 0;
        std::shared_ptr<const SpanFit> fit;
    };

    const SwissEphemeris& ephemeris_;
    std::shared_ptr<SharedFits> shared_;
    mutable std::array<std::unordered_map<long, std::shared_ptr<const SpanFit>>, fittedBodyCount>
        fits_;
    mutable std::array<LastFit, fittedBodyCount> last_;
};

}  // namespace vantrel
