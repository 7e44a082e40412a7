// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/mutual_event_run.hpp"

#ifdef VANTREL_HAVE_MUTUAL

#include <cstdio>
#include <sstream>

#include "ephem/civil_time.hpp"
#include "ephem/time_units.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/mutual/event_choice.hpp"
#include "kov3/mutual/light_curve_fit.hpp"
#include "kov3/mutual/moon_near_jupiter.hpp"
#include "kov3/mutual/mutual_light_curve.hpp"
#include "kov3/mutual/mutual_list.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_site_view.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/mutual/satellite_constants.hpp"
#include "kov3/states/worker_count.hpp"

#ifdef VANTREL_HAVE_MUTUAL_PICTURE
#include "kov3/mutual_picture/mutual_event_drawing.hpp"
#endif

namespace vantrel {
namespace {

// How far either side of the instant the events are searched, days.
constexpr double searchedDays = 1.0;
constexpr double daySeconds = secondsPerDay;

// Capitalises by ASCII arithmetic, so the name must be non-empty and begin with a lower-case
// letter: 'i' is 105, and 105 - 97 + 65 = 73, which is 'I'.
std::string named(int satellite) {
    std::string name(galilean(satellite).name);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The buffer bounds the text at 63 characters, and snprintf cuts anything longer. With decimals 3,
// 0.12345 becomes "0.123".
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A refused request: the message on log and the usage status.
struct Refusal {
    // The message carries neither the "kov3: " prefix nor a newline, since runMutualEvent adds
    // both. The type does not derive from std::exception, so a handler for std::exception lets it
    // pass.
    std::string message;
};

// The event whose maximum is nearest the instant, within 30 minutes.
MutualEvent chosenEvent(double jdUT, const MutualSearchSettings& settings) {
    // The search reaches much further than the choice accepts, so that a refusal can still name
    // the nearest event and the --event value that selects it. An event three hours away is found
    // here and then refused below.
    const std::vector<MutualEvent> events =
        findMutualEvents(jdUT - searchedDays, jdUT + searchedDays, settings);
    const std::optional<std::size_t> nearest = nearestEvent(events, jdUT);
    if (!nearest)
        throw Refusal{"no mutual event has its maximum within a day of " + isoUtcText(jdUT)};
    const MutualEvent& e = events[*nearest];
    // Both sides are in days, where 30 minutes are about 0.0208. The comparison is strict, so a
    // maximum exactly at the reach is accepted.
    if (std::abs(e.maximum - jdUT) > eventChoiceReachDays)
        throw Refusal{"no mutual event has its maximum within 30 minutes of " + isoUtcText(jdUT) +
                      "; the nearest is " + eventCode(e) + " at " + isoUtcText(e.maximum) +
                      ": give --event " + isoUtcText(e.maximum)};
    return e;
}

// In an eclipse e.occulting is the satellite casting the shadow, not one passing in front; in both
// kinds e.target is the one losing light.
std::string whatHappens(const MutualEvent& e) {
    return e.kind == MutualKind::Eclipse
               ? "the shadow of " + named(e.occulting) + " on " + named(e.target)
               : named(e.occulting) + " occults " + named(e.target);
}

// What each column of the curve stands for, in the terms of a campaign's form.
std::string columnsMeaning(const MutualEvent& e) {
    const std::string i = named(e.occulting), j = named(e.target);
    if (e.kind == MutualKind::Eclipse)
        return "  target_flux   an eclipse, " + j + " measured alone (" + j +
               "'s light over its own)\n  pair_flux     an eclipse, " + i + " and " + j +
               " in one aperture (their light over their sum)\n";
    return "  target_flux   an occultation, " + j + "'s own light (the pair's less " + i +
           "'s), over its own\n  pair_flux     an occultation, " + i + " and " + j +
           " in one aperture (their light over their sum)\n";
}

void writeReport(std::ostream& out, const MutualEvent& e, const MutualGeometry& geometry,
                 const SwissEphemeris& ephemeris, const CommandLine& line) {
    const DiskModel disk = line.uniformDisks ? DiskModel::Uniform : DiskModel::Minnaert;
    // The loss is computed afresh for the chosen disk model, while e.lightLost is the figure for
    // uniform disks that the list shows. The "light lost" row therefore gives both under the
    // Minnaert model, so that the report can be matched with the list.
    const double lost = targetLightLost(geometry, e, e.maximum, disk);
    out << eventCode(e) << " " << isoUtcText(e.maximum).substr(0, 10) << ": " << whatHappens(e)
        << ", type " << typeLetter(e.type) << ", magnitude " << fixed(e.magnitude, 3) << "\n";
    out << "Positions from the Swiss Ephemeris (JPL-based), seen from the Earth's centre\n\n";
    // Values start at column 20: "site" has 4 characters and gets 16 spaces. The size is tested
    // before the subtraction because 20 - name.size() is unsigned and would wrap to a huge count
    // for a longer name, which gets one space instead.
    const auto row = [&out](const std::string& name, const std::string& value) {
        out << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') << value << "\n";
    };
    const std::string outer = e.kind == MutualKind::Eclipse ? "penumbra" : "disks";
    row("first contact", isoUtcText(e.begin) + " (" + outer + ")");
    if (e.umbraBegin)
        row("umbra begins", isoUtcText(*e.umbraBegin));
    row("maximum", isoUtcText(e.maximum));
    if (e.umbraEnd)
        row("umbra ends", isoUtcText(*e.umbraEnd));
    row("last contact", isoUtcText(e.end) + " (" + outer + ")");
    row("light lost",
        fixed(lost, 3) + " of " + named(e.target) + "'s light, " +
            (disk == DiskModel::Uniform
                 ? std::string("uniform disks")
                 : "its limb darkened (Minnaert k = " + fixed(minnaertK(e.target), 2) +
                       "); uniform disks, as listed: " + fixed(e.lightLost, 3)));
    // The loss is a share of the target's light alone, so it is scaled by the target's share of
    // the pair: 0.400 lost by a satellite giving half of the light is 0.200 of the pair's.
    row("pair's light lost", fixed(lost * targetShareOfPair(e), 3) + " of " + named(e.occulting) +
                                 " and " + named(e.target) + " together");
    if (e.secondMinimum)
        row("second minimum", isoUtcText(*e.secondMinimum));
    // The site changes only these two rows. The times and the light lost above stay as seen from
    // the Earth's centre.
    if (line.site) {
        const observe::SiteView view =
            siteViewFromFiles(ephemeris, *line.site, e.maximum, line.limits);
        row("site", line.site->describe());
        row("at the maximum", "Jupiter at " + fixed(view.jupiterAltitudeDeg, 1) +
                                  " deg altitude, the Sun at " + fixed(view.sunAltitudeDeg, 1) +
                                  " deg");
    }
    const MoonNearJupiter moon = moonNearJupiter(ephemeris, e.maximum);
    row("moon", fixed(moon.separationDeg, 1) + " deg from Jupiter, " +
                    fixed(100.0 * moon.illuminatedFraction, 0) + "% lit");
    out << "\nThe light curve's columns:\n" << columnsMeaning(e);
}

void writeFitText(std::ostream& out, const MutualEvent& e, const LightCurveFit& fit,
                  const std::string& file) {
    // The offset is in seconds and the maximum in days, hence the division: 86.4 s add 0.001 day.
    // A positive offset puts the observed minimum after the predicted one.
    const double observed = e.maximum + fit.offsetSeconds / daySeconds;
    out << "\nFit of " << file << " (" << fit.points << " points, rms " << fixed(fit.rms, 4)
        << "):\n";
    out << "  predicted minimum   " << isoUtcText(e.maximum) << "\n";
    out << "  observed minimum    " << isoUtcText(observed) << "\n";
    // A negative number brings its own sign from fixed, so only the plus has to be added; zero is
    // written as +0.0.
    out << "  O-C                 " << (fit.offsetSeconds >= 0 ? "+" : "")
        << fixed(fit.offsetSeconds, 1) << " +- " << fixed(fit.offsetUncertaintySeconds, 1)
        << " s\n";
    out << "  depth scale         " << fixed(fit.depthScale, 3) << " +- "
        << fixed(fit.depthScaleUncertainty, 3) << " (observed depth over predicted)\n";
    out << "  baseline            " << fixed(fit.baseline, 5) << " +- "
        << fixed(fit.baselineUncertainty, 5) << "\n";
}

// The values must stay in the order of the header's names. The row holds the same fit as
// writeFitText, but gives rms to five decimals instead of four and leaves out the baseline's
// uncertainty.
void writeFitCsv(std::ostream& out, const MutualEvent& e, const LightCurveFit& fit) {
    out << "event,predicted_minimum_utc,observed_minimum_utc,o_c_s,o_c_uncertainty_s,"
           "depth_scale,depth_scale_uncertainty,baseline,points,rms\n";
    out << eventCode(e) << "," << isoUtcText(e.maximum) << ","
        << isoUtcText(e.maximum + fit.offsetSeconds / daySeconds) << ","
        << fixed(fit.offsetSeconds, 1) << "," << fixed(fit.offsetUncertaintySeconds, 1) << ","
        << fixed(fit.depthScale, 3) << "," << fixed(fit.depthScaleUncertainty, 3) << ","
        << fixed(fit.baseline, 5) << "," << fit.points << "," << fixed(fit.rms, 5) << "\n";
}

// The observed points within the curve's span; at least the fit's fewest.
std::vector<ObservedPoint> observedWithin(const std::string& file,
                                          const std::vector<ObservedPoint>& observed,
                                          const std::vector<LightCurvePoint>& curve) {
    // Points outside the predicted curve are dropped before counting, so a long file can still be
    // refused when few of its points fall within the event. The curve must not be empty, as the
    // message reads its first and last points.
    std::vector<ObservedPoint> within = pointsWithin(curve, observed);
    if (within.size() < static_cast<std::size_t>(fewestFittedPoints))
        throw Refusal{file + ": " + std::to_string(within.size()) +
                      " points lie within the predicted curve's span, " +
                      isoUtcText(curve.front().jdUT) + " to " + isoUtcText(curve.back().jdUT) +
                      "; the fit takes at least " + std::to_string(fewestFittedPoints)};
    return within;
}

// Cheap checks come first: destinations and the observed file are tried before the search, so a
// bad request is refused without waiting for it. The results are then built in memory and written
// only after the last stop check. A stop returns the failure status, while a Refusal leaves by
// exception for runMutualEvent to report.
int runChecked(const CommandLine& line, std::ostream& log) {
    const std::string output = line.output.value_or("-");
    checkOutputDestination(output);
    if (line.lightCurve)
        checkOutputDestination(*line.lightCurve);
    if (line.chart)
        checkOutputDestination(*line.chart);
#ifndef VANTREL_HAVE_MUTUAL_PICTURE
    if (line.chart)
        throw Refusal{
            "this kov3 was built without pictures (--chart), which need the Cairo "
            "library"};
#endif
    std::vector<ObservedPoint> observed;
    if (line.fitFile) {
        // An unreadable observed curve is turned into a Refusal, so it ends with the usage status
        // like other bad requests.
        try {
            observed = readObservedCurve(*line.fitFile);
        } catch (const ObservedCurveError& error) {
            throw Refusal{error.what()};
        }
    }
    // line.mutualEvent must be set, since it is read without a test; runMutualList comes here only
    // when it is.
    const double jd = julianDayOfUnixSeconds(line.mutualEvent->time_since_epoch().count());
    MutualSearchSettings settings;
    settings.threads = workerCountFromEnvironment();
    settings.stopRequested = [] { return stopSignalReceived(); };
    MutualEvent e;
    try {
        // Only a stop is caught here. The Refusal that chosenEvent throws when no event is near
        // enough passes through to runMutualEvent.
        e = chosenEvent(jd, settings);
    } catch (const MutualSearchStopped&) {
        log << "kov3: stopped; nothing of the mutual event written.\n";
        return failureExitStatus;
    }

    // The ephemeris opens the path held in the search's own settings, so the report and the curve
    // rest on the same files as the event found. The positions are built on it and the geometry on
    // them, which fixes the order of these three lines.
    const SwissEphemeris ephemeris(settings.ephemerisPath, PlanetFiles::Required);
    const SwissMutualPositions positions(ephemeris);
    const MutualGeometry geometry(positions);
    const DiskModel disk = line.uniformDisks ? DiskModel::Uniform : DiskModel::Minnaert;
    std::vector<LightCurvePoint> curve;
    // Without --light-curve or a fit the curve stays empty, and nothing below reads it.
    if (line.lightCurve || line.fitFile)
        curve = mutualLightCurve(geometry, e, line.curveStepSeconds, disk);
    std::optional<LightCurveFit> fit;
    if (line.fitFile) {
        // The fit takes the curve at its finest whatever the step written.
        const std::vector<LightCurvePoint> fine =
            line.curveStepSeconds == 1 ? curve : mutualLightCurve(geometry, e, 1, disk);
        // An invalid_argument from the fit becomes a Refusal naming the file. The Refusal from
        // observedWithin already names it and is not caught here, so the name is not put in twice.
        try {
            fit =
                fitLightCurve(fine, line.measurePair ? MeasuredLight::Pair : MeasuredLight::Target,
                              observedWithin(*line.fitFile, observed, fine));
        } catch (const std::invalid_argument& error) {
            throw Refusal{*line.fitFile + ": " + error.what()};
        }
    }

    // The text is gathered in memory first, so that a stop during the work leaves no partial
    // report at the destination.
    std::ostringstream text;
    if (line.format == ListFormat::Csv) {
        // A fit replaces the event's list row in CSV, whereas the text report keeps its rows and
        // has the fit added below.
        if (fit)
            writeFitCsv(text, e, *fit);
        else
            writeMutualListCsv(text, {SeenMutualEvent{e, std::nullopt}});
    } else {
        writeReport(text, e, geometry, ephemeris, line);
        if (fit)
            writeFitText(text, e, *fit, *line.fitFile);
    }
    // This is the last test for a stop. From here the picture, the light curve and the report are
    // written one after another with no further test in this method.
    if (stopSignalReceived()) {
        log << "kov3: stopped; nothing of the mutual event written.\n";
        return failureExitStatus;
    }
#ifdef VANTREL_HAVE_MUTUAL_PICTURE
    if (line.chart) {
        chart::writeMutualEventPicture(mutualPictureData(geometry, e, disk), *line.chart);
        log << "kov3: " << *line.chart << ": the picture of " << eventCode(e) << " at "
            << isoUtcText(e.maximum) << "\n";
    }
#endif
    if (line.lightCurve) {
        std::ostringstream csv;
        writeLightCurveCsv(csv, curve);
        // The curve written has the step the command line chose, not the one-second step of the
        // fit, and its size is the count given for the log.
        writeProduct(*line.lightCurve, csv.str(), curve.size(), "points of the light curve", log);
    }
    writeProduct(output, text.str(), 1, "mutual event", log);
    return successExitStatus;
}

}  // namespace

int runMutualEvent(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    try {
        // Refusal is caught outside runLoggingFailures, so the outcome relies on that call letting
        // it through. It then ends with the usage status, apart from the failure status of a
        // stopped run.
        return runLoggingFailures(log, setup, [&] { return runChecked(line, log); });
    } catch (const Refusal& refusal) {
        log << "kov3: " << refusal.message << "\n";
        return usageExitStatus;
    }
}

}  // namespace vantrel

#else

namespace vantrel {

// Without the Swiss Ephemeris the request is refused with the usage status before its arguments
// are looked at, so no output file is touched.
int runMutualEvent(const CommandLine&, const ProgramSetup&, std::ostream& log) {
    log << "kov3: this kov3 was built without the mutual events, which need the Swiss "
           "Ephemeris.\n";
    return usageExitStatus;
}

}  // namespace vantrel

#endif
