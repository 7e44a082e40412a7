// SPDX-License-Identifier: GPL-3.0-or-later
// The kov3 program itself, run with piped answers in a directory that holds
// only the term files.
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

using testing::crlfLines;
using testing::readFile;

namespace fs = std::filesystem;

const fs::path program = KOV3_PROGRAM;
const fs::path termFileDirectory = KOV3_TERM_FILE_DIR;
constexpr const char* termFiles[] = {"planets.ndx", "planets.dat"};

constexpr std::string_view numerals[] = {"  I", " II", "III", " IV"};
constexpr std::string_view codes[] = {".Tr.I.", ".Tr.E.", ".Sh.I.", ".Sh.E.",
                                      ".Ec.D.", ".Ec.R.", ".Oc.D.", ".Oc.R."};

// A number of two positions, blank-padded on the left, or nothing.
std::optional<int> twoPositions(std::string_view text) {
    const bool digits =
        (text[0] == ' ' || (text[0] >= '0' && text[0] <= '9')) && text[1] >= '0' && text[1] <= '9';
    if (!digits) {
        return std::nullopt;
    }
    return (text[0] == ' ' ? 0 : text[0] - '0') * 10 + (text[1] - '0');
}

// "Mar. dd": the day, or nothing for any other line.
std::optional<int> marchDay(std::string_view line) {
    if (line.size() != 7 || line.substr(0, 5) != "Mar. ") {
        return std::nullopt;
    }
    return twoPositions(line.substr(5));
}

struct EventLine {
    int minuteOfDay;
    int satellite;
    std::string kind;  // numeral and code
};

