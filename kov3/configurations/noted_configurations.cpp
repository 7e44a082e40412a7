// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/configurations/noted_configurations.hpp"

#include <algorithm>
#include <cstddef>

#include "kov3/configurations/configuration_writers.hpp"

namespace vantrel {
namespace {

using observe::EventKind;
using observe::ListedEvent;

// Rebuilds the satellites' states from a list of events and turns the configurations found in them
// into notes for a span. notedConfigurations sorts the events, timelinesOfEvents seeds each
// satellite with initialStates and replays its events through apply, and findConfigurations reads
// the resulting timelines. The intervals are then cut to the span and, on request, filtered by
// observing windows. The kind tests name transits, shadows and eclipses; whatever matches none of
// them is handled as an occultation.
bool isTransitKind(EventKind kind) {
    return kind == EventKind::TransitIngress || kind == EventKind::TransitEgress;
}
bool isShadowKind(EventKind kind) {
    return kind == EventKind::ShadowIngress || kind == EventKind::ShadowEgress;
}
bool isEclipseKind(EventKind kind) {
    return kind == EventKind::EclipseDisappear || kind == EventKind::EclipseReappear;
}

// The states at the first instant, from the first event of each kind.
SatelliteFlags initialStates(const std::vector<ListedEvent>& events, int satellite) {
    SatelliteFlags flags{};
    bool transitSeen = false;
    bool shadowSeen = false;
    bool hiddenSeen = false;
    for (const ListedEvent& e : events) {
        if (e.satellite != satellite || e.isGrsTransit()) {
            continue;
        }
        // A first event that ends a phenomenon proves it was under way at the start; one that
        // begins it proves the opposite. Later events of the kind say nothing about the start, so
        // the events must be in time order.
        const bool ends = !observe::beginsPhenomenon(e.kind);
        if (isTransitKind(e.kind)) {
            if (!transitSeen) {
                flags.transit = ends;
            }
            transitSeen = true;
        } else if (isShadowKind(e.kind)) {
            if (!shadowSeen) {
                flags.shadow = ends;
            }
            shadowSeen = true;
        } else if (!hiddenSeen) {
            // Eclipses and occultations share one marker because either event settles both states:
            // if an eclipse's end comes first, only the eclipse is set, and a later occultation
            // event is ignored.
            hiddenSeen = true;
            if (ends) {
                (isEclipseKind(e.kind) ? flags.eclipse : flags.occultation) = true;
            }
        }
    }
    return flags;
}

// The states after an event of the satellite.
void apply(EventKind kind, SatelliteFlags& flags) {
    const bool begins = observe::beginsPhenomenon(kind);
    if (isTransitKind(kind)) {
        flags.transit = begins;
    } else if (isShadowKind(kind)) {
        flags.shadow = begins;
    } else if (isEclipseKind(kind)) {
        // Clearing the other state closes one whose end was held back. After an occultation's
        // start, a satellite may enter the shadow and leave the planet's limb unreported; the
        // eclipse's end then has to clear both.
        flags.eclipse = begins;
        flags.occultation = false;  // reported, so not occulted now
    } else {
        flags.occultation = begins;
        flags.eclipse = false;  // reported, so not eclipsed now
    }
}

bool overlapsAWindow(const observe::NotedConfiguration& c,
                     const std::vector<observe::ObservingWindow>& windows) {
    return std::any_of(windows.begin(), windows.end(), [&](const observe::ObservingWindow& w) {
        // Both tests are strict, so a window that ends just as a configuration begins does not
        // count. With no windows the result is false.
        return w.begin < c.end && c.begin < w.end;
    });
}

}  // namespace

SatelliteTimelines timelinesOfEvents(const std::vector<ListedEvent>& events, UtInstant from) {
    SatelliteTimelines timelines;
    std::array<SatelliteFlags, satelliteCount> states{};
    for (int k = 1; k <= satelliteCount; ++k) {
        states[static_cast<std::size_t>(k - 1)] = initialStates(events, k);
        // Gives every satellite an entry at the start, even one without events, as
        // findConfigurations expects.
        timelines[static_cast<std::size_t>(k - 1)].push_back(
            {from, states[static_cast<std::size_t>(k - 1)]});
    }
    for (const ListedEvent& e : events) {
        // The range test comes before the subtraction, as satellite 0 would otherwise wrap to a
        // huge index.
        if (e.isGrsTransit() || e.satellite < 1 || e.satellite > satelliteCount) {
            continue;
        }
        const auto k = static_cast<std::size_t>(e.satellite - 1);
        apply(e.kind, states[k]);
        timelines[k].push_back({e.ut, states[k]});
    }
    return timelines;
}

std::vector<observe::NotedConfiguration> notedConfigurations(
    const std::vector<ListedEvent>& sweptEvents, observe::UtSeconds begin, observe::UtSeconds end,
    bool visibleOnly, const std::vector<observe::ObservingWindow>& windows) {
    // The sweep starts with the UT month of the span's first instant.
    const std::chrono::year_month_day first{std::chrono::floor<std::chrono::days>(begin)};
    // A span beginning on 9 September is thus replayed from 1 September, 00:00 UT.
    const UtInstant sweptFrom{std::chrono::sys_days(first.year() / first.month() / 1)};
    std::vector<ListedEvent> events = sweptEvents;
    // A stable sort keeps events of the same second in the order they were given.
    std::stable_sort(events.begin(), events.end(),
                     [](const ListedEvent& a, const ListedEvent& b) { return a.ut < b.ut; });
    UtInstant sweptEnd = end;
    if (!events.empty()) {
        // The timelines' end is exclusive, so one more second takes in the state after the last
        // event: a last event at 1200 with a span ending at 1000 gives 1201.
        sweptEnd = std::max(sweptEnd, events.back().ut + std::chrono::seconds(1));
    }
    std::vector<observe::NotedConfiguration> noted;
    for (const Configuration& c :
         findConfigurations(timelinesOfEvents(events, sweptFrom), sweptEnd, begin, end)) {
        // A double from -50 to 100 in a span starting at 0 becomes 0 to 100 with its start flagged
        // as cut. The flags are also set where an interval touches the edge of the replayed time,
        // since its true limit is not known there.
        observe::NotedConfiguration note{
            std::max(c.begin, begin),
            std::min(c.end, end),
            c.begin < begin || c.begin == sweptFrom,
            c.end > end || c.end == sweptEnd,
            std::string(configurationTitle(c.kind)),
            c.kind == ConfigurationKind::NoMoons ? std::string() : satelliteNames(c),
        };
        // The window test sees the interval already cut, so overlapping only a part outside the
        // span is not enough.
        if (!visibleOnly || overlapsAWindow(note, windows)) {
            noted.push_back(note);
        }
    }
    return noted;
}

}  // namespace vantrel
