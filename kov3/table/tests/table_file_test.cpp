// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_file.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The footer of a complete table. The version is taken from programVersion so that a new release
// does not break the tests, while the program's name is spelled out and so is checked too.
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

// A new fixture is made for each test, so each starts in an empty directory of its own.
class TableFileTest : public ::testing::Test {
  protected:
    ScratchDirectory directory;
    // Must stay below directory: members are initialised in the order they are declared, and this
    // one uses it.
    std::string path = directory.prefix() + "Mar1998.KOV";
};

// Compares the file byte for byte, line endings included. The events take in all four satellites,
// numbers of one and two digits and a change of day.
TEST_F(TableFileTest, HeaderBodyAndFooterAreTheExactBytes) {
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        // Midnight has to come out as " 0: 0", padded with blanks and not with zeros.
        table.writeEventLine(0, 0, 1, EventKind::TransitIngress);
        table.writeEventLine(9, 5, 4, EventKind::OccultationReappear);
        table.writeDayLine(3, 2);
        table.writeEventLine(23, 59, 3, EventKind::ShadowEgress);
        table.writeEventLine(23, 59, 2, EventKind::EclipseDisappear);
        table.writeTableFooter();
        // Commits the file under its name; without this call the read below would find no table.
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
        // A year of three digits shows the blank that pads the title's year field.
        table.writeTableHeader(7, 998, 1);
        table.writeDayLine(7, 31);
        table.writeEventLine(12, 30, 1, EventKind::TransitEgress);
        table.writeTableFooter();
        table.close();
    }
    const std::vector<std::string> lines = crlfLines(readFile(path));
    // The header has 26 lines, the body a day line and an event line, the footer seven lines.
    ASSERT_EQ(lines.size(), 26U + 2U + 7U);
    EXPECT_EQ(lines[1], "Vantrel for Jul  998");
    EXPECT_EQ(lines[23], lines[1]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "line " << i + 1 << ": " << line;
        for (const char c : line) {
            // Narrower than the writer's own check, which lets control characters through.
            EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << i + 1 << ": " << line;
        }
    }
    // Indexes 5 to 12 are the eight lines of the key box, whose right edge lines up only if they
    // are equally long.
    for (std::size_t i = 5; i <= 12; ++i) {
        EXPECT_EQ(lines[i].size(), 65U) << "key box line " << i + 1;
    }
}

TEST_F(TableFileTest, AnExistingFileIsReplaced) {
    // Longer than the new table, so old bytes left behind the new end would show in the
    // comparison.
    std::ofstream(path) << std::string(5000, 'x') << "\n";
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        // No footer was written and close() adds none, so the file is the bare header.
        table.close();
    }
    EXPECT_EQ(readFile(path), march1998Header);
}

// Names in the directory other than the table's: a temporary file left
// behind shows here.
std::vector<std::string> strayNames(const std::filesystem::path& directory,
                                    const std::string& table) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // precious.txt is put there by the refusal test itself and so is not a stray.
        if (name != table && name != "precious.txt") {
            names.push_back(name);
        }
    }
    return names;
}

