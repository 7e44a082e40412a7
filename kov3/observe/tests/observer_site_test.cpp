// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the site "LAT,LON[,HEIGHT]": accepted forms and the refusals, each
// naming the text and the part at fault.
#include <gtest/gtest.h>

#include <string>

#include "kov3/observe/observer_site.hpp"

namespace vantrel::observe {
namespace {

// Feeds site strings to parseSite and checks both outcomes. Accepted text must give the expected
// latitude, longitude and height, and refused text must throw SiteError with a message that quotes
// the whole text and states the fault. Each test runs down a table, so another form or refusal
// needs only a new row.
TEST(ObserverSite, ReadsLatitudeLongitudeAndHeight) {
    struct Case {
        const char* text;
        double latitude, longitude, height;
    };
    const Case cases[] = {
        {"48.853,2.3499,35", 48.853, 2.3499, 35.0},
        {" -33.8688 , 151.2093 ", -33.8688, 151.2093, 0.0},
        {"90,-180,-430", 90.0, -180.0, -430.0},
        {"-90,180,8848", -90.0, 180.0, 8848.0},
        {"+69.65,1e1", 69.65, 10.0, 0.0},
    };
    for (const Case& c : cases) {
        const ObserverSite site = parseSite(c.text);
        // Exact comparison, with no tolerance: the parsed double must equal the literal's, and a
        // height left out must come back as 0.
        EXPECT_EQ(site.latitudeDeg, c.latitude) << c.text;
        EXPECT_EQ(site.longitudeDeg, c.longitude) << c.text;
        EXPECT_EQ(site.heightM, c.height) << c.text;
    }
    EXPECT_EQ(parseSite("-33.8688,-70.5,50").describe(), "33.8688 S, 70.5000 W, 50 m");
}

TEST(ObserverSite, RefusesBadSitesNamingThem) {
    struct Case {
        const char* text;
        const char* fault;  // expected in the message
    };
    // The range limits themselves are valid, as 90 and -180 are accepted above, so these rows step
    // just past them. Empty fields still count: "45,10," has three, the last one empty, and "" has
    // one.
    const Case cases[] = {
        {"90.5,10", "latitude 90.5 is outside -90 to 90 degrees"},
        {"-91,10", "latitude -91 is outside"},
        {"45,180.01", "longitude 180.01 is outside -180 to 180 degrees"},
        {"45,-200", "longitude -200 is outside"},
        {"45,10,20000", "height 20000 is outside"},
        {"45", "it has 1 field, not 2 or 3"},
        {"45,10,5,3", "it has 4 fields"},
        {"45;10", "it has 1 field"},
        {"4x5,10", "latitude \"4x5\" is not a number"},
        {"45,,10", "longitude \"\" is not a number"},
        {"45,10,", "height \"\" is not a number"},
        {"nan,10", "latitude \"nan\" is not a number"},
        {"45,inf", "longitude \"inf\" is not a number"},
        {"45,1 0", "longitude \"1 0\" is not a number"},
        {"", "it has 1 field"},
    };
    for (const Case& c : cases) {
        try {
            parseSite(c.text);
            // Reached only when parseSite returns; without it a wrongly accepted site would pass
            // unnoticed.
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const SiteError& e) {
            const std::string message = e.what();
            // The quotes are part of the search, so even the empty text must appear, as site "".
            EXPECT_NE(message.find("site \"" + std::string(c.text) + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace vantrel::observe
