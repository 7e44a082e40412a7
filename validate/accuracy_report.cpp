// SPDX-License-Identifier: GPL-3.0-or-later
// accuracy_report: the program's tables for months spread over 1900 to 2100
// checked against the Swiss Ephemeris reference, with each error source
// measured by switching one model choice at a time; writes docs/accuracy.md
// (from accuracy_template.md) and docs/accuracy-histogram.svg.
//
//   accuracy_report --kov3 PROGRAM [--terms DIR] [--ephemeris DIR]
//                   [--template FILE] [--out DIR] [--published LIST]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/constants.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/term_store.hpp"
#include "ephem/time_units.hpp"
#include "kov3/table/table_file_name.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "reference/reference_model.hpp"
#include "reference/vector_math.hpp"
#include "validate/event_matching.hpp"
#include "validate/event_table_reader.hpp"
#include "validate/histogram_svg.hpp"
#include "validate/kov3_run.hpp"
#include "validate/month_comparison.hpp"
#include "validate/month_report.hpp"
#include "validate/program_states.hpp"
#include "validate/validation_run.hpp"

namespace {
using namespace vantrel;
namespace fs = std::filesystem;

struct ReportMonth {
    int year;
    int month;
};

// Months spread over 1900 to 2100, every season of Jupiter, with the two
// Februaries that the program's clock gives 29 days at the century ends.
const std::vector<ReportMonth> reportMonths{
    {1900, 2}, {1906, 6},  {1912, 10}, {1919, 3}, {1925, 7},  {1931, 11}, {1938, 4},
    {1944, 8}, {1950, 12}, {1957, 5},  {1963, 9}, {1970, 1},  {1976, 8},  {1982, 12},
    {1989, 5}, {1995, 9},  {2002, 2},  {2008, 6}, {2016, 1},  {2021, 10}, {2027, 3},
    {2033, 7}, {2045, 11}, {2058, 4},  {2071, 8}, {2084, 12}, {2100, 2},
};

// The reference runs, one model choice switched at a time from the
// program's own model.
struct NamedModel {
    // The key under which gatherMonth files the results. The report functions look the runs up by
    // the same text, so a key changed here must be changed there too.
    std::string key;
    // Printed as it stands in the headings and in the rows of the error sources.
    std::string label;
    ReferenceModel model;
};

// The program's disk as the report names it: jupiterRadiiPerAu as a whole
// number, poleStretch to six decimals.
std::string programDiskRadiiPerAu() {
    char text[32];
    // Rounded to a whole number for the text only; the computation uses the constant itself.
    std::snprintf(text, sizeof text, "%.0f", jupiterRadiiPerAu);
    return text;
}

std::string programPoleStretch() {
    char text[32];
    // The cast gives the format the double it expects, whatever type the constant has.
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(poleStretch));
    return text;
}

// The run with key "program" must come first, because gatherMonth measures each later run against
// its events. The own-light model is built on the one without the K shift, so it replaces that
// shift rather than adding to it; compared with the program's model it therefore differs in two
// settings. The labels take the disk figures from the constants, so they follow a change of those.
std::vector<NamedModel> referenceRuns() {
    ReferenceModel iauDisk = programModel();
    iauDisk.disk = DiskChoice::Iau;
    ReferenceModel noK = programModel();
    noK.kCorrection = false;
    ReferenceModel ownLight = noK;
    ownLight.lightTime = LightTimeChoice::OwnLightTime;
    ReferenceModel retarded = programModel();
    retarded.shadowRetardation = true;
    return {
        {"program", "program model, program Delta T", programModel(DeltaTChoice::ProgramFormula)},
        {"program-observed", "program model, observed Delta T",
         programModel(DeltaTChoice::Observed)},
        {"physical-program", "physical model, program Delta T",
         physicalModel(DeltaTChoice::ProgramFormula)},
        {"physical", "physical model, observed Delta T", physicalModel(DeltaTChoice::Observed)},
        {"iau-disk",
         "IAU disk for the viewer's latitude instead of 1 AU / " + programDiskRadiiPerAu() +
             " and " + programPoleStretch(),
         iauDisk},
        {"no-k", "no K shift", noK},
        {"own-light", "each satellite at its own light time instead of the K shift", ownLight},
        {"retarded", "shadow retardation along the Sun line", retarded},
    };
}

