// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "ephem/civil_calendar.hpp"
#include "kov3/app/month_pictures.hpp"
#include "kov3/app/product_table.hpp"
#include "kov3/app/run_model.hpp"
#include "kov3/observe/list_span.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/program_version.hpp"

namespace vantrel {
namespace {

// Ends with a blank line, because usageText goes straight on with "This build ...". The limits in
// it (366 and 1096 days, steps of 1 to 600 seconds) are written out by hand, while the checks
// below read constants such as longestMutualSpanDays and longestCurveStepSeconds, so a change to
// one of those needs a change here too.
constexpr std::string_view usageHead =
    "Usage: kov3 [MODEL]\n"
    "       kov3 [MODEL] --month M[-N] --year Y[-Z] [-o PATH] [--term-files DIR]\n"
    "       kov3 [MODEL] --list (--month M[-N] --year Y[-Z] |\n"
    "            --from DATE --to DATE | --night DATE|tonight) [observer's options]\n"
    "            [-o FILE]\n"
    "       kov3 [MODEL] (--month M --year Y | --view-at T) --chart FILE [--view V]\n"
    "            [--contacts C]\n"
    "       kov3 --mutual (--month M[-N] --year Y[-Z] | --from DATE --to DATE) [observer's "
    "options]\n"
    "       kov3 --mutual --event INSTANT [--chart FILE] [--light-curve FILE]\n"
    "            [--fit FILE [--measure M]] [--step S] [--disk D] [observer's options]\n"
    "       kov3 [MODEL] --meridians --from INSTANT --to INSTANT [--step STEP]\n"
    "            [observer's options]\n"
    "       kov3 [MODEL] --month M --year Y --list --grs [--grs-table FILE |\n"
    "            --grs-longitude L[@DATE]] [--grs-drift DEG] [observer's options]\n"
    "       kov3 [MODEL] --rare (--month M[-N] --year Y[-Z] | --from DATE --to DATE)\n"
    "            [--contacts C] [observer's options]\n"
    "where MODEL is --precise or --theory.\n"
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
    "  --theory          take the positions from the analytical theory and the term\n"
    "                    files, for the years 0 to 9999\n"
    "                    The table (the dialogue, --month and --year) uses the theory\n"
    "                    unless --precise is given; --list, --chart, --mutual,\n"
    "                    --meridians and --rare use the precise positions where\n"
    "                    this build has them, unless --theory is given (--mutual\n"
    "                    has no --theory); their header says which model ran and why\n"
    "\n"
    "The observer's list:\n"
    "  --list            the span's events, each to the second, with a sentence; the\n"
    "                    span is --month and --year (first day to the end of the\n"
    "                    last month), --from DATE --to DATE (YYYY-MM-DD, the second\n"
    "                    day excluded, at most 366 days) or --night\n"
    "  --night DATE|tonight\n"
    "                    with --site, the night that begins on DATE (or the night\n"
    "                    in progress), from the evening's twilight to the next\n"
    "                    morning's, the Sun at --sun-below\n"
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
    "                    (default UTC); the list's dates are then local dates\n"
    "  --format FORMAT   text (default), csv or ics (iCalendar)\n"
    "  --alarm MINUTES   with --format ics, a reminder MINUTES before each entry\n"
    "  --contacts C      time the events of --list, --rare and --chart at the\n"
    "                    satellite's (or its shadow's) centre crossing the limb\n"
    "                    (centre, default), at the disk's first and last contacts\n"
    "                    (outer) or at its internal contacts (inner)\n"
    "\n"
    "Pictures:\n"
    "  --chart FILE      the month chart of the satellites' east-west offsets from\n"
    "                    Jupiter, as SVG, PNG or PDF (from FILE's extension)\n"
    "  --view-at INSTANT with --chart, the view at that instant instead of the month\n"
    "                    (no --month and --year): ISO 8601 such as\n"
    "                    2026-12-19T00:21:54Z or 2026-12-26T03:30+01:00, or a local\n"
    "                    time such as 2026-12-26T03:30 with --tz\n"
    "  --site, --tz      with --chart: the month's hours when Jupiter cannot be seen\n"
    "                    from the site are shaded; the days and hours, and the\n"
    "                    view's title, are the zone's\n"
    "  --paper a4|letter with a .pdf --chart, pages of that paper (the picture\n"
    "                    scaled to the page's width, the month over several pages,\n"
    "                    no text smaller than 7 points)\n"
    "  --view V          direct (Jupiter's north up, east left; default), inverted\n"
    "                    (turned by 180 degrees), mirrored (east and west\n"
    "                    exchanged) or, for --view-at, sky (celestial north up)\n"
    "\n"
    "Mutual events:\n"
    "  --mutual          the satellites' occultations and eclipses of one another,\n"
    "                    from the Swiss Ephemeris, whose maximum falls in the span:\n"
    "                    --month and --year (first day to the end of the last\n"
    "                    month), or --from YYYY-MM-DD --to YYYY-MM-DD (the second\n"
    "                    day excluded, at most 1096 days); with the observer's\n"
    "                    options above, --visible keeping the events seen from the\n"
    "                    site with neither satellite behind Jupiter or in its shadow\n"
    "  --min-drop F      keep the mutual events in which at least the fraction F of\n"
    "                    the covered satellite's light is lost (0 to 1; default 0,\n"
    "                    0.01 with --visible)\n"
    "  --event INSTANT   the one mutual event whose maximum is nearest INSTANT (within\n"
    "                    30 minutes, such as 2026-12-24T18:01Z), its contacts, light\n"
    "                    lost and, with --site, the site's view and the Moon's\n"
    "  --chart FILE      with --event, the event drawn (.svg, .png or .pdf)\n"
    "  --light-curve FILE  with --event, the predicted curve as CSV: utc,\n"
    "                    seconds_from_maximum, target_flux, pair_flux\n"
    "  --step S          the curve's step in whole seconds, 1 to 600 (default 2)\n"
    "  --disk D          limb (Minnaert's limb darkening; default) or uniform\n"
    "  --fit FILE        with --event, fits the curve to an observed one (a header\n"
    "                    with utc or jd, and flux): O-C, depth scale, baseline\n"
    "  --measure M       what FILE measured: target (default) or pair\n"
    "\n"
    "Jupiter's face:\n"
    "  --meridians       the longitude of Jupiter's central meridian in Systems I, II\n"
    "                    and III seen from the Earth's centre, from --from INSTANT to\n"
    "                    --to INSTANT (such as 2027-03-14T21:30Z,\n"
    "                    2027-03-14T21:30:15Z or 2027-03-14T22:30+01:00), with the\n"
    "                    site, zone and format options of the list (text or csv)\n"
    "  --step STEP       the meridians' step, such as 30s, 10m (default) or 1h\n"
    "  --grs             with --list, the Great Red Spot's transits of the central\n"
    "                    meridian, from the dated System II longitudes of\n"
    "                    grs-longitude.txt in the data directory\n"
    "  --grs-table FILE  the spot's dated longitudes from FILE instead\n"
    "  --grs-longitude L[@YYYY-MM-DD]\n"
    "                    the spot at System II longitude L (0 to below 360), fixed,\n"
    "                    or on that date and drifting at the table's last rate\n"
    "  --grs-drift DEG   the spot's drift in degrees of System II per month\n"
    "                    (-30 to 30), after the table's last row or from L\n"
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
    "  kov3 --month 3 --year 2027 --list --site 48.853,2.350,35 --tz Europe/Paris\n"
    "  kov3 --list --night tonight --site 48.853,2.350,35 --tz Europe/Paris\n"
    "  kov3 --month 12 --year 2026 --chart december.png\n"
    "  kov3 --mutual --from 2026-12-01 --to 2027-01-01 --format csv -o mutual.csv\n"
    "  kov3 --meridians --from 2026-12-24T18:00Z --to 2026-12-25T06:00Z --step 30m\n"
    "  kov3 --precise --month 1 --year 2019 --list --grs --grs-longitude 294\n"
    "\n"
    "Exit status:\n"
    "  0 done; 1 a run that failed (a file, the data, a write); 2 a usage error or\n"
    "  a feature this build lacks; 128+n stopped by signal n.\n"
    "\n";

// Written as it stands by readCommandLine once the options themselves have passed their checks, so
// it carries its own "kov3: " and its own line ends, unlike the text of a UsageError.
constexpr std::string_view notBuiltInText =
    "kov3: this kov3 was built without the precise mode, which needs the Swiss Ephemeris.\n"
    "Install the Debian packages libswe-dev and swe-sat-data (and swe-basic-data for the\n"
    "JPL-based planets), then configure and build kov3 again; or run kov3 without --precise.\n";

// Tested after the precise mode and the pictures in readCommandLine, so a build that lacks several
// of the features a run needs reports one of the other two texts first.
constexpr std::string_view noMutualText =
    "kov3: this kov3 was built without the mutual events (--mutual), which need the Swiss\n"
    "Ephemeris and its JPL-based files: the analytical theory is hundreds of kilometres off\n"
    "in these years, too far for events minutes long. Install the Debian packages\n"
    "libswe-dev, swe-sat-data and swe-basic-data, then configure and build kov3 again.\n";

constexpr std::string_view noPicturesText =
    "kov3: this kov3 was built without pictures (--chart), which need the Cairo library.\n"
    "Install the Debian package libcairo2-dev, then configure and build kov3 again.\n";

// The fixed text, then what this build and this machine add to it. The places come from the caller
// and are shown without being tested, so a directory listed here need not exist.
std::string usageText(bool preciseBuiltIn, bool picturesBuiltIn, const DataPlaces& places) {
    std::ostringstream text;
    text << usageHead << "This build ";
    if (preciseBuiltIn) {
        text << "has the precise mode";
        // With no directory known the bracket is left out, and the sentence still ends properly
        // because the full stop is written separately.
        if (!places.ephemerisDirectory.empty()) {
            text << " (Swiss Ephemeris files in " << places.ephemerisDirectory << ")";
        }
        text << ".\n";
    } else {
        text << "has no precise mode (it was built without the Swiss Ephemeris).\n";
    }
    text << (picturesBuiltIn ? "This build draws pictures (--chart).\n"
                             : "This build draws no pictures (it was built without Cairo).\n");
    // An empty list drops the heading along with the entries, so the text does not end in a
    // heading with nothing under it.
    if (!places.termFileDirectories.empty()) {
        text << "Without --term-files it reads the term files from the first of:\n";
        for (const std::string& place : places.termFileDirectories) {
            text << "  " << place << '\n';
        }
    }
    text << "\nSee KOV3.DOC and the manual page kov3(1) for more information.\n";
    return text.str();
}

// Accepts decimal digits and nothing else. "007" gives 7; "3x" fails because the conversion stops
// before the end, and a number too large for int fails through the error code. Callers rely on the
// result being zero or more, and so test no lower bound where zero is allowed.
std::optional<int> parseWhole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars would take a leading minus for a signed int, so "-0" and "-5" have to be
    // refused by their first character. The test for empty text comes first because front() on an
    // empty view is undefined.
    if (text.empty() || error != std::errc() || stop != end || text.front() == '-' ||
        text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

// The most of an argument a message echoes.
constexpr std::size_t longestShownArgument = 80;
// The most of a message from the parser, which may echo several arguments.
constexpr std::size_t longestShownMessage = 400;

// Each control byte is replaced by exactly one character, so the length stays the same and callers
// may cut the text before or after. Bytes from 0x80 up are kept, which leaves file names in UTF-8
// readable.
std::string withoutControlBytes(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // Where char is signed, a byte from 0x80 up is negative and would pass the test for being
        // below 0x20; as unsigned char it compares by its real value.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

// A whole message as it is shown: control bytes as '?' (any argument it
// echoes may hold them) and no longer than longestShownMessage.
std::string shownMessage(std::string_view text) {
    // The limit applies to the text before the dots are added: a message of 401 bytes is shown as
    // its first 400 and "...".
    if (text.size() > longestShownMessage) {
        return withoutControlBytes(text.substr(0, longestShownMessage)) + "...";
    }
    return withoutControlBytes(text);
}

// The text after the first ": " of a parser's message, or all of it.
std::string_view afterColon(std::string_view text) {
    // Gives a view into the caller's text, so it must not outlive it. From "not expected: abc def"
    // it keeps "abc def"; the 2 skips the colon and the space.
    const std::size_t colon = text.find(": ");
    return colon == std::string_view::npos ? text : text.substr(colon + 2);
}

// The option a parser's message starts with ("--month: ..."), or "".
std::string_view leadingOption(std::string_view text) {
    // The text has to begin with a dash as well as hold a colon, so that an ordinary sentence with
    // a colon in it is not taken for an option's name. The result is a view into the message.
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos || !text.starts_with('-') ? std::string_view()
                                                                     : text.substr(0, colon);
}

// A parser's error said as the program says its own.
std::string parserMessage(const CLI::ParseError& error) {
    // Chooses the wording by the exception's type and takes the argument's name out of the
    // library's own text. It therefore depends on how CLI11 words its messages: after an upgrade
    // of the library, check the pieces searched for here (": ", "missing", " ="). Types not
    // handled below fall through to the library's text, cleaned and shortened.
    const std::string_view text = error.what();
    // Arguments that no option claimed arrive here, listed in one message with spaces between
    // them. The first is the one reported; an argument that itself holds a space is shown up to
    // that space.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::string_view extra = afterColon(text);
        const std::string first(extra.substr(0, extra.find(' ')));
        // A leading dash suggests a mistyped option, anything else a value left without its
        // option, and the two need different advice.
        if (first.starts_with('-')) {
            return shownArgument(first) + " is not an option of kov3";
        }
        return shownArgument(first) +
               " is not expected: values follow their options, as in --month 3";
    }
    // CLI11 throws the same type for too few values and for too many, so the word "missing" in its
    // text tells them apart. Without an option's name at the start neither sentence could be
    // built, and the message goes to the general case at the end.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        !leadingOption(text).empty()) {
        const std::string option = shownArgument(leadingOption(text));
        return text.find("missing") != std::string_view::npos
                   ? option + " needs a value"
                   : option + " is given more than once; give it once";
    }
    // The valued options are all bound to strings, which need no conversion, so this arises from a
    // flag that was given a value. From a text ending in ": --list = x" the cut at " =" leaves
    // "--list".
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        const std::string_view value = afterColon(text);
        return shownArgument(value.substr(0, value.find(" ="))) + " takes no value";
    }
    return shownMessage(text);
}

// Ends the parse with a usage error naming what was wrong.
struct UsageError {
    // A sentence without the "kov3: " before it and the full stop after it, both of which
    // readCommandLine adds. It also passes the text through shownMessage, so a typed value put in
    // directly still has its control bytes replaced.
    std::string message;
};

// Turns the empty result of parseNumberRange into a usage error, so callers get a range that is in
// order and inside allowed. The example in the message is built from the limits: with 1 to 12 it
// reads "1-3".
NumberRange checkedRange(const std::string& option, const std::string& text, NumberRange allowed) {
    const std::optional<NumberRange> range = parseNumberRange(text, allowed);
    if (!range) {
        throw UsageError{option + " " + shownArgument(text) + ": expected a whole number from " +
                         std::to_string(allowed.first) + " to " + std::to_string(allowed.last) +
                         ", or a range such as " + std::to_string(allowed.first) + "-" +
                         std::to_string(allowed.first + 2) + " with the first not above the last"};
    }
    return *range;
}

// The options as typed, before their values are checked.
struct TypedOptions {
    // A string below is empty both when its option was not given and when it was given as "", so
    // the checks ask app.count whether it was given and look at the string for its value alone.
    bool mutual = false;
    bool meridians = false;
    // Shared by two products that read it differently: --mutual --event takes whole seconds with
    // an optional s, --meridians takes what parseStep accepts.
    std::string step;
    bool theory = false;
    bool grs = false;
    std::string grsTable;
    std::string grsLongitude;
    std::string grsDrift;
    bool rare = false;
    std::string contacts;
    // Both ends of the span are kept as text because their meaning depends on the product: dates
    // for --list, --mutual and --rare, instants for --meridians.
    std::string from;
    std::string to;
    std::string minDrop;
    std::string event;
    std::string lightCurve;
    std::string disk;
    std::string fit;
    std::string measure;
    std::string chart;
    std::string viewAt;
    std::string orientation;
    std::string site;
    std::string zone;
    std::string sunBelow;
    std::string jupiterAbove;
    std::string format;
    std::string alarm;
    std::string night;
    std::string paper;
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

// CLI11 keeps references to the fields of typed and fills them during the parse, so typed has to
// live as long as app is parsed. Each name that the checks pass to app.count, those of
// productTable included, must be added here, as CLI11 throws for a name it does not know.
void addOptions(CLI::App& app, TypedOptions& typed) {
    // Called without a name, this takes away the library's own help flag. Otherwise -h and --help
    // would be defined twice, and the library would answer them instead of usageText.
    app.set_help_flag();
    app.add_flag("-h,--help", typed.help);
    app.add_flag("--version", typed.version);
    app.add_flag("--precise", typed.precise);
    app.add_flag("--theory", typed.theory);
    app.add_option("--month", typed.month);
    app.add_option("--year", typed.year);
    // Both spellings belong to one option, so app.count("--output") also counts a -o.
    app.add_option("-o,--output", typed.output);
    app.add_option("--term-files", typed.termFiles);
    app.add_flag("--list", typed.list);
    app.add_option("--site", typed.site);
    app.add_option("--tz", typed.zone);
    app.add_option("--sun-below", typed.sunBelow);
    app.add_option("--jupiter-above", typed.jupiterAbove);
    app.add_flag("--visible", typed.visible);
    app.add_option("--format", typed.format);
    app.add_option("--alarm", typed.alarm);
    app.add_option("--night", typed.night);
    app.add_option("--paper", typed.paper);
    app.add_option("--chart", typed.chart);
    app.add_option("--view-at", typed.viewAt);
    app.add_option("--view", typed.orientation);
    app.add_flag("--mutual", typed.mutual);
    app.add_flag("--rare", typed.rare);
    app.add_option("--contacts", typed.contacts);
    app.add_option("--from", typed.from);
    app.add_option("--to", typed.to);
    app.add_option("--min-drop", typed.minDrop);
    app.add_option("--event", typed.event);
    app.add_option("--light-curve", typed.lightCurve);
    app.add_option("--disk", typed.disk);
    app.add_option("--fit", typed.fit);
    app.add_option("--measure", typed.measure);
    app.add_flag("--meridians", typed.meridians);
    app.add_option("--step", typed.step);
    app.add_flag("--grs", typed.grs);
    app.add_option("--grs-table", typed.grsTable);
    app.add_option("--grs-longitude", typed.grsLongitude);
    app.add_option("--grs-drift", typed.grsDrift);
}

// Days since 1970-01-01 in the Gregorian calendar, negative before it, so that the length of a
// span is a plain subtraction: 2026-12-01 to 2027-01-01 gives 31. The day is taken as valid;
// callers pass days from parseCivilDay or the first of a month.
long dayNumber(const CivilDay& day) {
    return static_cast<long>(
        std::chrono::sys_days(std::chrono::year(day.year) / static_cast<unsigned>(day.month) /
                              static_cast<unsigned>(day.day))
            .time_since_epoch()
            .count());
}

// A day of the precise model's years; the end of a span (excluded) may be
// the first day after them.
CivilDay checkedDay(const std::string& option, const std::string& text, bool endOfSpan) {
    // parseCivilDay has already refused dates the calendar lacks, which leaves the years to be
    // checked here. With years ending in 2199, 2200-01-01 is accepted when endOfSpan is true and
    // refused otherwise: the end is excluded, and without that day the last day of the years could
    // not be asked for.
    const std::optional<CivilDay> day = parseCivilDay(text);
    const CivilDay firstAfter{preciseModeYears.last + 1, 1, 1};
    const bool inYears =
        day && day->year >= preciseModeYears.first &&
        (day->year <= preciseModeYears.last ||
         (endOfSpan && day->year == firstAfter.year && day->month == 1 && day->day == 1));
    if (!inYears) {
        throw UsageError{option + " " + shownArgument(text) +
                         ": expected a date such as 2026-12-24, from " +
                         std::to_string(preciseModeYears.first) + "-01-01 to " +
                         std::to_string(preciseModeYears.last) + "-12-31" +
                         (endOfSpan ? " or " + std::to_string(firstAfter.year) + "-01-01" : "") +
                         ", the years of the Swiss Ephemeris moon files"};
    }
    return *day;
}

// One mutual event's options: its instant, its files, its curve's step and model.
void checkMutualEventOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Without --event the options that describe a single event have no subject, so each is refused
    // by name. --chart is among them because a picture in this product shows one event. The return
    // leaves line.mutualEvent empty, which sends checkMutualOptions on to read a span.
    if (app.count("--event") == 0) {
        for (const char* option : {"--light-curve", "--fit", "--measure", "--disk", "--chart"}) {
            if (app.count(option) > 0) {
                throw UsageError{std::string(option) + " with --mutual needs --event"};
            }
        }
        if (app.count("--step") > 0) {
            throw UsageError{"--step needs --meridians, or --mutual --event"};
        }
        return;
    }
    // An event is found from its instant, so a span or a filter beside it would have no effect,
    // and it is refused instead of being ignored. line.months was filled by checkedCommandLine
    // before this runs.
    if (line.months || app.count("--from") > 0 || app.count("--to") > 0 ||
        app.count("--min-drop") > 0 || typed.visible) {
        throw UsageError{
            "--event names one event; leave out --month, --year, --from, --to, --min-drop "
            "and --visible"};
    }
    line.mutualEvent = parseUtInstant(typed.event);
    // Rounds down to the day with floor, since a plain conversion would round towards 1970 and put
    // an instant before that date on the following day. At a New Year that would give the wrong
    // year.
    const auto year = [](observe::UtSeconds t) {
        return static_cast<int>(
            std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(t)).year());
    };
    // An instant that could not be read is caught by the first test, before the other two look at
    // its value.
    if (!line.mutualEvent || year(*line.mutualEvent) < preciseModeYears.first ||
        year(*line.mutualEvent) > preciseModeYears.last) {
        throw UsageError{"--event " + shownArgument(typed.event) +
                         ": expected an instant of UT such as 2026-12-24T18:01Z, in the years " +
                         std::to_string(preciseModeYears.first) + " to " +
                         std::to_string(preciseModeYears.last)};
    }
    // The tuples hold pointers, so the loop reads the typed text in place and writes into line
    // itself. An option given as "" counts as given, which is why emptiness is tested apart from
    // the count.
    for (const auto& [option, text, file] :
         {std::tuple{"--light-curve", &typed.lightCurve, &line.lightCurve},
          std::tuple{"--fit", &typed.fit, &line.fitFile}}) {
        if (app.count(option) > 0) {
            if (text->empty()) {
                throw UsageError{std::string(option) + " needs a file name"};
            }
            *file = *text;
        }
    }
    // Comes after the loop above because it reads line.fitFile, which the loop sets.
    if (app.count("--measure") > 0) {
        if (!line.fitFile) {
            throw UsageError{"--measure says what the file of --fit measured; it needs --fit"};
        }
        if (typed.measure != "target" && typed.measure != "pair") {
            throw UsageError{"--measure " + shownArgument(typed.measure) +
                             ": expected target (the covered satellite alone) or pair (both "
                             "satellites in the aperture)"};
        }
        line.measurePair = typed.measure == "pair";
    }
    if (app.count("--disk") > 0) {
        if (typed.disk != "limb" && typed.disk != "uniform") {
            throw UsageError{"--disk " + shownArgument(typed.disk) +
                             ": expected limb (darkened toward the limb) or uniform"};
        }
        line.uniformDisks = typed.disk == "uniform";
    }
    // One trailing s is dropped, so "10s" and "10" both give 10. A bare "s" becomes empty and is
    // refused with the empty text, and the lower limit of 1 refuses zero and negative steps. The
    // message shows typed.step, the text before it was cut.
    if (app.count("--step") > 0) {
        std::string text = typed.step;
        if (!text.empty() && text.back() == 's') {
            text.pop_back();
        }
        int seconds = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (text.empty() || error != std::errc() || stop != text.data() + text.size() ||
            seconds < 1 || seconds > longestCurveStepSeconds) {
            throw UsageError{"--step " + shownArgument(typed.step) +
                             ": expected the curve's step in whole seconds, 1 to " +
                             std::to_string(longestCurveStepSeconds) + ", such as 2 or 10s"};
        }
        line.curveStepSeconds = seconds;
    }
    // line.format was set by checkObserverOptions, which checkedCommandLine calls earlier; moved
    // before it, this test would see the default format.
    if (line.format == ListFormat::Ics) {
        throw UsageError{"--event is written as text or csv, not ics"};
    }
}

