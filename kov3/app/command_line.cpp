// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <sstream>
#include <tuple>

#include "ephem/civil_calendar.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/program_version.hpp"

namespace vantrel {
namespace {

constexpr std::string_view usageHead =
    "Usage: kov3 [--precise]\n"
    "       kov3 [--precise] --month M[-N] --year Y[-Z] [-o PATH] [--term-files DIR]\n"
    "       kov3 [--precise] --month M --year Y --list [observer's options] [-o FILE]\n"
    "       kov3 [--precise] (--month M --year Y | --view-at INSTANT) --chart FILE [--view V]\n"
    "       kov3 --mutual (--month M[-N] --year Y[-Z] | --from DATE --to DATE) [observer's "
    "options]\n"
    "       kov3 [--precise] --rare (--month M[-N] --year Y[-Z] | --from DATE --to DATE)\n"
    "            [--contacts C] [observer's options]\n"
    "\n"
    "Without --month and --year, asks for a month and a year and writes that month's\n"
    "table of the events of Jupiter's Galilean satellites (transits, shadow transits,\n"
    "eclipses, occultations) to a file such as Mar1998.KOV in the working directory.\n"
    "With them, writes the tables of every month of every year in the ranges without\n"
    "asking, and prints a short log on standard error; --list, --chart and --mutual\n"
    "write their product instead of the table.\n"
    "\n"
    "The tables:\n"
    "  --month M[-N]     the month, or a range of months, 1 to 12\n"
    "  --year Y[-Z]      the year, or a range of years, 0 to 9999 (with --precise\n"
    "                    1800 to 2199)\n"
    "  -o, --output PATH for one month the table's file (- for standard output) or a\n"
    "                    directory; for several months a directory, into which each\n"
    "                    month's table goes under its usual name; without -o the\n"
    "                    working directory; for --list and --mutual their file\n"
    "  --term-files DIR  read the term files planets.ndx and planets.dat from DIR only\n"
    "  --precise         take the positions from the Swiss Ephemeris (JPL-based) and\n"
    "                    Delta T from observed values, for the years 1800 to 2199;\n"
    "                    needs the Debian packages libswe-dev, swe-sat-data and\n"
    "                    swe-basic-data\n"
    "\n"
    "The observer's list:\n"
    "  --list            the month's events, each to the second, with a sentence\n"
    "  --site LAT,LON[,HEIGHT]\n"
    "                    the observer's site: latitude and longitude in degrees\n"
    "                    (north and east positive), height in metres; adds\n"
    "                    Jupiter's altitude and azimuth, the Sun's altitude and\n"
    "                    whether each event can be seen\n"
    "  --sun-below DEG   an event can be seen with the Sun at or below DEG (-6)\n"
    "  --jupiter-above DEG\n"
    "                    and Jupiter at or above DEG (5)\n"
    "  --visible         keep only the events that can be seen (needs --site)\n"
    "  --tz ZONE         local times in the IANA zone ZONE, such as Europe/Paris\n"
    "                    (default UTC)\n"
    "  --format FORMAT   text (default), csv or ics (iCalendar)\n"
    "  --contacts C      time the events of --list and --rare at the satellite's (or\n"
    "                    its shadow's) centre crossing the limb (centre, default),\n"
    "                    at the disk's first and last contacts (outer) or at its\n"
    "                    internal contacts (inner)\n"
    "\n"
    "Pictures:\n"
    "  --chart FILE      the month chart of the satellites' east-west offsets from\n"
    "                    Jupiter, as SVG, PNG or PDF (from FILE's extension)\n"
    "  --view-at YYYY-MM-DDTHH:MMZ\n"
    "                    with --chart, the view at that instant of UT instead of\n"
    "                    the month (no --month and --year)\n"
    "  --view V          direct (north up, east left; default), inverted (turned by\n"
    "                    180 degrees) or mirrored (east and west exchanged)\n"
    "\n"
    "Mutual events:\n"
    "  --mutual          the satellites' occultations and eclipses of one another,\n"
    "                    from the Swiss Ephemeris, whose maximum falls in the span:\n"
    "                    --month and --year (first day to the end of the last\n"
    "                    month), or --from YYYY-MM-DD --to YYYY-MM-DD (the second\n"
    "                    day excluded, at most 1096 days); with the observer's\n"
    "                    options above\n"
    "\n"
    "Rare configurations:\n"
    "  --rare            the double and triple shadow transits, the double and\n"
    "                    triple transits and the times when no satellite can be\n"
    "                    seen (each behind the disk, eclipsed or in front of it),\n"
    "                    in the span of --month and --year or of --from and --to\n"
    "                    (the second day excluded), within 1583 to 9999 (with\n"
    "                    --precise 1800 to 2199); with\n"
    "                    --contacts and the observer's options above\n"
    "\n"
    "  -h, --help        show this text\n"
    "  --version         show the program's version\n"
    "\n"
    "Environment:\n"
    "  VANTREL_THREADS   worker threads, 1 to 1024 (default: one per core)\n"
    "  SE_EPHE_PATH      where the Swiss Ephemeris reads its files, when set\n"
    "\n"
    "Examples:\n"
    "  kov3 --month 3 --year 1998 -o march.kov\n"
    "  kov3 --precise --month 3 --year 2027 --list --site 48.853,2.350,35 --tz Europe/Paris\n"
    "  kov3 --month 12 --year 2026 --chart december.png\n"
    "  kov3 --mutual --from 2026-12-01 --to 2027-01-01 --format csv -o mutual.csv\n"
    "\n"
    "Exit status:\n"
    "  0 done; 1 a run that failed (a file, the data, a write); 2 a usage error or\n"
    "  a feature this build lacks; 128+n stopped by signal n.\n"
    "\n";

constexpr std::string_view notBuiltInText =
    "kov3: this kov3 was built without the precise mode, which needs the Swiss Ephemeris.\n"
    "Install the Debian packages libswe-dev and swe-sat-data (and swe-basic-data for the\n"
    "JPL-based planets), then configure and build kov3 again; or run kov3 without --precise.\n";

constexpr std::string_view noMutualText =
    "kov3: this kov3 was built without the mutual events (--mutual), which need the Swiss\n"
    "Ephemeris and its JPL-based files: the analytical theory is hundreds of kilometres off\n"
    "in these years, too far for events minutes long. Install the Debian packages\n"
    "libswe-dev, swe-sat-data and swe-basic-data, then configure and build kov3 again.\n";

constexpr std::string_view noPicturesText =
    "kov3: this kov3 was built without pictures (--chart), which need the Cairo library.\n"
    "Install the Debian package libcairo2-dev, then configure and build kov3 again.\n";

std::string usageText(bool preciseBuiltIn, bool picturesBuiltIn, const DataPlaces& places) {
    std::ostringstream text;
    text << usageHead << "This build ";
    if (preciseBuiltIn) {
        text << "has the precise mode";
        if (!places.ephemerisDirectory.empty()) {
            text << " (Swiss Ephemeris files in " << places.ephemerisDirectory << ")";
        }
        text << ".\n";
    } else {
        text << "has no precise mode (it was built without the Swiss Ephemeris).\n";
    }
    text << (picturesBuiltIn ? "This build draws pictures (--chart).\n"
                             : "This build draws no pictures (it was built without Cairo).\n");
    if (!places.termFileDirectories.empty()) {
        text << "Without --term-files it reads the term files from the first of:\n";
        for (const std::string& place : places.termFileDirectories) {
            text << "  " << place << '\n';
        }
    }
    text << "\nSee KOV3.DOC and the manual page kov3(1) for more information.\n";
    return text.str();
}

std::optional<int> parseWhole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || text.front() == '-' ||
        text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

// Ends the parse with a usage error naming what was wrong.
struct UsageError {
    std::string message;
};

NumberRange checkedRange(const std::string& option, const std::string& text, NumberRange allowed) {
    const std::optional<NumberRange> range = parseNumberRange(text, allowed);
    if (!range) {
        throw UsageError{option + " " + text + ": expected a whole number from " +
                         std::to_string(allowed.first) + " to " + std::to_string(allowed.last) +
                         ", or a range such as " + std::to_string(allowed.first) + "-" +
                         std::to_string(allowed.first + 2) + " with the first not above the last"};
    }
    return *range;
}

// The options as typed, before their values are checked.
struct TypedOptions {
    bool mutual = false;
    bool rare = false;
    std::string contacts;
    std::string from;
    std::string to;
    std::string chart;
    std::string viewAt;
    std::string orientation;
    std::string site;
    std::string zone;
    std::string sunBelow;
    std::string jupiterAbove;
    std::string format;
    bool list = false;
    bool visible = false;
    std::string month;
    std::string year;
    std::string output;
    std::string termFiles;
    bool precise = false;
    bool help = false;
    bool version = false;
};

void addOptions(CLI::App& app, TypedOptions& typed) {
    app.set_help_flag();
    app.add_flag("-h,--help", typed.help);
    app.add_flag("--version", typed.version);
    app.add_flag("--precise", typed.precise);
    app.add_option("--month", typed.month);
    app.add_option("--year", typed.year);
    app.add_option("-o,--output", typed.output);
    app.add_option("--term-files", typed.termFiles);
    app.add_flag("--list", typed.list);
    app.add_option("--site", typed.site);
    app.add_option("--tz", typed.zone);
    app.add_option("--sun-below", typed.sunBelow);
    app.add_option("--jupiter-above", typed.jupiterAbove);
    app.add_flag("--visible", typed.visible);
    app.add_option("--format", typed.format);
    app.add_option("--chart", typed.chart);
    app.add_option("--view-at", typed.viewAt);
    app.add_option("--view", typed.orientation);
    app.add_flag("--mutual", typed.mutual);
    app.add_flag("--rare", typed.rare);
    app.add_option("--contacts", typed.contacts);
    app.add_option("--from", typed.from);
    app.add_option("--to", typed.to);
}

long dayNumber(const CivilDay& day) {
    return static_cast<long>(
        std::chrono::sys_days(std::chrono::year(day.year) / static_cast<unsigned>(day.month) /
                              static_cast<unsigned>(day.day))
            .time_since_epoch()
            .count());
}

CivilDay checkedDay(const std::string& option, const std::string& text) {
    const std::optional<CivilDay> day = parseCivilDay(text);
    if (!day || day->year < preciseModeYears.first || day->year > preciseModeYears.last + 1) {
        throw UsageError{option + " " + text + ": expected a date such as 2026-12-24, from " +
                         std::to_string(preciseModeYears.first) + " to " +
                         std::to_string(preciseModeYears.last)};
    }
    return *day;
}

// The span of the mutual events.
void checkMutualOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    const bool span = app.count("--from") > 0 || app.count("--to") > 0;
    if (!typed.mutual) {
        if (span && !typed.rare) {
            throw UsageError{"--from and --to need --mutual or --rare"};
        }
        return;
    }
    line.mutual = true;
    if (line.list || app.count("--chart") > 0) {
        throw UsageError{"--mutual is a product of its own; leave out --list and --chart"};
    }
    if (span == line.months.has_value()) {
        throw UsageError{"--mutual needs either --month and --year or --from and --to"};
    }
    if (span) {
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--from and --to come together"};
        }
        line.mutualFrom = checkedDay("--from", typed.from);
        line.mutualTo = checkedDay("--to", typed.to);
    } else {
        line.mutualFrom = CivilDay{line.years->first, line.months->first, 1};
        const bool december = line.months->last == 12;
        line.mutualTo = CivilDay{line.years->last + (december ? 1 : 0),
                                 december ? 1 : line.months->last + 1, 1};
        if (line.years->first < preciseModeYears.first ||
            line.years->last > preciseModeYears.last) {
            throw UsageError{"--mutual takes the years " + std::to_string(preciseModeYears.first) +
                             " to " + std::to_string(preciseModeYears.last)};
        }
    }
    const long days = dayNumber(*line.mutualTo) - dayNumber(*line.mutualFrom);
    if (days <= 0 || days > longestMutualSpanDays) {
        throw UsageError{"the span of --mutual must run forward and hold at most " +
                         std::to_string(longestMutualSpanDays) + " days; it holds " +
                         std::to_string(days)};
    }
}