// Each case puts something other than a regular file at the table's path and expects the
// constructor to throw, with the path and the reason in the message, and to leave everything as it
// was.
TEST_F(TableFileTest, WhatIsNotARegularFileAtThePathIsRefusedUntouched) {
    namespace fs = std::filesystem;
    const fs::path precious = directory.path() / "precious.txt";
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer type, so each case can carry its own
        // set-up.
        void (*prepare)(const fs::path& table, const fs::path& precious);
        // A part of the message, enough to tell the reasons apart.
        std::string reason;
    };
    const Case cases[] = {
        {"a link to a file", [](const fs::path& t, const fs::path& p) { fs::create_symlink(p, t); },
         "symbolic link"},
        {"a dangling link",
         [](const fs::path& t, const fs::path& p) { fs::create_symlink(p.string() + ".new", t); },
         "symbolic link"},
        {"a directory", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         "is a directory"},
        {"a FIFO",
         [](const fs::path& t, const fs::path&) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); }, "FIFO"},
        {"a device", [](const fs::path& t, const fs::path&) { fs::create_symlink("/dev/full", t); },
         "symbolic link"},
    };
    for (const Case& c : cases) {
        // Clears the obstacle of the case before. A symbolic link is removed itself and not
        // followed, so precious.txt is not touched by it.
        fs::remove_all(path);
        // Written anew in each round, so damage done by one case is not blamed on the next.
        std::ofstream(precious) << "keep me\n";
        c.prepare(path, precious);
        try {
            TableFile table(path);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TableFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(readFile(precious), "keep me\n") << c.what;
        // Opening the table through the dangling link would have created this target.
        EXPECT_FALSE(fs::exists(precious.string() + ".new")) << c.what;
        EXPECT_TRUE(strayNames(directory.path(), "Mar1998.KOV").empty()) << c.what;
    }
    try {
        // Named directly here; in the loop the device was reached through a link, and the link was
        // the reason for the refusal.
        TableFile table("/dev/full");
        ADD_FAILURE() << "/dev/full accepted";
    } catch (const TableFileError& error) {
        EXPECT_NE(std::string(error.what()).find("FIFO or socket"), std::string::npos);
    }
    // The directories do not exist, so the reason is the system's own text, which has to follow
    // the path directly.
    const std::string missing = directory.prefix() + "no/such/Mar1998.KOV";
    try {
        TableFile table(missing);
        ADD_FAILURE() << "a missing directory accepted";
    } catch (const TableFileError& error) {
        EXPECT_NE(std::string(error.what()).find(missing + ": No such file or directory"),
                  std::string::npos)
            << error.what();
    }
}

// The previous table stays whole until the new one is complete: the table's
// name never shows a part, and a table that is not closed leaves nothing.
TEST_F(TableFileTest, ThePreviousTableStaysUntilTheNewOneIsComplete) {
    const std::string previous = "previous table\r\n";
    std::ofstream(path, std::ios::binary) << previous;
    {
        TableFile table(path);
        // Asked before anything is written: the answer is settled in the constructor.
        EXPECT_TRUE(table.replacesExisting());
        table.writeTableHeader(3, 1998, 1);
        // Read while the new table is still open, so its header must be somewhere other than under
        // this name.
        EXPECT_EQ(readFile(path), previous) << "while the sweep writes";
    }
    // The scope ended without close(), so destruction alone has to discard the new lines.
    EXPECT_EQ(readFile(path), previous) << "after a table that was not closed";
    EXPECT_TRUE(strayNames(directory.path(), "Mar1998.KOV").empty());

    // Two tables of one name at once: each is complete, the last close wins.
    TableFile first(path);
    // Opened while the first is still open, so the two must not share a temporary file.
    TableFile second(path);
    first.writeTableHeader(3, 1998, 1);
    second.writeTableHeader(3, 1998, 1);
    // Only the second table gets an event line, which makes the two contents different and shows
    // whose commit came last.
    second.writeEventLine(9, 5, 4, EventKind::OccultationReappear);
    first.writeTableFooter();
    second.writeTableFooter();
    second.close();
    // Closed after the second, so its table, the one without an event, is expected below.
    first.close();
    EXPECT_EQ(readFile(path), march1998Header + expectedFooter());
    EXPECT_TRUE(strayNames(directory.path(), "Mar1998.KOV").empty());
}