// The span of the mutual events.
void checkMutualOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Either option alone counts as a span, so that a lone --from is answered below with "come
    // together" and not treated as if no span had been given.
    const bool span = app.count("--from") > 0 || app.count("--to") > 0;
    if (!typed.mutual) {
        for (const char* option :
             {"--min-drop", "--event", "--light-curve", "--fit", "--measure", "--disk"}) {
            if (app.count(option) > 0) {
                throw UsageError{std::string(option) + " needs --mutual"};
            }
        }
        return;
    }
    line.mutual = true;
    checkMutualEventOptions(app, typed, line);
    // A single event needs neither a span nor a least drop, so mutualFrom, mutualTo and minDrop
    // are left as they were.
    if (line.mutualEvent) {
        return;
    }
    // Equal means both kinds of span were given or neither was, and each is refused by the same
    // message. Past this point exactly one of them is present, so the else branch below may read
    // line.months.
    if (span == line.months.has_value()) {
        throw UsageError{"--mutual needs either --month and --year or --from and --to"};
    }
    if (span) {
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--from and --to come together"};
        }
        line.mutualFrom = checkedDay("--from", typed.from, false);
        line.mutualTo = checkedDay("--to", typed.to, true);
    } else {
        // The span runs without a gap from the first day of the first month in the first year to
        // the end of the last month in the last year. --month 3-5 --year 2026-2027 gives
        // 2026-03-01 to 2027-06-01, the months between included.
        line.mutualFrom = CivilDay{line.years->first, line.months->first, 1};
        // The end is excluded, so it is the first day of the month after the last one, and after
        // December that day is in the next year: 12 of 2026 ends at 2027-01-01.
        const bool december = line.months->last == 12;
        line.mutualTo = CivilDay{line.years->last + (december ? 1 : 0),
                                 december ? 1 : line.months->last + 1, 1};
        if (line.years->first < preciseModeYears.first ||
            line.years->last > preciseModeYears.last) {
            throw UsageError{"--mutual takes the years " + std::to_string(preciseModeYears.first) +
                             " to " + std::to_string(preciseModeYears.last)};
        }
    }
    // With a site and --visible, losses under one hundredth are left out by default. An explicit
    // --min-drop replaces this value just below, so the default has to be set first.
    line.minDrop = typed.visible ? 0.01 : 0.0;
    if (app.count("--min-drop") > 0) {
        char* end = nullptr;
        const double value = std::strtod(typed.minDrop.c_str(), &end);
        // strtod reads nothing from empty text and leaves end on its closing zero, which would
        // pass as a complete number 0, hence the separate test. Writing the range as a negated
        // "inside" also refuses "nan", for which every comparison is false.
        if (typed.minDrop.empty() || *end != '\0' || !(value >= 0.0 && value <= 1.0)) {
            throw UsageError{"--min-drop " + typed.minDrop +
                             ": expected a fraction of light from 0 to 1, such as 0.05"};
        }
        line.minDrop = value;
    }
    // Both ways of giving the span meet here, so a range of months is held to the same limit as
    // dates. Zero days means the two ends are equal, and as the second day is excluded such a span
    // is empty.
    const long days = dayNumber(*line.mutualTo) - dayNumber(*line.mutualFrom);
    if (days <= 0 || days > longestMutualSpanDays) {
        throw UsageError{"the span of --mutual must run forward and hold at most " +
                         std::to_string(longestMutualSpanDays) + " days; it holds " +
                         std::to_string(days)};
    }
}

