// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' flags for the sweep from the Swiss Ephemeris: the
// reference's physical event model (Jupiter's IAU shape, each body at its own
// light-time instant, shadows retarded along the Sun line) with observed
// Delta T.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/states/certified_precise_states.hpp"
#include "kov3/sweep/event_rules.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "reference/month_window.hpp"
#include "reference/satellite_states.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// The years the precise mode covers: those of the moon files of package
// swe-sat-data, which run from 1799 December 27 to 2200 January 7.
inline constexpr int preciseFirstYear = 1800;
inline constexpr int preciseLastYear = 2199;

// Given an instant of the sweep (UT). Returns its minute of the month, from 0
// at 00:00 of day 1, rounded to the nearest whole minute. Throws
// std::invalid_argument naming the instant when it is not in one of the
// month's days of the sweep's calendar (every February of a year divisible by
// 4 has 29).
long minuteOfMonth(const CalendarDate& instant);

// The JD of UT at which the precise mode takes minute m (from 0) of a month.
double preciseMinuteJD(const MonthWindow& window, long minute);

// The states the precise mode gives each satellite at a JD of UT: the
// physical model with observed Delta T, bound to the ephemeris (which must
// outlive it).
StateFunction preciseStateFunction(const SwissEphemeris& ephemeris);

class PreciseFlagSource : public FlagSource {
  public:
    // Opens the Swiss Ephemeris files under ephemerisPath: the moon files of
    // Jupiter and satellites I to IV under sat/, and the planet file of the
    // JPL-based planets. Throws ReferenceDataError naming every missing file
    // with the Debian package that brings it. The states come from the fits
    // of the library's positions where they are certain (the same flags as
    // the library's), unless evaluation is Direct; from the shared fits, when
    // given, which the run's other sources make and use too.
    explicit PreciseFlagSource(const std::string& ephemerisPath,
                               PreciseEvaluation evaluation = PreciseEvaluation::Certified,
                               std::shared_ptr<SharedFits> sharedFits = nullptr);

    // The states at a whole minute of UT, the same as evaluating the states
    // of preciseStateFunction at that minute. The first instant asked of a
    // month scans the month from that minute to its end: each satellite is
    // evaluated at every minute except within the time in which its states
    // cannot change; the later minutes are then looked up, and an earlier
    // minute of the same month scans again from there. Throws ReferenceDataError when the month is
    // outside the years preciseFirstYear to preciseLastYear, and
    // std::invalid_argument for an instant outside its month's days.
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;

  private:
    // One satellite's flags from the minute of a change on.
    struct FlagsFrom {
        long minute;
        SatelliteFlags flags;
    };

    void scanMonth(int year, int month, long firstMinute);

    SwissEphemeris ephemeris_;
    CertifiedPreciseStates certified_;
    StateFunction states_;
    bool scanned_ = false;
    int year_ = 0;
    int month_ = 0;
    long firstMinute_ = 0;
    // For each satellite its flags at the scan's first minute and after every
    // change, by minute.
    std::array<std::vector<FlagsFrom>, satelliteCount> changes_;
    // For each satellite the change in force at the last minute asked, from
    // which the sweep's next minutes are found by stepping forward.
    std::array<std::size_t, satelliteCount> inForce_{};
    // The minutes from the latest of those changes up to (not including) the
    // next change of any satellite, in which every satellite keeps the flags
    // of the last minute asked (`held_`): the sweep's minutes there are
    // answered without looking at the changes.
    long heldFrom_ = 0;
    long heldUntil_ = 0;
    SweepFlags held_{};
};

// The precise mode's states at any second: the same model and Delta T as
// PreciseFlagSource, at the JD of UT second seconds after the month's first
// instant.
class PreciseSecondSource : public SecondFlagSource {
  public:
    // Opens the files as PreciseFlagSource does, with the same evaluation and
    // shared fits; throws ReferenceDataError.
    explicit PreciseSecondSource(const std::string& ephemerisPath,
                                 PreciseEvaluation evaluation = PreciseEvaluation::Certified,
                                 std::shared_ptr<SharedFits> sharedFits = nullptr);
    // The flags as the library's positions give them (certain fits or the
    // library, CertifiedPreciseStates::flags). Each satellite keeps its
    // flags of its last evaluation here for the seconds within its quiet
    // time, before the instant as after it (the quiet time is the distance
    // from the outline at the satellite's fastest apparent speed, which bounds the
    // approach either way), so that the refinement's halvings of a minute
    // evaluate only the satellites near a change.
    void flagsAtSecond(int year, int month, long second, SweepFlags& flags) override;
    // The satellite's flags as flagsAtSecond gives them, the other
    // satellites neither evaluated nor set.
    bool satelliteFlagsAtSecond(int year, int month, long second, int satellite,
                                SweepFlags& flags) override;
    // The views of the physical model: Jupiter's IAU outline as the unit
    // circle, each satellite at its own light-time instant. Always from the
    // library, so that the pictures draw its own single-precision views.
    void viewsAtSecond(int year, int month, long second, SweepViews& views,
                       SweepFlags& flags) override;
    // The views of satelliteAtSecond for the four satellites: the library's
    // flags, the fits' views (within 0.05 km of the library's) far from the
    // limbs.
    void pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                              SweepFlags& flags) override;
    // One satellite for the contact tests: its flags as the library's, and
    // views that give every contact choice the library's flags
    // (CertifiedPreciseStates::views); the fits' views, within 0.05 km of the
    // library's, far from the limbs.
    void satelliteAtSecond(int year, int month, long second, int satellite, SatelliteViews& views,
                           SatelliteFlags& flags) override;
    // The disk's stretch at the last instant asked, as Callisto's evaluation
    // there gives it (made now when flagsAtSecond kept Callisto's flags).
    double diskStretch() const override;
    // The IAU equatorial radius, the unit of the reference's disk views.
    double viewUnitKm() const override { return jupiterEquatorialRadiusKm; }

  private:
    // A satellite's flags at its last evaluation by flagsAtSecond, and the
    // time either side of it within which they hold.
    struct HeldFlags {
        bool known = false;
        int year = 0;
        int month = 0;
        long second = 0;
        double quietSeconds = 0;
        SatelliteFlags flags{};

        bool holdAt(int atYear, int atMonth, long atSecond) const;
    };

    void take(const SampledFlags& sampled, SatelliteViews& views, SatelliteFlags& flags);
    // The satellite's flags at the second (jd its instant): held, or
    // evaluated and held from now on, Callisto's giving the disk's stretch.
    const SatelliteFlags& heldFlags(int satellite, int year, int month, long second, double jd);

    SwissEphemeris ephemeris_;
    // Mutable for the stretch made on demand; its states at an instant are
    // the same whatever it evaluated before.
    mutable CertifiedPreciseStates certified_;
    mutable double stretch_ = 1.0;
    // The instant whose stretch is still to be made, when flagsAtSecond kept
    // Callisto's flags there.
    mutable std::optional<double> stretchDueAt_;
    std::array<HeldFlags, satelliteCount> held_;
};

}  // namespace vantrel
