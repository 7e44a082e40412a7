// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/month_pictures.hpp"

#ifdef VANTREL_HAVE_CHART

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephem/angle_helpers.hpp"
#include "ephem/civil_calendar.hpp"
#include "ephem/jupiter_pole.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/chart/chart_pictures.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {
namespace {

// Minutes between the chart's samples: close enough that the straight lines
// between them stay within 0.01 radius of the curves.
constexpr int chartStepMinutes = 10;

chart::SatelliteSample satelliteSample(const SatelliteViews& views, const SatelliteFlags& flags) {
    chart::SatelliteSample sample;
    sample.x = views.earth.x;
    sample.y = views.earth.y;
    sample.nearer = views.earth.z > 0.0F;
    sample.occulted = flags.occultation;
    sample.eclipsed = flags.eclipse;
    sample.shadowX = views.sun.x;
    sample.shadowY = views.sun.y;
    sample.shadowOnDisk = flags.shadow;
    return sample;
}

// The chart's samples from the mode's views, at whole seconds of the month.
class ViewSamples : public chart::SampleSource {
  public:
    ViewSamples(SecondFlagSource& source, int year, int month)
        : source_(source), year_(year), month_(month) {}

    void sampleAt(double hours, chart::InstantSample& sample) override {
        sampleAtSecond(std::lround(hours * secondsPerHour), sample);
    }

    void sampleAtSecond(long second, chart::InstantSample& sample) {
        SweepViews views{};
        SweepFlags flags{};
        source_.viewsAtSecond(year_, month_, second, views, flags);
        sample.hours = static_cast<double>(second) / secondsPerHour;
        for (int k = 0; k < satelliteCount; ++k) {
            sample.satellites[k] = satelliteSample(views[k], flags[k]);
        }
    }

  private:
    SecondFlagSource& source_;
    int year_;
    int month_;
};

// The table's code without its dots: "TrI".
std::string plainCode(EventKind kind) {
    std::string code;
    for (const char c : eventCode(kind)) {
        if (c != '.') {
            code += c;
        }
    }
    return code;
}

std::vector<SecondEvent> monthEvents(const ProgramSetup& setup, SecondFlagSource& seconds,
                                     const std::string& termDirectory, int year, int month) {
    QuietConsole console;
    const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
    bool stopped = false;
    const std::vector<SweptEvent> events = sweepMonthEvents(*flags, month, year, stopped);
    return refineToSeconds(events, year, month, seconds);
}

double hoursFrom(observe::UtSeconds start, observe::UtSeconds t) {
    return static_cast<double>((t - start).count()) / secondsPerHour;
}

// The local days of the zone that the UT month touches, each from local
// midnight, as hours from the month's first instant.
std::vector<chart::ChartDay> localDays(const observe::LocalZone& zone, int year, int month) {
    const observe::UtSeconds start = observe::monthStart(year, month);
    const observe::UtSeconds end = observe::monthEnd(year, month);
    std::vector<chart::ChartDay> days;
    for (std::chrono::sys_days day =
             std::chrono::floor<std::chrono::days>(zone.toLocal(start).wall);
         zone.toUt(day) < end; day += std::chrono::days(1)) {
        const std::chrono::year_month_day date{day};
        days.push_back({hoursFrom(start, zone.toUt(day)),
                        hoursFrom(start, zone.toUt(day + std::chrono::days(1))),
                        std::to_string(static_cast<unsigned>(date.day()))});
    }
    return days;
}

// The hours of the month when Jupiter cannot be seen from the site: all but
// its observing windows.
std::vector<chart::HourSpan> hiddenHours(const CommandLine& line, const std::string& termDirectory,
                                         const std::string& mode, int year, int month) {
    GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
    loadSweepTerms(planets, termDirectory);
    const observe::MonthFacts facts =
        observe::monthFacts(planets.terms, year, month, mode, line.site, line.limits);
    const observe::UtSeconds start = observe::monthStart(year, month);
    std::vector<chart::HourSpan> hidden;
    double from = 0.0;
    for (const observe::ObservingWindow& window : facts.windows) {
        hidden.push_back({from, hoursFrom(start, window.begin)});
        from = hoursFrom(start, window.end);
    }
    hidden.push_back({from, hoursFrom(start, observe::monthEnd(year, month))});
    return hidden;
}

// The month: samples every chartStepMinutes, and at each event's second and
// the second before it, so that a curve breaks where the table's events are.
chart::MonthData monthData(const ProgramSetup& setup, SecondFlagSource& seconds,
                           const std::string& termDirectory, int year, int month) {
    chart::MonthData data;
    data.title = std::string(monthAbbreviation(month)) + " " + std::to_string(year) + ", " +
                 setup.modeName + " mode";
    data.dayCount = monthLength(month, year);
    data.stretch = seconds.diskStretch();
    ViewSamples samples(seconds, year, month);
    data.samples = chart::sampleMonth(samples, data.dayCount, chartStepMinutes);
    for (const SecondEvent& event : monthEvents(setup, seconds, termDirectory, year, month)) {
        data.events.push_back({static_cast<double>(event.second) / secondsPerHour, event.satellite,
                               plainCode(event.kind)});
        for (const long second : {event.second - 1, event.second}) {
            if (second >= 0) {
                chart::InstantSample sample;
                samples.sampleAtSecond(second, sample);
                data.samples.push_back(sample);
            }
        }
    }
    std::sort(data.samples.begin(), data.samples.end(),
              [](const chart::InstantSample& a, const chart::InstantSample& b) {
                  return a.hours < b.hours;
              });
    data.samples.erase(
        std::unique(data.samples.begin(), data.samples.end(),
                    [](const chart::InstantSample& a, const chart::InstantSample& b) {
                        return a.hours == b.hours;
                    }),
        data.samples.end());
    return data;
}

// "2026-12-24 18:00:15 UT, precise mode", with the local time after the UT
// for a zone other than UTC.
std::string instantTitle(const ViewInstant& at, const std::string& zoneName,
                         const std::string& mode) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UT", at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    std::string title = text;
    if (zoneName != "UTC") {
        const observe::LocalTime local = observe::LocalZone::named(zoneName).toLocal(
            observe::utInstant(at.year, at.month, at.day, at.hour, at.minute, at.second));
        std::string wall = observe::formatLocal(local);  // 2026-12-24T19:00:15+01:00
        wall[10] = ' ';
        title += " (" + wall.substr(0, 19) + " " + local.abbreviation + ")";
    }
    return title + ", " + mode + " mode";
}