// The years of the run's model, with a hint where the model was not asked for.
std::string yearsNote(const TypedOptions& typed, const CommandLine& line) {
    // Explains the narrower years to someone who did not ask for the precise model. It begins with
    // a space because callers append it directly to a message, and it is empty when --precise was
    // typed or the theory runs.
    if (line.precise && !typed.precise) {
        return " (the precise model's years, the default of this product; --theory takes 0 to "
               "9999)";
    }
    return "";
}

// The contacts, which the list, the configurations and the pictures take.
void checkContactOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Without the option line.contacts keeps the default it has in CommandLine.
    if (app.count("--contacts") == 0) {
        return;
    }
    if (!typed.list && !typed.rare && app.count("--chart") == 0) {
        throw UsageError{"--contacts needs --list or --chart or --rare"};
    }
    const std::optional<ContactChoice> choice = contactChoiceNamed(typed.contacts);
    if (!choice) {
        throw UsageError{"--contacts " + typed.contacts + ": expected centre, outer or inner"};
    }
    line.contacts = *choice;
}

// The span of the configurations, within the mode's years.
void checkRareOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Stands before the return below on purpose: --contacts also belongs to --list and --chart,
    // and this is where those runs have it checked.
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
    // The limits follow the model that decideRunModel chose, and the theory has a range of its own
    // for this product, not the one the tables use.
    const NumberRange years = line.precise ? preciseModeYears : rareDefaultModeYears;
    const std::string yearsText = "from " + std::to_string(years.first) + "-01-01 to " +
                                  std::to_string(years.last + 1) + "-01-01";
    if (span) {
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--from and --to come together"};
        }
        // The pointers to rareFrom and rareTo let the loop store into line. The dates are checked
        // here for being real dates only; whether they lie within the years is tested further
        // down, together with those made from months.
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
    // Both limits are day numbers, and end is the first day after the last year. As --to is itself
    // excluded it may equal end: with years to 2199, --to 2200-01-01 is accepted and 2200-01-02 is
    // not.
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
    // Stores the picture's file and then checks one of three cases: the picture of a mutual event,
    // the view at one instant, or the chart of a month. The options of the observer were read
    // before it by checkObserverOptions.
    const bool chart = app.count("--chart") > 0;
    if (!chart) {
        return;
    }
    if (!knownPictureFormat(typed.chart)) {
        throw UsageError{"--chart " + shownArgument(typed.chart) +
                         ": expected a file name ending in .svg, .png or .pdf"};
    }
    line.chart = typed.chart;
    // The event's picture leaves -o to the event's report.
    if (typed.mutual) {
        // By now line.chart is set, which is all the event's picture takes from this function. The
        // tests below on months and on -o would wrongly refuse it.
        return;
    }
    if (app.count("--output") > 0) {
        throw UsageError{"--chart names its own file; leave out -o"};
    }
    if (app.count("--paper") > 0) {
        if (typed.paper != "a4" && typed.paper != "letter") {
            throw UsageError{"--paper " + typed.paper + ": expected a4 or letter"};
        }
        // Compared in lower case, so a file ending in ".PDF" can be set on paper as well.
        std::string extension = std::filesystem::path(typed.chart).extension().string();
        // The parameter is unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char from 0x80 up can be.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".pdf") {
            throw UsageError{"--paper sets a PDF on paper; give a --chart file ending in .pdf"};
        }
        line.paper = typed.paper;
    }
    if (app.count("--view") > 0) {
        if (typed.orientation != "direct" && typed.orientation != "inverted" &&
            typed.orientation != "mirrored" && typed.orientation != "sky") {
            throw UsageError{"--view " + shownArgument(typed.orientation) +
                             ": expected direct, inverted, mirrored or sky"};
        }
        // Celestial north stands at a different angle to Jupiter's from one time to another, so
        // this orientation needs a single instant and has no meaning for a month.
        if (typed.orientation == "sky" && app.count("--view-at") == 0) {
            throw UsageError{"--view sky turns the view at one instant; it needs --view-at"};
        }
        line.orientation = typed.orientation;
    }
    if (app.count("--view-at") > 0) {
        if (line.months) {
            throw UsageError{
                "--view-at takes the place of --month and --year; give one or the "
                "other"};
        }
        for (const char* option : {"--site", "--sun-below", "--jupiter-above"}) {
            if (app.count(option) > 0) {
                throw UsageError{std::string(option) +
                                 " shades the month chart; the view at one instant does not "
                                 "use it"};
            }
        }
        // The name was already tried by checkObserverOptions, which turns an unknown zone into a
        // usage error. parseViewInstant opens the zone again and has no such handling, so that
        // earlier call has to stay in front of this one.
        const std::optional<std::string> zone =
            app.count("--tz") > 0 ? std::optional(typed.zone) : std::nullopt;
        line.viewAt = parseViewInstant(typed.viewAt, zone);
        // The year tested is that of the instant in UT, after the zone or offset is applied.
        // 2199-12-31T23:30-01:00 is half past midnight on 2200-01-01 in UT, and is refused where
        // the years end with 2199.
        const NumberRange years = line.precise ? preciseModeYears : defaultModeYears;
        if (!line.viewAt || line.viewAt->year < years.first || line.viewAt->year > years.last) {
            throw UsageError{"--view-at " + shownArgument(typed.viewAt) +
                             ": expected an instant of ISO 8601 such as 2027-03-14T21:30Z, "
                             "2027-03-14T21:30:15Z or 2027-03-14T22:30:15+01:00 (or a local "
                             "time such as 2027-03-14T22:30 with --tz), in the years " +
                             std::to_string(years.first) + " to " + std::to_string(years.last) +
                             yearsNote(typed, line)};
        }
        return;
    }
    // Reached for the month chart alone, as the view at an instant has returned above. The test
    // for months has to come before the next one, which reads their values.
    if (!line.months) {
        throw UsageError{"--chart needs --month and --year, or --view-at"};
    }
    if (line.months->first != line.months->last || line.years->first != line.years->last) {
        throw UsageError{"--chart takes one month"};
    }
}