// The contacts, which the list and the configurations take.
void checkContactOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    if (app.count("--contacts") == 0) {
        return;
    }
    if (!typed.list && !typed.rare) {
        throw UsageError{"--contacts needs --list or --rare"};
    }
    const std::optional<ContactChoice> choice = contactChoiceNamed(typed.contacts);
    if (!choice) {
        throw UsageError{"--contacts " + typed.contacts + ": expected centre, outer or inner"};
    }
    line.contacts = *choice;
}

// The span of the configurations, within the mode's years.
void checkRareOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    checkContactOptions(app, typed, line);
    if (!typed.rare) {
        return;
    }
    line.rare = true;
    if (line.list || typed.mutual || app.count("--chart") > 0) {
        throw UsageError{"--rare is a product of its own; leave out --list, --mutual and --chart"};
    }
    const bool span = app.count("--from") > 0 || app.count("--to") > 0;
    if (span == line.months.has_value()) {
        throw UsageError{"--rare needs either --month and --year or --from and --to"};
    }
    const NumberRange years = typed.precise ? preciseModeYears : rareDefaultModeYears;
    const std::string yearsText = "from " + std::to_string(years.first) + "-01-01 to " +
                                  std::to_string(years.last + 1) + "-01-01";
    if (span) {
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--from and --to come together"};
        }
        for (const auto& [option, text, day] : {std::tuple{"--from", typed.from, &line.rareFrom},
                                                std::tuple{"--to", typed.to, &line.rareTo}}) {
            *day = parseCivilDay(text);
            if (!*day) {
                throw UsageError{std::string(option) + " " + text +
                                 ": expected a date such as 2026-12-24"};
            }
        }
    } else {
        line.rareFrom = CivilDay{line.years->first, line.months->first, 1};
        const bool december = line.months->last == 12;
        line.rareTo = CivilDay{line.years->last + (december ? 1 : 0),
                               december ? 1 : line.months->last + 1, 1};
    }
    const long first = dayNumber(CivilDay{years.first, 1, 1});
    const long end = dayNumber(CivilDay{years.last + 1, 1, 1});
    const long from = dayNumber(*line.rareFrom);
    const long to = dayNumber(*line.rareTo);
    if (from < first || to > end) {
        throw UsageError{"the span of --rare must lie within this mode's years, " + yearsText};
    }
    if (to <= from) {
        throw UsageError{"the span of --rare must run forward: --to after --from"};
    }
}

