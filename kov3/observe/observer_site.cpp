// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and describing the observer's site.
#include "kov3/observe/observer_site.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ephem/angle_helpers.hpp"

namespace vantrel::observe {

namespace {

// Turns a LAT,LON[,HEIGHT] text into a site, and a site into radians for computing or a line for
// reading. Parsing splits at the commas, converts the fields, then checks their ranges; a failure
// at any stage throws a SiteError that quotes the whole text.
constexpr double lowestHeight = -500.0;    // metres: the shore of the Dead Sea is -430
constexpr double highestHeight = 10000.0;  // metres: above Everest, below aircraft

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

[[noreturn]] void reject(std::string_view text, const std::string& what) {
    throw SiteError("site \"" + std::string(text) + "\": " + what +
                    " (expected LAT,LON[,HEIGHT] in degrees and metres, e.g. 48.85,2.35,35)");
}

double number(std::string_view text, std::string_view field, const char* name) {
    const std::string_view s = trimmed(field);
    double value = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over.
    if (!s.empty() && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // Stopping short of the end refuses trailing text such as "48.85N"; the finite test refuses
    // "inf" and "nan", which from_chars reads as numbers.
    if (s.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
        reject(text, std::string(name) + " \"" + std::string(s) + "\" is not a number");
    }
    return value;
}

void checkRange(std::string_view text, const char* name, double value, double low, double high,
                const char* unit) {
    // Both ends are allowed. A NaN would pass these comparisons, so number() has to refuse it
    // first.
    if (value < low || value > high) {
        char message[160];
        std::snprintf(message, sizeof message, "%s %g is outside %g to %g %s", name, value, low,
                      high, unit);
        reject(text, message);
    }
}

}  // namespace

GeodeticSite ObserverSite::geodetic() const {
    return GeodeticSite{latitudeDeg * degToRad, longitudeDeg * degToRad, heightM};
}

std::string ObserverSite::describe() const {
    char text[80];
    // The letter carries the sign: -33.5 prints as "33.5000 S", and zero counts as N or E.
    std::snprintf(text, sizeof text, "%.4f %c, %.4f %c, %.0f m", std::abs(latitudeDeg),
                  latitudeDeg < 0.0 ? 'S' : 'N', std::abs(longitudeDeg),
                  longitudeDeg < 0.0 ? 'W' : 'E', heightM);
    return text;
}

ObserverSite parseSite(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Empty fields are kept, so "48.85,2.35," has three and fails on its height rather than
        // passing as two.
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() < 2 || fields.size() > 3) {
        reject(text, "it has " + std::to_string(fields.size()) +
                         (fields.size() == 1 ? " field" : " fields") + ", not 2 or 3");
    }
    // Braced initialisers run left to right, so the first bad field is the one reported; a missing
    // height means 0 m.
    ObserverSite site{number(text, fields[0], "latitude"), number(text, fields[1], "longitude"),
                      fields.size() == 3 ? number(text, fields[2], "height") : 0.0};
    checkRange(text, "latitude", site.latitudeDeg, -90.0, 90.0, "degrees");
    checkRange(text, "longitude", site.longitudeDeg, -180.0, 180.0, "degrees");
    checkRange(text, "height", site.heightM, lowestHeight, highestHeight, "metres");
    return site;
}

}  // namespace vantrel::observe
