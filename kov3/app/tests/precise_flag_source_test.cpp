// SPDX-License-Identifier: GPL-3.0-or-later
// The precise mode's states: minutes of the month, the month's tables from
// the scan against those of evaluating every minute, and the failures of a
// run whose ephemeris files are missing or whose month they do not cover.
// The tests that need the Swiss Ephemeris files skip where they are absent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/precise_mode.hpp"
#include "kov3/app/program.hpp"
#include "kov3/states/precise_flag_source.hpp"
#include "kov3/states/precise_jupiter_and_sun.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"
#include "precise_swept_table.hpp"
#include "reference/month_window.hpp"
#include "reference/state_change_finder.hpp"

#ifndef VANTREL_SWE_EPHE_DIR
#define VANTREL_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace vantrel {
namespace {

using testing::firstDifferingLine;
using testing::readFile;

namespace fs = std::filesystem;

const std::string ephemerisPath = VANTREL_SWE_EPHE_DIR;

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Whether the installed files serve the precise mode; the reason when not.
std::string missingEphemeris() {
    try {
        SwissEphemeris probe(ephemerisPath, PlanetFiles::Required);
    } catch (const ReferenceDataError& error) {
        return error.what();
    }
    return "";
}

TEST(PreciseFlagSource, MinutesOfTheMonthFollowTheSweepsCalendar) {
    struct Case {
        SweepClock clock;
        long minute;  // -1: refused
    };
    const Case cases[] = {
        {{1998, 3, 1, 0, 0}, 0},
        {{1998, 3, 1, 23, 59}, 1439},
        {{1998, 3, 31, 23, 59}, 30 * 1440 + 1439},
        {{1900, 2, 29, 12, 0}, 28 * 1440 + 720},  // the sweep's 29 February of 1900
        {{1901, 2, 29, 0, 0}, -1},
        {{1998, 4, 31, 0, 0}, -1},
        {{1998, 13, 1, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        const CalendarDate instant = clockToDate(c.clock);
        const std::string shown = std::to_string(c.clock.year) + "-" +
                                  std::to_string(c.clock.month) + "-" + std::to_string(c.clock.day);
        if (c.minute < 0) {
            EXPECT_THROW(minuteOfMonth(instant), std::invalid_argument) << shown;
        } else {
            EXPECT_EQ(minuteOfMonth(instant), c.minute) << shown;
        }
    }
}

// The states of preciseStateFunction evaluated at every minute, as a plain
// minute-by-minute sweep would take them.
class EveryMinuteFlags : public FlagSource {
  public:
    explicit EveryMinuteFlags(const SwissEphemeris& ephemeris)
        : states_(preciseStateFunction(ephemeris)) {}

    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override {
        const double jd =
            preciseMinuteJD(monthWindow(instant.year, instant.month), minuteOfMonth(instant));
        for (int k = 1; k <= satelliteCount; ++k) {
            flags[k - 1] = states_(k, jd).flags;
        }
    }

  private:
    StateFunction states_;
};

// A month whose scanned table is checked against the minute sweep.
struct SweptMonth {
    int month;
    int year;
    const char* callistoLine;  // an event of Callisto the table must hold, or ""
};

const SweptMonth sweptMonths[] = {
    {1, 2016, " IV.Ec.D."},  // Callisto's eclipses and occultations
    {2, 1900, ""},           // a February, with the sweep's day 29
    {12, 2025, ""},          // the sweep ends in the next year
};

void PrintTo(const SweptMonth& month, std::ostream* out) {
    *out << month.year << "-" << month.month;
}

class PreciseScan : public ::testing::TestWithParam<SweptMonth> {};

TEST_P(PreciseScan, TheTableEqualsTheMinuteByMinuteSweep) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SweptMonth& c = GetParam();
    ScratchDirectory work;
    std::string scanned;
    {
        PreciseFlagSource flags(ephemerisPath);
        scanned = sweptTable(flags, c.month, c.year, work.path() / "scanned.KOV");
    }
    std::string everyMinute;
    {
        const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
        EveryMinuteFlags flags(ephemeris);
        everyMinute = sweptTable(flags, c.month, c.year, work.path() / "every-minute.KOV");
    }
    ASSERT_GT(scanned.size(), 3000U);
    EXPECT_TRUE(scanned == everyMinute)
        << "the scanned table differs, "
        << firstDifferingLine(scanned, everyMinute, "scanned", "every minute");
    if (*c.callistoLine != '\0') {
        EXPECT_TRUE(contains(scanned, c.callistoLine));
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeMonths, PreciseScan, ::testing::ValuesIn(sweptMonths),
                         [](const ::testing::TestParamInfo<SweptMonth>& month) {
                             return std::to_string(month.param.year) + "_" +
                                    std::to_string(month.param.month);
                         });

// A source first asked in the middle of a month scans from there: its flags
// at that minute and after it are those of every minute's own evaluation, and
// so are those of earlier minutes asked afterwards (which scan again), and of
// minutes asked again back within the stretch already scanned.
TEST(PreciseFlagSource, AMonthAskedFromItsMiddleGivesEveryMinutesFlags) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
    EveryMinuteFlags everyMinute(ephemeris);
    PreciseFlagSource scanned(ephemerisPath);
    constexpr long firstAsked = 14'003;
    int changes = 0;
    const auto compare = [&](long from, long to) {
        SweepFlags previous{};
        for (long minute = from; minute < to; ++minute) {
            const CalendarDate instant = secondToDate(2016, 1, minute * secondsPerMinute);
            SweepFlags expected{};
            SweepFlags got{};
            everyMinute.computeFlags(instant, expected);
            scanned.computeFlags(instant, got);
            ASSERT_TRUE(got == expected) << "minute " << minute;
            changes += (minute > from && !(got == previous)) ? 1 : 0;
            previous = got;
        }
    };
    compare(firstAsked, firstAsked + 2 * minutesPerDay);
    compare(firstAsked - 400, firstAsked);
    compare(firstAsked - 300, firstAsked + 200);
    // The stretches hold changes of state, so that a shifted scan would show.
    EXPECT_GE(changes, 4);
}

// The second source's flags at seconds asked out of order, as the
// refinement's halvings of the minute before each change ask them, are the
// library's own at each second whatever the source kept from the seconds
// before, in the month asked; the disk's stretch is the one a fresh source
// gives at the last second.
TEST(PreciseSecondSource, FlagsAskedOutOfOrderAreThoseOfEachSecond) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
    const StateFunction library = preciseStateFunction(ephemeris);
    PreciseSecondSource seconds(ephemerisPath);
    const auto expectLibrarysFlags = [&](int year, int month, long second) {
        SweepFlags got{};
        seconds.flagsAtSecond(year, month, second, got);
        const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
        for (int k = 1; k <= satelliteCount; ++k) {
            EXPECT_TRUE(got[k - 1] == library(k, jd).flags)
                << year << "-" << month << " second " << second << " satellite " << k;
        }
    };
    // The minutes of the changes over three days, from the minute sweep.
    PreciseFlagSource minutes(ephemerisPath);
    std::vector<long> changeMinutes;
    SweepFlags previous{};
    for (long minute = 0; minute < 3 * minutesPerDay; ++minute) {
        SweepFlags flags{};
        minutes.computeFlags(secondToDate(2016, 1, minute * secondsPerMinute), flags);
        if (minute > 0 && !(flags == previous)) {
            changeMinutes.push_back(minute);
        }
        previous = flags;
    }
    EXPECT_GE(changeMinutes.size(), 6U);
    long second = 0;
    for (const long minute : changeMinutes) {
        for (const long offset : {-30L, -15L, -45L, -8L, -52L, -1L, -59L, 0L}) {
            second = minute * secondsPerMinute + offset;
            expectLibrarysFlags(2016, 1, second);
        }
    }
    expectLibrarysFlags(2016, 2, second);
    expectLibrarysFlags(2016, 2, second + 1);
    PreciseSecondSource fresh(ephemerisPath);
    SweepFlags unused{};
    fresh.flagsAtSecond(2016, 2, second + 1, unused);
    EXPECT_EQ(seconds.diskStretch(), fresh.diskStretch());
}

// The precise model's Jupiter and Sun against the shipped term files' (the
// truncated VSOP87D series, good to about 0.4" and 5e-6 AU) at the same
// dynamical time: the frames agree (the Swiss Ephemeris's ICRS places
// precessed to the ecliptic of date) to within 1" and 5e-6 AU from 1900 to
// 2100; the largest differences found are 0.55" and 3.4e-6 AU.
TEST(PreciseJupiterAndSun, AgreesWithTheTermFilesPlaces) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
    loadSweepTerms(planets, KOV3_TERM_FILE_DIR "/");
    const TermStoreJupiterAndSun terms(planets.terms);
    const PreciseJupiterAndSun precise(ephemerisPath);
    constexpr double arcsecond = degToRad / 3600.0;
    for (const double jd : {2415020.5, 2433282.5, 2451545.0, 2461041.5, 2469807.5, 2488069.5}) {
        const JupiterAndSun b = precise.geocentric(jd);
        // The term files' places at the same dynamical time: the two models
        // differ in Delta T by up to a minute in these years.
        const JupiterAndSun first = terms.geocentric(jd);
        const JupiterAndSun a = terms.geocentric(jd + (b.T - first.T) * 36525.0);
        for (const auto& [name, ours, theirs] :
             {std::tuple{"Jupiter", a.jupiter, b.jupiter}, std::tuple{"the Sun", a.sun, b.sun}}) {
            SCOPED_TRACE(std::string(name) + " at JD " + std::to_string(jd));
            EXPECT_NEAR(std::remainder(ours.lon - theirs.lon, 2.0 * pi), 0.0, arcsecond);
            EXPECT_NEAR(ours.lat, theirs.lat, arcsecond);
            EXPECT_NEAR(ours.radius, theirs.radius, 5e-6);
        }
        EXPECT_NEAR(a.T, b.T, 0.01 / 86400.0 / 36525.0) << "the same dynamical time";
    }
}