// Nine blanks, hh:mm, a blank, the numeral and the code; or nothing.
std::optional<EventLine> parseEventLine(std::string_view line) {
    if (line.size() != 24 || line.substr(0, 9) != "         " || line[11] != ':' ||
        line[14] != ' ') {
        return std::nullopt;
    }
    const std::optional<int> hour = twoPositions(line.substr(9, 2));
    const std::optional<int> minute = twoPositions(line.substr(12, 2));
    const auto numeral = std::find(std::begin(numerals), std::end(numerals), line.substr(15, 3));
    const bool known =
        std::find(std::begin(codes), std::end(codes), line.substr(18)) != std::end(codes);
    if (!hour || !minute || *hour > 23 || *minute > 59 || numeral == std::end(numerals) || !known) {
        return std::nullopt;
    }
    return EventLine{*hour * 60 + *minute, static_cast<int>(numeral - std::begin(numerals)) + 1,
                     std::string(line.substr(15))};
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

class ProgramRunTest : public ::testing::Test {
  public:
    ScratchDirectory work;      // the program's working directory
    ScratchDirectory exchange;  // its typed input and its log
    fs::path log = exchange.path() / "log.txt";

    void copyTermFiles() {
        for (const char* name : termFiles) {
            ASSERT_TRUE(fs::exists(termFileDirectory / name))
                << "term file " << (termFileDirectory / name) << " is missing";
            fs::copy_file(termFileDirectory / name, work.path() / name);
        }
    }

    // Runs the program in the working directory with the typed text piped in
    // and both outputs in the log; returns its exit status.
    int run(const std::string& typed, const std::string& arguments = "") {
        const fs::path input = exchange.path() / "input.txt";
        std::ofstream(input) << typed;
        const std::string command = "cd '" + work.path().string() + "' && cat '" + input.string() +
                                    "' | '" + program.string() + "'" + arguments + " > '" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The modes this build runs here: the default one, and the precise one
    // where the build has it and the Swiss Ephemeris files are installed.
    std::vector<std::string> modesOfThisBuild() {
        std::vector<std::string> modes = {""};
        if (run("", " --help") == 0 && contains(readFile(log), "This build has the precise mode") &&
            fs::exists("/usr/share/libswe/ephe/sat")) {
            modes.push_back(" --precise");
        }
        return modes;
    }

    std::vector<std::string> filesInWork() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(work.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProgramRunTest, AWholeMonthGivesTheCompleteTable) {
    copyTermFiles();
    ASSERT_EQ(run("3\n1998\n\n"), 0) << readFile(log);
    EXPECT_EQ(filesInWork(),
              (std::vector<std::string>{"Mar1998.KOV", "planets.dat", "planets.ndx"}));

    const std::vector<std::string> lines = crlfLines(readFile(work.path() / "Mar1998.KOV"));
    ASSERT_GT(lines.size(), 26U + 7U);
    EXPECT_EQ(lines[1], "Vantrel for Mar 1998");
    EXPECT_EQ(lines[23], "Vantrel for Mar 1998");
    EXPECT_EQ(lines[25], "Mar.  1");
    EXPECT_EQ(lines[lines.size() - 5], "Predictions are accurate to within one minute.");
    EXPECT_EQ(lines[lines.size() - 3], "See KOV2.DOC for more information.");

    int day = 1;
    int lastMinute = -1;  // minute of the day of the last event line
    int lastSatellite = 0;
    std::map<std::string, int> counts;  // per satellite and kind
    for (std::size_t i = 26; i + 7 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (const std::optional<int> newDay = marchDay(line)) {
            EXPECT_EQ(*newDay, day + 1) << "line " << i + 1;
            day = *newDay;
            lastMinute = -1;
            lastSatellite = 0;
        } else if (const std::optional<EventLine> event = parseEventLine(line)) {
            EXPECT_TRUE(event->minuteOfDay > lastMinute ||
                        (event->minuteOfDay == lastMinute && event->satellite >= lastSatellite))
                << "line " << i + 1 << " out of time order: " << line;
            lastMinute = event->minuteOfDay;
            lastSatellite = event->satellite;
            ++counts[event->kind];
        } else {
            ADD_FAILURE() << "line " << i + 1 << " is neither a day line nor an event line: '"
                          << line << "'";
        }
    }
    EXPECT_EQ(day, 31) << "a day line for every day of March";
    for (const auto& [kind, count] : counts) {
        std::cout << "events " << kind << ": " << count << '\n';
    }
    // Io goes round Jupiter in 1.77 days: 17 or 18 transits and shadow
    // transits begin in 31 days.
    EXPECT_GE(counts["  I.Tr.I."], 17);
    EXPECT_LE(counts["  I.Tr.I."], 18);
    EXPECT_GE(counts["  I.Sh.I."], 17);
    EXPECT_LE(counts["  I.Sh.I."], 18);

    const std::string shown = readFile(log);
    for (const char* part :
         {"Month (1-12) : 3", "Year : 1998", "Mar. 31",
          "Start Time : ", "Stop Time : ", "Press enter.", "See KOV3.DOC for more information."}) {
        EXPECT_TRUE(contains(shown, part)) << "the log lacks '" << part << "'";
    }
}

TEST_F(ProgramRunTest, WithoutTermFilesItFailsBeforeWritingATable) {
    // --term-files names the one place searched, here the empty working directory.
    const std::string only = " --term-files '" + work.path().string() + "'";
    EXPECT_EQ(run("3\n1998\n\n", only), 1);
    EXPECT_TRUE(filesInWork().empty());
    EXPECT_TRUE(contains(readFile(log), "planets.ndx")) << readFile(log);
    EXPECT_TRUE(contains(readFile(log), work.path().string())) << readFile(log);

    EXPECT_EQ(run("", " --month 3 --year 1998" + only), 1);
    EXPECT_TRUE(filesInWork().empty());
    EXPECT_TRUE(contains(readFile(log), "They were looked for in " + work.path().string()))
        << readFile(log);
}

TEST_F(ProgramRunTest, BadAnswersAreAskedAgain) {
    copyTermFiles();
    // The input ends before a year is accepted: no search, no table.
    EXPECT_NE(run("March\n13\n3\n-5\n"), 0);
    const std::string shown = readFile(log);
    EXPECT_TRUE(contains(shown, "The month is a whole number from 1 to 12")) << shown;
    EXPECT_TRUE(contains(shown, "The year is a whole number from 0 to 9999")) << shown;
    EXPECT_TRUE(contains(shown, "Month (1-12) : 13\n")) << shown;
    EXPECT_TRUE(contains(shown, "Month (1-12) : 3\nYear : -5\n")) << shown;
    EXPECT_EQ(filesInWork(), (std::vector<std::string>{"planets.dat", "planets.ndx"}));
}

TEST_F(ProgramRunTest, BadArgumentsAreRefusedBeforeAnythingIsWritten) {
    EXPECT_EQ(run("", " --version"), 0);
    EXPECT_TRUE(contains(readFile(log), "Vantrel KOV3, version "));
    EXPECT_EQ(run("", " -h"), 0);
    EXPECT_TRUE(contains(readFile(log), "Usage: kov3"));
    for (const char* arguments : {" 3 1998", " --month 3", " --month 13 --year 1998", " --bogus"}) {
        EXPECT_EQ(run("3\n1998\n\n", arguments), 2) << arguments;
        EXPECT_TRUE(filesInWork().empty()) << arguments;
    }
}

// The table without the dialogue equals the dialogue's, in each mode that
// this build has.
TEST_F(ProgramRunTest, TheTableWithoutTheDialogueEqualsTheDialogues) {
    copyTermFiles();
    const std::vector<std::string> modes = modesOfThisBuild();
    for (const std::string& mode : modes) {
        ASSERT_EQ(run("3\n1998\n\n", mode), 0) << mode << readFile(log);
        ASSERT_EQ(run("", mode + " --month 3 --year 1998 -o batch.KOV"), 0) << readFile(log);
        EXPECT_TRUE(contains(readFile(log), "kov3: batch.KOV: 190 events.")) << readFile(log);
        EXPECT_TRUE(readFile(work.path() / "batch.KOV") == readFile(work.path() / "Mar1998.KOV"))
            << mode << ": the table without the dialogue differs";
        const std::string toStandardOutput = "cd '" + work.path().string() + "' && '" +
                                             program.string() + "'" + mode +
                                             " --month 3 --year 1998 -o - > stdout.KOV 2>/dev/null";
        ASSERT_EQ(std::system(toStandardOutput.c_str()), 0);
        EXPECT_TRUE(readFile(work.path() / "stdout.KOV") == readFile(work.path() / "Mar1998.KOV"))
            << mode << ": the table on standard output differs";
    }
}

TEST_F(ProgramRunTest, ARangeOfMonthsFillsADirectoryWithTheirTables) {
    copyTermFiles();
    ASSERT_EQ(run("", " --month 1-3 --year 2027 -o tables"), 0) << readFile(log);
    std::vector<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path() / "tables")) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Feb2027.KOV", "Jan2027.KOV", "Mar2027.KOV"}));
    for (const char* answers : {"1\n2027\n\n", "2\n2027\n\n", "3\n2027\n\n"}) {
        ASSERT_EQ(run(answers), 0) << readFile(log);
    }
    for (const std::string& name : written) {
        EXPECT_TRUE(readFile(work.path() / "tables" / name) == readFile(work.path() / name))
            << name << " differs from the dialogue's";
    }
}

TEST_F(ProgramRunTest, ABadSiteOrZoneWritesNoList) {
    copyTermFiles();
    for (const char* arguments : {" --site 91,0", " --site 45,0 --tz Nowhere/Atlantis"}) {
        EXPECT_EQ(run("", std::string(" --month 3 --year 1998 --list -o l.txt") + arguments), 2)
            << arguments;
        EXPECT_FALSE(fs::exists(work.path() / "l.txt")) << arguments;
    }
}

TEST_F(ProgramRunTest, ATableThatCannotBeWrittenFailsWithStatusOne) {
    copyTermFiles();
    EXPECT_EQ(run("", " --month 3 --year 1998 -o no/such/dir/t.KOV"), 1);
    EXPECT_TRUE(contains(readFile(log), "no/such/dir/t.KOV")) << readFile(log);
}

// The rows of a CSV text after its column line, each split at its commas.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1) {
            fields.push_back(line.substr(start, comma - start));
        }
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// Every event of the list, its second rounded up to the whole minute, is an
// event of the table, in both modes; the list is in time order to the second
// and names the satellites.
TEST_F(ProgramRunTest, TheListsSecondsRoundUpToTheTablesMinutes) {
    copyTermFiles();
    const std::vector<std::string> modes = modesOfThisBuild();
    for (const std::string& mode : modes) {
        ASSERT_EQ(run("", mode + " --month 3 --year 1998 -o t.KOV"), 0) << readFile(log);
        // The list's own default is the precise model: the theory is asked for.
        const std::string listModel = mode.empty() ? " --theory" : mode;
        ASSERT_EQ(run("", listModel + " --month 3 --year 1998 --list --format csv -o l.csv"), 0)
            << readFile(log);
        std::vector<std::string> tableEvents;  // "dd hh:mm s Code"
        int day = 1;
        for (const std::string& line : crlfLines(readFile(work.path() / "t.KOV"))) {
            if (const std::optional<int> newDay = marchDay(line)) {
                day = *newDay;
            } else if (const std::optional<EventLine> event = parseEventLine(line)) {
                std::string code;
                for (const char c : event->kind.substr(3)) {
                    if (c != '.') {
                        code += c;
                    }
                }
                char text[32];
                std::snprintf(text, sizeof text, "%02d %02d:%02d %d %s", day,
                              event->minuteOfDay / 60, event->minuteOfDay % 60, event->satellite,
                              code.c_str());
                tableEvents.push_back(text);
            }
        }
        std::vector<std::string> listEvents;
        const std::string csv = readFile(work.path() / "l.csv");
        EXPECT_EQ(csv.substr(0, csv.find('\n')),
                  "utc,local,satellite,event,jupiter_altitude_deg,jupiter_azimuth_deg,"
                  "sun_altitude_deg,visible,description");
        std::string previous;
        for (const std::vector<std::string>& row : csvRows(csv)) {
            // 1998-03-01T18:28:31Z,...,Europa,TrI,...
            const std::string& utc = row[0];
            EXPECT_LE(previous, utc) << "the list is not in time order at " << utc;
            previous = utc;
            int d = std::stoi(utc.substr(8, 2));
            int minute = std::stoi(utc.substr(11, 2)) * 60 + std::stoi(utc.substr(14, 2));
            if (std::stoi(utc.substr(17, 2)) > 0) {
                minute += 1;
            }
            if (minute == 1440) {
                minute = 0;
                d += 1;
            }
            const std::vector<std::string> names = {"Io", "Europa", "Ganymede", "Callisto"};
            const auto name = std::find(names.begin(), names.end(), row[2]);
            ASSERT_NE(name, names.end()) << row[2];
            char text[32];
            std::snprintf(text, sizeof text, "%02d %02d:%02d %d %s", d, minute / 60, minute % 60,
                          static_cast<int>(name - names.begin()) + 1, row[3].c_str());
            listEvents.push_back(text);
        }
        // Events of one minute come in the table by satellite, in the list by second.
        std::sort(listEvents.begin(), listEvents.end());
        std::sort(tableEvents.begin(), tableEvents.end());
        EXPECT_EQ(listEvents.size(), 190U) << mode;
        EXPECT_EQ(listEvents, tableEvents) << mode;
    }
}