// Standard output is written as it goes, under either of its names, and
// stays open after the table is closed.
TEST_F(TableFileTest, StandardOutputIsWrittenDirectly) {
    for (const std::string_view name : {standardOutputName, standardOutputDevice}) {
        // Sends out what stdio still holds; otherwise it could be flushed into the redirected file
        // and mix with the table.
        std::fflush(stdout);
        // A second descriptor for the real standard output, needed to put it back afterwards.
        const int saved = dup(STDOUT_FILENO);
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(out, 0);
        // From here descriptor 1 is the scratch file, so what the table writes to standard output
        // can be read back.
        dup2(out, STDOUT_FILENO);
        close(out);
        {
            TableFile table{std::string(name)};
            table.writeTableHeader(3, 1998, 1);
            table.writeTableFooter();
            table.close();
        }
        // A write of no bytes adds nothing to the file but fails on a closed descriptor. It must
        // come before the dup2 below, which would open descriptor 1 again.
        const bool stillOpen = write(STDOUT_FILENO, "", 0) == 0;
        // Restored before the expectations, so that their failure messages do not go into the
        // table.
        dup2(saved, STDOUT_FILENO);
        close(saved);
        EXPECT_TRUE(stillOpen) << name;
        EXPECT_EQ(readFile(path), march1998Header + expectedFooter()) << name;
        EXPECT_TRUE(strayNames(directory.path(), "Mar1998.KOV").empty()) << name;
    }
}

// A write past the file-size limit (SIGXFSZ ignored, as the program has it)
// fails like a full disk: reported with the file's name, the temporary file
// removed, the previous table kept.
TEST_F(TableFileTest, AWriteThatFailsLeavesThePreviousTable) {
    std::ofstream(path, std::ios::binary) << "previous\r\n";
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG and the
    // error can be reported.
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard
    // limit again.
    const rlimit small{4096, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        // An event line is 24 characters and its ending 2, so 1000 of them make 26000 bytes, far
        // past the limit of 4096 even if writes are buffered.
        for (int i = 0; i < 1000; ++i) {
            table.writeEventLine(1, 2, 1, EventKind::TransitIngress);
        }
        table.writeTableFooter();
        table.close();
    } catch (const TableFileError& error) {
        message = error.what();
    }
    // The limit and the signal action hold for the whole process, so they are put back before
    // anything else is written.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &before, nullptr);
    // Had nothing been thrown, message would be empty and this would fail as well. "File too
    // large" is the system's text for EFBIG.
    EXPECT_NE(message.find("cannot write the table file " + path + ": File too large"),
              std::string::npos)
        << message;
    EXPECT_EQ(readFile(path), "previous\r\n");
    EXPECT_TRUE(strayNames(directory.path(), "Mar1998.KOV").empty());
}

// A table cut short keeps footer lines 1 to 5 and says in lines 6 and 7 where
// the search stopped and what its times rest on.
TEST_F(TableFileTest, AStoppedTableSaysWhereItEndsAndWhatItsTimesRestOn) {
    {
        TableFile table(path);
        table.writeTableHeader(3, 1998, 1);
        // Derives the new footer from the one in force, and does so before writeTableFooter, which
        // reads it.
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

// Covers a deltaTLine that fits with its closing full stop and one that is cut at a blank and so
// loses it.
TEST(StoppedTableFooter, LinesFitAndCutAtABlank) {
    struct Case {
        const char* what;
        // The only member of the complete footer that reaches the stopped lines.
        std::string briefSource;
        std::string deltaTLine;
    };
    const std::string version(programVersion);
    // The version is part of the lines that are measured, so a longer programVersion can move the
    // cut and change what is expected here.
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
        // Day, hour and minute all have two digits, the longest form for a real instant, and the
        // line must still come through uncut.
        EXPECT_EQ(stopped.programLine,
                  "The search ended early after Dec. 31 23:58 UT; later events are missing.")
            << c.what;
        EXPECT_EQ(stopped.deltaTLine, c.deltaTLine) << c.what;
        // Checks the limit itself, apart from the exact text expected above.
        EXPECT_LE(stopped.deltaTLine.size(), stoppedFooterWidth) << c.what;
    }
}

}  // namespace
}  // namespace vantrel