// Only program has no default, and parseOptions insists on it. The other paths fall back to values
// fixed when the tool is built.
struct Options {
    std::string program;
    std::string terms = VANTREL_DATA_DIR;
    std::string ephemeris = defaultEphemerisPath;
    std::string templatePath = VANTREL_REPORT_TEMPLATE;
    std::string out = VANTREL_DOCS_DIR;
    std::string published = VANTREL_PUBLISHED_LIST;
};

// Everything gathered over the months.
struct Gathered {
    // Entry i of each vector belongs to entry i of monthLabels, which monthLines relies on.
    std::map<std::string, std::vector<MonthComparison>> tableAgainst;      // per reference run
    // The pairs of all months run together here, since the rows made from them are split by
    // satellite and not by month.
    std::map<std::string, std::vector<EventPair>> runAgainstProgramModel;  // run - program model
    std::vector<EventPair> programPositionsAgainstReference;  // program states - program model
    std::vector<EventPair> tableAgainstProgramPositions;      // table - program states
    std::vector<std::string> monthLabels;
    // Filled when the list of months reaches January 2016; the comparison with the published list
    // reads it, so that month has to stay among reportMonths.
    EventTable january2016;
};

// Takes a share from 0 to 1: 0.956 prints as 95.6%.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

// Whole seconds; a small negative value such as -0.4 prints as -0.
std::string seconds(double s) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", s);
    return text;
}

// Joins the months' matched pairs so that medians and shares are taken over all events at once,
// not averaged from monthly figures.
std::vector<EventPair> allPairs(const std::vector<MonthComparison>& months) {
    std::vector<EventPair> pairs;
    for (const MonthComparison& c : months)
        pairs.insert(pairs.end(), c.matched.begin(), c.matched.end());
    return pairs;
}

// Splits a table's timing error into its parts by comparing neighbouring stages: the table, the
// program's own positions timed to the second, and the reference under the program's model. If a
// table minute lies 20 s after the program's own instant, and that lies 5 s after the reference,
// the table is 25 s late in all, 20 s of it from the one-minute step. The other reference runs
// show what each model choice adds.
void gatherMonth(const Options& o, const ReportMonth& m, SwissEphemeris& ephemeris, Gathered& g) {
    // Holds the month's table file, which is read back into memory before this function ends.
    const ScratchDirectory scratch("vantrel-accuracy");
    const fs::path tablePath = scratch.path() / tableFileName(m.month, m.year);
    runProgramForMonth(o.program, o.terms, m.month, m.year, tablePath.string());
    const EventTable table = readEventTable(tablePath.string());
    // The published list covers this month alone, so its whole table is kept aside.
    if (m.year == 2016 && m.month == 1)
        g.january2016 = table;
    // The same window is used for the reference runs and for the program's own states, so that all
    // lists cover the same span.
    const MonthWindow window = monthWindow(m.year, m.month);
    char label[16];
    std::snprintf(label, sizeof label, "%04d-%02d", m.year, m.month);
    g.monthLabels.push_back(label);

    // Empty until the first run has filled it. A run placed before "program" would be matched
    // against nothing and contribute no pairs.
    std::vector<TimedEvent> programModelEvents;
    for (const NamedModel& run : referenceRuns()) {
        // The state changes serve twice: compareMonth takes them all, so that it can look for a
        // reference change near an unmatched event, while the matching between runs uses only
        // those that count as reported events.
        const auto changes =
            monthStateChanges(referenceStateFunction(ephemeris, run.model), window);
        g.tableAgainst[run.key].push_back(compareMonth(table.events, changes, window));
        const std::vector<TimedEvent> events = reportedEvents(changes);
        if (run.key == "program")
            programModelEvents = events;
        // The run comes first and the program's model second, which gives the differences their
        // sign: run minus program model. For the run "program" this matches a list with itself.
        const EventMatching m2 = matchEvents(events, programModelEvents, matchWindowSeconds);
        auto& pairs = g.runAgainstProgramModel[run.key];
        pairs.insert(pairs.end(), m2.pairs.begin(), m2.pairs.end());
    }
    // Here the program's own positions and tests are used without its one-minute table step.
    const auto programChanges = monthStateChanges(programStateFunction(o.terms, window), window);
    const std::vector<TimedEvent> programEvents = reportedEvents(programChanges);
    const EventMatching positions =
        matchEvents(programEvents, programModelEvents, matchWindowSeconds);
    g.programPositionsAgainstReference.insert(g.programPositionsAgainstReference.end(),
                                              positions.pairs.begin(), positions.pairs.end());
    // Both lists come from the program, so what is left between them is the effect of the table's
    // step.
    const EventMatching step = matchEvents(table.events, programEvents, matchWindowSeconds);
    g.tableAgainstProgramPositions.insert(g.tableAgainstProgramPositions.end(), step.pairs.begin(),
                                          step.pairs.end());
    // Progress goes to the error stream, one line for each finished month.
    std::cerr << label << ": " << table.events.size() << " events\n";
}

