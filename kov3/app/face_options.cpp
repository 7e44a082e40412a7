// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/face_options.hpp"

#include <charconv>
#include <cmath>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Turns the text of options into instants, steps, longitudes and drifts, and gives nothing unless
// the whole text fits. Fixed-width fields go through digits and decimal values through
// parseNumber; an instant and a longitude's date share parseDate, so both meet the same calendar
// check in civilInstant. No state is kept and no message is written, so a caller learns that a
// text was refused but not why.
constexpr long longestStepSeconds = secondsPerDay;
constexpr double largestDriftDegPerMonth = 30.0;

// A run of digits of exactly the given length.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t length) {
    // Tested before any character is read, so callers may ask for a field that runs past the end
    // and simply get nothing.
    if (at + length > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<observe::UtSeconds> civilInstant(int year, int month, int day, int hour, int minute,
                                               int second) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() applies the Gregorian month lengths: 2024-02-29 passes, 2023-02-29 and 2100-02-29 give
    // nothing.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return observe::utInstant(year, month, day, hour, minute, second);
}

// "YYYY-MM-DD" at 0h UT.
std::optional<observe::UtSeconds> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return civilInstant(*year, *month, *day, 0, 0, 0);
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so stop must reach the end, or "12x"
    // would pass as 12. It also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<observe::UtSeconds> parseUtInstant(const std::string& text) {
    const std::string_view whole(text);
    // The shortest form, such as 2024-05-01T12:30Z, has 17 characters, which also makes index 16
    // valid for the test for seconds below.
    if (whole.size() < 17 || whole[10] != 'T' || whole[13] != ':') {
        return std::nullopt;
    }
    const auto hour = digits(whole, 11, 2), minute = digits(whole, 14, 2);
    std::size_t at = 16;
    std::optional<int> second = 0;
    if (whole[at] == ':') {
        second = digits(whole, at + 1, 2);
        at += 3;
    }
    int offsetSeconds = 0;
    // substr throws when it starts past the end. A text that stops after the second colon has 17
    // characters while at is already 19; held to the size, the zone is empty and refused.
    const std::string_view zone = whole.substr(std::min(at, whole.size()));
    if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        const auto offsetHours = digits(zone, 1, 2), offsetMinutes = digits(zone, 4, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        // "+02:30" gives (2 * 60 + 30) * 60 = 9000, "-02:30" gives -9000.
        offsetSeconds = (*offsetHours * 60 + *offsetMinutes) * 60 * (zone[0] == '-' ? -1 : 1);
    } else if (zone != "Z") {
        return std::nullopt;
    }
    const std::optional<observe::UtSeconds> day = parseDate(whole.substr(0, 10));
    if (!day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // The offset is local minus UT, so it is taken away and may move the date:
    // 2024-05-01T01:00+02:00 is 3600 - 7200 = -3600 seconds from the day's start, 23:00 UT on
    // April 30.
    return *day + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second - offsetSeconds);
}

std::optional<std::chrono::seconds> parseStep(const std::string& text) {
    // One digit and a unit at least; at most six digits, which keeps the count within an int.
    if (text.size() < 2 || text.size() > 7) {
        return std::nullopt;
    }
    const std::optional<int> count = digits(text, 0, text.size() - 1);
    const char unit = text.back();
    // An unknown unit becomes 0 and is refused below. "90m" gives 90 * 60 = 5400; "24h" just
    // reaches the longest step and passes, "25h" does not.
    const long perUnit = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    if (!count || *count == 0 || perUnit == 0 || *count * perUnit > longestStepSeconds) {
        return std::nullopt;
    }
    return std::chrono::seconds(*count * perUnit);
}

std::optional<GivenGrsLongitude> parseGrsLongitude(const std::string& text) {
    const std::string_view whole(text);
    const std::size_t sign = whole.find('@');
    // Without '@' sign is npos, and substr then takes the whole text as the longitude.
    const std::optional<double> longitude = parseNumber(whole.substr(0, sign));
    if (!longitude || *longitude < 0.0 || *longitude >= 360.0) {
        return std::nullopt;
    }
    GivenGrsLongitude given{*longitude, std::nullopt};
    if (sign != std::string_view::npos) {
        given.at = parseDate(whole.substr(sign + 1));
        // A bad date after '@' refuses the whole option, so a longitude is not taken as undated by
        // mistake.
        if (!given.at) {
            return std::nullopt;
        }
    }
    return given;
}

std::optional<double> parseGrsDrift(const std::string& text) {
    const std::optional<double> drift = parseNumber(text);
    if (!drift || std::abs(*drift) > largestDriftDegPerMonth) {
        return std::nullopt;
    }
    return drift;
}

}  // namespace vantrel
