// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/event_rules.hpp"

#include <array>

namespace vantrel {
namespace {

constexpr float diskRadiusSquared = 1.0F;

// One row per event kind, in the order the events are tested: the state that
// changes, whether it rises (0 to 1) or falls, and the state whose current
// value 1 holds the event back.
struct EventRule {
    EventKind kind;
    bool SatelliteFlags::*state;
    // Also the value the state has once the event has happened, so both functions below compare
    // the flag with it directly.
    bool rises;
    bool SatelliteFlags::*heldBackBy;
};

// A row's index must equal its kind's numeric value, because eventStateHolds indexes by kind
// without a bounds check; detectEvents only walks the rows.
constexpr std::array<EventRule, eventKindCount> eventRules = {{
    {EventKind::TransitIngress, &SatelliteFlags::transit, true, nullptr},
    {EventKind::TransitEgress, &SatelliteFlags::transit, false, nullptr},
    {EventKind::ShadowIngress, &SatelliteFlags::shadow, true, nullptr},
    {EventKind::ShadowEgress, &SatelliteFlags::shadow, false, nullptr},
    {EventKind::EclipseDisappear, &SatelliteFlags::eclipse, true, &SatelliteFlags::occultation},
    {EventKind::EclipseReappear, &SatelliteFlags::eclipse, false, &SatelliteFlags::occultation},
    {EventKind::OccultationDisappear, &SatelliteFlags::occultation, true, &SatelliteFlags::eclipse},
    {EventKind::OccultationReappear, &SatelliteFlags::occultation, false, &SatelliteFlags::eclipse},
}};

bool insideDisk(const SatelliteView& view) {
    const float d = view.x * view.x + view.y * view.y;
    return d < diskRadiusSquared;
}

}  // namespace

SatelliteView viewFromVector(const Vector3& vector) {
    // The sign flip makes a third component of 5, beyond the planet, into z = -5, which
    // flagsFromViews reads as behind.
    return {static_cast<float>(vector.x), static_cast<float>(vector.y),
            static_cast<float>(-vector.z)};
}

SatelliteFlags flagsFromViews(const SatelliteView& earthView, const SatelliteView& sunView) {
    SatelliteFlags flags;
    const bool earthDisk = insideDisk(earthView);
    // The sign of z lets at most one state of a view hold, but occultation and eclipse come from
    // different views and can hold together.
    flags.transit = earthDisk && earthView.z > 0.0F;
    flags.occultation = earthDisk && earthView.z < 0.0F;
    const bool sunDisk = insideDisk(sunView);
    flags.shadow = sunDisk && sunView.z > 0.0F;
    flags.eclipse = sunDisk && sunView.z < 0.0F;
    return flags;
}

std::vector<EventKind> detectEvents(const SatelliteFlags& previous, const SatelliteFlags& current) {
    std::vector<EventKind> events;
    for (const EventRule& rule : eventRules) {
        const bool changed =
            previous.*rule.state != rule.rises && current.*rule.state == rule.rises;
        // Only the current flags hold back. If eclipse goes 0 to 1 as occultation goes 1 to 0,
        // EclipseDisappear is reported and OccultationReappear is not; if both rise at once,
        // neither is reported.
        const bool heldBack = rule.heldBackBy != nullptr && current.*rule.heldBackBy;
        if (changed && !heldBack) {
            events.push_back(rule.kind);
        }
    }
    return events;
}

bool eventStateHolds(EventKind kind, const SatelliteFlags& flags) {
    const EventRule& rule = eventRules[static_cast<std::size_t>(kind)];
    const bool heldBack = rule.heldBackBy != nullptr && flags.*rule.heldBackBy;
    // With no earlier flags to compare, this is also true where nothing changed: EclipseReappear
    // holds whenever eclipse and occultation are both 0. refineToSeconds therefore asks only
    // inside a minute known to contain the change.
    return flags.*rule.state == rule.rises && !heldBack;
}

}  // namespace vantrel
