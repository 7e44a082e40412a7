// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/grs_choice.hpp"

namespace vantrel {

// A given longitude wins over a table, even when both are set.
face::GrsLongitude grsLongitudeFor(const GrsChoice& choice, observe::UtSeconds spanStart,
                                   const std::string& dataDirectory) {
    // Kept as a lambda so that a table is read only on the paths that need one; a longitude
    // without a date reads no file.
    const auto table = [&] {
        if (choice.table) {
            return face::GrsLongitude::fromTable(face::readGrsTable(*choice.table),
                                                 choice.driftDegPerMonth, *choice.table);
        }
        return face::GrsLongitude::fromTable(
            face::readGrsTable(dataDirectory + face::grsTableFileName), choice.driftDegPerMonth,
            face::grsTableFileName);
    };
    if (!choice.longitude) {
        return table();
    }
    const GivenGrsLongitude& given = *choice.longitude;
    if (!given.at) {
        // The longitude holds at spanStart, and an unset drift means 0, a fixed spot.
        return face::GrsLongitude::given(given.longitudeDeg, observe::julianDay(spanStart),
                                         choice.driftDegPerMonth.value_or(0.0), false);
    }
    // The test is for presence, not value: an explicit drift of 0 is used as it stands, and only
    // an unset one reads the table.
    const double drift =
        choice.driftDegPerMonth ? *choice.driftDegPerMonth : table().driftDegPerMonth();
    return face::GrsLongitude::given(given.longitudeDeg, observe::julianDay(*given.at), drift,
                                     true);
}

}  // namespace vantrel
