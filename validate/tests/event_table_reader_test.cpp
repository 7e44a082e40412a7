// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the table file back: events at their minutes, and layout faults
// reported with the file and line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "reference/month_window.hpp"
#include "validate/event_table_reader.hpp"

namespace vantrel {
namespace {

// Feeds hand-built tables and published lists to the parsers and checks either the events read or
// the place and reason named in the error. februaryTable() puts a fixed body between a short
// header and this footer, and the fault tests alter that text, so the line numbers they expect
// depend on its layout. The footer is seven lines, the first two blank.
const std::string tableFooter =
    "\r\n\r\nPredictions are accurate to within one minute.\r\nThis file was created by "
    "KOV3.EXE.\r\nSee KOV2.DOC for more information.\r\nVantrel KOV3, the positions.\r\nDelta "
    "T.\r\n";

// A short table of February 1900 (29 days in the program's clock), CR LF,
// with a header reduced to its title lines and a footer.
std::string februaryTable(const std::string& extraBodyLine = "") {
    std::string text = "\r\nVantrel for Feb 1900\r\n\r\nKEY:\r\n\r\nVantrel for Feb 1900\r\n\r\n";
    for (int day = 1; day <= 29; ++day) {
        text += std::string("Feb. ") + (day < 10 ? " " : "") + std::to_string(day) + "\r\n";
        if (day == 3)
            text += "         21: 7   I.Tr.I.\r\n          0: 0  IV.Ec.R.\r\n";
        if (day == 29)
            text += "         23:59 III.Oc.D.\r\n" + extraBodyLine;
    }
    return text + tableFooter;
}

// Events are compared by index, so this also pins that they keep the order of the file: 21:07
// comes before 0:00 of the same day.
TEST(EventTableReader, ReadsEventsAtTheirMinutes) {
    std::istringstream in(februaryTable());
    const EventTable table = parseEventTable(in, "Feb1900.KOV");
    EXPECT_EQ(table.year, 1900);
    EXPECT_EQ(table.month, 2);
    EXPECT_EQ(table.dayLines, 29);
    ASSERT_EQ(table.events.size(), 3u);
    struct Case {
        int satellite;
        const char* code;
        double jd;  // from the JD of 1900 January 0.5 = 2415020.0
    };
    const Case cases[] = {
        {1, ".Tr.I.", civilToJD(1900, 2, 3, 21, 7)},
        {4, ".Ec.R.", civilToJD(1900, 2, 3, 0, 0)},
        // The program's 29 February 1900 is the instant of 1 March.
        {3, ".Oc.D.", civilToJD(1900, 3, 1, 23, 59)},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.events[i].satellite, cases[i].satellite);
        EXPECT_EQ(eventCodeText(table.events[i].code), cases[i].code);
        EXPECT_NEAR(table.events[i].jdUT, cases[i].jd, 0.01 / 86400) << "within 0.01 s";
    }
    // The expected instants above come from civilToJD() too, so one known value, noon of 1 January
    // 1900, checks that function on its own.
    EXPECT_NEAR(civilToJD(1900, 1, 1, 12, 0), 2415021.0, 1e-9);
}

TEST(EventTableReader, NamesTheFileAndLineOfAFault) {
    struct Case {
        const char* bodyLine;
        const char* expected;
    };
    // The first two fail for different reasons: V is no satellite, and the ending D does not go
    // with a transit. Hour 24 is just past the last valid hour, 23.
    const Case cases[] = {
        {"         21: 7   V.Tr.I.\r\n", "unknown satellite or event code"},
        {"         21: 7   I.Tr.D.\r\n", "unknown satellite or event code"},
        {"         24: 0   I.Tr.I.\r\n", "no valid hh:mm"},
        {"Mar.  1\r\n", "not of the title's month"},
        {"stray text\r\n", "neither a day line nor an event line"},
    };
    for (const Case& c : cases) {
        std::istringstream in(februaryTable(c.bodyLine));
        try {
            parseEventTable(in, "Feb1900.KOV");
            ADD_FAILURE() << "no error for " << c.bodyLine;
        } catch (const TableFormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Feb1900.KOV:40:"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

// A table is believed only whole: its complete footer after the body, each
// event once.
TEST(EventTableReader, RefusesATableCutShortOrWithARepeatedEvent) {
    const std::string whole = februaryTable();
    const std::size_t footerStart = whole.size() - tableFooter.size();
    struct Case {
        const char* what;
        // An owned string, because substr() and the concatenations build temporaries that are gone
        // before the loop runs.
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"no footer", whole.substr(0, footerStart), "before its footer is complete (0 of its 7"},
        {"cut after footer line 3", whole.substr(0, whole.find("minute.\r\n") + 9),
         "(3 of its 7 lines)"},
        {"cut inside the last line", whole.substr(0, whole.size() - 4), "has no line end"},
        {"a footer line changed",
         whole.substr(0, footerStart) + "\r\n\r\nPredictions are accurate.\r\n" +
             tableFooter.substr(tableFooter.find("This file")),
         "footer line 3 is not"},
        {"text after the footer", whole + "ee KOV3.DOC.\r\n", "text follows the footer"},
        {"an event line three times",
         februaryTable("         23:59 III.Oc.D.\r\n         23:59 III.Oc.D.\r\n"),
         "Feb1900.KOV:40: event line \"         23:59 III.Oc.D.\" repeats line 39"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            parseEventTable(in, "Feb1900.KOV");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TableFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The files are read only when they are regular and of a month's size.
TEST(EventTableReader, RefusesSpecialAndOversizedFiles) {
    // mkdtemp() writes the name it made over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/validate-reader-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path directory = pattern;
    const std::filesystem::path fifo = directory / "fifo.KOV";
    // Opening a FIFO to read normally waits for a writer, so a reader that opened it before
    // checking its type would hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = directory / "large.KOV";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. It exceeds the limit by the length of the table.
    std::ofstream(large, std::ios::binary) << februaryTable() << std::string(inputFileLimit, ' ');
    struct Case {
        std::filesystem::path path;
        const char* expected;
    };
    const Case cases[] = {
        {fifo, "is not a regular file"},
        {directory, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {large, "more than the 1048576"},
    };
    for (const Case& c : cases) {
        for (const bool list : {false, true}) {
            try {
                // The casts to void let both calls stand in one conditional, as their results have
                // different types.
                list ? static_cast<void>(readPublishedList(c.path.string()))
                     : static_cast<void>(readEventTable(c.path.string()));
                ADD_FAILURE() << c.path << ": accepted";
            } catch (const std::runtime_error& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.rfind(c.path.string() + ": ", 0), 0U) << message;
                EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            }
        }
    }
    std::filesystem::remove_all(directory);
}

// A published list follows the real calendar: 1900 has no 29 February here, while the table parser
// accepts that day from the program's own clock.
TEST(EventTableReader, RefusesImpossibleDatesInAPublishedList) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"2016-01-99 14:12 3 .Ec.D.", "has day 99, which Jan 2016 does not have"},
        {"2015-02-29 14:12 3 .Ec.D.", "has day 29, which Feb 2015 does not have"},
        {"1900-02-29 14:12 3 .Ec.D.", "has day 29, which Feb 1900 does not have"},
        {"2016-04-31 14:12 3 .Ec.D.", "has day 31, which Apr 2016 does not have"},
        {"2016-01-00 14:12 3 .Ec.D.", "has day 0"},
    };
    for (const Case& c : cases) {
        // The comment line in front makes the faulty line number 2, which shows that skipped lines
        // are counted.
        std::istringstream in(std::string("# list\n") + c.line + "\n");
        try {
            parsePublishedList(in, "list.txt");
            ADD_FAILURE() << c.line << ": accepted";
        } catch (const TableFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("list.txt:2: ")), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Leap days that must still pass: 2016 divides by 4, and 2000 by 400, unlike 1900.
    std::istringstream leap("2016-02-29 14:12 3 .Ec.D.\n2000-02-29 00:00 1 .Tr.I.\n");
    EXPECT_EQ(parsePublishedList(leap, "list.txt").size(), 2U);
}

TEST(EventTableReader, ReadsAPublishedList) {
    std::istringstream in("# comment\n2016-01-01 14:12 3 .Ec.D.\n2016-01-02 05:35 2 .Ec.D.\n");
    const auto events = parsePublishedList(in, "2016-01.txt");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].satellite, 3);
    EXPECT_NEAR(events[0].jdUT, civilToJD(2016, 1, 1, 14, 12), 1e-9);
    std::istringstream bad("2016-01-01 14:12 5 .Ec.D.\n");
    EXPECT_THROW(parsePublishedList(bad, "2016-01.txt"), TableFormatError);
}

}  // namespace
}  // namespace vantrel
