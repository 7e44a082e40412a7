#include "kov3/table/table_file.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "kov3/table/program_version.hpp"
#include "kov3/table/table_lines.hpp"

namespace vantrel {
namespace {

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

bool sevenBitAscii(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > 127) {
            return false;
        }
    }
    return true;
}

}  // namespace

TableFooter defaultTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                ", positions from VSOP87 and an analytical satellite theory.",
            "Delta T from the built-in table and formulas; see KOV3.DOC.",
            "VSOP87, analytical theory, built-in Delta T"};
}

TableFile::TableFile(std::string path, TableFooter footer)
    : path_(std::move(path)), footer_(std::move(footer)) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) {
        fail("create", errno);
    }
}

TableFile::~TableFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void TableFile::writeTableHeader(int month, int year, int day) {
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

void TableFile::writeTableFooter() {
    for (const std::string_view line : footerLines) {
        writeLine(line);
    }
    writeLine(footer_.programLine);
    writeLine(footer_.deltaTLine);
}

void TableFile::close() {
    if (file_ == nullptr) {
        return;
    }
    std::FILE* file = std::exchange(file_, nullptr);
    errno = 0;
    const bool failedBefore = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failedBefore) {
        fail("write", errno);
    }
}

void TableFile::writeLine(std::string_view line) {
    if (!sevenBitAscii(line)) {
        throw std::invalid_argument("table file " + path_ + ": line \"" + std::string(line) +
                                    "\" is not 7-bit ASCII");
    }
    if (file_ == nullptr) {
        throw TableFileError("table file " + path_ + " was written after it was closed");
    }
    errno = 0;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fwrite(lineEnd.data(), 1, lineEnd.size(), file_);
    if (std::ferror(file_) != 0) {
        fail("write", errno);
    }
}

void TableFile::fail(const char* action, int error) const {
    const std::string reason = error != 0 ? std::strerror(error) : "the system reported a failure";
    throw TableFileError("cannot " + std::string(action) + " the table file " + path_ + ": " +
                         reason);
}

}  // namespace vantrel
