// The event table file: its header, day lines, event lines and footer, written
// as 7-bit ASCII lines ended by CR LF.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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

class TableFile {
  public:
    // Creates the file, or empties an existing file of that name; the footer
    // will end with the given lines 6 and 7.
    // Throws TableFileError when it cannot be opened for writing.
    explicit TableFile(std::string path, TableFooter footer = defaultTableFooter());
    // Closes the file if close() was not reached, without reporting.
    ~TableFile();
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
    // Flushes and closes the file. Throws TableFileError if the last writes
    // fail (a full disk shows here).
    void close();

    const std::string& path() const { return path_; }

    // Every write throws TableFileError naming the file and the reason as soon
    // as the stream reports a failure.

  private:
    void writeLine(std::string_view line);
    [[noreturn]] void fail(const char* action, int error) const;

    std::string path_;
    TableFooter footer_;
    std::FILE* file_ = nullptr;
};

}  // namespace vantrel