// The position angle of Jupiter's north at the instant, degrees, from the
// planets' term files.
double northPositionAngleDeg(const ViewInstant& at, const std::string& termDirectory) {
    GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
    loadSweepTerms(planets, termDirectory);
    const double jdUT = observe::julianDay(
        observe::utInstant(at.year, at.month, at.day, at.hour, at.minute, at.second));
    return jupiterNorthPositionAngle(planets.terms, jdUT) / degToRad;
}

}  // namespace

bool picturesBuiltIn() { return true; }

int runPicture(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    const chart::Orientation orientation = chart::parseOrientation(line.orientation);
    const std::optional<chart::Paper> paper =
        line.paper ? std::optional(chart::parsePaper(*line.paper)) : std::nullopt;
    return runLoggingFailures(log, setup, [&] {
        const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
        if (line.viewAt) {
            const ViewInstant& at = *line.viewAt;
            ViewSamples samples(*seconds, at.year, at.month);
            chart::InstantSample sample;
            samples.sampleAtSecond((at.day - 1L) * secondsPerDay + at.hour * secondsPerHour +
                                       at.minute * secondsPerMinute + at.second,
                                   sample);
            chart::writeInstantView(sample, seconds->diskStretch(),
                                    instantTitle(at, line.zone, setup.modeName), orientation,
                                    *line.chart, northPositionAngleDeg(at, termDirectory), paper);
        } else {
            const int year = line.years->first;
            const int month = line.months->first;
            chart::MonthData data = monthData(setup, *seconds, termDirectory, year, month);
            if (line.zone != "UTC") {
                data.days = localDays(observe::LocalZone::named(line.zone), year, month);
                data.timeName = line.zone;
            }
            if (line.site) {
                data.hidden = hiddenHours(line, termDirectory, setup.modeName, year, month);
                data.siteName = line.site->describe();
            }
            chart::writeMonthChart(data, orientation, *line.chart, paper);
        }
        log << "kov3: " << *line.chart << " written.\n";
        return successExitStatus;
    });
}

}  // namespace vantrel

#else

namespace vantrel {

bool picturesBuiltIn() { return false; }

int runPicture(const CommandLine&, const ProgramSetup&, std::ostream& log) {
    log << "kov3: this kov3 was built without pictures, which need Cairo.\n";
    return usageExitStatus;
}

}  // namespace vantrel

#endif
