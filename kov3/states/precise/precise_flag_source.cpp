// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/precise_flag_source.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/table_codes.hpp"
#include "reference/reference_model.hpp"
#include "reference/state_change_finder.hpp"

namespace vantrel {
namespace {

// Answers the sweep's questions about satellite flags in two ways, both resting on
// CertifiedPreciseStates. For whole minutes, the first instant asked of a month triggers a scan
// that keeps each satellite's changes as a list sorted by minute, and later minutes are lookups
// that step forward through those lists. For single seconds, a satellite is evaluated on demand
// and its flags are reused while the second lies within its quiet time. The disk's stretch follows
// the last instant asked and may be left pending until diskStretch is called. Lookups change
// cached members, so the order of calls affects the work done.
constexpr double sweepStepSeconds = secondsPerMinute;

std::string shownInstant(const CalendarDate& instant) {
    return std::to_string(instant.year) + "-" + std::to_string(instant.month) + " day " +
           std::to_string(instant.day);
}

std::string shownMonth(int year, int month) {
    return std::string(monthAbbreviation(month)) + " " + std::to_string(year);
}

// The ephemeris with the planet file required, so that every position is
// JPL-based as the table's footer says.
SwissEphemeris openEphemeris(const std::string& path) {
    try {
        // The error is thrown again with its own type, so callers that catch ReferenceDataError
        // still do; only the advice on packages is added.
        return SwissEphemeris(path, PlanetFiles::Required);
    } catch (const ReferenceDataError& error) {
        throw ReferenceDataError(std::string(error.what()) +
                                 ". The precise positions (kov3 --precise, and by default "
                                 "--list, --chart and --mutual) need all three Debian packages "
                                 "libswe-dev, swe-sat-data and swe-basic-data; the analytical "
                                 "theory (--theory, or a table without --precise) needs none "
                                 "of them.");
    }
}

}  // namespace

// Day 1 is minute 0, so day 2.5 gives 1.5 x 1440 = 2160. An instant in the last half minute of the
// month rounds up to the month's full length and is refused, as it belongs to no minute of this
// month.
long minuteOfMonth(const CalendarDate& instant) {
    if (instant.month < 1 || instant.month > monthCount) {
        throw std::invalid_argument("instant " + shownInstant(instant) + ": no such month");
    }
    const double minutes = std::round((instant.day - 1.0) * static_cast<double>(minutesPerDay));
    const auto monthMinutes =
        static_cast<double>(monthLength(instant.month, instant.year) * minutesPerDay);
    // Written as a negated range so that a NaN day, for which every comparison is false, is
    // refused too.
    if (!(minutes >= 0.0 && minutes < monthMinutes)) {
        throw std::invalid_argument("instant " + shownInstant(instant) +
                                    ": not a day of the month in the sweep's calendar");
    }
    return static_cast<long>(minutes);
}

double preciseMinuteJD(const MonthWindow& window, long minute) {
    return sampleInstant(window.firstInstant, minute, sweepStepSeconds);
}

StateFunction preciseStateFunction(const SwissEphemeris& ephemeris) {
    return referenceStateFunction(ephemeris, physicalModel(DeltaTChoice::Observed));
}

// Members are initialised in their declared order: certified_ needs ephemeris_ already open, and
// states_ calls certified_ through this object's own address.
PreciseFlagSource::PreciseFlagSource(const std::string& ephemerisPath, PreciseEvaluation evaluation,
                                     std::shared_ptr<SharedFits> sharedFits)
    : ephemeris_(openEphemeris(ephemerisPath)),
      certified_(ephemeris_, evaluation, std::move(sharedFits)),
      states_([this](int satellite, double jdUT) { return certified_.flags(satellite, jdUT); }) {}

void PreciseFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    const long minute = minuteOfMonth(instant);
    // A minute before firstMinute_ has no entry in the lists, so it needs a new scan just as
    // another month does.
    if (!scanned_ || instant.year != year_ || instant.month != month_ || minute < firstMinute_) {
        scanMonth(instant.year, instant.month, minute);
    } else if (minute >= heldFrom_ && minute < heldUntil_) {
        flags = held_;
        return;
    }
    // Start from the widest span; the loop narrows it to the minutes in which no satellite
    // changes.
    heldFrom_ = firstMinute_;
    heldUntil_ = std::numeric_limits<long>::max();
    for (int k = 1; k <= satelliteCount; ++k) {
        const std::vector<FlagsFrom>& changes = changes_[k - 1];
        std::size_t& at = inForce_[static_cast<std::size_t>(k - 1)];
        // The sweep has gone back within the scanned span. The first entry is at firstMinute_,
        // never later than the minute asked, so upper_bound cannot return the beginning and the
        // subtraction of 1 is sound.
        if (changes[at].minute > minute) {
            const auto after =
                std::upper_bound(changes.begin(), changes.end(), minute,
                                 [](long m, const FlagsFrom& change) { return m < change.minute; });
            at = static_cast<std::size_t>(std::distance(changes.begin(), after) - 1);
        }
        while (at + 1 < changes.size() && changes[at + 1].minute <= minute) {
            ++at;
        }
        flags[k - 1] = changes[at].flags;
        // The latest start and the earliest next change bound the span: with changes in force
        // since 100 and 250 and the next ones at 400 and 900, the flags hold from 250 up to and
        // including 399.
        heldFrom_ = std::max(heldFrom_, changes[at].minute);
        if (at + 1 < changes.size()) {
            heldUntil_ = std::min(heldUntil_, changes[at + 1].minute);
        }
    }
    held_ = flags;
}

