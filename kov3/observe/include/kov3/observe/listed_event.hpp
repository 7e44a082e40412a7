// SPDX-License-Identifier: GPL-3.0-or-later
// One event of the observer's list: its UT instant to the second, satellite,
// kind, and what the site sees of Jupiter and the Sun then.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ephem/jupiter_and_sun.hpp"
#include "ephem/term_store.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/observer_site.hpp"
#include "kov3/table/event_kind.hpp"

namespace vantrel::observe {

// The event table's kinds (transit, shadow, eclipse, occultation; each
// beginning then end).
using EventKind = vantrel::EventKind;

// The table's code without dots: "TrI", "ShE", ...
std::string_view eventCode(EventKind kind);
// The kind of a code; throws std::invalid_argument naming the text otherwise.
EventKind eventKindFromCode(std::string_view code);
// Whether the kind begins a phenomenon (TrI, ShI, EcD, OcD), and the kind
// that ends the phenomenon a beginning opens.
bool beginsPhenomenon(EventKind kind);
EventKind endingKind(EventKind beginning);
// The phenomenon's name: "transit", "shadow transit", "eclipse", "occultation".
std::string_view phenomenonName(EventKind kind);

// "Io", "Europa", "Ganymede", "Callisto" for 1 to 4; throws std::out_of_range
// naming the number otherwise.
std::string_view satelliteName(int satellite);

// The event as a sentence: "Io's shadow begins to cross Jupiter".
std::string eventSentence(int satellite, EventKind kind);

// When an event is visible from a site: the Sun at or below sunBelowDeg and
// Jupiter at or above jupiterAboveDeg (altitudes without refraction).
struct VisibilityLimits {
    double sunBelowDeg = -6.0;
    double jupiterAboveDeg = 5.0;
};

// What the site sees at an instant, in degrees (azimuth from north through east).
struct SiteView {
    double jupiterAltitudeDeg;
    double jupiterAzimuthDeg;
    double sunAltitudeDeg;
    bool visible;
};

// The site's view from the ephem routine's altitudes, with the limits applied.
SiteView siteView(const SkyAtSite& sky, const VisibilityLimits& limits);
bool isVisible(double jupiterAltitudeDeg, double sunAltitudeDeg, const VisibilityLimits& limits);
// The site's view at a UT instant, from the term store (the Earth and Jupiter
// loaded) through jupiterAndSunAtSite.
SiteView siteViewAt(const TermStore& store, const ObserverSite& site, UtSeconds ut,
                    const VisibilityLimits& limits);
// The same with Jupiter and the Sun from the run's own source of their places.
SiteView siteViewAt(const JupiterAndSunSource& bodies, const ObserverSite& site, UtSeconds ut,
                    const VisibilityLimits& limits);

struct ListedEvent {
    UtSeconds ut;
    int satellite;  // 1 to 4; 0 on a Great Red Spot transit
    EventKind kind;
    std::optional<SiteView> site;  // empty for a list without a site
    // On a Great Red Spot transit (satellite 0, kind TrI), the spot's System
    // II longitude used, in degrees.
    std::optional<double> grsLongitudeDeg = std::nullopt;

    bool isGrsTransit() const { return grsLongitudeDeg.has_value(); }
};

// The Great Red Spot's transit of the central meridian as a listed event.
ListedEvent grsTransitEvent(UtSeconds ut, double longitudeDeg);

// A listed event's satellite ("Io" ... or "GRS"), code ("TrI" ... or "Tr")
// and sentence (a Great Red Spot transit's says the longitude: "The Great Red
// Spot crosses the central meridian (System II 294.0 deg)").
std::string_view listedSatelliteName(const ListedEvent& event);
std::string_view listedEventCode(const ListedEvent& event);
std::string listedSentence(const ListedEvent& event);

}  // namespace vantrel::observe
