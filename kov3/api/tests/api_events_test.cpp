// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel::events through the installed API only: the span's checks and
// errors, a span cut out of months, and the site's view.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "vantrel/vantrel.hpp"

namespace {

using namespace std::chrono;

// Searches short, fixed UTC spans and compares the events found as ordered lists of text keys, so
// a lost, doubled or misplaced event makes the lists differ. Tests name the theory model where
// they can, because the default precise model may not be built; those that use the precise one ask
// model_available first. Where an error is expected, its kind or a part of its message is matched,
// and a call that returns normally is itself a failure.
sys_seconds utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi);
}

// The other options keep their defaults, so a test sets only the fields it is about.
vantrel::Options theory() {
    vantrel::Options options;
    options.model = vantrel::Model::theory;
    return options;
}

// Two keys agree only when time, satellite and code all do. View and description stay out of the
// comparison.
std::string key(const vantrel::Event& e) {
    return std::to_string(e.time.time_since_epoch().count()) + " " + e.satellite + " " + e.code;
}

std::vector<std::string> keys(const std::vector<vantrel::Event>& events) {
    std::vector<std::string> result;
    for (const vantrel::Event& e : events) {
        result.push_back(key(e));
    }
    return result;
}

// One request that must fail. The name serves only to label a failure, since all cases run in one
// loop.
struct ErrorCase {
    const char* name;
    sys_seconds begin;
    sys_seconds end;
    vantrel::Options options;
    vantrel::error::kind_type kind;
    const char* message;  // a part of the message
};