void PreciseFlagSource::scanMonth(int year, int month, long firstMinute) {
    // Checked before any member is touched, so a refused year leaves the earlier scan usable.
    if (year < preciseFirstYear || year > preciseLastYear) {
        throw ReferenceDataError(
            "the precise positions cover the years " + std::to_string(preciseFirstYear) + " to " +
            std::to_string(preciseLastYear) + ", the span of the Swiss Ephemeris moon files; " +
            shownMonth(year, month) +
            " is outside them. Run kov3 with --theory (or a table without --precise) for it.");
    }
    // Cleared until the lists are complete: if an evaluation throws midway, the next call scans
    // again instead of reading half-built lists.
    scanned_ = false;
    const MonthWindow window = monthWindow(year, month);
    const long lastMinute = monthLength(month, year) * minutesPerDay - 1;
    // The scan counts its steps from 0 at JD 0.0 (step i at exactly
    // i / 1440, from which i is recovered exactly); each step is taken at
    // minute firstMinute + i of the month, the very instant a scan from the
    // month's first minute takes.
    const StateFunction fromFirstMinute = [&](int satellite, double step) {
        const auto i = static_cast<long>(std::lround(step * static_cast<double>(minutesPerDay)));
        return states_(satellite, preciseMinuteJD(window, firstMinute + i));
    };
    const StateScan scan =
        scanStates(fromFirstMinute, 0.0, lastMinute - firstMinute, sweepStepSeconds);
    for (int k = 1; k <= satelliteCount; ++k) {
        // This entry keeps every list non-empty, which computeFlags relies on when it indexes
        // without a check.
        changes_[k - 1] = {{firstMinute, scan.initial[k - 1].flags}};
    }
    // Indexes from the previous scan could lie beyond the end of the new lists.
    inForce_.fill(0);
    for (const SampledChange& change : scan.changes) {
        // Steps count from the scan's start: step 45 of a scan begun at minute 600 is minute 645.
        changes_[change.satellite - 1].push_back({firstMinute + change.step, change.after.flags});
    }
    year_ = year;
    month_ = month;
    firstMinute_ = firstMinute;
    scanned_ = true;
}

