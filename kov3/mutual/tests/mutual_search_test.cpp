// SPDX-License-Identifier: GPL-3.0-or-later
// The search against the published handbook predictions of 2014-15, under a halved step
// and over threads, and on the deep eclipse of Io by Ganymede in December 2026.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ephem/civil_time.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"

namespace vantrel {
namespace {

constexpr double secondsPerDay = 86400.0;

bool ephemerisInstalled() {
    return std::filesystem::exists(std::filesystem::path(VANTREL_SWE_EPHE_DIR) / "sat" /
                                   "sepm9503.se1");
}

MutualSearchSettings settingsWith(double stepSeconds, int threads) {
    MutualSearchSettings s;
    s.ephemerisPath = VANTREL_SWE_EPHE_DIR;
    s.stepSeconds = stepSeconds;
    s.threads = threads;
    return s;
}

// JD of UT of a date "YYYY-MM-DD" and a time "HH:MM:SS" (Gregorian calendar).
double jdOf(const std::string& date, const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(date.c_str(), "%d-%d-%d", &y, &mo, &d);
    std::sscanf(time.c_str(), "%d:%d:%d", &h, &mi, &s);
    const int a = (14 - mo) / 12;
    const int yy = y + 4800 - a;
    const int mm = mo + 12 * a - 3;
    const long jdn = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    return static_cast<double>(jdn) - 0.5 + (h * 3600 + mi * 60 + s) / secondsPerDay;
}

// One line of the handbook's list (its header names the columns).
struct PublishedEvent {
    double begin;
    double end;
    std::string code;
    char type;
    double magnitude;
};

std::vector<PublishedEvent> readPublished(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<PublishedEvent> events;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string date, begin, end, code, type, mag;
        fields >> date >> begin >> end >> code >> type >> mag;
        PublishedEvent e{jdOf(date, begin), jdOf(date, end), code, type.at(0), std::stod(mag)};
        if (e.end < e.begin)
            e.end += 1.0;  // an end before its begin falls on the next day
        events.push_back(e);
    }
    return events;
}

// The found event of the same code overlapping the published one in time, or null.
const MutualEvent* matching(const std::vector<MutualEvent>& found, const PublishedEvent& p) {
    for (const MutualEvent& e : found) {
        const double begin = e.umbraBegin ? *e.umbraBegin : e.begin;
        const double end = e.umbraEnd ? *e.umbraEnd : e.end;
        if (eventCode(e) == p.code && begin < p.end && p.begin < end)
            return &e;
    }
    return nullptr;
}

TEST(MutualSearch, MatchesTheHandbookOf2014) {
    const std::filesystem::path file =
        std::filesystem::path(VANTREL_PUBLISHED_DIR) / "mutual-2014-baa.txt";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << file << " not present";
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const std::vector<PublishedEvent> published = readPublished(file);
    ASSERT_EQ(published.size(), 31u);
    const auto found = findMutualEvents(jdOf("2014-09-10", "00:00:00"),
                                        jdOf("2014-11-27", "00:00:00"), settingsWith(600, 0));

    // Occultations: both outer contacts within 60 s. Eclipses: the umbral contacts are
    // printed, not bounded (the handbook's theory is not JPL-based).
    std::printf("code  date        type  mag (found - handbook)  begin (s)  end (s)\n");
    for (const PublishedEvent& p : published) {
        const MutualEvent* e = matching(found, p);
        ASSERT_NE(e, nullptr) << p.code << " at " << isoUtcText(p.begin) << " not found";
        const bool eclipse = e->kind == MutualKind::Eclipse;
        const double begin = ((eclipse ? *e->umbraBegin : e->begin) - p.begin) * secondsPerDay;
        const double end = ((eclipse ? *e->umbraEnd : e->end) - p.end) * secondsPerDay;
        std::printf("%s   %.10s  %c %c  %+.3f  %+8.0f  %+8.0f\n", p.code.c_str(),
                    isoUtcText(p.begin).c_str(), typeLetter(e->type), p.type,
                    e->magnitude - p.magnitude, begin, end);
        EXPECT_EQ(typeLetter(e->type), p.type) << p.code << " " << isoUtcText(p.begin);
        if (!eclipse) {
            EXPECT_LE(std::abs(begin), 60.0) << p.code << " " << isoUtcText(p.begin);
            EXPECT_LE(std::abs(end), 60.0) << p.code << " " << isoUtcText(p.begin);
        }
    }
}

// Three weeks around the season's richest stretch. Halving the step must change no event:
// the contacts are bracketed on the same lattice whatever the step, so the times agree to
// well under a second.
// Over the whole of the 2014-15 and 2026-27 seasons, the events do not depend
// on the search step.
TEST(MutualSearch, HalvingTheStepFindsTheSameEvents) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const std::pair<const char*, const char*> seasons[] = {{"2014-06-01", "2015-09-01"},
                                                           {"2026-05-01", "2027-09-01"}};
    for (const auto& [first, last] : seasons) {
        SCOPED_TRACE(first);
        const double from = jdOf(first, "00:00:00");
        const double to = jdOf(last, "00:00:00");
        const auto coarse = findMutualEvents(from, to, settingsWith(600, 0));
        const auto fine = findMutualEvents(from, to, settingsWith(300, 0));
        ASSERT_EQ(coarse.size(), fine.size());
        ASSERT_GE(coarse.size(), 200u);
        for (std::size_t n = 0; n < coarse.size(); ++n) {
            EXPECT_EQ(eventCode(coarse[n]), eventCode(fine[n]));
            EXPECT_EQ(coarse[n].type, fine[n].type);
            EXPECT_NEAR((coarse[n].begin - fine[n].begin) * secondsPerDay, 0.0, 0.01);
            EXPECT_NEAR((coarse[n].maximum - fine[n].maximum) * secondsPerDay, 0.0, 0.01);
            EXPECT_NEAR((coarse[n].end - fine[n].end) * secondsPerDay, 0.0, 0.01);
        }
    }
}