// A markdown table of timing figures per satellite and for all.
std::string timingTable(const std::vector<EventPair>& pairs) {
    std::ostringstream t;
    t << "| satellite | events | within 60 s | within 120 s | median (s) | worst (s) "
         "|\n|---|---|---|---|---|---|\n";
    for (int s = 0; s <= 4; ++s) {
        const TimingSummary x = summarizeTiming(s == 0 ? matchedDifferences(pairs)
                                                       : matchedDifferencesOfSatellite(pairs, s));
        t << "| " << (s == 0 ? std::string("all") : std::string(satelliteName(s))) << " | "
          << x.count << " | " << percent(x.within60) << " | " << percent(x.within120) << " | "
          << seconds(x.median) << " | " << seconds(x.worstAbsolute) << " |\n";
    }
    return t.str();
}

// One paragraph and table for each of the four main runs. The total counts an event found on
// either side once: 95 matched, 3 extra in the table and 2 missing from it give 95 of 100, or
// 95.0%.
std::string headline(const Gathered& g) {
    std::ostringstream t;
    for (const char* key : {"program", "program-observed", "physical-program", "physical"}) {
        const auto& months = g.tableAgainst.at(key);
        int matched = 0, all = 0, unexplained = 0;
        for (const MonthComparison& c : months) {
            matched += static_cast<int>(c.matched.size());
            // Extra and missing events both belong in the total, so the share falls for a surplus
            // event as much as for a lost one.
            all += static_cast<int>(c.matched.size() + c.extra.size() + c.missing.size());
            unexplained += c.unexplainedCount();
        }
        // Searches the runs for the label, so that the wording is written down in one place.
        for (const NamedModel& run : referenceRuns())
            if (run.key == key)
                t << "\n**Table against the " << run.label << "**: ";
        t << matched << " of " << all << " events matched within 3 minutes ("
          << percent(all ? 1.0 * matched / all : 1) << "), " << unexplained
          << " unmatched with no reference change near them.\n\n"
          << timingTable(allPairs(months));
    }
    return t.str();
}

// Each row sets the program's model beside the physical model with observed Delta T. The matched
// share, the median and the pass mark come from the former; the latter supplies only the last two
// columns.
std::string monthLines(const Gathered& g) {
    std::ostringstream t;
    t << "| month | table events | matched (program model) | within 60 s | median (s) | worst (s) "
         "| CI rule | "
         "within 60 s (physical, observed Delta T) | worst (s) "
         "|\n|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < g.monthLabels.size(); ++i) {
        // Safe to index by month because gatherMonth adds one label and one comparison per run
        // each time it is called.
        const MonthComparison& a = g.tableAgainst.at("program")[i];
        const MonthComparison& d = g.tableAgainst.at("physical")[i];
        const TimingSummary sa = summarizeTiming(matchedDifferences(a.matched));
        const TimingSummary sd = summarizeTiming(matchedDifferences(d.matched));
        t << "| " << g.monthLabels[i] << " | " << a.tableEvents << " | "
          << percent(a.matchedShare()) << " | " << percent(sa.within60) << " | "
          << seconds(sa.median) << " | " << seconds(sa.worstAbsolute) << " | "
          << (comparisonPasses(a) ? "pass" : "fail") << " | " << percent(sd.within60) << " | "
          << seconds(sd.worstAbsolute) << " |\n";
    }
    return t.str();
}