// The pictures' options.
void checkPictureOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    const bool chart = app.count("--chart") > 0;
    for (const char* option : {"--view-at", "--view"}) {
        if (app.count(option) > 0 && !chart) {
            throw UsageError{std::string(option) + " needs --chart"};
        }
    }
    if (!chart) {
        return;
    }
    if (typed.chart.empty()) {
        throw UsageError{"--chart needs a file name ending in .svg, .png or .pdf"};
    }
    if (line.list) {
        throw UsageError{"--chart and --list are two products; give one"};
    }
    if (app.count("--output") > 0) {
        throw UsageError{"--chart names its own file; leave out -o"};
    }
    line.chart = typed.chart;
    if (app.count("--view") > 0) {
        if (typed.orientation != "direct" && typed.orientation != "inverted" &&
            typed.orientation != "mirrored") {
            throw UsageError{"--view " + typed.orientation +
                             ": expected direct, inverted or mirrored"};
        }
        line.orientation = typed.orientation;
    }
    if (app.count("--view-at") > 0) {
        if (line.months) {
            throw UsageError{
                "--view-at takes the place of --month and --year; give one or the "
                "other"};
        }
        line.viewAt = parseViewInstant(typed.viewAt);
        const NumberRange years = typed.precise ? preciseModeYears : defaultModeYears;
        if (!line.viewAt || line.viewAt->year < years.first || line.viewAt->year > years.last) {
            throw UsageError{
                "--view-at " + typed.viewAt +
                ": expected an instant of UT such as 2027-03-14T21:30Z, in the years " +
                std::to_string(years.first) + " to " + std::to_string(years.last)};
        }
        return;
    }
    if (!line.months) {
        throw UsageError{"--chart needs --month and --year, or --view-at"};
    }
    if (line.months->first != line.months->last || line.years->first != line.years->last) {
        throw UsageError{"--chart takes one month"};
    }
}