// The bounded places from the fits against the library's own: within their
// bound, by a wide margin (the bound is five times the fits' check limit, the
// misses a metre or two), at instants asked for out of order over 40 days of
// each year, and the bound small enough for a view's angles to 1e-7 degrees
// (8e-10 AU at the Sun's distance). January 2016 holds a jump of the
// library's positions of Jupiter and July 2016 one of the Earth's, whose spans
// take the library's positions; one source shares its fits with another.
TEST(PreciseJupiterAndSun, BoundedPlacesLieWithinTheirBoundOfTheLibrarys) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const auto shared = std::make_shared<SharedFits>();
    const PreciseJupiterAndSun first(ephemerisPath, shared);
    const PreciseJupiterAndSun second(ephemerisPath, shared);
    const auto apart = [](const SphericalPos& a, const SphericalPos& b) {
        const Vector3 p = sphericalToRect(a);
        const Vector3 q = sphericalToRect(b);
        return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
    };
    std::mt19937 random(29);
    std::uniform_real_distribution<double> day(0.0, 40.0);
    for (const double start : {2378496.5, 2433282.5, 2457388.5, 2457570.5, 2460310.5, 2524228.5}) {
        double largestBound = 0.0;
        double largestMiss = 0.0;
        for (int n = 0; n < 100; ++n) {
            const double jd = start + day(random);
            SCOPED_TRACE("JD " + std::to_string(jd));
            const PreciseJupiterAndSun& source = n % 2 == 0 ? first : second;
            const JupiterAndSun full = source.geocentric(jd);
            const std::optional<BoundedJupiterAndSun> bounded = source.boundedGeocentric(jd);
            ASSERT_TRUE(bounded);
            EXPECT_EQ(bounded->places.T, full.T);
            const double jupiterMiss = apart(bounded->places.jupiter, full.jupiter);
            const double sunMiss = apart(bounded->places.sun, full.sun);
            EXPECT_LE(jupiterMiss, bounded->jupiterBound / 10.0);
            EXPECT_LE(sunMiss, bounded->sunBound / 10.0);
            largestBound = std::max({largestBound, bounded->jupiterBound, bounded->sunBound});
            largestMiss = std::max({largestMiss, jupiterMiss, sunMiss});
        }
        EXPECT_LT(largestBound, 8e-10) << "from JD " << start;
        EXPECT_GT(largestMiss, 0.0) << "fitted places from JD " << start;
    }
}

