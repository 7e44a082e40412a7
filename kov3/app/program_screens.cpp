// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/program_screens.hpp"

#include <array>

#include "kov3/table/program_version.hpp"
#include "kov3/table/table_codes.hpp"
#include "kov3/table/table_lines.hpp"
#include "kov3/table/template_render.hpp"

namespace vantrel {
namespace {

// Writes the program's fixed screens to a Console: the title, the header shown for a month's
// search, the start and stop times with the table's path, and the credits. The wording of the
// title and credits sits in constant arrays that the functions walk one entry per row. Nothing is
// kept here between calls, so a screen depends on what the Console already shows: the title and
// the credits clear it first, while the header and the times are written over or below what is
// there.
constexpr std::array<std::string_view, 18> titleScreenLines = {
    "",
    "                                VANTREL",
    "                             Version 3 High Accuracy",
    "",
    "       Transits, Shadows, Eclipses, and Occultations of Jupiter's Moons  ",
    "",
    "            This program computes the time (UT) of Galilean satellite events",
    "       accurate to within one minute.  The table generated is similar to",
    "       that offered in the Astronomical Almanac.  The output is printed to",
    "       a file with the extention .KOV and has the month and year in the",
    "       filename.  See `Astronomical Algorythms' by Varnholt for an",
    "       explanation of the code.",
    "",
    "                            This program contains code",
    "          that sums the published VSOP87 series for the planets, read",
    "          from the term files planets.ndx and planets.dat, and that follows",
    "          the textbook's high-accuracy theory of the Galilean satellites.",
    "",
};

constexpr int pressKeyColumn = 50;
constexpr int creditsFirstRow = 11;
constexpr int creditsColumn = 17;
constexpr int creditsClosingBlankLines = 6;

// The credits from row 11: an indented line is written at column 17 with its
// own leading blanks; programLine stands for the program's name and version.
struct CreditsLine {
    enum Kind { Indented, Empty, ProgramLine } kind;
    std::string_view text;
};

// The size is fixed at ten: an eleventh entry would not compile, while a missing one would be
// filled with zeros, that is an Indented line with no text, and so show as one more blank row.
constexpr std::array<CreditsLine, 10> creditsLines = {{
    {CreditsLine::ProgramLine, "          "},
    {CreditsLine::Indented, "     Building and running it: see KOV3.DOC"},
    {CreditsLine::Indented, "     The table's columns and codes: see KOV3.DOC"},
    {CreditsLine::Indented, "     Known limits of the predictions: see KOV3.DOC"},
    {CreditsLine::Indented, "                December 2026"},
    {CreditsLine::Empty, ""},
    {CreditsLine::Indented, "         See KOV3.DOC for more information."},
    {CreditsLine::Empty, ""},
    {CreditsLine::Indented, "     For updates and other astronomy software see"},
    {CreditsLine::Indented, "         the section UPDATES of KOV3.DOC."},
}};

void writeCreditsLine(Console& console, const CreditsLine& line) {
    // An Empty entry skips the text but still ends its line, so each entry moves the cursor down.
    // The text of the ProgramLine is ten blanks, which puts the program's name at column 27.
    if (line.kind != CreditsLine::Empty) {
        console.tabToColumn(creditsColumn);
        console.write(line.text);
        if (line.kind == CreditsLine::ProgramLine) {
            console.write(programName);
            console.write(", version ");
            console.write(programVersion);
        }
    }
    console.endLine();
}

}  // namespace

void showTitleScreen(Console& console) {
    console.clearScreen();
    for (const std::string_view line : titleScreenLines) {
        console.writeLine(line);
    }
}

void drawSearchHeader(Console& console, std::string_view fileName, int month, int year) {
    // The message on the right goes first because writeLine ends its line; the cursor then returns
    // to row 1 for the left part. "The output will be written to " fills 30 columns, so a file
    // name of up to 18 characters and its period end by column 49; a longer one runs into the
    // message at column 50.
    console.moveCursor(1, pressKeyColumn);
    console.writeLine("Press any key to exit.");
    console.moveCursor(1, 1);
    console.write("The output will be written to ");
    console.write(fileName);
    console.writeLine(".");
    console.endLine();
    for (const std::string_view line : keyBoxLines) {
        console.writeLine(line);
    }
    console.endLine();
    console.writeLine(renderTemplate(searchHeaderTemplate, {monthAbbreviation(month), year}));
    console.endLine();
    console.writeLine(dayLine(month, 1));
}

void showSearchTimes(Console& console, std::string_view startTime, std::string_view stopTime,
                     std::string_view tablePath) {
    console.endLine();
    console.endLine();
    console.write("Start Time : ");
    console.writeLine(startTime);
    console.write("Stop Time : ");
    console.writeLine(stopTime);
    console.write("Table file : ");
    console.writeLine(tablePath);
    console.endLine();
}

void showCreditsScreen(Console& console) {
    console.setTextMode();
    console.clearScreen();
    console.moveCursor(creditsFirstRow, 1);
    for (const CreditsLine& line : creditsLines) {
        writeCreditsLine(console, line);
    }
    for (int i = 0; i < creditsClosingBlankLines; ++i) {
        console.endLine();
    }
}

}  // namespace vantrel
