// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: with no options the dialogue; with --month and
// --year the tables without the dialogue; --precise for the precise positions.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kov3/app/exit_status.hpp"
#include "kov3/app/face_options.hpp"
#include "kov3/model/model_limits.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/observer_site.hpp"
#include "kov3/sweep/contact_rule.hpp"

namespace vantrel {

// An instant of UT to the second, as --view-at gives it.
struct ViewInstant {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second = 0;
};

// A civil date of the Gregorian calendar, as --from and --to give it.
struct CivilDay {
    int year;
    int month;
    int day;
};

// The longest step of a mutual event's light curve, in seconds.
inline constexpr int longestCurveStepSeconds = 600;

// The longest reminder of --alarm, in minutes (a day).
inline constexpr int longestAlarmMinutes = 1440;

// The formats of the observer's list.
enum class ListFormat { Text, Csv, Ics };

// What the command line asks for.
struct CommandLine {
    // Set when the program ends at once with this status, having answered.
    std::optional<int> answered;
    // The run takes every position from the precise model (the Swiss
    // Ephemeris), else from the analytical theory: decided once, by
    // decideModel, from --precise, --theory, the product and the build.
    bool precise = false;
    // Why that model, for the products' headers.
    std::string modelReason;
    // --month and --year: every month of every year in the ranges, in order,
    // without the dialogue. Both set or neither.
    std::optional<NumberRange> months;
    std::optional<NumberRange> years;
    // -o/--output: for one month the table's file ("-" for standard output),
    // for several a directory; unset for the working directory.
    std::optional<std::string> output;
    // --term-files: the one directory the term files are read from.
    std::optional<std::string> termFiles;

    // --list: the observer's list of the month's events instead of the table.
    bool list = false;
    // The observer's options of the list: --site, --tz, --sun-below,
    // --jupiter-above, --visible and --format.
    std::optional<observe::ObserverSite> site;
    std::string zone = "UTC";
    observe::VisibilityLimits limits;
    bool visibleOnly = false;
    ListFormat format = ListFormat::Text;
    // The list's span, in days of its zone (--tz): [listFrom, listTo) from
    // --from and --to, or from the first day of --month and --year to the day
    // after the last month of the ranges; or, with --night DATE|tonight, the
    // night that begins on listNight (unset for tonight: the night in
    // progress when the run starts).
    std::optional<CivilDay> listFrom;
    std::optional<CivilDay> listTo;
    bool listNight = false;
    std::optional<CivilDay> listNightDate;
    // --alarm MINUTES: with --format ics, a reminder that many minutes before
    // each calendar entry.
    std::optional<int> alarmMinutes;
    // --contacts: the contact of the disk with the limb the list's and the
    // configurations' instants are timed at; centre is the table's rule.
    ContactChoice contacts = ContactChoice::Centre;

    // --chart FILE: instead of the table, the month chart, or with --view-at
    // the view at that instant; --view: the telescope's orientation.
    std::optional<std::string> chart;
    std::optional<ViewInstant> viewAt;
    std::string orientation = "direct";
    // --paper a4|letter: a PDF chart on pages of that paper.
    std::optional<std::string> paper;

    // --mutual: the mutual events whose maximum falls in [mutualFrom,
    // mutualTo), from --from and --to, or from the first day of --month and
    // --year to the day after the last month of the ranges.
    bool mutual = false;
    std::optional<CivilDay> mutualFrom;
    std::optional<CivilDay> mutualTo;
    // --min-drop: the least fraction of the covered satellite's light lost that a mutual
    // event must reach to be listed (0; 0.01 with --visible unless given).
    double minDrop = 0.0;
    // --event: the one mutual event whose maximum is nearest the instant, instead of a
    // span; --chart draws it, --light-curve writes its curve every curveStepSeconds
    // (--step), --fit fits it to an observed curve (--measure pair: both satellites'
    // light), --disk uniform takes uniform disks instead of darkened limbs.
    std::optional<observe::UtSeconds> mutualEvent;
    std::optional<std::string> lightCurve;
    std::optional<std::string> fitFile;
    bool measurePair = false;
    bool uniformDisks = false;
    int curveStepSeconds = 2;

    // --meridians: Jupiter's central meridians from meridiansFrom to
    // meridiansTo (--from and --to as instants) every meridianStep (--step).
    bool meridians = false;
    std::optional<observe::UtSeconds> meridiansFrom;
    std::optional<observe::UtSeconds> meridiansTo;
    std::chrono::seconds meridianStep{600};

    // --grs: the Great Red Spot's transits in the list; --grs-table FILE, the
    // spot's dated longitudes instead of the shipped table; --grs-longitude
    // and --grs-drift, a given longitude and drift instead.
    bool grs = false;
    std::optional<std::string> grsTable;
    std::optional<GivenGrsLongitude> grsLongitude;
    std::optional<double> grsDriftDegPerMonth;

    // --rare: the double and triple shadow transits and transits and the
    // intervals with no satellite in sight in [rareFrom, rareTo), from --from
    // and --to, or from --month and --year as for --mutual.
    bool rare = false;
    std::optional<CivilDay> rareFrom;
    std::optional<CivilDay> rareTo;

    bool batch() const {
        return months.has_value() || viewAt.has_value() || mutual || meridians || list || rare;
    }
};

// Where the program looks for its data, for --help: the places in the order
// searched.
struct DataPlaces {
    std::vector<std::string> termFileDirectories;
    std::string ephemerisDirectory;  // the precise mode's, empty without it
};

// Given the arguments after the program name, whether this build carries the
// precise mode and where it looks for its data. Returns what to run, or, with
// answered set: 0 after --help/-h (usage on out) or --version (name and
// version on out); 2 after a usage error, with a message on err naming the
// argument at fault and what is accepted.
CommandLine readCommandLine(const std::vector<std::string>& arguments, bool preciseBuiltIn,
                            std::ostream& out, std::ostream& err, const DataPlaces& places = {},
                            bool picturesBuiltIn = true, bool mutualBuiltIn = true);

// An argument as a message shows it: control bytes as '?', and cut after
// 80 characters with "..." so that a long argument cannot flood the message.
std::string shownArgument(std::string_view text);

// Parses "YYYY-MM-DD", a real date of the Gregorian calendar. Returns nothing
// for anything else.
std::optional<CivilDay> parseCivilDay(const std::string& text);

// Parses an instant of ISO 8601: "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS"
// followed by "Z" (UT, in the sweep's calendar: every fourth year has a
// February 29), by an offset "+HH:MM" or "-HH:MM" (local minus UT), or by
// nothing: then a wall-clock time of the IANA zone named, when one is given
// (the first of a time the clocks show twice; the change itself for one they
// skip). Returns the instant in UT, or nothing for anything else and for a
// time without Z or offset when no zone is given.
std::optional<ViewInstant> parseViewInstant(const std::string& text,
                                            const std::optional<std::string>& zone = {});

// Parses "N" or "N-M" (N <= M) of whole numbers within the allowed range.
// Returns nothing for anything else.
std::optional<NumberRange> parseNumberRange(const std::string& text, NumberRange allowed);

}  // namespace vantrel