// Each case spoils one thing in an otherwise good request, so the error can come from nothing
// else.
TEST(ApiEvents, BadRequestsAndMissingDataRaiseTheOneErrorType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vantrel::Options farSite = theory();
    farSite.site = vantrel::Site{91.0, 0.0, 0.0};
    vantrel::Options wideSite = theory();
    // Half a degree beyond the limit of -180; the message has to show the fraction.
    wideSite.site = vantrel::Site{0.0, -180.5, 0.0};
    vantrel::Options notANumber = theory();
    // The site itself is valid, which leaves the NaN limit as the only fault in the request.
    notANumber.site = vantrel::Site{45.0, 7.0, 0.0};
    notANumber.visibility.sun_below_deg = nan;
    vantrel::Options noTerms = theory();
    noTerms.term_files = "/nonexistent-vantrel-terms";
    using K = vantrel::error::kind_type;
    // By checkSpan's rule an end at 00:00 on 1 January 10000 would still lie in 9999, so the case
    // past 9999 runs one minute further. The empty case has begin equal to end and gets the same
    // message as the backward one.
    const ErrorCase cases[] = {
        {"backward", utc(2027, 3, 2), utc(2027, 3, 1), theory(), K::input, "must run forward"},
        {"empty", utc(2027, 3, 1), utc(2027, 3, 1), theory(), K::input, "must run forward"},
        {"past 9999", utc(9999, 12, 31), utc(10000, 1, 1, 0, 1), theory(), K::input,
         "years 0 to 9999"},
        {"latitude", utc(2027, 3, 1), utc(2027, 3, 2), farSite, K::input, "site latitude 91"},
        {"longitude", utc(2027, 3, 1), utc(2027, 3, 2), wideSite, K::input,
         "site longitude -180.5"},
        {"limit nan", utc(2027, 3, 1), utc(2027, 3, 2), notANumber, K::input, "sun_below_deg"},
        {"no term files", utc(2027, 3, 1), utc(2027, 3, 2), noTerms, K::data,
         "cannot read the planetary term files"},
    };
    for (const ErrorCase& c : cases) {
        try {
            // The result is dropped: going on to the next line already means that nothing was
            // thrown.
            vantrel::events(c.begin, c.end, c.options);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const vantrel::error& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

// Catching std::runtime_error also requires the library's error to derive from it. The slash after
// the directory in the expected text means that the message must show a path inside it, not just
// repeat the option.
TEST(ApiEvents, TheTermFilesErrorNamesTheDirectorySearched) {
    vantrel::Options options = theory();
    options.term_files = "/nonexistent-vantrel-terms";
    try {
        vantrel::events(utc(2027, 3, 1), utc(2027, 3, 2), options);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-vantrel-terms/"), std::string::npos)
            << e.what();
    }
}

// Checks one of two things, depending on the build. The options are left out of the calls, since
// the default model is what is tested.
TEST(ApiEvents, ThePreciseModelIsTheDefaultAndSaysWhatToInstallWhereNotBuilt) {
    if (vantrel::model_available(vantrel::Model::precise)) {
        // Built: its years are checked before any file is opened.
        try {
            // Only the begin is out of range: it lies in December 1799, while the end is already
            // in 1800.
            vantrel::events(utc(1799, 12, 1), utc(1800, 1, 2));
            FAIL() << "no error";
        } catch (const vantrel::error& e) {
            EXPECT_EQ(e.kind(), vantrel::error::kind_type::input);
            EXPECT_NE(std::string(e.what()).find("1800 to 2199"), std::string::npos) << e.what();
        }
        return;
    }
    try {
        // This span is a good one, so the error can only be about the model that is not there.
        vantrel::events(utc(2027, 3, 1), utc(2027, 3, 2));
        FAIL() << "no error";
    } catch (const vantrel::error& e) {
        EXPECT_EQ(e.kind(), vantrel::error::kind_type::data);
        EXPECT_NE(std::string(e.what()).find("libswe-dev"), std::string::npos) << e.what();
    }
}

// A span is the months it touches, each searched whole, cut to the span: a
// part of a month gives the month's events in it, two months the two
// months' events, and every event lies in its span in time order.
TEST(ApiEvents, ASpanHoldsTheEventsOfItsMonthsThatFallInIt) {
    const std::vector<vantrel::Event> february =
        vantrel::events(utc(2027, 2, 1), utc(2027, 3, 1), theory());
    const std::vector<vantrel::Event> march =
        vantrel::events(utc(2027, 3, 1), utc(2027, 4, 1), theory());
    const std::vector<vantrel::Event> both =
        vantrel::events(utc(2027, 2, 1), utc(2027, 4, 1), theory());
    // Keeps the comparisons below from passing on lists that are empty or nearly so.
    ASSERT_GT(march.size(), 100u);
    std::vector<std::string> joined = keys(february);
    for (const std::string& k : keys(march)) {
        joined.push_back(k);
    }
    // The keys are joined in order, February then March, so this also shows that nothing is lost
    // or given twice at 00:00 on 1 March.
    EXPECT_EQ(keys(both), joined);

    const sys_seconds from = utc(2027, 3, 10, 12, 0);
    const sys_seconds to = utc(2027, 3, 20);
    std::vector<std::string> inside;
    for (const vantrel::Event& e : march) {
        // The same half-open rule as the span's: an event at 12:00 on the 10th counts, one at
        // 00:00 on the 20th does not.
        if (e.time >= from && e.time < to) {
            inside.push_back(key(e));
        }
    }
    EXPECT_EQ(keys(vantrel::events(from, to, theory())), inside);

    for (std::size_t i = 1; i < both.size(); ++i) {
        // Equal times are allowed, as two events may fall in the same second.
        EXPECT_LE(both[i - 1].time, both[i].time) << key(both[i]);
    }
    for (const vantrel::Event& e : both) {
        // No site was given, so no event may carry a view.
        EXPECT_FALSE(e.view.has_value());
        EXPECT_FALSE(e.description.empty());
        // A reverse search from position 0 can match only at the start, so this asks whether the
        // description begins with the satellite's name.
        EXPECT_EQ(e.description.rfind(e.satellite, 0), 0u) << e.description;
    }
}

// A state change between 23:59 of a month's last day and 00:00 of the next,
// which neither month's table shows, is an event at its second: once in a
// span across the turn, and once in the two spans that meet at the turn (the
// first ending at 00:00 holds it when it comes before).
TEST(ApiEvents, AChangeAtTheTurnOfAMonthIsAnEventOnce) {
    struct Turn {
        sys_seconds turn;
        const char* satellite;
        const char* code;
    };
    const Turn turns[] = {
        {utc(1978, 7, 1), "Europa", "ShI"},
        {utc(1994, 8, 1), "Io", "TrE"},
        {utc(2071, 2, 1), "Ganymede", "TrI"},
        {utc(2118, 1, 1), "Ganymede", "ShI"},
    };
    for (const Turn& t : turns) {
        // One day on each side makes the span touch both months while its own ends stay well away
        // from the turn.
        const std::vector<vantrel::Event> across =
            vantrel::events(t.turn - days(1), t.turn + days(1), theory());
        int found = 0;
        for (const vantrel::Event& e : across) {
            // The window is the minute before the turn, open at its start: 23:59:00 is left out,
            // 23:59:01 to 00:00:00 count.
            if (e.satellite == t.satellite && e.code == t.code && e.time > t.turn - minutes(1) &&
                e.time <= t.turn) {
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << t.satellite << " " << t.code << " at "
                            << t.turn.time_since_epoch().count();
        // The two spans share only the instant of the turn, which the first leaves out and the
        // second holds. Joined, they must equal the span across it, with no event missing or
        // repeated.
        std::vector<std::string> split = keys(vantrel::events(t.turn - days(1), t.turn, theory()));
        for (const std::string& k : keys(vantrel::events(t.turn, t.turn + days(1), theory()))) {
            split.push_back(k);
        }
        EXPECT_EQ(split, keys(across)) << t.satellite << " " << t.code;
    }
}

// A stop asked through the options ends every search with kind stopped.
TEST(ApiEvents, AStopAskedEndsTheSearchWithKindStopped) {
    vantrel::Options options = theory();
    // Answers yes from the first call, so a search must give up as soon as it asks.
    options.stop_requested = [] { return true; };
    // Takes a callable without a result, so that searches with different arguments and return
    // types go through one check. A search that runs to its end fails the test.
    const auto stopped = [](const char* name, const std::function<void()>& search) {
        try {
            search();
            ADD_FAILURE() << name << ": not stopped";
        } catch (const vantrel::error& e) {
            EXPECT_EQ(e.kind(), vantrel::error::kind_type::stopped) << name << ": " << e.what();
        }
    };
    stopped("events", [&] { vantrel::events(utc(2027, 3, 1), utc(2027, 4, 1), options); });
    // The lambdas hold options by reference, so this choice also applies to the searches after
    // this one.
    options.contacts = vantrel::Contacts::outer;
    stopped("events, outer contacts",
            [&] { vantrel::events(utc(2027, 3, 1), utc(2027, 4, 1), options); });
    stopped("central meridian series", [&] {
        vantrel::central_meridian_series({utc(2027, 3, 1), utc(2027, 3, 2)}, options);
    });
    stopped("rare configurations",
            [&] { vantrel::rare_configurations(utc(2027, 1, 1), utc(2028, 1, 1), options); });
    // Without the precise model mutual_events raises an error of kind data, not stopped.
    if (vantrel::model_available(vantrel::Model::precise)) {
        stopped("mutual events",
                [&] { vantrel::mutual_events(utc(2026, 6, 1), utc(2027, 6, 1), options); });
    }
}

TEST(ApiEvents, ASiteGivesEachEventItsViewAndVisibility) {
    vantrel::Options options = theory();
    options.site = vantrel::Site{48.853, 2.350, 35.0};
    // The Sun at -12 degrees or lower, and Jupiter at 10 degrees or higher.
    options.visibility = {-12.0, 10.0};
    const std::vector<vantrel::Event> seen =
        vantrel::events(utc(2027, 3, 1), utc(2027, 3, 8), options);
    ASSERT_FALSE(seen.empty());
    int visible = 0;
    for (const vantrel::Event& e : seen) {
        // Must end the test on failure, because the view is dereferenced next.
        ASSERT_TRUE(e.view.has_value()) << key(e);
        const vantrel::ObserverView& v = *e.view;
        // Works out visibility again from the altitudes returned, both limits included: the Sun at
        // -12.0 with Jupiter at 10.0 counts as visible.
        EXPECT_EQ(v.visible, v.sun_altitude_deg <= -12.0 && v.jupiter_altitude_deg >= 10.0)
            << key(e);
        EXPECT_GE(v.jupiter_azimuth_deg, 0.0);
        EXPECT_LT(v.jupiter_azimuth_deg, 360.0);
        visible += v.visible ? 1 : 0;
    }
    // Jupiter is at opposition in February 2027: some events are seen, not all.
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, static_cast<int>(seen.size()));
}

// Searches share no state: two threads searching at once, with the precise
// model where it is built (whose ephemeris library is called from both), get
// what one search alone gets.
TEST(ApiEvents, TwoThreadsSearchingAtOnceGetWhatOneSearchGets) {
    vantrel::Options options;
    options.model = vantrel::model_available(vantrel::Model::precise) ? vantrel::Model::precise
                                                                      : vantrel::Model::theory;
    const sys_seconds from = utc(2027, 3, 1);
    const sys_seconds to = utc(2027, 3, 11);
    std::vector<std::string> alone;
    try {
        // Finishes before any thread starts, so it is the undisturbed reference. If the model
        // cannot search here, its error becomes the reason for skipping the test.
        alone = keys(vantrel::events(from, to, options));
    } catch (const vantrel::error& e) {
        GTEST_SKIP() << e.what();
    }
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Each thread fills its own vector, and second is read only after join, so the test adds no
    // shared state of its own.
    std::thread other([&] { second = keys(vantrel::events(from, to, options)); });
    first = keys(vantrel::events(from, to, options));
    other.join();
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}  // namespace
