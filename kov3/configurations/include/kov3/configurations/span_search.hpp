// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' states over a long span, month by month on worker threads.
#pragma once

#include <functional>
#include <memory>

#include "kov3/configurations/configuration_finder.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

struct SpanSearch {
    UtInstant from;  // the first instant searched
    UtInstant to;    // the first instant after the span
    ContactChoice contacts = ContactChoice::Centre;
    int workers = 1;
    // A source of the model's views for one worker (each has its own).
    std::function<std::unique_ptr<SecondFlagSource>()> openSource;
    // Jupiter's distance from the Sun in the middle of a month, km, for the
    // shadow cones; asked on the calling thread before the workers start.
    std::function<double(int year, int month)> jupiterSunKm;
    // Asked between months: true ends the search early (stopped set).
    std::function<bool()> stopAsked;
};

// What a search found: the timelines over [search.from, search.to), or
// stopped when a stop was asked for before the last month was done.
struct SpanStatesFound {
    SatelliteTimelines timelines;
    bool stopped = false;
};

// Given the search. Returns each satellite's states over the span, searched
// by searchSpanStates over each calendar month's part of it (Gregorian
// months of UT). The months are spread over the workers in runs of
// consecutive months (up to a year, at least four runs a worker where the
// span has enough months), each worker taking the next run not yet taken; every
// month is searched from its own first instant whatever the worker, so the
// timelines are the same for any number of workers. Rethrows the first
// failure of a worker (by month order).
SpanStatesFound searchSpan(const SpanSearch& search);

}  // namespace vantrel