// A list over a span is its months' lists cut to the span: across a year's
// end, in local days of Sydney (UT+11 in summer), and for one night between
// its twilights, across midnight.
TEST_F(ProgramRunTest, AListSpanHoldsItsMonthsEventsWithinIt) {
    copyTermFiles();
    const auto events = [&](const std::string& arguments) {
        EXPECT_EQ(run("", " --list --format csv -o l.csv" + arguments), 0) << readFile(log);
        std::vector<std::string> rows;  // "utc satellite code"
        for (const std::vector<std::string>& row : csvRows(readFile(work.path() / "l.csv"))) {
            rows.push_back(row[0] + " " + row[2] + " " + row[3]);
        }
        return rows;
    };
    const auto within = [](const std::vector<std::string>& rows, const std::string& from,
                           const std::string& to) {
        std::vector<std::string> kept;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                     [&](const std::string& row) { return row >= from && row < to; });
        return kept;
    };
    std::vector<std::string> months;
    for (const char* month :
         {" --month 11 --year 2026", " --month 12 --year 2026", " --month 1 --year 2027"}) {
        const std::vector<std::string> rows = events(month);
        ASSERT_GT(rows.size(), 150U) << month;
        months.insert(months.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(events(" --from 2026-12-01 --to 2027-02-01"),
              within(months, "2026-12-01T00:00:00Z", "2027-02-01T00:00:00Z"));
    EXPECT_EQ(events(" --from 2026-12-01 --to 2027-01-01 --tz Australia/Sydney"),
              within(months, "2026-11-30T13:00:00Z", "2026-12-31T13:00:00Z"));

    // The night's bounds as its text states them, in AEDT (UT+11).
    const std::string night = " --night 2026-12-31 --site -33.87,151.21,50 --tz Australia/Sydney";
    ASSERT_EQ(run("", " --list -o night.txt" + night), 0) << readFile(log);
    const std::string text = readFile(work.path() / "night.txt");
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 80U) << text.substr(start, end - start);
    }
    int h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + text.find("\nFrom "),
                          "\nFrom 2026-12-31 %d:%d:%d AEDT to 2027-01-01 %d:%d:%d AEDT", &h1, &m1,
                          &s1, &h2, &m2, &s2),
              6)
        << text;
    char from[32], to[32];
    std::snprintf(from, sizeof from, "2026-12-31T%02d:%02d:%02dZ", h1 - 11, m1, s1);
    std::snprintf(to, sizeof to, "2026-12-31T%02d:%02d:%02dZ", h2 + 24 - 11, m2, s2);
    const std::vector<std::string> nightEvents = events(night);
    EXPECT_FALSE(nightEvents.empty());
    EXPECT_EQ(nightEvents, within(months, from, to));
}