PreciseSecondSource::PreciseSecondSource(const std::string& ephemerisPath,
                                         PreciseEvaluation evaluation,
                                         std::shared_ptr<SharedFits> sharedFits)
    : ephemeris_(openEphemeris(ephemerisPath)),
      certified_(ephemeris_, evaluation, std::move(sharedFits)) {}

// The comparison is strict, so a quiet time of 0 holds nothing, not even its own second. Flags
// evaluated at second 1000 with 30.5 quiet seconds hold from 970 to 1030. Seconds count from the
// month's start, so they compare only within one month.
bool PreciseSecondSource::HeldFlags::holdAt(int atYear, int atMonth, long atSecond) const {
    return known && atYear == year && atMonth == month &&
           static_cast<double>(std::abs(atSecond - second)) < quietSeconds;
}

void PreciseSecondSource::flagsAtSecond(int year, int month, long second, SweepFlags& flags) {
    const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
    // Set before the loop, since a fresh evaluation of Callisto in heldFlags clears it again.
    stretchDueAt_ = jd;
    for (int k = 1; k <= satelliteCount; ++k) {
        flags[k - 1] = heldFlags(k, year, month, second, jd);
    }
}

bool PreciseSecondSource::satelliteFlagsAtSecond(int year, int month, long second, int satellite,
                                                 SweepFlags& flags) {
    const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
    stretchDueAt_ = jd;
    flags[static_cast<std::size_t>(satellite - 1)] = heldFlags(satellite, year, month, second, jd);
    return false;
}

// The reference points into held_, so the satellite's next evaluation overwrites what it shows.
const SatelliteFlags& PreciseSecondSource::heldFlags(int satellite, int year, int month,
                                                     long second, double jd) {
    HeldFlags& held = held_[static_cast<std::size_t>(satellite - 1)];
    if (!held.holdAt(year, month, second)) {
        const SampledFlags sampled = certified_.flags(satellite, jd);
        // Replaced only on a miss: a hit keeps the second of the evaluation, because the quiet
        // time is measured from there and not from the last second asked.
        held = {true, year, month, second, sampled.quietSeconds, sampled.flags};
        if (satellite == satelliteCount) {
            stretch_ = sampled.diskStretch;
            stretchDueAt_.reset();
        }
    }
    return held.flags;
}

double PreciseSecondSource::diskStretch() const {
    if (stretchDueAt_) {
        // Evaluated once per pending instant; further calls return the stored value.
        stretch_ = certified_.flags(satelliteCount, *stretchDueAt_).diskStretch;
        stretchDueAt_.reset();
    }
    return stretch_;
}

void PreciseSecondSource::viewsAtSecond(int year, int month, long second, SweepViews& views,
                                        SweepFlags& flags) {
    const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
    for (int k = 1; k <= satelliteCount; ++k) {
        // Goes past held_, neither reading nor renewing the flags kept for flagsAtSecond.
        take(certified_.direct(k, jd), views[k - 1], flags[k - 1]);
    }
}

void PreciseSecondSource::pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                                               SweepFlags& flags) {
    const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
    for (int k = 1; k <= satelliteCount; ++k) {
        take(certified_.views(k, jd), views[k - 1], flags[k - 1]);
    }
}

void PreciseSecondSource::satelliteAtSecond(int year, int month, long second, int satellite,
                                            SatelliteViews& views, SatelliteFlags& flags) {
    const double jd = sampleInstant(monthWindow(year, month).firstInstant, second, 1.0);
    take(certified_.views(satellite, jd), views, flags);
}

void PreciseSecondSource::take(const SampledFlags& sampled, SatelliteViews& views,
                               SatelliteFlags& flags) {
    flags = sampled.flags;
    views = {satelliteView(sampled.earthView), satelliteView(sampled.sunView)};
    stretch_ = sampled.diskStretch;
    // An instant left pending by an earlier flagsAtSecond must be dropped, or diskStretch would
    // replace this newer stretch with that of the older instant.
    stretchDueAt_.reset();
}

}  // namespace vantrel