double checkedAltitude(const std::string& option, const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value >= -90.0 && value <= 90.0)) {
        throw UsageError{option + " " + text + ": expected an altitude in degrees from -90 to 90"};
    }
    return value;
}

ListFormat checkedFormat(const std::string& text) {
    if (text == "text") {
        return ListFormat::Text;
    }
    if (text == "csv") {
        return ListFormat::Csv;
    }
    if (text == "ics") {
        return ListFormat::Ics;
    }
    throw UsageError{"--format " + text + ": expected text, csv or ics"};
}

// The observer's options, which only a list takes.
void checkObserverOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    const char* observerOptions[] = {"--site",          "--tz",      "--sun-below",
                                     "--jupiter-above", "--visible", "--format"};
    for (const char* option : observerOptions) {
        if (app.count(option) > 0 && !line.list && !typed.mutual && !typed.rare) {
            throw UsageError{std::string(option) + " needs --list, --mutual or --rare"};
        }
    }
    if (!line.list && !typed.mutual && !typed.rare) {
        return;
    }
    if (line.list && !line.months) {
        throw UsageError{"--list needs --month and --year"};
    }
    if (line.list &&
        (line.months->first != line.months->last || line.years->first != line.years->last)) {
        throw UsageError{"--list takes one month"};
    }
    if (app.count("--site") > 0) {
        try {
            line.site = observe::parseSite(typed.site);
        } catch (const observe::SiteError& error) {
            throw UsageError{std::string("--site: ") + error.what()};
        }
    }
    if (typed.visible && !line.site) {
        throw UsageError{"--visible needs --site"};
    }
    line.visibleOnly = typed.visible;
    if (app.count("--sun-below") > 0) {
        line.limits.sunBelowDeg = checkedAltitude("--sun-below", typed.sunBelow);
    }
    if (app.count("--jupiter-above") > 0) {
        line.limits.jupiterAboveDeg = checkedAltitude("--jupiter-above", typed.jupiterAbove);
    }
    if (app.count("--tz") > 0) {
        try {
            observe::LocalZone::named(typed.zone);
        } catch (const observe::ZoneError& error) {
            throw UsageError{std::string("--tz: ") + error.what()};
        }
        line.zone = typed.zone;
    }
    if (app.count("--format") > 0) {
        line.format = checkedFormat(typed.format);
    }
}