// The meridians' span and step, and the Great Red Spot's options.
void checkFaceOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Under --mutual the step belongs to the event's curve and checkMutualEventOptions deals with
    // it, so it is let through here.
    if (app.count("--step") > 0 && !typed.meridians && !typed.mutual) {
        throw UsageError{"--step needs --meridians"};
    }
    if (typed.meridians) {
        line.meridians = true;
        // Reads what the earlier checks stored in line, so this function has to run after
        // checkPictureOptions and checkMutualOptions; called before them it would find chart and
        // mutual unset.
        if (line.list || line.mutual || line.chart || line.months) {
            throw UsageError{
                "--meridians is a product of its own; leave out --list, --mutual, --chart, "
                "--month and --year"};
        }
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--meridians needs --from and --to"};
        }
        for (const auto& [option, text, instant] :
             {std::tuple{"--from", &typed.from, &line.meridiansFrom},
              std::tuple{"--to", &typed.to, &line.meridiansTo}}) {
            *instant = parseUtInstant(*text);
            if (!*instant) {
                throw UsageError{std::string(option) + " " + *text +
                                 ": expected an instant such as 2027-03-14T21:30Z, "
                                 "2027-03-14T21:30:15Z or 2027-03-14T22:30+01:00"};
            }
        }
        // When the option is absent the step that CommandLine starts with is used in the count of
        // rows below.
        if (app.count("--step") > 0) {
            const std::optional<std::chrono::seconds> step = parseStep(typed.step);
            if (!step) {
                throw UsageError{"--step " + typed.step +
                                 ": expected a whole number of seconds, minutes or hours up to a "
                                 "day, such as 30s, 10m or 1h"};
            }
            line.meridianStep = *step;
        }
        // Equal ends are allowed and give one row. Refusing a backward span here keeps the row
        // count below from coming out too small or negative and slipping under the limit.
        if (*line.meridiansTo < *line.meridiansFrom) {
            throw UsageError{"the span of --meridians must run forward: --to is before --from"};
        }
        // Both ends can have a row, hence the 1: 18:00 to 06:00 the next day at 30 minutes is
        // 43200 / 1800 + 1 = 25 rows. The division drops a part step, so the last row may fall
        // before --to.
        const long rows =
            static_cast<long>((*line.meridiansTo - *line.meridiansFrom) / line.meridianStep) + 1;
        if (rows > longestMeridianList) {
            throw UsageError{"--meridians would list " + std::to_string(rows) +
                             " instants; at most " + std::to_string(longestMeridianList) +
                             " are listed: take a longer --step or a shorter span"};
        }
        if (line.format == ListFormat::Ics) {
            throw UsageError{"--meridians is written as text or csv, not ics"};
        }
    }
    // Collected first so that these options are refused when --grs is missing, since they would
    // otherwise be accepted and change nothing.
    const bool grsValues = app.count("--grs-table") > 0 || app.count("--grs-longitude") > 0 ||
                           app.count("--grs-drift") > 0;
    if (!typed.grs) {
        if (grsValues) {
            throw UsageError{"--grs-table, --grs-longitude and --grs-drift need --grs"};
        }
        return;
    }
    if (!line.list) {
        throw UsageError{
            "--grs adds the Great Red Spot's transits to a list: it needs --list "
            "with --month and --year for its span"};
    }
    line.grs = true;
    // A file and a typed longitude exclude each other. With neither, grsTable and grsLongitude
    // both stay unset, and --grs is still accepted.
    if (app.count("--grs-table") > 0) {
        if (app.count("--grs-longitude") > 0) {
            throw UsageError{
                "--grs-table and --grs-longitude are two sources of the longitude; "
                "give one"};
        }
        if (typed.grsTable.empty()) {
            throw UsageError{"--grs-table needs a file name"};
        }
        line.grsTable = typed.grsTable;
    }
    if (app.count("--grs-longitude") > 0) {
        line.grsLongitude = parseGrsLongitude(typed.grsLongitude);
        if (!line.grsLongitude) {
            throw UsageError{"--grs-longitude " + typed.grsLongitude +
                             ": expected a System II longitude in degrees from 0 to below 360, "
                             "such as 294, or with a date, such as 294@2019-01-24"};
        }
    }
    // Independent of where the longitude comes from, so it may be given with --grs-table, with
    // --grs-longitude or with --grs alone.
    if (app.count("--grs-drift") > 0) {
        line.grsDriftDegPerMonth = parseGrsDrift(typed.grsDrift);
        if (!line.grsDriftDegPerMonth) {
            throw UsageError{"--grs-drift " + typed.grsDrift +
                             ": expected degrees of System II per month from -30 to 30, such "
                             "as 1.4"};
        }
    }
}