// One row with a median and worst figure for each satellite; the row has no figure for all four
// together, so its cells must stay in step with the four names in the heading.
std::string sourceRow(const std::string& what, const std::vector<EventPair>& pairs) {
    std::ostringstream t;
    t << "| " << what;
    for (int s = 1; s <= 4; ++s) {
        const TimingSummary x = summarizeTiming(matchedDifferencesOfSatellite(pairs, s));
        t << " | " << seconds(x.median) << " / " << seconds(x.worstAbsolute);
    }
    return t.str() + " |\n";
}

// The first two rows divide the table's error between positions and time step. The rows after them
// each show how far a change of model moves the instants, measured between two reference runs, so
// the program's tables do not enter into them.
std::string errorSources(const Gathered& g) {
    std::ostringstream t;
    t << "| change (effect on the instants, s: median / worst) | Io | Europa | Ganymede | Callisto "
         "|\n"
         "|---|---|---|---|---|\n"
      << sourceRow(
             "positions: the program's own positions and tests, timed to the second, minus the "
             "reference "
             "under the program's model",
             g.programPositionsAgainstReference)
      << sourceRow(
             "one-minute step: table minute minus the program's own instants timed to the second",
             g.tableAgainstProgramPositions);
    // The run "program" is left out because it is the yardstick itself. "physical-program" follows
    // as a closing row, and "physical" is omitted, as it changes Delta T as well as the model.
    for (const NamedModel& run : referenceRuns())
        if (run.key != "program" && run.key != "physical-program" && run.key != "physical")
            t << sourceRow("event model" +
                               std::string(run.key == "program-observed" ? " (Delta T)" : "") +
                               ": " + run.label,
                           g.runAgainstProgramModel.at(run.key));
    t << sourceRow("all model choices at once: physical model, program Delta T",
                   g.runAgainstProgramModel.at("physical-program"));
    return t.str();
}

// Compares the two Delta T choices at the start of 1 January of each year. The difference is
// printed with its sign, positive where the program's formula gives the larger value.
std::string deltaTTable(const SwissEphemeris& ephemeris) {
    std::ostringstream t;
    t << "| year | program formula (s) | observed / library prediction (s) | difference (s) "
         "|\n|---|---|---|---|\n";
    for (int year :
         {1900, 1925, 1950, 1975, 2000, 2001, 2010, 2016, 2020, 2025, 2030, 2050, 2075, 2100}) {
        const double jd = civilToJD(year, 1, 1, 0, 0);
        const double program = referenceDeltaT(ephemeris, DeltaTChoice::ProgramFormula, jd);
        const double observed = referenceDeltaT(ephemeris, DeltaTChoice::Observed, jd);
        char line[128];
        std::snprintf(line, sizeof line, "| %d | %.1f | %.1f | %+.1f |\n", year, program, observed,
                      program - observed);
        t << line;
    }
    return t.str();
}

// The table goes in first and the list second, so differences read table minus list and onlySecond
// holds the list's events that the table lacks. A positive median means the table is later.
std::string publishedComparison(const Options& o, const Gathered& g) {
    const std::vector<TimedEvent> list = readPublishedList(o.published);
    const EventMatching m = matchEvents(g.january2016.events, list, matchWindowSeconds);
    std::ostringstream t;
    t << m.pairs.size() << " of the list's " << list.size()
      << " events are in the January 2016 table within 3 minutes (" << m.onlySecond.size()
      << " not).\n\n| kind | events | table - list: median (s) | min (s) | max (s) | same minute "
         "|\n|---|---|---|---|---|---|\n";
    // Goes through the event kinds by index and prints a row for each, even when no event of that
    // kind was matched.
    for (int k = 0; k < eventCodeCount; ++k) {
        const TimingSummary x = summarizeTiming(matchedDifferencesOfCode(m.pairs, k));
        std::vector<double> d = matchedDifferencesOfCode(m.pairs, k);
        int same = 0;
        for (double v : d)
            same += std::abs(v) < 1 ? 1 : 0;
        t << "| " << eventCodeText(eventCodeAt(k)) << " | " << x.count << " | " << seconds(x.median)
          << " | " << seconds(x.minimum) << " | " << seconds(x.maximum) << " | " << same << " |\n";
    }
    return t.str();
}