// The text list notes each night's configurations under the list's
// contacts, as --rare finds them: the triple shadow transit of 2015-01-24,
// and the double shadow transit of 2016-04-12 that only the outer contacts
// make (by centres Io's shadow leaves 70 s before Europa's arrives).
TEST_F(ProgramRunTest, TheTextListNotesTheNightsConfigurationsUnderItsContacts) {
    copyTermFiles();
    struct Case {
        const char* arguments;
        const char* note;
        bool noted;
    };
    const Case cases[] = {
        {" --from 2015-01-24 --to 2015-01-25",
         "\n  Triple shadow transit 06:26:16 to 06:51:06 (0:24:50): Io Europa Callisto\n", true},
        {" --from 2016-04-12 --to 2016-04-13 --contacts outer",
         "\n  Double shadow transit 12:10:13 to 12:14:05 (0:03:52): Io Europa\n", true},
        {" --from 2016-04-12 --to 2016-04-13", "\n  Double shadow transit", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run("", std::string(" --theory --list -o l.txt") + c.arguments), 0)
            << readFile(log);
        const std::string text = readFile(work.path() / "l.txt");
        EXPECT_EQ(contains(text, c.note), c.noted) << c.arguments << "\n" << text;
    }
}

// Europa's shadow falls on the disk at 23:59:23 on 30 June 1978, a change
// that neither June's nor July's table shows: June's list, a list over both
// months and their calendar have it once, July's list does not.
TEST_F(ProgramRunTest, AChangeAtTheTurnOfAMonthIsListedOnce) {
    copyTermFiles();
    const std::string row = "1978-06-30T23:59:23Z,1978-06-30T23:59:23+00:00,Europa,ShI,";
    const auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; ++at) {
            ++n;
        }
        return n;
    };
    const auto list = [&](const std::string& arguments) {
        EXPECT_EQ(run("", " --theory --list -o l.out" + arguments), 0) << readFile(log);
        return readFile(work.path() / "l.out");
    };
    EXPECT_EQ(count(list(" --month 6 --year 1978 --format csv"), row), 1);
    EXPECT_EQ(count(list(" --month 7 --year 1978 --format csv"), row), 0);
    EXPECT_EQ(count(list(" --month 6-7 --year 1978 --format csv"), row), 1);
    EXPECT_EQ(count(list(" --month 6-7 --year 1978 --format ics"),
                    "UID:vantrel-19780630T235923Z-2-ShI\r\n"),
              1);
}