// Requires the whole text to be a number, with a point for decimals whatever the locale is, since
// std::from_chars ignores it. The limits -90 and 90 are themselves accepted, and the negated range
// also refuses "nan", which from_chars can read.
double checkedAltitude(const std::string& option, const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value >= -90.0 && value <= 90.0)) {
        throw UsageError{option + " " + shownArgument(text) +
                         ": expected an altitude in degrees from -90 to 90"};
    }
    return value;
}

// The names are matched exactly, in lower case: "CSV" is refused.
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
    throw UsageError{"--format " + shownArgument(text) + ": expected text, csv or ics"};
}

// Holds both ends of a list's span, and the date of a night, to the years of the model. In
// contrast to checkedDay it has no exception for the first day after them.
CivilDay checkedListDay(const std::string& option, const std::string& text, NumberRange years) {
    const std::optional<CivilDay> day = parseCivilDay(text);
    if (!day || day->year < years.first || day->year > years.last) {
        throw UsageError{option + " " + text +
                         ": expected a date such as 2026-12-24, in the years " +
                         std::to_string(years.first) + " to " + std::to_string(years.last)};
    }
    return *day;
}

// The list's span: one of --month/--year, --from/--to and --night.
void checkListSpan(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    const bool fromTo = app.count("--from") > 0 || app.count("--to") > 0;
    const bool night = app.count("--night") > 0;
    // Adds the three as 0 or 1, so no span (0) and two or three at once are refused together.
    // After it, the branch left over when neither night nor dates were given can rely on
    // line.months.
    if (int(line.months.has_value()) + int(fromTo) + int(night) != 1) {
        throw UsageError{
            "--list needs one span: --month and --year, --from and --to, or --night with "
            "--site"};
    }
    const NumberRange years = line.precise ? preciseModeYears : defaultModeYears;
    if (night) {
        // line.site is set by checkObserverOptions before it calls this function, which is the
        // reason for that order.
        if (!line.site) {
            throw UsageError{"--night needs --site, whose twilights bound the night"};
        }
        line.listNight = true;
        // For "tonight" listNight is set and listNightDate stays empty, so the date has to be
        // found later, when the night itself is worked out. listFrom and listTo stay empty for
        // either form.
        if (typed.night != "tonight") {
            line.listNightDate = checkedListDay("--night", typed.night, years);
        }
        return;
    }
    if (fromTo) {
        if (app.count("--from") == 0 || app.count("--to") == 0) {
            throw UsageError{"--from and --to come together"};
        }
        line.listFrom = checkedListDay("--from", typed.from, years);
        line.listTo = checkedListDay("--to", typed.to, years);
    } else {
        line.listFrom = CivilDay{line.years->first, line.months->first, 1};
        // Same rule as for the mutual events: the end is the first day after the last month, so
        // December rolls over into January of the next year.
        const bool december = line.months->last == 12;
        line.listTo = CivilDay{line.years->last + (december ? 1 : 0),
                               december ? 1 : line.months->last + 1, 1};
    }
    // Applies to months and dates alike. A range such as --month 1-12 --year 2026-2027 covers 730
    // days and is measured against the same limit as two dates that far apart.
    const long days = dayNumber(*line.listTo) - dayNumber(*line.listFrom);
    if (days <= 0 || days > observe::longestListSpanDays) {
        throw UsageError{"the span of --list must run forward and hold at most " +
                         std::to_string(observe::longestListSpanDays) + " days; it holds " +
                         std::to_string(days)};
    }
}