CommandLine checkedCommandLine(const CLI::App& app, const TypedOptions& typed) {
    CommandLine line;
    line.precise = typed.precise;
    const bool hasMonth = app.count("--month") > 0;
    const bool hasYear = app.count("--year") > 0;
    if (hasMonth != hasYear) {
        throw UsageError{hasMonth ? "--month needs --year" : "--year needs --month"};
    }
    if (hasMonth) {
        line.months = checkedRange("--month", typed.month, {1, 12});
        line.years =
            checkedRange("--year", typed.year, typed.precise ? preciseModeYears : defaultModeYears);
    }
    if (app.count("--output") > 0) {
        if (!line.batch() && !typed.mutual && !typed.rare) {
            throw UsageError{"-o/--output needs --month and --year"};
        }
        if (typed.output.empty()) {
            throw UsageError{"-o/--output needs a file or directory name"};
        }
        const bool oneMonth = !line.months || (line.months->first == line.months->last &&
                                               line.years->first == line.years->last);
        if (typed.output == "-" && !oneMonth && !typed.mutual && !typed.list && !typed.rare) {
            throw UsageError{
                "-o - (standard output) takes one month; give a directory for a "
                "range of months"};
        }
        line.output = typed.output;
    }
    if (app.count("--term-files") > 0) {
        if (typed.precise) {
            throw UsageError{"--term-files is not used with --precise, which reads no term files"};
        }
        if (typed.termFiles.empty()) {
            throw UsageError{"--term-files needs a directory name"};
        }
        line.termFiles = typed.termFiles;
    }
    line.list = typed.list;
    checkObserverOptions(app, typed, line);
    checkPictureOptions(app, typed, line);
    checkMutualOptions(app, typed, line);
    checkRareOptions(app, typed, line);
    return line;
}

}  // namespace

