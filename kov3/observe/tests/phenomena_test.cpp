// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing contacts into phenomena, and whether any part of one can be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kov3/observe/phenomena.hpp"

namespace vantrel::observe {
namespace {

// Builds contacts by hand within December 2026, has phenomena() pair beginnings with ends, and
// compares the result as short strings. Each list is written in time order. The first test checks
// the pairing alone, while the second pairs the complete list and only then drops the phenomena of
// which anyPartVisible finds nothing to see.
ListedEvent contact(int day, int hour, int minute, int satellite, EventKind kind,
                    bool visible = false) {
    return {utInstant(2026, 12, day, hour, minute), satellite, kind,
            SiteView{visible ? 30.0 : -10.0, 180.0, -20.0, visible}};
}

// "dd hh:mm-dd hh:mm s Code" or "dd hh:mm s Code" per phenomenon.
std::vector<std::string> described(const std::vector<Phenomenon>& found) {
    std::vector<std::string> out;
    for (const Phenomenon& p : found) {
        const auto text = [](const ListedEvent& e) {
            // Splitting at midnight UT gives the day of the month from the whole days and the
            // clock time from the remainder.
            const auto days = std::chrono::floor<std::chrono::days>(e.ut);
            const std::chrono::hh_mm_ss clock{e.ut - days};
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%02u %02d:%02d",
                          static_cast<unsigned>(std::chrono::year_month_day{days}.day()),
                          static_cast<int>(clock.hours().count()),
                          static_cast<int>(clock.minutes().count()));
            return std::string(buffer);
        };
        // The code comes from the first contact alone, so a paired transit reads TrI and an end
        // standing by itself reads TrE. Without a last contact the dash and second time are left
        // out.
        out.push_back(text(p.first) + (p.last ? "-" + text(*p.last) : "") + " " +
                      std::to_string(p.first.satellite) + " " +
                      std::string(eventCode(p.first.kind)));
    }
    return out;
}

struct PairingCase {
    const char* name;
    std::vector<ListedEvent> events;
    std::vector<std::string> expected;
};

TEST(Phenomena, EachEntryEndsWithItsOwnContact) {
    using K = EventKind;
    // The first row shows that the nearest earlier beginning is not enough: the transit's end at
    // 09:02 follows the shadow's ingress at 07:00 but belongs to the ingress at 06:09. Entries
    // come out in order of their first contacts. In the third row the contacts are 27 hours apart,
    // more than half of Io's orbit of about 42 hours, so both stay single.
    const std::vector<PairingCase> cases = {
        {"a transit, a shadow transit overlapping it, another satellite between",
         {contact(1, 6, 9, 2, K::TransitIngress), contact(1, 7, 0, 2, K::ShadowIngress),
          contact(1, 8, 0, 1, K::OccultationReappear), contact(1, 9, 2, 2, K::TransitEgress),
          contact(1, 9, 40, 2, K::ShadowEgress)},
         {"01 06:09-01 09:02 2 TrI", "01 07:00-01 09:40 2 ShI", "01 08:00 1 OcR"}},
        {"an eclipse that ends behind the disk stays a start; its occultation's end stands alone",
         {contact(3, 1, 0, 2, K::EclipseDisappear), contact(3, 4, 0, 2, K::OccultationReappear),
          contact(6, 14, 0, 2, K::EclipseDisappear), contact(6, 16, 0, 2, K::EclipseReappear)},
         {"03 01:00 2 EcD", "03 04:00 2 OcR", "06 14:00-06 16:00 2 EcD"}},
        {"an end beyond half an orbit belongs to another occultation",
         {contact(10, 1, 0, 1, K::OccultationDisappear),
          contact(11, 4, 0, 1, K::OccultationReappear)},
         {"10 01:00 1 OcD", "11 04:00 1 OcR"}},
        {"an end whose beginning is before the span",
         {contact(1, 0, 10, 4, K::TransitEgress), contact(1, 2, 0, 4, K::TransitIngress)},
         {"01 00:10 4 TrE", "01 02:00 4 TrI"}},
    };
    for (const PairingCase& c : cases) {
        // Whole vectors are compared, so a missing, extra or misplaced entry fails as well as a
        // wrong pairing.
        EXPECT_EQ(described(phenomena(c.events)), c.expected) << c.name;
    }
}

// Europa's transit of 1 December 2026 at Paris begins in the dark and ends in
// daylight; the next one ends in the dark on the 12th. With only the visible
// contacts each would have been paired with the other's end, an entry of 11
// days; from the complete list both keep their own ends.
TEST(Phenomena, AVisibleContactKeepsTheWholePhenomenon) {
    using K = EventKind;
    const std::vector<ListedEvent> events = {contact(1, 6, 9, 2, K::TransitIngress, true),
                                             contact(1, 9, 2, 2, K::TransitEgress, false),
                                             contact(11, 22, 0, 2, K::TransitIngress, false),
                                             contact(12, 0, 47, 2, K::TransitEgress, true),
                                             contact(14, 12, 0, 2, K::TransitIngress, false),
                                             contact(14, 15, 0, 2, K::TransitEgress, false),
                                             contact(20, 1, 0, 3, K::ShadowIngress, false),
                                             contact(20, 4, 0, 3, K::ShadowEgress, false)};
    // This window lies inside the shadow transit of the 20th, from 01:00 to 04:00, whose two
    // contacts are both not visible. That entry can therefore be kept only through the window,
    // while those of the 1st and the 12th lie outside it and depend on their one visible contact.
    const std::vector<ObservingWindow> windows = {
        {utInstant(2026, 12, 20, 2, 0), utInstant(2026, 12, 20, 3, 0), false, false}};
    std::vector<Phenomenon> found = phenomena(events);
    std::erase_if(found, [&](const Phenomenon& p) { return !anyPartVisible(p, windows); });
    // The transit of the 14th is the one dropped: neither contact is visible and the window does
    // not touch it.
    EXPECT_EQ(described(found),
              (std::vector<std::string>{"01 06:09-01 09:02 2 TrI", "11 22:00-12 00:47 2 TrI",
                                        "20 01:00-20 04:00 3 ShI"}));
}

}  // namespace
}  // namespace vantrel::observe
