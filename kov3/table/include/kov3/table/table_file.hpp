// SPDX-License-Identifier: GPL-3.0-or-later
// The event table file: its header, day lines, event lines and footer, written
// as 7-bit ASCII lines ended by CR LF.
//
// The table is written by the program's one writer (kov3/files/output_file.hpp):
// whole to a temporary file in its directory, and put under the table's name
// only when close() is reached after the footer. A reader of the table's name
// sees the previous table or the complete new one, never a part; two runs of
// one month at once each leave a complete table (the last one in place wins).
// Whatever stands at the table's name other than a regular file (a symbolic
// link, a directory, a device, a FIFO, a socket) is refused when the file is
// opened.
//
// Standard output, named "-" or "/dev/stdout", is exempt: the table is
// written to it as it goes, with no temporary file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "kov3/files/output_file.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

// The table file could not be created or written; the message names the file
// and the reason.
class TableFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Footer lines 6 and 7: the program with the positions the table was
// computed from, and the Delta T its times rest on with where the program is
// documented. 7-bit ASCII, no line end.
struct TableFooter {
    std::string programLine;
    std::string deltaTLine;
    // The positions and the Delta T in a few words, for the last line of a
    // table cut short (stoppedTableFooter).
    std::string briefSource;
};

// The default run's lines: VSOP87 with the analytical satellite theory, and
// the built-in Delta T.
TableFooter defaultTableFooter();

// The names of standard output as a table's path.
inline constexpr std::string_view standardOutputName = "-";
inline constexpr std::string_view standardOutputDevice = "/dev/stdout";

// Given a table's path. Returns when a table can be written there; throws
// TableFileError naming the table file and what is wrong otherwise. For the
// runs to call before any month is swept.
void checkTableFileDestination(const std::string& path);

class TableFile {
  public:
    // Creates the temporary file in the table's directory; an existing table
    // of that name stays as it is until close(). Standard output is written
    // directly. The footer will end with the given lines 6 and 7.
    // Throws TableFileError when something other than a regular file stands
    // at the path or the temporary file cannot be created.
    explicit TableFile(std::string path, TableFooter footer = defaultTableFooter());
    // Removes the temporary file if close() was not reached, without
    // reporting; the previous table, if any, is left as it was.
    ~TableFile() = default;
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Header lines 1 to 26: title, key, description, title again and the day
    // line of the sweep's first day.
    void writeTableHeader(int month, int year, int day);
    void writeDayLine(int month, int day);
    // Hour and minute of UT, satellite 1 to 4.
    void writeEventLine(int hour, int minute, int satellite, EventKind kind);
    // Footer lines 1 to 5, then the footer's lines 6 and 7 as last given.
    void writeTableFooter();
    // Replaces footer lines 6 and 7 before writeTableFooter.
    void setFooter(TableFooter footer) { footer_ = std::move(footer); }
    const TableFooter& footer() const { return footer_; }
    // Flushes the file to the disk and puts it in place under the table's
    // name. Throws TableFileError if the last writes, the flush or the link
    // or rename fail (a full disk shows here); the temporary file is then
    // removed.
    void close();
    // Writes the held lines and flushes the file to the disk, without putting
    // it in place: close() then only names it. The same errors as close().
    void flushToDisk();

    const std::string& path() const { return path_; }
    // True when a regular file stood at the path when this one was opened: the
    // table a failed run leaves as it was.
    bool replacesExisting() const { return replacesExisting_; }

    // Every write throws TableFileError naming the file and the reason as soon
    // as a write of the held lines fails.

  private:
    void writeLine(std::string_view line);
    [[noreturn]] void fail(const OutputFileError& error);

    std::string path_;
    TableFooter footer_;
    bool replacesExisting_ = false;
    std::optional<OutputFile> file_;  // empty once closed
};

}  // namespace vantrel