// The observer's options, which the lists take, and the pictures the site,
// the zone and the limits.
void checkObserverOptions(const CLI::App& app, const TypedOptions& typed, CommandLine& line) {
    // Fills the site, the limits, the zone and the format before anything that depends on them:
    // --visible and --night need the site, --alarm needs the format, and the later check functions
    // read the format and the zone. The steps below have to keep that order.
    const bool chart = app.count("--chart") > 0;
    if (!line.list && !typed.mutual && !typed.meridians && !typed.rare && !chart) {
        return;
    }
    if (app.count("--site") > 0) {
        // Text longer than a message would show is refused before it is parsed, with a shortened
        // echo, so parseSite is not handed arguments of unlimited length.
        if (typed.site.size() > longestShownArgument) {
            throw UsageError{"--site " + shownArgument(typed.site) +
                             ": expected LAT,LON[,HEIGHT] in degrees and metres"};
        }
        // readCommandLine catches usage errors and those of the parser. A SiteError left as it is
        // would pass through it, so it is turned into a UsageError with the same reason.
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
        if (typed.zone.size() > longestShownArgument) {
            throw UsageError{"--tz " + shownArgument(typed.zone) +
                             ": expected an IANA zone such as Europe/Paris"};
        }
        try {
            // Called for its exception alone; the zone it opens is dropped. line keeps the name,
            // and whoever needs the zone opens it again from that.
            observe::LocalZone::named(typed.zone);
        } catch (const observe::ZoneError& error) {
            throw UsageError{std::string("--tz: ") + error.what()};
        }
        line.zone = typed.zone;
    }
    if (app.count("--format") > 0) {
        line.format = checkedFormat(typed.format);
    }
    if (line.list) {
        checkListSpan(app, typed, line);
    }
    if (app.count("--alarm") > 0) {
        if (!line.list || line.format != ListFormat::Ics) {
            throw UsageError{"--alarm needs --list --format ics"};
        }
        // parseWhole accepts no sign, so zero is the least it can give and the upper limit is the
        // one left to test. Zero minutes is a valid alarm and differs from no alarm, for which
        // alarmMinutes stays empty.
        const std::optional<int> minutes = parseWhole(typed.alarm);
        if (!minutes || *minutes > longestAlarmMinutes) {
            throw UsageError{"--alarm " + typed.alarm +
                             ": expected the minutes before each entry, a whole number from 0 "
                             "to " +
                             std::to_string(longestAlarmMinutes)};
        }
        line.alarmMinutes = minutes;
    }
}

// The run's model, decided once for every path of the run.
void decideRunModel(const CLI::App& app, const TypedOptions& typed, bool preciseBuiltIn,
                    CommandLine& line) {
    // Has to run before any years are checked, as the range allowed for --year and for the spans
    // depends on line.precise.
    if (typed.precise && typed.theory) {
        throw UsageError{"--precise and --theory name two models; give one"};
    }
    if (typed.mutual && typed.theory) {
        throw UsageError{
            "--mutual takes its positions from the Swiss Ephemeris only: the analytical "
            "theory is too far off for events minutes long; leave out --theory"};
    }
    // Any product other than the table counts as the observer's. decideModel gets this because the
    // default differs: the table uses the theory unless told otherwise, the others the precise
    // positions where the build has them.
    const bool observerProduct =
        typed.list || app.count("--chart") > 0 || typed.mutual || typed.meridians || typed.rare;
    const ModelDecision model = decideModel(
        typed.precise, typed.theory,
        observerProduct ? ProductKind::ObserverProduct : ProductKind::Table, preciseBuiltIn);
    line.precise = model.precise;
    line.modelReason = model.reason;
}