// A run of the precise mode on a virtual console, its table going to `work`.
struct PreciseRun {
    ScratchDirectory work;
    VirtualConsole console;
    ProgramSetup setup;

    PreciseRun(const std::string& typed, const std::string& ephemeris)
        : console(typed), setup(precisePositionsSetup(ephemeris)) {
        setup.directory = work.prefix();
        setup.timeOfDay = [] { return std::string("12:00:00"); };
        console.setPlain(true);
    }

    // The message of the run's failure, which must be a ReferenceDataError.
    std::string failure() {
        try {
            runProgram(console, setup);
        } catch (const ReferenceDataError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the run did not fail";
        return "";
    }
};

TEST(PreciseFlagSource, MissingFilesAreNamedWithTheirPackagesBeforeAnythingIsShown) {
    ScratchDirectory empty;
    PreciseRun run("3\n1998\n\n", empty.path().string());
    const std::string message = run.failure();
    for (const char* name :
         {"sepm9599.se1", "sepm9501.se1", "sepm9502.se1", "sepm9503.se1", "sepm9504.se1",
          "swe-sat-data", "sepl_18.se1", "swe-basic-data", "without --precise",
          "all three Debian packages libswe-dev, swe-sat-data and swe-basic-data"}) {
        EXPECT_TRUE(contains(message, name)) << message;
    }
    EXPECT_TRUE(contains(message, "missing from " + empty.path().string() + ": ")) << message;
    EXPECT_TRUE(run.console.transcript().empty()) << run.console.transcript();
    EXPECT_TRUE(fs::is_empty(run.work.path()));
}

TEST(PreciseFlagSource, WithTheMoonFilesOnlyThePlanetFileIsAskedFor) {
    if (!fs::exists(fs::path(ephemerisPath) / "sat" / "sepm9599.se1")) {
        GTEST_SKIP() << "no moon files under " << ephemerisPath;
    }
    ScratchDirectory moonsOnly;
    fs::create_directory_symlink(fs::path(ephemerisPath) / "sat", moonsOnly.path() / "sat");
    PreciseRun run("3\n1998\n\n", moonsOnly.path().string());
    const std::string message = run.failure();
    const std::string missing =
        message.substr(0, message.find("The precise positions (kov3 --precise"));
    EXPECT_TRUE(contains(missing, "sepl_18.se1") && contains(missing, "swe-basic-data")) << message;
    EXPECT_FALSE(contains(missing, "swe-sat-data")) << message;
    EXPECT_TRUE(fs::is_empty(run.work.path()));
}

// SE_EPHE_PATH set for one test, as the library reads it.
class EphemerisPathVariable {
  public:
    explicit EphemerisPathVariable(const std::string& value) {
        if (const char* before = std::getenv("SE_EPHE_PATH")) {
            before_ = before;
        }
        setenv("SE_EPHE_PATH", value.c_str(), 1);
    }
    ~EphemerisPathVariable() {
        if (before_) {
            setenv("SE_EPHE_PATH", before_->c_str(), 1);
        } else {
            unsetenv("SE_EPHE_PATH");
        }
    }

