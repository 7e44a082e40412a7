// Reading the table file back: events at their minutes, and layout faults
// reported with the file and line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reference/month_window.hpp"
#include "validate/event_table_reader.hpp"

namespace vantrel {
namespace {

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
    return text + "\r\n\r\nPredictions are accurate to within one minute.\r\n";
}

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
    EXPECT_NEAR(civilToJD(1900, 1, 1, 12, 0), 2415021.0, 1e-9);
}

TEST(EventTableReader, NamesTheFileAndLineOfAFault) {
    struct Case {
        const char* bodyLine;
        const char* expected;
    };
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