// The chunks depend on the number of threads; the events must not.
TEST(MutualSearch, ThreadsGiveTheEventsOfOneThread) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const double from = jdOf("2014-11-01", "00:00:00");
    const auto one = findMutualEvents(from, from + 12.0, settingsWith(600, 1));
    const auto many = findMutualEvents(from, from + 12.0, settingsWith(600, 7));
    ASSERT_EQ(one.size(), many.size());
    for (std::size_t n = 0; n < one.size(); ++n) {
        EXPECT_EQ(eventCode(one[n]), eventCode(many[n]));
        EXPECT_EQ(one[n].begin, many[n].begin);
        EXPECT_EQ(one[n].maximum, many[n].maximum);
        EXPECT_EQ(one[n].end, many[n].end);
        EXPECT_EQ(one[n].lightLost, many[n].lightLost);
    }
}

// The deep eclipse of Io by Ganymede's shadow on 2026 December 24.
TEST(MutualSearch, FindsTheDeepEclipseOfIoByGanymedeIn2026) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const double day = jdOf("2026-12-24", "00:00:00");
    const auto found = findMutualEvents(day, day + 1.0, settingsWith(600, 0));
    const MutualEvent* deep = nullptr;
    for (const MutualEvent& e : found)
        if (eventCode(e) == "3E1")
            deep = &e;
    ASSERT_NE(deep, nullptr) << "no 3E1 on 2026-12-24";
    std::printf("3E1 %s to %s, maximum %s, type %c, magnitude %.3f, light lost %.3f\n",
                isoUtcText(deep->begin).c_str(), isoUtcText(deep->end).c_str(),
                isoUtcText(deep->maximum).c_str(), typeLetter(deep->type), deep->magnitude,
                deep->lightLost);
    EXPECT_TRUE(deep->umbraBegin.has_value());
    EXPECT_GT(deep->magnitude, 0.5);
    EXPECT_GT(deep->lightLost, 0.5);
}

// Two 1O2 of 2032 May 29, the disks clear by 36 km for 15 minutes between them: two events,
// each with its own contacts and maximum. Expected times from an independent JPL-based
// finder (maxima within 1 s, contacts as printed to the second).
TEST(MutualSearch, FindsTwoEventsOfOnePairAShortGapApart) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const double day = jdOf("2032-05-29", "00:00:00");
    std::vector<MutualEvent> pair;
    for (const MutualEvent& e : findMutualEvents(day, day + 1.0, settingsWith(600, 0)))
        if (eventCode(e) == "1O2")
            pair.push_back(e);
    ASSERT_EQ(pair.size(), 2u);
    const struct {
        const char* begin;
        const char* maximum;
        const char* end;
    } expected[] = {{"03:55:43", "04:21:30", "05:18:36"}, {"05:33:32", "06:37:17", "07:07:53"}};
    for (std::size_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(expected[n].maximum);
        EXPECT_EQ(isoUtcText(pair[n].begin), "2032-05-29T" + std::string(expected[n].begin) + "Z");
        EXPECT_EQ(isoUtcText(pair[n].end), "2032-05-29T" + std::string(expected[n].end) + "Z");
        EXPECT_NEAR((pair[n].maximum - jdOf("2032-05-29", expected[n].maximum)) * secondsPerDay,
                    0.0, 1.0);
    }
}