// The planetary series against the reference where they reach the events:
// the Earth-Jupiter distance (light time) and the phase angle at Jupiter
// (the angle between the Sun's and the Earth's views), at each month's start.
std::string planetarySeriesCheck(const Options& o, const SwissEphemeris& ephemeris) {
    TermStore store;
    // The store has to be opened and both planets loaded before the loop, which evaluates their
    // series for each month.
    store.openPlanetTerms(o.terms + "/");
    store.loadPlanetTerms(jupiterPlanet);
    store.loadPlanetTerms(earthPlanet);
    double worstLightTime = 0, worstPhase = 0;
    for (const ReportMonth& m : reportMonths) {
        const double jdUT = monthWindow(m.year, m.month).firstInstant;
        const double deltaT = referenceDeltaT(ephemeris, DeltaTChoice::ProgramFormula, jdUT);
        // The month start is in UT, while both sets of positions need TT: Delta T in seconds is
        // divided by the seconds of a day and added. Both sides use the same instant, so the
        // result measures the series and not the choice of Delta T.
        const double jdTT = jdUT + deltaT / secondsPerDay;
        const double T = julianCenturies(jdTT);
        const SphericalPos earth = heliocentricPosition(store, earthPlanet, T);
        const SphericalPos jupiter = heliocentricPosition(store, jupiterPlanet, T);
        // Converted from AU to kilometres to match the reference vectors, whose distance is
        // subtracted from it below.
        const double programDistance = geocentricPosition(jupiter, earth).radius * kmPerAu;
        const Vector3 e = ephemeris.heliocentric(ReferenceBody::Earth, jdTT);
        const Vector3 j = ephemeris.heliocentric(ReferenceBody::Jupiter, jdTT);
        const double referenceDistance = norm(j - e);
        // The law of cosines for the triangle Sun, Jupiter, Earth, solved for the angle at
        // Jupiter. With distances 5, 4 and 1 the three are in line: (25 + 16 - 1) / 40 = 1, an
        // angle of 0. The unit cancels, but all three distances must share it.
        const auto phase = [](double sunJupiter, double earthJupiter, double sunEarth) {
            return std::acos(
                (sunJupiter * sunJupiter + earthJupiter * earthJupiter - sunEarth * sunEarth) /
                (2 * sunJupiter * earthJupiter));
        };
        const double programPhase =
            phase(jupiter.radius * kmPerAu, programDistance, earth.radius * kmPerAu);
        const double referencePhase = phase(norm(j), referenceDistance, norm(e));
        // A distance error in kilometres over the speed of light in km/s gives seconds: about 300
        // km make 0.001 s.
        worstLightTime = std::max(
            worstLightTime, std::abs(programDistance - referenceDistance) / speedOfLightKmPerS);
        // The angles are in radians until this step, which keeps the largest difference in
        // arcseconds.
        worstPhase =
            std::max(worstPhase, std::abs(programPhase - referencePhase) * arcsecondsPerRadian);
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "over the %zu month starts the program's Earth-Jupiter light time differs from "
                  "the reference's "
                  "by at most %.3f s and its phase angle at Jupiter by at most %.1f arcseconds",
                  reportMonths.size(), worstLightTime, worstPhase);
    return text;
}