// With --visible a calendar entry still ends with its own phenomenon: at
// Paris in December 2026 Europa's transit that begins in the dark at 06:09 UT
// on the 1st ends in daylight at 09:02, and was once paired with the end of
// the transit of the 12th. No entry lasts longer than any phenomenon can
// (Callisto's longest, about 5 h).
TEST_F(ProgramRunTest, ACalendarEntryEndsWithItsOwnPhenomenon) {
    copyTermFiles();
    for (const std::string& mode : modesOfThisBuild()) {
        ASSERT_EQ(run("", mode + " --month 12 --year 2026 --list --site 48.853,2.350,35 --visible"
                                 " --format ics -o dec.ics"),
                  0)
            << readFile(log);
        std::string ics = readFile(work.path() / "dec.ics");
        for (std::size_t fold; (fold = ics.find("\r\n ")) != std::string::npos;) {
            ics.erase(fold, 3);
        }
        std::size_t entries = 0;
        for (std::size_t at = 0; (at = ics.find("DTSTART:", at)) != std::string::npos; ++at) {
            ++entries;
            const std::size_t end = ics.find("DTEND:", at);
            if (end == std::string::npos || end > ics.find("END:VEVENT", at)) {
                continue;
            }
            const auto instant = [](const std::string& text) {
                int y, mo, d, h, mi, sec;
                std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2dZ", &y, &mo, &d, &h, &mi, &sec);
                return ((d * 24L + h) * 60 + mi) * 60 + sec;  // within one month and the next
            };
            const long seconds = instant(ics.substr(end + 6, 16)) - instant(ics.substr(at + 8, 16));
            EXPECT_GT(seconds, 0) << mode << " " << ics.substr(at, 50);
            EXPECT_LT(seconds, 6 * 3600) << mode << " " << ics.substr(at, 50);
        }
        EXPECT_GT(entries, 30U) << mode;
        if (mode == " --precise") {
            EXPECT_TRUE(contains(ics,
                                 "DTSTART:20261201T060930Z\r\nDTEND:20261201T090256Z\r\n"
                                 "SUMMARY:Europa transit"))
                << ics.substr(0, 3000);
        }
    }
}

bool mutualEventsAvailable(ProgramRunTest& test) {
    return test.run("", " --mutual --from 2026-10-01 --to 2026-10-02 -o probe.csv") == 0;
}

// December 2026 at Paris: the same events in CSV, text and iCalendar. "visible" means seen:
// the sky's limits hold and neither satellite is behind Jupiter or in its shadow (this month
// has such events with the sky dark, and transits that can be seen); --visible keeps
// exactly the rows that say yes, those losing less than 1 % of the light left out unless
// --min-drop says otherwise.
TEST_F(ProgramRunTest, MutualEventsAgreeAcrossFormatsAndVisibility) {
    copyTermFiles();
    if (!mutualEventsAvailable(*this)) {
        GTEST_SKIP() << "no mutual events in this build or no Swiss Ephemeris files: "
                     << readFile(log);
    }
    const std::string span = " --mutual --month 12 --year 2026";
    const std::string site = " --site 48.853,2.350,35 --tz Europe/Paris";
    ASSERT_EQ(run("", span + site + " --format csv -o all.csv"), 0) << readFile(log);
    ASSERT_EQ(run("", span + site + " --visible --format csv -o visible.csv"), 0) << readFile(log);
    ASSERT_EQ(run("", span + site + " --visible --min-drop 0 --format csv -o seen.csv"), 0)
        << readFile(log);
    ASSERT_EQ(run("", span + " -o all.txt"), 0) << readFile(log);
    ASSERT_EQ(run("", span + " --format ics -o all.ics"), 0) << readFile(log);

    const std::string csv = readFile(work.path() / "all.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "begin_utc,maximum_utc,end_utc,umbra_begin_utc,umbra_end_utc,event,type,magnitude,"
              "flux_drop,separation_arcsec,jupiter_distance_radii,flags,second_minimum_utc,"
              "second_flux_drop,jupiter_altitude_deg,sun_altitude_deg,visible,begin_local,"
              "maximum_local,end_local,umbra_begin_local,umbra_end_local");
    const auto rows = csvRows(csv);
    ASSERT_GT(rows.size(), 20U);
    const std::string text = readFile(work.path() / "all.txt");
    std::vector<std::string> expectedVisible;
    std::vector<std::string> expectedSeen;
    std::size_t hiddenInTheDark = 0;
    std::size_t transitsSeen = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 22U);
        // Each event's maximum and code are on a line of the text list (in UTC, the list
        // having no zone), and the local maximum is the UTC one in Paris's time.
        const std::string maximum = row[1].substr(11, 8);
        EXPECT_TRUE(contains(text, "  " + maximum + "  ")) << row[1] << " " << row[5];
        EXPECT_TRUE(row[18].ends_with("+01:00")) << row[18];
        const bool hidden =
            contains(row[11], "occulted_by_jupiter") || contains(row[11], "eclipsed_by_jupiter");
        const double sun = std::stod(row[15]);
        const double jupiter = std::stod(row[14]);
        const bool darkSky = sun <= -6.0 && jupiter >= 5.0;
        const bool onALimit = std::abs(sun + 6.0) < 0.01 || std::abs(jupiter - 5.0) < 0.01;
        if (!onALimit) {
            EXPECT_EQ(row[16] == "yes", darkSky && !hidden) << row[1] << " " << row[5];
        }
        hiddenInTheDark += darkSky && hidden ? 1 : 0;
        transitsSeen += row[16] == "yes" && contains(row[11], "transiting") ? 1 : 0;
        if (row[16] == "yes") {
            expectedSeen.push_back(row[1] + " " + row[5]);
            if (std::stod(row[8]) >= 0.01) {
                expectedVisible.push_back(row[1] + " " + row[5]);
            }
        }
    }
    EXPECT_GT(hiddenInTheDark, 0U);
    EXPECT_GT(transitsSeen, 0U);
    const auto keys = [&](const char* file) {
        std::vector<std::string> kept;
        for (const auto& row : csvRows(readFile(work.path() / file))) {
            kept.push_back(row[1] + " " + row[5]);
        }
        return kept;
    };
    EXPECT_EQ(keys("visible.csv"), expectedVisible);
    EXPECT_EQ(keys("seen.csv"), expectedSeen);
    EXPECT_LT(expectedVisible.size(), expectedSeen.size());

    const std::string parse =
        "/usr/bin/python3 -c \"import icalendar,sys; "
        "c=icalendar.Calendar.from_ical(open(sys.argv[1],"
        "'rb').read()); print(len(c.walk('VEVENT')))\" '" +
        (work.path() / "all.ics").string() + "' > '" + (work.path() / "count.txt").string() +
        "' 2>/dev/null";
    if (std::system(parse.c_str()) == 0) {
        EXPECT_EQ(std::stoul(readFile(work.path() / "count.txt")), rows.size());
    } else {
        std::cout << "python3-icalendar not installed: the calendar was not parsed\n";
    }
}

