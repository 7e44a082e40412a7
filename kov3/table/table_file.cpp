// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_file.hpp"

#include <array>
#include <utility>

#include "kov3/table/program_version.hpp"
#include "kov3/table/table_lines.hpp"

namespace vantrel {
namespace {

// Appended by writeLine, so the texts passed to it carry no ending of their own.
constexpr std::string_view lineEnd = "\r\n";

// Header lines 14 to 23, between the key box and the second title line.
constexpr std::array<std::string_view, 10> descriptionLines = {
    "",
    "DESCRIPTION OF TABLE :",
    "",
    "             Column 1 : Date",
    "             Column 2 : Universal Time",
    "             Column 3 : Satellite (I,II,III,IV)",
    "             Column 4 : Transit, Shadow, Eclipse, or Occult",
    "             Column 5 : Dissappear, Reappear, Ingress or Egress",
    "",
    "",
};

// Footer lines 1 to 5; lines 6 and 7 (TableFooter) name the program, the
// positions and the Delta T the table was computed with, and its
// documentation.
constexpr std::array<std::string_view, 5> footerLines = {
    "",
    "",
    "Predictions are accurate to within one minute.",
    "This file was created by KOV3.EXE.",
    "See KOV2.DOC for more information.",
};

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass a
// plain comparison with 127.
bool sevenBitAscii(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > 127) {
            return false;
        }
    }
    return true;
}

// The table's wording of a failure of the writer.
std::string tableFileMessage(const std::string& path, const OutputFileError& error) {
    switch (error.stage()) {
        case OutputFileError::Stage::refused:
            return "cannot create the table file " + path + ": " + error.reason() +
                   "; nothing was written";
        case OutputFileError::Stage::create:
            return "cannot create the table file " + path + ": " + error.reason();
        // Leaves the switch for the return below, which also gives a stage value outside the
        // enumeration a message.
        case OutputFileError::Stage::write:
            break;
    }
    return "cannot write the table file " + path + ": " + error.reason();
}

}  // namespace

TableFooter defaultTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                ", positions from VSOP87 and an analytical satellite theory.",
            "Delta T from the built-in table and formulas; see KOV3.DOC.",
            "VSOP87, analytical theory, built-in Delta T"};
}

// Lets a caller learn of an unusable path before any TableFile exists, in the same wording the
// constructor uses.
void checkTableFileDestination(const std::string& path) {
    try {
        checkOutputDestination(path);
    } catch (const OutputFileError& error) {
        throw TableFileError(tableFileMessage(path, error));
    }
}

TableFile::TableFile(std::string path, TableFooter footer)
    : path_(std::move(path)), footer_(std::move(footer)) {
    try {
        // The writer is opened here, so an unusable path throws at construction and not at the
        // first line.
        file_.emplace(path_);
    } catch (const OutputFileError& error) {
        fail(error);
    }
    // Kept in a member because file_ is empty after close() or a failure.
    replacesExisting_ = file_->replacesExisting();
}

void TableFile::writeTableHeader(int month, int year, int day) {
    // Rendered before the first write, so a month outside 1 to 12 throws with nothing written;
    // both title lines share the one text.
    const std::string title = titleLine(month, year);
    writeLine("");
    writeLine(title);
    writeLine("");
    writeLine("KEY:");
    writeLine("");
    for (const std::string_view line : keyBoxLines) {
        writeLine(line);
    }
    for (const std::string_view line : descriptionLines) {
        writeLine(line);
    }
    writeLine(title);
    writeLine("");
    writeDayLine(month, day);
}

void TableFile::writeDayLine(int month, int day) { writeLine(dayLine(month, day)); }

void TableFile::writeEventLine(int hour, int minute, int satellite, EventKind kind) {
    writeLine(eventLine(hour, minute, satellite, kind));
}

// Reads footer_ at the moment of the call, so a changed footer must be set before it.
void TableFile::writeTableFooter() {
    for (const std::string_view line : footerLines) {
        writeLine(line);
    }
    writeLine(footer_.programLine);
    writeLine(footer_.deltaTLine);
}

// Commits the table; a second call, or one after a failure, finds file_ empty and does nothing.
void TableFile::close() {
    if (!file_) {
        return;
    }
    try {
        file_->commit();
    } catch (const OutputFileError& error) {
        fail(error);
    }
    file_.reset();
}

// Keeps file_ open, so more lines may follow; after close() it does nothing.
void TableFile::flushToDisk() {
    if (!file_) {
        return;
    }
    try {
        file_->sync();
    } catch (const OutputFileError& error) {
        fail(error);
    }
}

void TableFile::writeLine(std::string_view line) {
    // Checked before any byte goes out, so a rejected line leaves the table open and without a
    // part of that line.
    if (!sevenBitAscii(line)) {
        throw std::invalid_argument("table file " + path_ + ": line \"" + std::string(line) +
                                    "\" is not 7-bit ASCII");
    }
    if (!file_) {
        throw TableFileError("table file " + path_ + " was written after it was closed");
    }
    try {
        file_->write(line);
        file_->write(lineEnd);
    } catch (const OutputFileError& error) {
        fail(error);
    }
}

// Empties file_ before throwing, so after one failure a later line throws and close() cannot
// commit a partial table.
void TableFile::fail(const OutputFileError& error) {
    file_.reset();
    throw TableFileError(tableFileMessage(path_, error));
}

}  // namespace vantrel