// One panel per satellite, with two sets of differences in each. Events without a partner have no
// difference and so do not appear. The output directory has to exist already, as opening a file
// does not create it.
void writeHistogram(const Options& o, const Gathered& g) {
    std::vector<HistogramPanel> panels;
    const std::vector<EventPair> a = allPairs(g.tableAgainst.at("program"));
    const std::vector<EventPair> d = allPairs(g.tableAgainst.at("physical"));
    for (int s = 1; s <= 4; ++s)
        panels.push_back(
            {std::string(satelliteName(s)),
             {{"program model, program Delta T", matchedDifferencesOfSatellite(a, s)},
              {"physical model, observed Delta T", matchedDifferencesOfSatellite(d, s)}}});
    // The / operator joins the directory and the name, whether or not the directory was given with
    // a trailing separator.
    std::ofstream svg(fs::path(o.out) / "accuracy-histogram.svg");
    writeHistogramSvg(svg,
                      "Vantrel tables against the Swiss Ephemeris, " +
                          std::to_string(g.monthLabels.size()) + " months 1900-2100",
                      panels);
}

// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again and the loop ends. Putting "aa" for "a" in "ba" gives "baa" and continues at position 3. A
// text without the key comes back unchanged.
std::string replaceAll(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Reads the template whole, fills its marks one after another and writes the result, then the
// histogram. The closing braces are part of each key, so {{PLANETS}} does not touch
// {{PLANETS_CHECK}}.
void writeReport(const Options& o, const Gathered& g, const SwissEphemeris& ephemeris) {
    std::ifstream in(o.templatePath);
    if (!in)
        throw std::runtime_error(o.templatePath + ": cannot be opened for reading");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string months;
    for (const std::string& m : g.monthLabels)
        months += (months.empty() ? "" : ", ") + m;
    text = replaceAll(text, "{{MONTHS}}", months);
    text = replaceAll(text, "{{RADII_PER_AU}}", programDiskRadiiPerAu());
    text = replaceAll(text, "{{POLE_STRETCH}}", programPoleStretch());
    text = replaceAll(text, "{{MONTH_COUNT}}", std::to_string(g.monthLabels.size()));
    text = replaceAll(text, "{{PLANETS}}", ephemeris.planetSource());
    text = replaceAll(text, "{{HEADLINE}}", headline(g));
    text = replaceAll(text, "{{MONTH_TABLE}}", monthLines(g));
    text = replaceAll(text, "{{ERROR_SOURCES}}", errorSources(g));
    text = replaceAll(text, "{{DELTA_T}}", deltaTTable(ephemeris));
    text = replaceAll(text, "{{PUBLISHED}}", publishedComparison(o, g));
    text = replaceAll(text, "{{PLANETS_CHECK}}", planetarySeriesCheck(o, ephemeris));
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement.
    std::ofstream(fs::path(o.out) / "accuracy.md") << text;
    writeHistogram(o, g);
}

// Takes the arguments in pairs of option and value. If an option is repeated, the later value
// wins.
Options parseOptions(int argc, char** argv) {
    Options o;
    // Stops before a last option that has no value; the count below then refuses it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--kov3")
            o.program = value;
        else if (key == "--terms")
            o.terms = value;
        else if (key == "--ephemeris")
            o.ephemeris = value;
        else if (key == "--template")
            o.templatePath = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--published")
            o.published = value;
        else
            throw std::invalid_argument("unknown option " + key);
    }
    // With the program's own name counted, complete pairs make argc odd. A call with only --kov3
    // has argc 2 and gets the usage text. An unknown option in a complete pair has been reported
    // before this point.
    if (argc % 2 == 0 || o.program.empty())
        throw std::invalid_argument(
            "usage: accuracy_report --kov3 PROGRAM [--terms DIR] [--ephemeris DIR] "
            "[--template FILE] [--out DIR] [--published LIST]");
    return o;
}

}  // namespace

// All months are gathered before anything is written, so a failure in one of them leaves an
// earlier report as it was. Every standard exception, wrong usage included, ends in exit status 2.
int main(int argc, char** argv) {
    try {
        const Options o = parseOptions(argc, argv);
        // Opened once and shared by all months and by the report.
        SwissEphemeris ephemeris(o.ephemeris);
        Gathered g;
        // The order of the months here is the order of the labels and of the rows in the report.
        for (const ReportMonth& m : reportMonths)
            gatherMonth(o, m, ephemeris, g);
        writeReport(o, g, ephemeris);
        std::cerr << "wrote " << (fs::path(o.out) / "accuracy.md").string()
                  << " and accuracy-histogram.svg\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "accuracy_report: " << e.what() << "\n";
        return 2;
    }
}