// Without the planet file the mutual events are not taken from the library's analytical
// planets: the run fails naming the file, and writes nothing.
TEST_F(ProgramRunTest, MutualEventsFailWithoutThePlanetFile) {
    copyTermFiles();
    if (!mutualEventsAvailable(*this)) {
        GTEST_SKIP() << "no mutual events in this build or no Swiss Ephemeris files: "
                     << readFile(log);
    }
    fs::create_directories(exchange.path() / "ephe");
    fs::create_directory_symlink(fs::path(VANTREL_SWE_EPHE_DIR) / "sat",
                                 exchange.path() / "ephe" / "sat");
    const std::string withoutPlanets = " env SE_EPHE_PATH='" + (exchange.path() / "ephe").string() +
                                       "' '" + program.string() + "'";
    for (const char* extra : {"", " --site 48.853,2.350 --format ics"}) {
        const std::string command = "cd '" + work.path().string() + "' &&" + withoutPlanets +
                                    " --mutual --from 2026-12-01 --to 2026-12-03 -o m.csv" + extra +
                                    " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << extra;
        EXPECT_TRUE(contains(readFile(log), "sepl_18.se1")) << readFile(log);
        EXPECT_FALSE(fs::exists(work.path() / "m.csv")) << extra;
    }
}

// A stop signal ends a long search within a second, with no file and the status 128+n.
TEST_F(ProgramRunTest, AStopSignalEndsTheMutualEventsWithinASecond) {
    copyTermFiles();
    if (!mutualEventsAvailable(*this)) {
        GTEST_SKIP() << "no mutual events in this build or no Swiss Ephemeris files: "
                     << readFile(log);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string command =
            "cd '" + work.path().string() + "' && { VANTREL_THREADS=4 '" + program.string() +
            "' --mutual --from 2026-01-01 --to 2028-12-31 -o m.csv 2>log.txt & "
            "sleep 0.5; kill -" +
            std::to_string(signal) +
            " $!; sent=$(date +%s%N); wait $!; echo $? $(( ($(date +%s%N) - sent) / 1000000 ))"
            " > status.txt; }";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::istringstream result(readFile(work.path() / "status.txt"));
        int status = 0;
        long milliseconds = 0;
        result >> status >> milliseconds;
        EXPECT_EQ(status, 128 + signal) << readFile(work.path() / "log.txt");
        EXPECT_LT(milliseconds, 1000);
        EXPECT_FALSE(fs::exists(work.path() / "m.csv"));
    }
}

// The first month the precise products accept: the light from Jupiter at the first instant
// of January 1800 left it before the planet file begins. The list's first event, Io's
// transit beginning at 05:38:51, is the table's 05:39 (the table rounds its minutes up).
TEST_F(ProgramRunTest, ThePreciseProductsCoverJanuary1800) {
    copyTermFiles();
    if (modesOfThisBuild().size() < 2) {
        GTEST_SKIP() << "no precise mode in this build or no Swiss Ephemeris files";
    }
    ASSERT_EQ(run("", " --precise --month 1 --year 1800 -o Jan1800.KOV"), 0) << readFile(log);
    ASSERT_EQ(run("", " --precise --month 1 --year 1800 --list --format csv -o list.csv"), 0)
        << readFile(log);
    ASSERT_EQ(run("", " --mutual --from 1800-01-01 --to 1800-01-03 -o mutual.csv"), 0)
        << readFile(log);
    const auto rows = csvRows(readFile(work.path() / "list.csv"));
    ASSERT_GT(rows.size(), 100U);
    EXPECT_EQ(rows[0][0], "1800-01-01T05:38:51Z");
    EXPECT_TRUE(contains(readFile(work.path() / "Jan1800.KOV"), " 5:39   I.Tr.I."));
}

TEST_F(ProgramRunTest, BadMutualSpansAreRefused) {
    for (const char* arguments :
         {" --mutual --from 2026-01-01 --to 2029-12-31",
          " --mutual --from 2026-02-30 --to 2026-03-01",
          " --mutual --from 2026-03-01 --to 2026-02-01", " --mutual", " --from 2026-01-01"}) {
        EXPECT_EQ(run("", std::string(arguments) + " -o m.csv"), 2) << arguments;
        EXPECT_FALSE(fs::exists(work.path() / "m.csv")) << arguments;
    }
}