// Whether the options ask for the product: its option is given (--chart with --mutual
// draws the one mutual event, a part of that product).
bool gives(const CLI::App& app, const ProductEntry& product) {
    // Without this exception --mutual --event ... --chart FILE would count as two products and be
    // refused by checkOneProduct.
    if (product.option == "--chart" && app.count("--mutual") > 0) {
        return false;
    }
    return app.count(std::string(product.option)) > 0;
}

// A run makes one product: the tables, or the one whose option it gives.
void checkOneProduct(const CLI::App& app) {
    // Collects the given products in the order of productTable, not in the order typed. The entry
    // without an option stands for the tables and is passed over, since it cannot be asked for by
    // name.
    std::string asked;
    int count = 0;
    for (const ProductEntry& product : productTable()) {
        if (!product.option.empty() && gives(app, product)) {
            asked += std::string(count == 0 ? "" : " and ") + std::string(product.option);
            ++count;
        }
    }
    if (count > 1) {
        throw UsageError{asked + " ask for two products; give one of them"};
    }
}

bool takes(const ProductEntry& product, std::string_view option) {
    return std::find(product.options.begin(), product.options.end(), option) !=
           product.options.end();
}

// The product the options ask for: the one whose option is given, else the
// tables.
const ProductEntry& askedProduct(const CLI::App& app) {
    // An entry without an option matches at once, so the tables have to come after the products
    // that have one: any product placed behind them would not be found. checkOneProduct has run
    // before, so at most one option can match and the first match is the right one.
    for (const ProductEntry& product : productTable()) {
        if (product.option.empty() || gives(app, product)) {
            return product;
        }
    }
    return productTable().back();
}

// Every option given is one the product takes; the message names the
// products that take it.
void checkProductOptions(const CLI::App& app) {
    // Goes through the options of all products and refuses one that was given but is not taken by
    // the product asked for. An option that stands in no product's list is not judged here, so a
    // new option has to be entered in productTable to be covered.
    const ProductEntry& asked = askedProduct(app);
    for (const ProductEntry& product : productTable()) {
        for (const std::string_view option : product.options) {
            // Passes over options that were not given, those the product takes, and the product's
            // own option, which need not be repeated in its list.
            if (app.count(std::string(option)) == 0 || takes(asked, option) ||
                option == asked.option) {
                continue;
            }
            // Built from the table, so the message stays correct when a product gains or loses an
            // option. If --list alone takes an option, a run without a product reads "... needs
            // --list".
            std::string takers;
            for (const ProductEntry& taker : productTable()) {
                if (takes(taker, option)) {
                    takers += (takers.empty() ? "" : " or ") + std::string(taker.option);
                }
            }
            // Where another product was asked for, the message names it, so
            // that an option it shares with a product of its own (--chart)
            // is not read as missing.
            throw UsageError{asked.option.empty() ? std::string(option) + " needs " + takers
                                                  : std::string(option) + " does not apply to " +
                                                        std::string(asked.option) +
                                                        "; it is an option of " + takers};
        }
    }
}

// The years the meridians' model covers.
void checkMeridianYears(CommandLine& line) {
    // Testing the start against the first year and the end against the last is enough, since
    // checkFaceOptions has already refused a span that runs backwards. The years are those of the
    // instants in UT.
    if (!line.meridians) {
        return;
    }
    const NumberRange years = line.precise ? preciseModeYears : defaultModeYears;
    // floor is needed for instants before 1970, whose count of seconds is negative.
    const auto yearOf = [](observe::UtSeconds t) {
        return static_cast<int>(
            std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(t)).year());
    };
    if (yearOf(*line.meridiansFrom) < years.first || yearOf(*line.meridiansTo) > years.last) {
        throw UsageError{"--meridians takes the years " + std::to_string(years.first) + " to " +
                         std::to_string(years.last) +
                         (line.precise ? " with the precise model" : "")};
    }
}

// The order matters. Products are settled first, then the model, which sets the years, then the
// months, and then the checks that read what earlier ones stored in line. The first fault found
// ends the parse, so the order also decides which message appears when several options are wrong.
CommandLine checkedCommandLine(const CLI::App& app, const TypedOptions& typed,
                               bool preciseBuiltIn) {
    checkOneProduct(app);
    checkProductOptions(app);
    CommandLine line;
    decideRunModel(app, typed, preciseBuiltIn, line);
    const bool hasMonth = app.count("--month") > 0;
    const bool hasYear = app.count("--year") > 0;
    if (hasMonth != hasYear) {
        throw UsageError{hasMonth ? "--month needs --year" : "--year needs --month"};
    }
    if (hasMonth) {
        line.months = checkedRange("--month", typed.month, {1, 12});
        try {
            // The error is caught and thrown again so that yearsNote can add why the range is
            // narrower than expected. Only the year depends on the model, which is why the month
            // is read outside the try.
            line.years = checkedRange("--year", typed.year,
                                      line.precise ? preciseModeYears : defaultModeYears);
        } catch (const UsageError& error) {
            throw UsageError{error.message + yearsNote(typed, line)};
        }
    }
    line.list = typed.list;
    if (app.count("--output") > 0) {
        if (!line.batch() && !typed.mutual && !typed.meridians && !typed.rare) {
            throw UsageError{"-o/--output needs --month and --year"};
        }
        if (typed.output.empty()) {
            throw UsageError{"-o/--output needs a file or directory name"};
        }
        // A run without months counts as one month here. The test for it also guards the reads
        // that follow, as line.months and line.years are empty in that case.
        const bool oneMonth = !line.months || (line.months->first == line.months->last &&
                                               line.years->first == line.years->last);
        // Several tables cannot share one stream, while --list, --mutual and --rare write a single
        // report whatever their span and may go to standard output.
        if (typed.output == "-" && !oneMonth && !typed.mutual && !typed.list && !typed.rare) {
            throw UsageError{
                "-o - (standard output) takes one month; give a directory for a "
                "range of months"};
        }
        line.output = typed.output;
    }
    // The particular cases come before the general one, so the message names the option that was
    // typed. The last refusal, for line.precise alone, is met when the model was chosen by
    // default, and it offers --theory as the way out.
    if (app.count("--term-files") > 0) {
        if (typed.precise) {
            throw UsageError{"--term-files is not used with --precise, which reads no term files"};
        }
        if (typed.mutual) {
            throw UsageError{"--term-files is not used by --mutual, which reads no term files"};
        }
        if (line.precise) {
            throw UsageError{
                "--term-files is not used by the precise positions, this product's default, "
                "which read no term files; add --theory to take the positions from the term "
                "files"};
        }
        if (typed.termFiles.empty()) {
            throw UsageError{"--term-files needs a directory name"};
        }
        line.termFiles = typed.termFiles;
    }
    // checkObserverOptions goes first because the others read the site, the zone and the format
    // from line. checkFaceOptions follows the pictures and mutual events because it tests whether
    // they were asked for.
    checkObserverOptions(app, typed, line);
    checkPictureOptions(app, typed, line);
    checkMutualOptions(app, typed, line);
    checkFaceOptions(app, typed, line);
    checkRareOptions(app, typed, line);
    return line;
}

}  // namespace