// Double events: the maximum is the deepest of the two minima, the other is kept. The 3O1
// of 2003 June 22 has its deepest minimum first, the 2O1 of 2014 December 12-13 second.
// Expected times and light lost from an independent JPL-based finder (deepest point) and
// from this search (second minimum, which that finder does not give; light lost to 0.005).
TEST(MutualSearch, GivesTheDeepestOfTwoMinimaAndKeepsTheOther) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    const struct {
        const char* day;
        const char* code;
        const char* deepestDay;
        const char* deepest;
        double deepestLost;
        const char* secondDay;
        const char* second;
        double secondLost;
    } cases[] = {
        {"2003-06-22", "3O1", "2003-06-22", "09:50:37", 0.269, "2003-06-22", "11:10:36", 0.265},
        {"2014-12-12", "2O1", "2014-12-13", "01:51:38", 0.708, "2014-12-12", "23:43:06", 0.412},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const double day = jdOf(c.day, "00:00:00");
        const MutualEvent* found = nullptr;
        const auto events = findMutualEvents(day, day + 2.0, settingsWith(600, 0));
        for (const MutualEvent& e : events)
            if (eventCode(e) == c.code && !found)
                found = &e;
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR((found->maximum - jdOf(c.deepestDay, c.deepest)) * secondsPerDay, 0.0, 1.0);
        EXPECT_NEAR(found->lightLost, c.deepestLost, 0.005);
        ASSERT_TRUE(found->secondMinimum.has_value());
        EXPECT_NEAR((*found->secondMinimum - jdOf(c.secondDay, c.second)) * secondsPerDay, 0.0,
                    1.0);
        EXPECT_NEAR(found->secondLightLost, c.secondLost, 0.005);
        EXPECT_GE(found->lightLost, found->secondLightLost);
    }
}

// Without the planet file every position would come from the library's analytical
// planets: the search refuses to run, naming the file.
TEST(MutualSearch, RefusesToRunWithoutThePlanetFile) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    if (std::getenv("SE_EPHE_PATH") != nullptr)
        GTEST_SKIP() << "SE_EPHE_PATH is set and would take the place of the test's directory";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("mutual-no-planets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::create_directory_symlink(std::filesystem::path(VANTREL_SWE_EPHE_DIR) / "sat",
                                              dir / "sat");
    MutualSearchSettings s = settingsWith(600, 1);
    s.ephemerisPath = dir.string();
    const double day = jdOf("2026-12-24", "00:00:00");
    try {
        findMutualEvents(day, day + 1.0, s);
        ADD_FAILURE() << "the search ran without the planet file";
    } catch (const ReferenceDataError& error) {
        EXPECT_NE(std::string(error.what()).find("sepl_18.se1"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(dir);
}

// A stop asked for ends the search with no events.
TEST(MutualSearch, EndsWhenAStopIsAskedFor) {
    if (!ephemerisInstalled())
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed";
    MutualSearchSettings s = settingsWith(600, 2);
    std::atomic<int> asked{0};
    s.stopRequested = [&asked] { return ++asked > 100; };
    const double day = jdOf("2026-06-01", "00:00:00");
    EXPECT_THROW(findMutualEvents(day, day + 365.0, s), MutualSearchStopped);
}

TEST(MutualSearch, RefusesBadStretchesAndSettings) {
    const double from = 2456960.5;
    EXPECT_THROW(findMutualEvents(from, from + 1096.5), std::invalid_argument);
    EXPECT_THROW(findMutualEvents(from, from), std::invalid_argument);
    EXPECT_THROW(findMutualEvents(from, std::nan("")), std::invalid_argument);
    MutualSearchSettings s;
    s.stepSeconds = 0;
    EXPECT_THROW(findMutualEvents(from, from + 1, s), std::invalid_argument);
    s = {};
    s.threads = -1;
    EXPECT_THROW(findMutualEvents(from, from + 1, s), std::invalid_argument);
    s = {};
    s.ephemerisPath = "/nonexistent/ephemeris";
    EXPECT_THROW(findMutualEvents(from, from + 1, s), ReferenceDataError);
}

}  // namespace
}  // namespace vantrel
