// SPDX-License-Identifier: GPL-3.0-or-later
// validate_month: one month's event table checked against the Swiss
// Ephemeris reference.
//
//   validate_month TABLE.KOV [options]
//   validate_month --run-kov3 PROGRAM --month M --year Y [options]
//
// Options:
//   --model program|physical|both    reference event model (default both)
//   --delta-t program|observed|both  Delta T of the reference (default both)
//   --ephemeris DIR                  Swiss Ephemeris files (default /usr/share/libswe/ephe)
//   --terms DIR                      planets.ndx/.dat for --run-kov3 (default: the shipped data/)
//   --save PATH                      keep the table written by --run-kov3
//   --published LIST                 also compare the table with a published list
//   --timeout SECONDS                longest run of --run-kov3 (default 300)
//   --check                          exit 1 unless the program model with the program's
//                                    Delta T matches >= 97% and leaves nothing unexplained
// Exit status: 0 done (and passed with --check), 1 check failed, 2 bad input,
// 3 the Swiss Ephemeris files are missing (nothing checked).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kov3/table/table_file_name.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "reference/reference_model.hpp"
#include "reference/swiss_ephemeris.hpp"
#include "validate/event_matching.hpp"
#include "validate/event_table_reader.hpp"
#include "validate/kov3_run.hpp"
#include "validate/month_comparison.hpp"
#include "validate/month_report.hpp"
#include "validate/validation_run.hpp"

#ifndef VANTREL_DATA_DIR
// Takes one month's event table, from a file or from a fresh run of the program, and compares it
// with the changes of state found in the Swiss Ephemeris. parseOptions() checks the options before
// any work starts; run() then obtains the table, prints a report for each model from
// chosenModels() and ends with the published list if one was given. Signal handling frames the
// run: main() installs it, run() releases it once the table is in memory, and a recorded stop
// signal decides the exit status.
#define VANTREL_DATA_DIR "data"
#endif

namespace {
using namespace vantrel;

// An empty table or program means not given, which is how parseOptions() tells the two ways of
// running apart. Month 0 lies outside 1 to 12, so that --run-kov3 without --month is refused.
struct Options {
    std::string table;
    std::string program;
    int month = 0;
    int year = 0;
    std::string models = "both";
    std::string deltaT = "both";
    std::string ephemeris = defaultEphemerisPath;
    std::string terms = VANTREL_DATA_DIR;
    std::string save;
    std::string published;
    int timeout = defaultRunTimeoutSeconds;
    bool check = false;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr
        << "validate_month: " << problem << "\n"
        << "usage: validate_month TABLE.KOV [--model program|physical|both] "
           "[--delta-t program|observed|both] [--ephemeris DIR] [--published LIST] [--check]\n"
        << "       validate_month --run-kov3 PROGRAM --month M --year Y [--terms DIR] [--save "
           "PATH] "
           "[--timeout SECONDS] [same options]\n";
    std::exit(2);
}

int toInt(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi() stops at the first character it cannot use, so "12x" gives 12 with used at 2 of
        // 3; such text falls through to usage(), like text that made stoi() throw.
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    usage(what + " \"" + text + "\" is not a whole number");
}

Options parseOptions(int argc, char** argv) {
    Options o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: with --run-kov3, --year -5 arrives as a number
        // and is refused by the range check below.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                usage(a + " needs a value");
            return args[++i];
        };
        if (a == "--run-kov3")
            o.program = value();
        else if (a == "--month")
            o.month = toInt(value(), "month");
        else if (a == "--year")
            o.year = toInt(value(), "year");
        else if (a == "--model")
            o.models = value();
        else if (a == "--delta-t")
            o.deltaT = value();
        else if (a == "--ephemeris")
            o.ephemeris = value();
        else if (a == "--terms")
            o.terms = value();
        else if (a == "--save")
            o.save = value();
        else if (a == "--published")
            o.published = value();
        else if (a == "--timeout")
            o.timeout = toInt(value(), "timeout");
        else if (a == "--check")
            o.check = true;
        else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else if (o.table.empty())
            o.table = a;
        else
            usage("more than one table file");
    }
    // Equal means both empty or both filled; exactly one must be given.
    if (o.program.empty() == o.table.empty())
        usage("give a table file or --run-kov3, not both or neither");
    if (!o.program.empty() && (o.month < 1 || o.month > 12 || o.year < 0 || o.year > 9999))
        usage("--run-kov3 needs --month 1..12 and --year 0..9999");
    if (o.timeout < 1)
        usage("--timeout needs a whole number of seconds from 1");
    if (o.models != "program" && o.models != "physical" && o.models != "both")
        usage("--model takes program, physical or both, not \"" + o.models + "\"");
    if (o.deltaT != "program" && o.deltaT != "observed" && o.deltaT != "both")
        usage("--delta-t takes program, observed or both, not \"" + o.deltaT + "\"");
    return o;
}

// Pairs each chosen Delta T with each chosen event model, Delta T outermost. With both options
// left at "both" that makes four models, the two with the program's formula first.
std::vector<ReferenceModel> chosenModels(const Options& o) {
    std::vector<DeltaTChoice> deltas;
    if (o.deltaT != "observed")
        deltas.push_back(DeltaTChoice::ProgramFormula);
    if (o.deltaT != "program")
        deltas.push_back(DeltaTChoice::Observed);
    std::vector<ReferenceModel> models;
    for (DeltaTChoice d : deltas) {
        if (o.models != "physical")
            models.push_back(programModel(d));
        if (o.timeout < 1)
            usage("--timeout needs a whole number of seconds from 1");
        if (o.models != "program")
            models.push_back(physicalModel(d));
    }
    // run() can fail the check only on the program model with the program's Delta T, so --check
    // adds it when the options left it out: --model physical --delta-t observed then compares two
    // models instead of one.
    if (o.check && std::find(models.begin(), models.end(), programModel()) == models.end())
        models.insert(models.begin(), programModel());
    return models;
}