// Cuts at 80 bytes and marks the cut with dots, so a very long argument cannot fill the message:
// 81 bytes are shown as 80 and "...". It is used for single values, shownMessage for whole
// messages.
std::string shownArgument(std::string_view text) {
    if (text.size() > longestShownArgument) {
        return withoutControlBytes(text.substr(0, longestShownArgument)) + "...";
    }
    return withoutControlBytes(text);
}

// Splits at the first dash, and a text without one is both ends of the range: "3" gives 3 to 3.
// "-3" and "3-" fail on the empty side, and "1-2-3" fails because "2-3" is not a whole number.
// Both ends have to lie within allowed.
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
    // The length is tested first so that the positions read after it exist. Together with the
    // fixed places of the dashes it requires leading zeros: 2026-1-5 is refused.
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
    // The parts are digits by now but may still name no real day; ok() refuses month 13, day 0 and
    // 30 February, as well as 29 February outside leap years of the Gregorian calendar.
    if (!date.ok()) {
        return std::nullopt;
    }
    return CivilDay{*year, *month, *day};
}

namespace {

// The parts of "YYYY-MM-DDTHH:MM[:SS]" at the start of text, and the rest.
struct TypedClock {
    // The reading exactly as typed, with no zone or offset applied yet.
    ViewInstant civil;
    // A view into the text given to typedClock, so that text must outlive it. Holds "Z", an
    // offset, nothing, or something the caller has to refuse.
    std::string_view rest;
};

std::optional<TypedClock> typedClock(std::string_view text) {
    // 16 is the length of "YYYY-MM-DDTHH:MM", the shortest form accepted, so every position read
    // below is inside the text.
    if (text.size() < 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':') {
        return std::nullopt;
    }
    const std::optional<int> year = parseWhole(text.substr(0, 4));
    const std::optional<int> month = parseWhole(text.substr(5, 2));
    const std::optional<int> day = parseWhole(text.substr(8, 2));
    const std::optional<int> hour = parseWhole(text.substr(11, 2));
    const std::optional<int> minute = parseWhole(text.substr(14, 2));
    // Starts as a present 0, so a time without seconds passes the test for missing parts below. A
    // colon that is not followed by two digits turns it into nothing, and the whole time is
    // refused.
    std::optional<int> second = 0;
    std::string_view rest = text.substr(16);
    if (!rest.empty() && rest.front() == ':') {
        second = rest.size() >= 3 ? parseWhole(rest.substr(1, 2)) : std::nullopt;
        // Takes off ":SS", but no more than there is: after "21:30:" a single character is left,
        // and removing three from it would be undefined.
        rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
    }
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 ||
        *day < 1 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // Comes after the month has been checked, so monthLength is asked about months 1 to 12. For
    // the "Z" form this is the only test of the day; the other forms are tested again by
    // gregorianWall.
    if (*day > monthLength(*month, *year)) {
        return std::nullopt;
    }
    return TypedClock{{*year, *month, *day, *hour, *minute, *second}, rest};
}

// "+HH:MM" or "-HH:MM" in seconds, local minus UT (at most 18 hours).
std::optional<int> typedOffsetSeconds(std::string_view text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
        return std::nullopt;
    }
    const std::optional<int> hours = parseWhole(text.substr(1, 2));
    const std::optional<int> minutes = parseWhole(text.substr(4, 2));
    if (!hours || !minutes || *hours > 18 || *minutes > 59) {
        return std::nullopt;
    }
    // The sign is applied to the whole sum, so it covers the minutes too: "-05:30" gives -(18000 +
    // 1800) = -19800.
    const int seconds = *hours * 3600 + *minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

// The wall-clock reading of the Gregorian calendar as if it were UT, or
// nothing for a date that calendar lacks (29 February 1900).
std::optional<std::chrono::sys_seconds> gregorianWall(const ViewInstant& c) {
    // Needed because the arithmetic for zones and offsets is done on std::chrono's day count,
    // which is defined for dates of that calendar.
    const std::chrono::year_month_day date{std::chrono::year(c.year),
                                           std::chrono::month(static_cast<unsigned>(c.month)),
                                           std::chrono::day(static_cast<unsigned>(c.day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date) + std::chrono::hours(c.hour) +
           std::chrono::minutes(c.minute) + std::chrono::seconds(c.second);
}

ViewInstant utParts(std::chrono::sys_seconds ut) {
    // Rounding down to the day leaves a time of day from 0 to just under 24 hours for instants
    // before 1970 as well: one second before it becomes 1969-12-31 23:59:59, not a negative clock
    // time.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(ut);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{ut - day};
    return ViewInstant{static_cast<int>(date.year()),
                       static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())),
                       static_cast<int>(clock.hours().count()),
                       static_cast<int>(clock.minutes().count()),
                       static_cast<int>(clock.seconds().count())};
}

}  // namespace

// What follows the clock decides how it becomes UT: "Z" as it stands, nothing at all through the
// zone, and anything else as an offset. An offset or "Z" in the text wins over the zone, which is
// then not looked at.
std::optional<ViewInstant> parseViewInstant(const std::string& text,
                                            const std::optional<std::string>& zone) {
    const std::optional<TypedClock> clock = typedClock(text);
    if (!clock) {
        return std::nullopt;
    }
    // Returned without passing through std::chrono, so the date comes back as typed, including one
    // that gregorianWall would refuse.
    if (clock->rest == "Z") {
        return clock->civil;
    }
    const std::optional<std::chrono::sys_seconds> wall = gregorianWall(clock->civil);
    if (!wall) {
        return std::nullopt;
    }
    if (clock->rest.empty()) {
        // A local time without a zone is ambiguous, so it is refused and not taken for UT.
        if (!zone) {
            return std::nullopt;
        }
        return utParts(observe::LocalZone::named(*zone).toUt(*wall));
    }
    const std::optional<int> offset = typedOffsetSeconds(clock->rest);
    if (!offset) {
        return std::nullopt;
    }
    // An offset is local time minus UT, so it is subtracted: 03:30+01:00 is 02:30 UT. The date,
    // and even the year, can change with it.
    return utParts(*wall - std::chrono::seconds(*offset));
}

CommandLine readCommandLine(const std::vector<std::string>& arguments, bool preciseBuiltIn,
                            std::ostream& out, std::ostream& err, const DataPlaces& places,
                            bool picturesBuiltIn, bool mutualBuiltIn) {
    CLI::App app("kov3", "kov3");
    TypedOptions typed;
    addOptions(app, typed);
    // CLI11's parse of a vector takes its arguments from the back, so they are handed over in
    // reverse. In their normal order, values would be matched with the wrong options.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    CommandLine line;
    try {
        app.parse(reversed);
        // Answered before the options are checked against each other, so --help works beside a
        // combination that would be refused. Arguments the parser itself rejects have already
        // thrown.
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
        // If a check throws inside the call, line is still the empty one from above and gets its
        // exit status in the handler. checkMeridianYears stands in the same try so that its error
        // is reported the same way.
        line = checkedCommandLine(app, typed, preciseBuiltIn);
        checkMeridianYears(line);
    } catch (const UsageError& error) {
        // The full stop is added here, which is why the messages thrown above have none of their
        // own.
        err << "kov3: " << shownMessage(error.message) << ".\nSee kov3 --help.\n";
        line.answered = usageExitStatus;
        return line;
    } catch (const CLI::ParseError& error) {
        err << "kov3: " << parserMessage(error) << ".\nSee kov3 --help.\n";
        line.answered = usageExitStatus;
        return line;
    }
    // Features missing from the build are looked at last, so a mistake in the options is reported
    // first, even in a build that could not have run the product. The tests form one chain, so a
    // single text is written. When none applies, answered stays unset and line describes a run to
    // be made.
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