  private:
    std::optional<std::string> before_;
};

// The library gives SE_EPHE_PATH priority over the path it is handed, so the
// files are looked for where it points; and a position the library took from
// its analytical fallback instead of the files fails the run.
TEST(PreciseFlagSource, TheFilesAreCheckedWhereTheLibraryReadsThem) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    ScratchDirectory moonsOnly;
    fs::create_directory_symlink(fs::path(ephemerisPath) / "sat", moonsOnly.path() / "sat");
    {
        const EphemerisPathVariable variable(moonsOnly.path().string());
        PreciseRun run("3\n1998\n\n", ephemerisPath);
        const std::string message = run.failure();
        EXPECT_TRUE(contains(message, "missing from " + moonsOnly.path().string() +
                                          " (from SE_EPHE_PATH): planet file sepl_18.se1"))
            << message;
        EXPECT_TRUE(fs::is_empty(run.work.path()));
    }
    ScratchDirectory complete;
    fs::create_directory_symlink(fs::path(ephemerisPath) / "sat", complete.path() / "sat");
    fs::create_symlink(fs::path(ephemerisPath) / "sepl_18.se1", complete.path() / "sepl_18.se1");
    {
        const EphemerisPathVariable variable(complete.path().string());
        PreciseRun run("3\n1998\n\n", "/nonexistent");
        EXPECT_EQ(runProgram(run.console, run.setup), successExitStatus);
        EXPECT_TRUE(fs::exists(run.work.path() / "Mar1998.KOV"));
    }
    // Year 1700 lies before the planet file: the library falls back on
    // Moshier's planets and says so in its return flags.
    const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
    try {
        ephemeris.heliocentric(ReferenceBody::Earth, 2341972.5);
        ADD_FAILURE() << "a fallback position was accepted";
    } catch (const ReferenceDataError& error) {
        EXPECT_TRUE(contains(
            error.what(), "Moshier's analytical fallback, not from the files in " + ephemerisPath))
            << error.what();
    }
}

TEST(PreciseFlagSource, AYearOutsideTheMoonFilesIsAskedAgainWithTheirYears) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    PreciseRun run("3\n2300\n1799\n", ephemerisPath);
    EXPECT_EQ(runProgram(run.console, run.setup), failureExitStatus);
    const std::string& log = run.console.transcript();
    const std::string note = "The year is a whole number from 1800 to 2199; please type it again.";
    const std::size_t first = log.find(note);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(note, first + note.size()), std::string::npos) << log;
    EXPECT_TRUE(contains(log, "Input ended before the month and year were given")) << log;
    EXPECT_TRUE(fs::is_empty(run.work.path()));
}

}  // namespace
}  // namespace vantrel