// The table from the file, or from a run of the program.
EventTable obtainTable(const Options& o, std::string& tablePath) {
    if (o.program.empty()) {
        tablePath = o.table;
        return readEventTable(o.table);
    }
    if (!o.save.empty()) {
        tablePath = o.save;
        runProgramForMonth(o.program, o.terms, o.month, o.year, tablePath, o.timeout);
        return readEventTable(tablePath);
    }
    // Unsaved tables go to a private scratch directory, never to a guessable
    // name in the shared temporary directory.
    const ScratchDirectory scratch("vantrel-validate");
    tablePath = (scratch.path() / tableFileName(o.month, o.year)).string();
    runProgramForMonth(o.program, o.terms, o.month, o.year, tablePath, o.timeout);
    // The events are read into the result before scratch goes out of scope, so the table outlives
    // its file; tablePath then serves only as a name in the report.
    return readEventTable(tablePath);
}

void comparePublished(const std::string& path, const EventTable& table) {
    const std::vector<TimedEvent> list = readPublishedList(path);
    // The table goes in first, so onlyFirst holds the table's events without a partner and the
    // differences are table minus list.
    EventMatching m = matchEvents(table.events, list, matchWindowSeconds);
    // Only the table's events within the list's days take part.
    double first = list.empty() ? 0 : list.front().jdUT, last = first;
    // The whole list is scanned, so it need not be in order of time.
    for (const TimedEvent& e : list) {
        first = std::min(first, e.jdUT);
        last = std::max(last, e.jdUT);
    }
    std::vector<TimedEvent> tableOnly;
    // Julian Days change at noon, so the half day moves the cut to midnight. With first and last
    // both at 2457389.09 (1 January 2016, 14:12) the range runs from 2457388.5 up to, but not
    // including, 2457389.5.
    for (const TimedEvent& e : m.onlyFirst)
        if (e.jdUT >= std::floor(first - 0.5) + 0.5 && e.jdUT < std::floor(last - 0.5) + 1.5)
            tableOnly.push_back(e);
    std::cout << "\nPublished list " << path << ": " << list.size() << " events, " << m.pairs.size()
              << " matched within 3 min, " << m.onlySecond.size() << " in the list only, "
              << tableOnly.size() << " in the table only (same days)\n"
              << "Timing, table minute - published minute, seconds:\n";
    writeTimingHeader(std::cout);
    for (int k = 0; k < eventCodeCount; ++k)
        writeTimingRow(std::cout, std::string(eventCodeText(eventCodeAt(k))),
                       summarizeTiming(matchedDifferencesOfCode(m.pairs, k)));
    writeTimingRow(std::cout, "all", summarizeTiming(matchedDifferences(m.pairs)));
    for (const TimedEvent& e : m.onlySecond)
        std::cout << "  list only: " << formatInstant(e.jdUT) << " " << satelliteName(e.satellite)
                  << " " << eventCodeText(e.code) << "\n";
}

int run(const Options& o) {
    std::string tablePath;
    const EventTable table = obtainTable(o, tablePath);
    // The run's scratch directory is gone: a stop signal may end the process now.
    releaseRunStopSignals();
    // A stop recorded while the program ran ends the work here, with the status a shell would
    // give: signal 2 becomes 130.
    if (runStopSignal() != 0)
        return 128 + runStopSignal();
    // The month comes from the table itself, since the options need not carry one when a file is
    // given.
    const MonthWindow window = monthWindow(table.year, table.month);
    SwissEphemeris ephemeris(o.ephemeris);
    bool passed = true;
    for (const ReferenceModel& model : chosenModels(o)) {
        const StateFunction states = referenceStateFunction(ephemeris, model);
        const MonthComparison c =
            compareMonth(table.events, monthStateChanges(states, window), window);
        const std::string title = "== " + tablePath + " against the Swiss Ephemeris (" +
                                  ephemeris.planetSource() + "), " + modelLabel(model);
        writeMonthReport(std::cout, title, c);
        // The result is printed with or without --check; the other models are reported but do not
        // touch passed.
        if (model == programModel(DeltaTChoice::ProgramFormula)) {
            const bool ok = comparisonPasses(c);
            std::cout << "Check (>= 97% matched, nothing unexplained): " << (ok ? "PASS" : "FAIL")
                      << "\n";
            passed = passed && ok;
        }
        std::cout << "\n";
    }
    if (!o.published.empty())
        comparePublished(o.published, table);
    return o.check && !passed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Bad options end the process in usage() with status 2, before the signal handling is
    // installed.
    const Options options = parseOptions(argc, argv);
    installRunStopSignals();
    int status = 0;
    try {
        // Handlers are tried in order, so the one for ReferenceDataError comes first to give 3 and
        // not the general 2.
        status = run(options);
    } catch (const ReferenceDataError& e) {
        std::cerr << "validate_month: " << e.what() << "\n";
        status = 3;
    } catch (const std::exception& e) {
        std::cerr << "validate_month: " << e.what() << "\n";
        status = 2;
    }
    // A recorded stop signal outranks the status, even when the stop surfaced as an exception that
    // had set it to 2.
    return runStopSignal() != 0 ? 128 + runStopSignal() : status;
}
