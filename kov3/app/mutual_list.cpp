// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/mutual_list.hpp"

#include "kov3/app/mutual_event_run.hpp"

#ifdef VANTREL_HAVE_MUTUAL

#include <algorithm>
#include <chrono>
#include <sstream>

#include "kov3/app/library_options.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/mutual/mutual_list.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "reference/month_window.hpp"
#include "vantrel/mutual_events.hpp"

namespace vantrel {
namespace {

// Lists the mutual events between two days, or hands a request for a single event to
// runMutualEvent. The library searches the span, and each phenomenon it returns is converted to
// the program's own event type, because the writers take that type. Events are filtered by light
// lost and visibility during this conversion. The chosen format is then composed in memory and
// written only if no stop has arrived. Builds without the mutual events get a pair of replacements
// that refuse the request.
double spanJD(const CivilDay& day) { return civilToJD(day.year, day.month, day.day, 0, 0); }

// Gives midnight UT at the start of the day, the same instant as spanJD, in the form the library
// takes; the Julian Day goes to the writers' headings. The two must agree, or the heading would
// name another span than the one searched.
std::chrono::sys_seconds spanInstant(const CivilDay& day) {
    return std::chrono::sys_days(std::chrono::year(day.year) /
                                 std::chrono::month(static_cast<unsigned>(day.month)) /
                                 std::chrono::day(static_cast<unsigned>(day.day)));
}

// The Julian Day of UT of a whole second, which the writers round back to it.
double julianDayOf(std::chrono::sys_seconds instant) { return observe::julianDay(instant); }

// An absent time stays absent instead of becoming day zero, so the writers can tell that an event
// has no umbral phase or second minimum.
std::optional<double> julianDayOf(const std::optional<std::chrono::sys_seconds>& instant) {
    return instant ? std::optional(julianDayOf(*instant)) : std::nullopt;
}

// The satellites' places at the maximum by the flag words the library gives,
// each word tried against the one rule that writes it (flagWords).
void setCircumstances(MutualEvent& event, const std::vector<std::string>& flags) {
    // The trial event has a single state set, so its first word is the one to look for. An event
    // that yields no words counts as not flagged.
    const auto named = [&flags](const MutualEvent& alone) {
        const std::vector<std::string> words = flagWords(alone);
        return !words.empty() &&
               std::find(flags.begin(), flags.end(), words.front()) != flags.end();
    };
    // Two satellites with three states each give six trials, and every state is assigned true or
    // false, so nothing earlier in these fields survives.
    for (JupiterCircumstance MutualEvent::*place :
         {&MutualEvent::occultingAtMaximum, &MutualEvent::targetAtMaximum}) {
        for (bool JupiterCircumstance::*state :
             {&JupiterCircumstance::occultedByJupiter, &JupiterCircumstance::eclipsedByJupiter,
              &JupiterCircumstance::transiting}) {
            // The copy keeps the rest of the event but clears both places, including states
            // already set by earlier trials. Without that, the first word could belong to another
            // state.
            MutualEvent alone = event;
            alone.occultingAtMaximum = {};
            alone.targetAtMaximum = {};
            (alone.*place).*state = true;
            (event.*place).*state = named(alone);
        }
    }
}

// The program's event from the library's, for the writers: the code "2O1"
// gives the satellites and the kind, the times their Julian Days.
MutualEvent programEvent(const MutualPhenomenon& found) {
    MutualEvent event;
    // The code must have at least three characters. For "2O1", '2' - '0' gives 2 as the occulting
    // satellite and '1' - '0' gives 1 as the target; any middle letter but E is taken as an
    // occultation.
    event.occulting = found.event[0] - '0';
    event.kind = found.event[1] == 'E' ? MutualKind::Eclipse : MutualKind::Occultation;
    event.target = found.event[2] - '0';
    event.begin = julianDayOf(found.begin);
    event.maximum = julianDayOf(found.maximum);
    event.end = julianDayOf(found.end);
    event.umbraBegin = julianDayOf(found.umbra_begin);
    event.umbraEnd = julianDayOf(found.umbra_end);
    event.secondMinimum = julianDayOf(found.second_minimum);
    // Zero stands for no second minimum; secondMinimum, left empty in that case, is what tells the
    // two apart.
    event.secondLightLost = found.second_flux_drop.value_or(0.0);
    for (const MutualType type :
         {MutualType::Partial, MutualType::Annular, MutualType::Total, MutualType::Penumbral}) {
        // The library gives the type as a one-letter string, matched against the letters the
        // writers use. If none matches, the event keeps its default type.
        if (found.type == std::string(1, typeLetter(type))) {
            event.type = type;
        }
    }
    event.magnitude = found.magnitude;
    event.lightLost = found.flux_drop;
    event.separationArcsec = found.separation_arcsec;
    event.jupiterDistanceRadii = found.jupiter_distance_radii;
    // This comes after the fields above because it tries the flag words on copies of the event.
    setCircumstances(event, found.flags);
    return event;
}

// The events found, those losing less light than asked left out, with the site's view at
// each maximum, and with --visible only those seen.
std::vector<SeenMutualEvent> listedEvents(const CommandLine& line,
                                          const std::vector<MutualPhenomenon>& found) {
    std::vector<SeenMutualEvent> events;
    for (const MutualPhenomenon& phenomenon : found) {
        // The limit itself is included: with a minimum of 0.10 an event losing exactly 0.10 is
        // kept.
        if (phenomenon.flux_drop < line.minDrop) {
            continue;
        }
        SeenMutualEvent seen{programEvent(phenomenon), std::nullopt};
        if (phenomenon.view) {
            seen.site = siteViewOf(*phenomenon.view);
        }
        // With --visible an event that has no site view is dropped too, as nothing shows it can be
        // seen.
        if (!line.visibleOnly || (seen.site && seen.site->visible))
            events.push_back(std::move(seen));
    }
    return events;
}

}  // namespace

bool mutualEventsBuiltIn() { return true; }

int runMutualList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    if (line.mutualEvent)
        return runMutualEvent(line, setup, log);
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(line.output.value_or("-"));
        const double from = spanJD(*line.mutualFrom);
        const double to = spanJD(*line.mutualTo);
        // An empty optional means a stop, while an empty vector means that no event was found. The
        // second still goes on to be written as a list without events.
        const std::optional<std::vector<MutualPhenomenon>> found = unlessStopped([&] {
            return mutual_events(spanInstant(*line.mutualFrom), spanInstant(*line.mutualTo),
                                 libraryOptions(line, std::string()));
        });
        if (!found) {
            log << "kov3: stopped; no list of mutual events written.\n";
            return failureExitStatus;
        }
        const std::vector<SeenMutualEvent> events = listedEvents(line, *found);
        std::ostringstream text;
        switch (line.format) {
            case ListFormat::Csv: {
                // The zone is passed by address, so it must live until the writer returns; the
                // braces of this case hold it that long.
                const observe::LocalZone zone = observe::LocalZone::named(line.zone);
                writeMutualListCsv(text, events, &zone);
                break;
            }
            case ListFormat::Text: {
                MutualListHeading heading{from, to,
                                          "Positions from the Swiss Ephemeris (JPL-based), seen "
                                          "from the Earth's centre",
                                          std::nullopt};
                if (line.site)
                    heading.site = line.site->describe();
                writeMutualListText(text, events, heading, observe::LocalZone::named(line.zone));
                break;
            }
            case ListFormat::Ics:
                writeMutualCalendar(text, events, from);
                break;
        }
        // A stop may also arrive after the search, while the text is being composed, so it is
        // tested again before the destination is written.
        if (stopSignalReceived()) {
            log << "kov3: stopped; no list of mutual events written.\n";
            return failureExitStatus;
        }
        writeProduct(line.output.value_or("-"), text.str(), events.size(), "mutual events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel

#else

namespace vantrel {

bool mutualEventsBuiltIn() { return false; }

int runMutualList(const CommandLine&, const ProgramSetup&, std::ostream& log) {
    log << "kov3: this kov3 was built without the mutual events, which need the Swiss "
           "Ephemeris.\n";
    return usageExitStatus;
}

}  // namespace vantrel

#endif