// A catalogue on a file system too small for it (a 32 KiB tmpfs mounted in
// a user and mount namespace of the test's own) leaves the same months with
// one worker and with fifteen: the first months complete, each logged as it
// was written, the failed one named, nothing after it and no temporary file.
TEST_F(ProgramRunTest, AFullDiskLeavesTheSameMonthsOnAnyNumberOfWorkers) {
    std::vector<std::string> left;
    for (const char* threads : {"1", "15"}) {
        SCOPED_TRACE(std::string("VANTREL_THREADS=") + threads);
        const fs::path disk = work.path() / (std::string("disk") + threads);
        const fs::path results = work.path() / (std::string("results") + threads);
        fs::create_directory(disk);
        fs::create_directory(results);
        const std::string inside =
            "mount -t tmpfs -o size=32k none '" + disk.string() + "' && cd '" + disk.string() +
            "' && VANTREL_THREADS=" + threads + " '" + program.string() +
            "' --month 1-12 --year 1998 -o d 2> '" + (results / "log").string() +
            "'; echo \\$? > '" + (results / "status").string() + "'; ls -a d > '" +
            (results / "names").string() + "'";
        const std::string command =
            "unshare --user --map-root-user --mount sh -c \"" + inside + "\" 2>/dev/null";
        if (std::system(command.c_str()) != 0 || !fs::exists(results / "names")) {
            GTEST_SKIP() << "no tmpfs in a user namespace here (unshare)";
        }
        EXPECT_EQ(std::stoi(readFile(results / "status")), 1) << readFile(results / "log");
        const std::string messages = readFile(results / "log");
        EXPECT_TRUE(contains(messages, "No space left on device")) << messages;
        left.push_back(readFile(results / "names"));
        EXPECT_TRUE(contains(left.back(), "Jan1998.KOV")) << left.back();
        EXPECT_FALSE(contains(left.back(), "Dec1998.KOV")) << left.back();
        EXPECT_FALSE(contains(left.back(), ".part")) << left.back();
        // One log line per month written, in the months' order, then the failure.
        std::size_t at = 0;
        for (const char* name : {"Jan1998.KOV", "Feb1998.KOV"}) {
            if (contains(left.back(), name)) {
                at = messages.find(std::string("kov3: d/") + name + ": ", at);
                EXPECT_NE(at, std::string::npos) << name << "\n" << messages;
            }
        }
    }
    EXPECT_EQ(left.front(), left.back());
}

// A stop during a catalogue spread over the cores leaves what a run of one
// month after the other leaves: the months before it complete, the month it
// cut short as a stopped table, no later month and no temporary file. The
// catalogue is a century, so that the stop comes while it runs.
TEST_F(ProgramRunTest, AStopDuringACatalogueLeavesTheMonthsBeforeItAndOneStoppedTable) {
    copyTermFiles();
    const std::string command = "cd '" + work.path().string() + "' && { VANTREL_THREADS=3 '" +
                                program.string() +
                                "' --month 1-12 --year 1990-2089 -o tables 2>log.txt & "
                                "sleep 0.4; kill -TERM $!; wait $!; echo $? > status.txt; }";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const int status = std::stoi(readFile(work.path() / "status.txt"));
    if (status == 0) {
        GTEST_SKIP() << "the catalogue ended before the stop arrived";
    }
    EXPECT_EQ(status, 128 + SIGTERM) << readFile(work.path() / "log.txt");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path() / "tables")) {
        names.push_back(entry.path().filename().string());
    }
    // A stop before the first month was begun leaves no table at all.
    // The tables present are the first months of the range, in order.
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        expected.push_back(std::string(months[i % 12]) + std::to_string(1990 + i / 12) + ".KOV");
    }
    std::vector<std::string> sorted = expected;
    std::sort(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(names, sorted) << "not a run of the first months, or a temporary file left";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string text = readFile(work.path() / "tables" / expected[i]);
        // Only the last can be cut short (a stop between two months cuts none).
        if (i + 1 < expected.size()) {
            EXPECT_FALSE(contains(text, "The search ended early")) << expected[i];
        }
    }
}

