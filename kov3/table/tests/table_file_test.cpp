#include "kov3/table/table_file.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "kov3/table/program_version.hpp"
#include "kov3/table/stopped_footer.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

using testing::crlfLines;
using testing::readFile;

// The header of March 1998 line by line, as the table's layout gives it.
const char* const march1998Header =
    "\r\n"
    "Vantrel for Mar 1998\r\n"
    "\r\n"
    "KEY:\r\n"
    "\r\n"
    "+---------------------------------------------------------------+\r\n"
    "|   SATELLITE                EVENT                 TYPE         |\r\n"
    "+---------------------------------------------------------------+\r\n"
    "|  I  -> Io               Tr -> Transit         D -> Disappear  |\r\n"
    "| II  -> Europa           Sh -> Shadow          R -> Reappear   |\r\n"
    "| III -> Ganymede         Ec -> Eclipse         I -> Ingress    |\r\n"
    "| IV  -> Callisto         Oc -> Occult          E -> Egress     |\r\n"
    "+---------------------------------------------------------------+\r\n"
    "\r\n"
    "DESCRIPTION OF TABLE :\r\n"
    "\r\n"
    "             Column 1 : Date\r\n"
    "             Column 2 : Universal Time\r\n"
    "             Column 3 : Satellite (I,II,III,IV)\r\n"
    "             Column 4 : Transit, Shadow, Eclipse, or Occult\r\n"
    "             Column 5 : Dissappear, Reappear, Ingress or Egress\r\n"
    "\r\n"
    "\r\n"
    "Vantrel for Mar 1998\r\n"
    "\r\n"
    "Mar.  1\r\n";

std::string expectedFooter() {
    return "\r\n"
           "\r\n"
           "Predictions are accurate to within one minute.\r\n"
           "This file was created by KOV3.EXE.\r\n"
           "See KOV2.DOC for more information.\r\n"
           "Vantrel KOV3 " +
           std::string(programVersion) +
           ", positions from VSOP87 and an analytical satellite theory.\r\n"
           "Delta T from the built-in table and formulas; see KOV3.DOC.\r\n";
}

class TableFileTest : public ::testing::Test {
  protected:
    ScratchDirectory directory;
    std::string path = directory.prefix() + "Mar1998.KOV";
};

TEST_F(TableFileTest, HeaderBodyAndFooterAreTheExactBytes) {
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        table.writeEventLine(0, 0, 1, EventKind::TransitIngress);
        table.writeEventLine(9, 5, 4, EventKind::OccultationReappear);
        table.writeDayLine(3, 2);
        table.writeEventLine(23, 59, 3, EventKind::ShadowEgress);
        table.writeEventLine(23, 59, 2, EventKind::EclipseDisappear);
        table.writeTableFooter();
        table.close();
    }
    const std::string body =
        "          0: 0   I.Tr.I.\r\n"
        "          9: 5  IV.Oc.R.\r\n"
        "Mar.  2\r\n"
        "         23:59 III.Sh.E.\r\n"
        "         23:59  II.Ec.D.\r\n";
    EXPECT_EQ(readFile(path), march1998Header + body + expectedFooter());
}

TEST_F(TableFileTest, LinesAreSevenBitWithoutTrailingBlanks) {
    {
        TableFile table(path);
        table.writeTableHeader(7, 998, 1);
        table.writeDayLine(7, 31);
        table.writeEventLine(12, 30, 1, EventKind::TransitEgress);
        table.writeTableFooter();
        table.close();
    }
    const std::vector<std::string> lines = crlfLines(readFile(path));
    ASSERT_EQ(lines.size(), 26U + 2U + 7U);
    EXPECT_EQ(lines[1], "Vantrel for Jul  998");
    EXPECT_EQ(lines[23], lines[1]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "line " << i + 1 << ": " << line;
        for (const char c : line) {
            EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << i + 1 << ": " << line;
        }
    }
    for (std::size_t i = 5; i <= 12; ++i) {
        EXPECT_EQ(lines[i].size(), 65U) << "key box line " << i + 1;
    }
}

TEST_F(TableFileTest, AnExistingFileIsReplaced) {
    std::ofstream(path) << std::string(5000, 'x') << "\n";
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        table.close();
    }
    EXPECT_EQ(readFile(path), march1998Header);
}

TEST_F(TableFileTest, FailuresNameTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"full disk", "/dev/full", "No space left on device"},
        {"missing directory", directory.prefix() + "no/such/Mar1998.KOV",
         "No such file or directory"},
        {"a directory in the way", directory.path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        try {
            TableFile table(c.path);
            table.writeTableHeader(3, 1998, 1);
            table.writeTableFooter();
            table.close();
            ADD_FAILURE() << c.what << ": no failure reported";
        } catch (const TableFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.path), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST_F(TableFileTest, AFullDiskIsSeenWhileTheSweepWrites) {
    TableFile table("/dev/full");
    table.writeTableHeader(3, 1998, 1);
    // More lines than one buffer holds: the failure shows before the close.
    EXPECT_THROW(
        for (int i = 0; i < 1000;
             ++i) { table.writeEventLine(1, 2, 1, EventKind::TransitIngress); },
        TableFileError);
}

// A table cut short keeps footer lines 1 to 5 and says in lines 6 and 7 where
// the search stopped and what its times rest on.
TEST_F(TableFileTest, AStoppedTableSaysWhereItEndsAndWhatItsTimesRestOn) {
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        table.setFooter(stoppedTableFooter(table.footer(), 3, 10, 13, 7));
        table.writeTableFooter();
        table.close();
    }
    const std::string version(programVersion);
    const std::string completeFooter = expectedFooter();
    const std::string linesOneToFive =
        completeFooter.substr(0, completeFooter.find("Vantrel KOV3 " + version));
    EXPECT_EQ(readFile(path),
              march1998Header + linesOneToFive +
                  "The search ended early after Mar. 10 13:07 UT; later events are missing.\r\n"
                  "Times from Vantrel KOV3 " +
                  version + ", VSOP87, analytical theory, built-in Delta T.\r\n");
}

TEST(StoppedTableFooter, LinesFitAndCutAtABlank) {
    struct Case {
        const char* what;
        std::string briefSource;
        std::string deltaTLine;
    };
    const std::string version(programVersion);
    const Case cases[] = {
        {"precise mode", "--precise, Swiss Ephemeris, observed Delta T",
         "Times from Vantrel KOV3 " + version + ", --precise, Swiss Ephemeris, observed Delta T."},
        {"a description too long for the line",
         "positions from a very long list of sources and Delta T from many tables of values",
         "Times from Vantrel KOV3 " + version + ", positions from a very long list of sources and"},
    };
    for (const Case& c : cases) {
        const TableFooter stopped =
            stoppedTableFooter({"program", "delta T", c.briefSource}, 12, 31, 23, 58);
        EXPECT_EQ(stopped.programLine,
                  "The search ended early after Dec. 31 23:58 UT; later events are missing.")
            << c.what;
        EXPECT_EQ(stopped.deltaTLine, c.deltaTLine) << c.what;
        EXPECT_LE(stopped.deltaTLine.size(), stoppedFooterWidth) << c.what;
    }
}

}  // namespace
}  // namespace vantrel
