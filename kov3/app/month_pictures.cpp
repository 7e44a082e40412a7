// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/month_pictures.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace vantrel {

bool knownPictureFormat(const std::string& file) {
    static constexpr std::array<std::string_view, 3> extensions = {".svg", ".png", ".pdf"};
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace vantrel

#ifdef VANTREL_HAVE_CHART

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "ephem/angle_helpers.hpp"
#include "ephem/civil_calendar.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_pole.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/picture_samples.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/app/term_file_places.hpp"
#include "kov3/app/view_face.hpp"
#include "kov3/chart/chart_pictures.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/model/month_events.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {
namespace {

// Minutes between the chart's samples: close enough that the straight lines
// between them stay within 2e-3 radius of the curves (a thirtieth of a pixel).
// A chord of h hours sags from the curve by at most h^2 / 8 times the
// offset's second derivative, a n^2 for an orbit of radius a and mean motion
// n: 0.13 radii per hour^2 for Io, the fastest, 0.14 with its forced
// eccentricity; 1.9e-3 radii for h = 1/3.
constexpr int chartStepMinutes = 20;

// The contacts at which a picture takes the satellites' states, with the
// month's scale for their tests; none for the centre's.
std::optional<PictureContacts> pictureContacts(const CommandLine& line, SecondFlagSource& seconds,
                                               const JupiterAndSunSource& bodies, int year,
                                               int month) {
    if (line.contacts == ContactChoice::Centre) {
        return std::nullopt;
    }
    return PictureContacts{line.contacts, monthContactScaleOfModel(seconds, bodies, year, month)};
}

// ", outer contacts" in a picture's title; nothing for the centre's.
std::string contactsTitle(ContactChoice choice) {
    return choice == ContactChoice::Centre
               ? ""
               : ", " + std::string(contactChoiceName(choice)) + " contacts";
}

// The samples of a worker of the chart, interpolated between the two-hourly
// views of a source of its own.
class OwnInterpolatedSamples final : public chart::SampleSource {
  public:
    OwnInterpolatedSamples(std::unique_ptr<SecondFlagSource> source, int year, int month,
                           int dayCount, std::optional<PictureContacts> contacts)
        : source_(std::move(source)),
          exact_(*source_, year, month, contacts),
          samples_(exact_, dayCount) {}

    void sampleAt(double hours, chart::InstantSample& sample) override {
        samples_.sampleAt(hours, sample);
    }

  private:
    std::unique_ptr<SecondFlagSource> source_;
    ViewSamples exact_;
    InterpolatedSamples samples_;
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

// A stop signal ended the work before the picture was complete.
struct PictureStopped {};

std::vector<SecondEvent> monthEvents(const CommandLine& line, const ProgramSetup& setup,
                                     SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                                     const std::string& termDirectory, int year, int month) {
    if (line.contacts != ContactChoice::Centre) {
        std::vector<SecondEvent> events =
            monthContactEvents(seconds, bodies, year, month, line.contacts);
        if (stopSignalReceived()) {
            throw PictureStopped{};
        }
        return events;
    }
    QuietConsole console;
    const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
    bool stopped = false;
    const std::vector<SweptEvent> events = sweepMonthEvents(*flags, month, year, stopped);
    if (stopped) {
        throw PictureStopped{};
    }
    return refineToSeconds(events, year, month, seconds);
}

// The month: samples every chartStepMinutes, interpolated between two-hourly
// views (InterpolatedSamples) and spread over the run's workers (each beyond
// the first with a source of its own, as a source's views at an instant are
// the same whatever it gave before), and the same way at each event's second
// and the second before it, so that a curve breaks where the events are, all under
// the line's contacts. The events' seconds are the list's, from the source's
// states (flagsAtSecond).
chart::MonthData monthData(const CommandLine& line, const ProgramSetup& setup,
                           SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                           const std::string& termDirectory, int year, int month) {
    chart::MonthData data;
    data.title = std::string(monthAbbreviation(month)) + " " + std::to_string(year) + ", " +
                 modelHeading(setup) + contactsTitle(line.contacts);
    data.dayCount = monthLength(month, year);
    data.stretch = seconds.diskStretch();
    const std::optional<PictureContacts> contacts =
        pictureContacts(line, seconds, bodies, year, month);
    ViewSamples exact(seconds, year, month, contacts);
    InterpolatedSamples samples(exact, data.dayCount);
    const int dayCount = data.dayCount;
    const auto workerSamples = [&]() -> std::unique_ptr<chart::SampleSource> {
        return std::make_unique<OwnInterpolatedSamples>(setup.openSecondSource(termDirectory), year,
                                                        month, dayCount, contacts);
    };
    data.samples = chart::sampleMonth(samples, workerSamples, workerCountFromEnvironment(),
                                      data.dayCount, chartStepMinutes);
    std::vector<long> eventSeconds;
    for (const SecondEvent& event :
         monthEvents(line, setup, seconds, bodies, termDirectory, year, month)) {
        data.events.push_back({static_cast<double>(event.second) / secondsPerHour, event.satellite,
                               plainCode(event.kind)});
        for (const long second : {event.second - 1, event.second}) {
            if (second >= 0) {
                eventSeconds.push_back(second);
            }
        }
    }
    std::sort(eventSeconds.begin(), eventSeconds.end());
    eventSeconds.erase(std::unique(eventSeconds.begin(), eventSeconds.end()), eventSeconds.end());
    const auto grid = static_cast<std::ptrdiff_t>(data.samples.size());
    for (const long second : eventSeconds) {
        data.samples.push_back(samples.sampleAtSecond(second));
    }
    const auto earlier = [](const chart::InstantSample& a, const chart::InstantSample& b) {
        return a.hours < b.hours;
    };
    std::inplace_merge(data.samples.begin(), data.samples.begin() + grid, data.samples.end(),
                       earlier);
    // Of a grid's sample and an event's at the same second (the merge puts
    // the grid's first), one is kept: both are the same second's.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < data.samples.size(); ++i) {
        if (i + 1 < data.samples.size() && data.samples[i + 1].hours == data.samples[i].hours) {
            continue;
        }
        data.samples[kept++] = data.samples[i];
    }
    data.samples.resize(kept);
    return data;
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
std::vector<chart::HourSpan> hiddenHours(const CommandLine& line, const JupiterAndSunSource& bodies,
                                         const std::string& mode, int year, int month) {
    const observe::MonthFacts facts =
        observe::monthFacts(bodies, year, month, mode, line.site, line.limits);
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

// "2026-12-24 18:00:15 UT, " and the model, with the local time after the
// UT for a zone other than UTC.
std::string instantTitle(const ViewInstant& at, const std::string& zoneName,
                         const std::string& model) {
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
    return title + ", " + model;
}

// The position angle of Jupiter's north at the instant, degrees, from the
// run's model.
double northPositionAngleDeg(const ViewInstant& at, const JupiterAndSunSource& bodies) {
    const double jdUT = observe::julianDay(
        observe::utInstant(at.year, at.month, at.day, at.hour, at.minute, at.second));
    return jupiterNorthPositionAngle(bodies, jdUT) / degToRad;
}

// Stops before the file is written when a stop signal came during the work.
void throwIfStopped() {
    if (stopSignalReceived()) {
        throw PictureStopped{};
    }
}

int drawPicture(const CommandLine& line, const ProgramSetup& setup, chart::Orientation orientation,
                const std::string& termDirectory, std::ostream& log) {
    const std::optional<chart::Paper> paper =
        line.paper ? std::optional(chart::parsePaper(*line.paper)) : std::nullopt;
    const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
    const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
    if (line.viewAt) {
        const ViewInstant& at = *line.viewAt;
        // The view's own instant straight from the source's views.
        ViewSamples samples(*seconds, at.year, at.month,
                            pictureContacts(line, *seconds, *bodies, at.year, at.month), false);
        chart::InstantSample sample =
            samples.sampleAtSecond((at.day - 1L) * secondsPerDay + at.hour * secondsPerHour +
                                   at.minute * secondsPerMinute + at.second);
        sample.face =
            viewFace(line.precise, termDirectory,
                     calendarToJD({static_cast<int16_t>(at.year), static_cast<int16_t>(at.month),
                                   at.day + (at.hour + (at.minute + at.second / 60.0) / 60.0) /
                                                hoursPerDay}),
                     installedDataDirectory(runningProgramPath()));
        throwIfStopped();
        chart::writeInstantView(
            sample, seconds->diskStretch(),
            instantTitle(at, line.zone, modelHeading(setup) + contactsTitle(line.contacts)),
            orientation, *line.chart, northPositionAngleDeg(at, *bodies), paper);
    } else {
        const int year = line.years->first;
        const int month = line.months->first;
        chart::MonthData data =
            monthData(line, setup, *seconds, *bodies, termDirectory, year, month);
        if (line.zone != "UTC") {
            data.days = localDays(observe::LocalZone::named(line.zone), year, month);
            data.timeName = line.zone;
        }
        if (line.site) {
            data.hidden = hiddenHours(line, *bodies, setup.modeName, year, month);
            data.siteName = line.site->describe();
        }
        throwIfStopped();
        chart::writeMonthChart(data, orientation, *line.chart, paper);
    }
    log << "kov3: " << *line.chart << " written.\n";
    return successExitStatus;
}

}  // namespace

bool picturesBuiltIn() { return true; }

int runPicture(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    const chart::Orientation orientation = chart::parseOrientation(line.orientation);
    if (!outputDirectoryExists(*line.chart, log)) {
        return failureExitStatus;
    }
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(*line.chart);
        try {
            return drawPicture(line, setup, orientation, termDirectory, log);
        } catch (const PictureStopped&) {
            log << "kov3: stopped; no picture was written.\n";
            return failureExitStatus;
        }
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