std::optional<NumberRange> parseNumberRange(const std::string& text, NumberRange allowed) {
    const std::string_view whole(text);
    const std::size_t dash = whole.find('-');
    const std::optional<int> first = parseWhole(whole.substr(0, dash));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : parseWhole(whole.substr(dash + 1));
    if (!first || !last || *first > *last || *first < allowed.first || *last > allowed.last) {
        return std::nullopt;
    }
    return NumberRange{*first, *last};
}

std::optional<CivilDay> parseCivilDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::string_view whole(text);
    const std::optional<int> year = parseWhole(whole.substr(0, 4));
    const std::optional<int> month = parseWhole(whole.substr(5, 2));
    const std::optional<int> day = parseWhole(whole.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return CivilDay{*year, *month, *day};
}

std::optional<ViewInstant> parseViewInstant(const std::string& text) {
    // YYYY-MM-DDTHH:MMZ
    if (text.size() != 17 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != 'Z') {
        return std::nullopt;
    }
    const std::string_view whole(text);
    const std::optional<int> year = parseWhole(whole.substr(0, 4));
    const std::optional<int> month = parseWhole(whole.substr(5, 2));
    const std::optional<int> day = parseWhole(whole.substr(8, 2));
    const std::optional<int> hour = parseWhole(whole.substr(11, 2));
    const std::optional<int> minute = parseWhole(whole.substr(14, 2));
    if (!year || !month || !day || !hour || !minute || *month < 1 || *month > 12 || *day < 1 ||
        *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    if (*day > monthLength(*month, *year)) {
        return std::nullopt;
    }
    return ViewInstant{*year, *month, *day, *hour, *minute};
}

CommandLine readCommandLine(const std::vector<std::string>& arguments, bool preciseBuiltIn,
                            std::ostream& out, std::ostream& err, const DataPlaces& places,
                            bool picturesBuiltIn, bool mutualBuiltIn) {
    CLI::App app("kov3", "kov3");
    TypedOptions typed;
    addOptions(app, typed);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    CommandLine line;
    try {
        app.parse(reversed);
        if (typed.help) {
            out << usageText(preciseBuiltIn, picturesBuiltIn, places);
            line.answered = successExitStatus;
            return line;
        }
        if (typed.version) {
            out << programName << ", version " << programVersion << '\n';
            line.answered = successExitStatus;
            return line;
        }
        line = checkedCommandLine(app, typed);
    } catch (const UsageError& error) {
        err << "kov3: " << error.message << ".\nSee kov3 --help.\n";
        line.answered = usageExitStatus;
        return line;
    } catch (const CLI::ParseError& error) {
        err << "kov3: " << error.what() << ".\nSee kov3 --help.\n";
        line.answered = usageExitStatus;
        return line;
    }
    if (line.precise && !preciseBuiltIn) {
        err << notBuiltInText;
        line.answered = usageExitStatus;
    } else if (line.chart && !picturesBuiltIn) {
        err << noPicturesText;
        line.answered = usageExitStatus;
    } else if (line.mutual && !mutualBuiltIn) {
        err << noMutualText;
        line.answered = usageExitStatus;
    }
    return line;
}

}  // namespace vantrel