// The eclipse of Io by Ganymede at 18:01 UT named by an instant a minute before: the report,
// the curve with its deepest point on the listed maximum, the picture; then an observation
// made from that curve, 37 s late, 0.9 as deep, with 1% noise from a fixed seed and a few
// points outside the curve, fitted back from the command line.
TEST_F(ProgramRunTest, OneMutualEventIsDrawnGivesItsCurveAndFitsAnObservation) {
    if (!mutualEventsAvailable(*this)) {
        GTEST_SKIP() << "no mutual events in this build or no Swiss Ephemeris files: "
                     << readFile(log);
    }
    const bool pictures = run("", " --help") == 0 && contains(readFile(log), "draws pictures");
    const std::string event = " --mutual --event 2026-12-24T18:00Z";
    ASSERT_EQ(run("", event + " --site 48.853,2.350,35 --light-curve curve.csv -o report.txt" +
                          (pictures ? " --chart event.svg" : "")),
              0)
        << readFile(log);
    const std::string report = readFile(work.path() / "report.txt");
    EXPECT_TRUE(contains(report, "3E1 2026-12-24: the shadow of Ganymede on Io")) << report;
    EXPECT_TRUE(contains(report, "maximum             2026-12-24T18:01:23Z")) << report;
    EXPECT_TRUE(contains(report, "Jupiter at ")) << report;
    EXPECT_TRUE(contains(report, "deg from Jupiter")) << report;
    EXPECT_TRUE(contains(report, "target_flux   an eclipse, Io measured alone")) << report;
    EXPECT_EQ(pictures, fs::exists(work.path() / "event.svg"));

    const std::string curve = readFile(work.path() / "curve.csv");
    EXPECT_EQ(curve.substr(0, curve.find('\n')), "utc,seconds_from_maximum,target_flux,pair_flux");
    const auto rows = csvRows(curve);
    ASSERT_GT(rows.size(), 500U);
    const auto deepest = std::min_element(rows.begin(), rows.end(), [](auto& a, auto& b) {
        return std::stod(a[2]) < std::stod(b[2]);
    });
    EXPECT_LE(std::abs(std::stod((*deepest)[1])), 1.0);

    std::mt19937 random(37);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::ostringstream observed;
    observed << "# synthetic: 37 s late, 0.9 as deep\nJD , Flux\n";
    const double maximumJD = 2461399.25 + (60.0 + 23.0) / 86400.0;
    for (double seconds = -1500; seconds <= 1500; seconds += 3) {
        // The point 37 s after the curve's instant takes the curve's flux at that instant.
        const double from = seconds - 37.0;
        double flux = 1.0;
        for (const auto& row : rows) {
            if (std::abs(std::stod(row[1]) - from) <= 1.0) {
                flux = std::stod(row[2]);
                break;
            }
        }
        char line[64];
        std::snprintf(line, sizeof line, "%.8f,%.5f\n", maximumJD + seconds / 86400.0,
                      1.0 - 0.9 * (1.0 - flux) + noise(random));
        observed << line;
    }
    std::ofstream(work.path() / "observed.csv") << observed.str();
    ASSERT_EQ(run("", event + " --fit observed.csv --format csv -o fit.csv"), 0) << readFile(log);
    const std::string fit = readFile(work.path() / "fit.csv");
    EXPECT_EQ(fit.substr(0, fit.find('\n')),
              "event,predicted_minimum_utc,observed_minimum_utc,o_c_s,o_c_uncertainty_s,"
              "depth_scale,depth_scale_uncertainty,baseline,points,rms");
    const auto fitted = csvRows(fit);
    ASSERT_EQ(fitted.size(), 1U);
    ASSERT_EQ(fitted[0].size(), 10U);
    EXPECT_EQ(fitted[0][0], "3E1");
    EXPECT_EQ(fitted[0][1], "2026-12-24T18:01:23Z");
    EXPECT_NEAR(std::stod(fitted[0][3]), 37.0, 2.0) << fit;
    EXPECT_NEAR(std::stod(fitted[0][5]), 0.9, 0.03) << fit;
    // Only the points within the curve's span, 5 minutes beyond the contacts, are fitted.
    EXPECT_LT(std::stoi(fitted[0][8]), 1000);
}

// What the event's run refuses: an instant far from any maximum (the nearest named), an
// observed file that is not one, too few points in the span; status 2 and nothing written.
TEST_F(ProgramRunTest, AMutualEventsBadRequestsAreRefusedBeforeAnythingIsWritten) {
    if (!mutualEventsAvailable(*this)) {
        GTEST_SKIP() << "no mutual events in this build or no Swiss Ephemeris files: "
                     << readFile(log);
    }
    std::ofstream(work.path() / "unknown.csv") << "utc,flux,sigma\n";
    std::ofstream(work.path() / "unreadable.csv")
        << "# night of the 24th\nutc,flux\n2026-12-24T18:00:00Z,1.0\n2026-12-24T18:00:0Z,0.9\n";
    std::ofstream(work.path() / "few.csv") << "jd,flux\n2461399.25,1\n2461399.26,1\n";
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {" --event 2026-12-24T18:40Z",
         "kov3: no mutual event has its maximum within 30 minutes of 2026-12-24T18:40:00Z; the "
         "nearest is 3E1 at 2026-12-24T18:01:23Z"},
        {" --event 2026-12-24T18:00Z --fit unknown.csv", "kov3: unknown.csv:1: column 'sigma'"},
        {" --event 2026-12-24T18:00Z --fit unreadable.csv",
         "kov3: unreadable.csv:4: unreadable time"},
        {" --event 2026-12-24T18:00Z --fit few.csv",
         "kov3: few.csv: 2 points lie within the predicted curve's span"},
        {" --event 2026-12-24T18:00Z --fit missing.csv", "kov3: missing.csv: cannot be read"},
        {" --event 2026-12-24T18:00Z --step 0", "kov3: --step 0: expected the curve's step"},
        {" --event 2026-12-24T18:00Z --disk dark", "kov3: --disk dark: expected limb"},
        {" --event 2026-12-24T18:00Z --measure pair", "kov3: --measure says what the file"},
        {" --month 12 --year 2026", "kov3: --light-curve with --mutual needs --event"},
        {" --event 2026-12-24T18:00Z --month 12 --year 2026", "kov3: --event names one event"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run("", std::string(" --mutual") + c.arguments +
                              " --light-curve curve.csv -o report.txt"),
                  2)
            << c.arguments;
        EXPECT_TRUE(contains(readFile(log), c.message)) << readFile(log);
        EXPECT_FALSE(fs::exists(work.path() / "curve.csv")) << c.arguments;
        EXPECT_FALSE(fs::exists(work.path() / "report.txt")) << c.arguments;
    }
}

}  // namespace
}  // namespace vantrel
