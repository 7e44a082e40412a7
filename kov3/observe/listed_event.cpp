// SPDX-License-Identifier: GPL-3.0-or-later
// Codes, names and sentences of the listed events, and visibility.
#include "kov3/observe/listed_event.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "ephem/angle_helpers.hpp"
#include "ephem/galilean_satellites.hpp"

namespace vantrel::observe {

namespace {

// Holds the wording of the satellite event kinds in one table indexed by the enumerator's value,
// which serves the lookups by kind and the search by code alike. The functions that take a
// ListedEvent first set apart a transit of the Great Red Spot, which has no satellite, and
// otherwise use the satellite's name and the table. Visibility is decided in siteView, from angles
// turned into degrees; the siteViewAt overloads compute the sky for it.
struct KindText {
    std::string_view code;
    std::string_view phenomenon;
    std::string_view sentence;  // follows the satellite's name
};

// One row per kind, in the enumeration's order.
constexpr std::array<KindText, eventKindCount> kindTexts = {{
    {"TrI", "transit", " begins to cross Jupiter"},
    {"TrE", "transit", " leaves Jupiter's disk"},
    {"ShI", "shadow transit", "'s shadow begins to cross Jupiter"},
    {"ShE", "shadow transit", "'s shadow leaves Jupiter's disk"},
    {"EcD", "eclipse", " disappears into Jupiter's shadow"},
    {"EcR", "eclipse", " reappears from Jupiter's shadow"},
    {"OcD", "occultation", " disappears behind Jupiter"},
    {"OcR", "occultation", " reappears from behind Jupiter"},
}};

const KindText& text(EventKind kind) { return kindTexts[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view eventCode(EventKind kind) { return text(kind).code; }

// The matching row's position is the enumerator's value. The match is exact, so "tri" throws, and
// so does "Tr", the code listed for a Great Red Spot transit.
EventKind eventKindFromCode(std::string_view code) {
    for (std::size_t k = 0; k < kindTexts.size(); ++k) {
        if (kindTexts[k].code == code) {
            return static_cast<EventKind>(k);
        }
    }
    throw std::invalid_argument("event code \"" + std::string(code) +
                                "\" is not one of TrI TrE ShI ShE EcD EcR OcD OcR");
}

// Relies on beginnings and ends alternating from 0 in the enumeration: EcD is 4 and begins an
// eclipse, EcR is 5 and ends it.
bool beginsPhenomenon(EventKind kind) { return static_cast<int>(kind) % 2 == 0; }

EventKind endingKind(EventKind beginning) {
    // Setting the lowest bit turns 4 (EcD) into 5 (EcR) and leaves a kind that is already an end
    // unchanged.
    return static_cast<EventKind>(static_cast<int>(beginning) | 1);
}

std::string_view phenomenonName(EventKind kind) { return text(kind).phenomenon; }

std::string_view satelliteName(int satellite) {
    // Satellites count from 1 and the name array from 0, so 0 must be refused before the
    // subtraction below.
    if (satellite < 1 || satellite > galileanCount) {
        throw std::out_of_range("satellite " + std::to_string(satellite) + " is not 1 to 4");
    }
    return galileanNames[static_cast<std::size_t>(satellite - 1)];
}

std::string eventSentence(int satellite, EventKind kind) {
    return std::string(satelliteName(satellite)) + std::string(text(kind).sentence);
}

ListedEvent grsTransitEvent(UtSeconds ut, double longitudeDeg) {
    // The 0 and the ingress kind fill fields that have no meaning here; code that reads kind
    // without asking isGrsTransit first would take this for a satellite's ingress.
    return ListedEvent{ut, 0, EventKind::TransitIngress, std::nullopt, longitudeDeg};
}

std::string_view listedSatelliteName(const ListedEvent& event) {
    return event.isGrsTransit() ? "GRS" : satelliteName(event.satellite);
}

std::string_view listedEventCode(const ListedEvent& event) {
    return event.isGrsTransit() ? "Tr" : eventCode(event.kind);
}

std::string listedSentence(const ListedEvent& event) {
    if (!event.isGrsTransit()) {
        return eventSentence(event.satellite, event.kind);
    }
    char longitude[48];
    // The longitude is read without a test, so a Great Red Spot event must carry one, as those
    // from grsTransitEvent do.
    std::snprintf(longitude, sizeof longitude, " (System II %.1f deg)", *event.grsLongitudeDeg);
    return "The Great Red Spot crosses the central meridian" + std::string(longitude);
}

bool isVisible(double jupiterAltitudeDeg, double sunAltitudeDeg, const VisibilityLimits& limits) {
    // Both limits are inclusive: with limits of -6 and 10 degrees, a Sun at -6.0 and Jupiter at
    // 10.0 count as visible, a Sun at -5.9 does not.
    return sunAltitudeDeg <= limits.sunBelowDeg && jupiterAltitudeDeg >= limits.jupiterAboveDeg;
}

SiteView siteView(const SkyAtSite& sky, const VisibilityLimits& limits) {
    const double jupiterAltitude = sky.jupiter.altitude / degToRad;
    const double sunAltitude = sky.sun.altitude / degToRad;
    return SiteView{jupiterAltitude, sky.jupiter.azimuth / degToRad, sunAltitude,
                    isVisible(jupiterAltitude, sunAltitude, limits)};
}

SiteView siteViewAt(const TermStore& store, const ObserverSite& site, UtSeconds ut,
                    const VisibilityLimits& limits) {
    // The temporary source lives until the call it is passed to has returned, so the reference
    // taken there stays valid.
    return siteViewAt(TermStoreJupiterAndSun(store), site, ut, limits);
}

SiteView siteViewAt(const JupiterAndSunSource& bodies, const ObserverSite& site, UtSeconds ut,
                    const VisibilityLimits& limits) {
    const double jd = julianDay(ut);
    return siteView(jupiterAndSunAtSite(bodies.geocentric(jd), site.geodetic(), jd), limits);
}

}  // namespace vantrel::observe
