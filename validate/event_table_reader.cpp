// SPDX-License-Identifier: GPL-3.0-or-later
// The table file's body lines and the published list's lines, read back into
// events.
#include "validate/event_table_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>

#include "kov3/table/table_codes.hpp"
#include "reference/month_window.hpp"

namespace vantrel {
namespace {

// Reads two text formats, a month's event table and a published list, into TimedEvent values that
// carry their source line number. The path-taking functions load a whole file under a size limit
// and pass it as a stream to the parsers. For a table, the title gives month and year, day lines
// advance the day, event lines combine these into a time, and the footer proves the file complete,
// so lines must be handled in file order. Published lines each carry a full date. Malformed text
// throws TableFormatError; a file that cannot be read throws runtime_error.
constexpr std::string_view titlePrefix = "Vantrel for ";
// Nine blanks, hh:mm, a blank, a three-character satellite numeral and a six-character code: 9 + 5
// + 1 + 3 + 6 = 24.
constexpr std::size_t eventLineLength = 24;
// A month abbreviation, a dot, a blank and a two-character day, as in "Mar.  4".
constexpr std::size_t dayLineLength = 7;
// Footer lines 3 to 5, fixed; lines 1 and 2 are empty, lines 6 and 7 name
// the program and its positions (and say when a sweep was stopped).
constexpr std::array<std::string_view, 3> fixedFooterLines{
    "Predictions are accurate to within one minute.", "This file was created by KOV3.EXE.",
    "See KOV2.DOC for more information."};
constexpr std::size_t footerLineCount = 7;

// Must not return: callers dereference optionals straight after a check that ends here. Line
// numbers count from 1.
[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw TableFormatError(name + ":" + std::to_string(line) + ": " + what);
}

// A number right-aligned in a field, padded with blanks; nothing if the field
// holds anything else.
std::optional<int> fieldNumber(std::string_view field) {
    // Only leading blanks are dropped, so " 7" gives 7 but "7 " gives nothing.
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Refuses a field of blanks only, a value too large for int, and digits followed by anything
    // else.
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

int monthFromAbbreviation(std::string_view text) {
    for (int m = 1; m <= monthCount; ++m)
        if (monthAbbreviation(m) == text)
            return m;
    // Zero stands for no match, which isDayLine and readTitle test for.
    return 0;
}

// The lines of the text, without their ends; endsWithLineEnd tells whether
// the last line had its end (a file cut in the middle of a line has not).
std::vector<std::string> readLines(std::istream& in, bool* endsWithLineEnd = nullptr) {
    std::vector<std::string> lines;
    std::string line;
    bool ended = true;
    while (std::getline(in, line)) {
        // getline reaches the end of the stream while reading only if the last line lacks its
        // newline. After a final newline the next call fails instead, and ended stays true.
        ended = !in.eof();
        // Files with CR LF line ends must give the same lengths, since the formats are checked by
        // column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (endsWithLineEnd != nullptr)
        *endsWithLineEnd = ended;
    return lines;
}

// Days of a month of the Gregorian calendar, as published lists date events.
int gregorianMonthLength(int year, int month) {
    constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the array, so callers must have checked that it is 1 to 12.
    return month == 2 && leap ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

// The whole content of an input file: a regular file (a FIFO or device is
// refused, and the open never blocks) of at most inputFileLimit bytes.
std::string readInputFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before the file type
    // can be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(path + ": cannot be opened for reading: " + std::strerror(errno));
    struct stat status {};
    // Failures after the open are noted here instead of thrown at once, so that the descriptor is
    // closed before the exception leaves.
    std::string problem;
    // Examining the open descriptor, not the path, makes sure that the file checked is the file
    // read.
    if (::fstat(fd, &status) != 0)
        problem = std::string("cannot be examined: ") + std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "is not a regular file (a directory, device, FIFO or socket)";
    else if (status.st_size > static_cast<off_t>(inputFileLimit))
        problem = "holds " + std::to_string(status.st_size) + " bytes, more than the " +
                  std::to_string(inputFileLimit) + " a month's table or list may";
    std::string text;
    // Skipped entirely if the checks above found a problem. The size is tested again before each
    // append because the file may grow after fstat; exactly inputFileLimit bytes are still
    // accepted.
    while (problem.empty()) {
        char buffer[65536];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered data, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = std::string("cannot be read: ") + std::strerror(errno);
        else if (got == 0)
            break;
        else if (text.size() + static_cast<std::size_t>(got) > inputFileLimit)
            problem = "grew past the " + std::to_string(inputFileLimit) +
                      " bytes a month's table or list may hold";
        else
            text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!problem.empty())
        throw std::runtime_error(path + ": " + problem);
    return text;
}

// Tests the shape and the month but not the day's digits, so "Mar. xx" counts as a day line and
// readDayLine reports it. The length comes first because the other tests index into the line.
bool isDayLine(const std::string& line) {
    return line.size() == dayLineLength && line[3] == '.' && line[4] == ' ' &&
           monthFromAbbreviation(std::string_view(line).substr(0, 3)) != 0;
}

// State carried from line to line while a table is read. The name is held by reference and must
// outlive the reader; day is 0 until the first day line.
struct TableReader {
    const std::string& name;
    EventTable table;
    int day = 0;

    void readTitle(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // Tests for the prefix at position 0 only. The first line that has it decides: it
            // either gives the month and year or fails, and later ones are not looked at.
            if (line.rfind(titlePrefix, 0) != 0)
                continue;
            const std::string_view rest = std::string_view(line).substr(titlePrefix.size());
            const int lineNumber = static_cast<int>(i) + 1;
            // The rest must be eight characters, such as "Mar 1995". The length test also guards
            // the substr calls, which throw when they start past the end.
            table.month =
                rest.size() == 8 && rest[3] == ' ' ? monthFromAbbreviation(rest.substr(0, 3)) : 0;
            const std::optional<int> year =
                rest.size() == 8 ? fieldNumber(rest.substr(4)) : std::nullopt;
            if (table.month == 0 || !year)
                fail(name, lineNumber, "title line \"" + line + "\" has no month and year");
            table.year = *year;
            return;
        }
        fail(name, static_cast<int>(lines.size()), "no title line \"Vantrel for Mon YYYY\"");
    }

    void readDayLine(const std::string& line, int lineNumber) {
        if (monthFromAbbreviation(std::string_view(line).substr(0, 3)) != table.month)
            fail(name, lineNumber, "day line \"" + line + "\" is not of the title's month");
        const std::optional<int> d = fieldNumber(std::string_view(line).substr(5, 2));
        // Days must run 1, 2, 3 without gap or repeat: day starts at 0, so the first line must be
        // day 1, and after day 4 only day 5 passes. A day without events therefore still needs its
        // line.
        if (!d || *d != day + 1)
            fail(name, lineNumber,
                 "day line \"" + line + "\" does not follow day " + std::to_string(day));
        day = *d;
        ++table.dayLines;
    }

    void readEventLine(const std::string& line, int lineNumber) {
        const std::string_view text(line);
        // The length is tested first, so the fixed columns used below all exist: hour at 9, minute
        // at 12, numeral at 15, code at 18.
        if (text.size() != eventLineLength || text.substr(0, 9) != "         " || text[11] != ':' ||
            text[14] != ' ')
            fail(name, lineNumber, "\"" + line + "\" is neither a day line nor an event line");
        const std::optional<int> hour = fieldNumber(text.substr(9, 2));
        const std::optional<int> minute = fieldNumber(text.substr(12, 2));
        // fieldNumber accepts a minus sign, so "-1" arrives here as a number and the tests below
        // zero are needed.
        if (!hour || !minute || *hour > 23 || *minute > 59 || *hour < 0 || *minute < 0)
            fail(name, lineNumber, "event line \"" + line + "\" has no valid hh:mm");
        int satellite = 0;
        // The whole three-character field is compared, padding included. If no numeral matches,
        // satellite stays 0 and the line is refused below.
        for (int k = 1; k <= satelliteCount; ++k)
            if (romanNumeral(k) == text.substr(15, 3))
                satellite = k;
        const std::optional<EventCode> code = eventCodeFromText(text.substr(18, 6));
        if (satellite == 0 || !code)
            fail(name, lineNumber,
                 "event line \"" + line + "\" has an unknown satellite or event code");
        if (day == 0)
            fail(name, lineNumber, "event line before the first day line");
        // Comparing the times with == works because both come from the same function with the same
        // whole numbers. A second 12:05 with the same satellite and code on one day is refused,
        // while another satellite at 12:05 is accepted.
        for (const TimedEvent& earlier : table.events)
            if (earlier.satellite == satellite && earlier.code == *code &&
                earlier.jdUT == civilToJD(table.year, table.month, day, *hour, *minute))
                fail(name, lineNumber,
                     "event line \"" + line + "\" repeats line " + std::to_string(earlier.line));
        table.events.push_back({satellite, *code,
                                civilToJD(table.year, table.month, day, *hour, *minute),
                                lineNumber});
    }
};

// The footer after the body, whose first empty line is at index end: two
// empty lines, the three fixed lines and two lines of text, and nothing after.
void checkFooter(const std::vector<std::string>& lines, std::size_t end, bool endsWithLineEnd,
                 const std::string& name) {
    const auto lineNumber = [](std::size_t index) { return static_cast<int>(index) + 1; };
    // Comes first because the checks below index up to end + 6. If the text stops right after the
    // body, end equals the line count and the message says 0 of 7.
    if (lines.size() < end + footerLineCount)
        fail(name, lineNumber(lines.size()),
             "the table ends before its footer is complete (" + std::to_string(lines.size() - end) +
                 " of its " + std::to_string(footerLineCount) + " lines)");
    if (!lines[end + 1].empty())
        fail(name, lineNumber(end + 1), "footer line 2 is not empty");
    for (std::size_t k = 0; k < fixedFooterLines.size(); ++k)
        if (lines[end + 2 + k] != fixedFooterLines[k])
            fail(name, lineNumber(end + 2 + k),
                 "footer line " + std::to_string(k + 3) + " is not \"" +
                     std::string(fixedFooterLines[k]) + "\"");
    // The last two lines vary in wording, so they only have to hold something.
    for (std::size_t k = 5; k < footerLineCount; ++k)
        if (lines[end + k].empty())
            fail(name, lineNumber(end + k), "footer line " + std::to_string(k + 1) + " is empty");
    // Even one extra empty line is refused.
    if (lines.size() > end + footerLineCount)
        fail(name, lineNumber(end + footerLineCount), "text follows the footer");
    // The last line's wording is not checked, so a file cut in the middle of it shows only by the
    // missing line end.
    if (!endsWithLineEnd)
        fail(name, lineNumber(lines.size() - 1), "the footer's last line has no line end");
}

}  // namespace

EventTable parseEventTable(std::istream& in, const std::string& name) {
    bool endsWithLineEnd = true;
    const std::vector<std::string> lines = readLines(in, &endsWithLineEnd);
    TableReader reader{name, {}, 0};
    reader.readTitle(lines);
    std::size_t i = 0;
    // Lines ahead of the first day line, such as headings, are passed over unchecked.
    while (i < lines.size() && !isDayLine(lines[i]))
        ++i;
    if (i == lines.size())
        fail(name, static_cast<int>(lines.size()), "no day line");
    // The first empty line ends the body. Up to there, a line that is not a day line must be a
    // valid event line, so stray text fails instead of being skipped.
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (isDayLine(lines[i]))
            reader.readDayLine(lines[i], lineNumber);
        else
            reader.readEventLine(lines[i], lineNumber);
    }
    checkFooter(lines, i, endsWithLineEnd, name);
    return reader.table;
}

EventTable readEventTable(const std::string& path) {
    std::istringstream in(readInputFile(path));
    return parseEventTable(in, path);
}

// Unlike the table, the list may be in any order and may repeat an event; entries are returned as
// they stand.
std::vector<TimedEvent> parsePublishedList(std::istream& in, const std::string& name) {
    std::vector<TimedEvent> events;
    const std::vector<std::string> lines = readLines(in);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        // Skipped lines still count, so reported numbers match the file.
        if (line.empty() || line[0] == '#')
            continue;
        const std::string_view text(line);
        // YYYY-MM-DD hh:mm S .Xx.Y.
        if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
            text[13] != ':' || text[16] != ' ' || text[18] != ' ')
            fail(name, lineNumber, "\"" + line + "\" is not \"YYYY-MM-DD hh:mm S CODE\"");
        // In "1995-03-04 21:07 2 .Ec.D." the satellite is the digit at column 17 and the code
        // starts at 19. A blank may replace a leading zero: " 3" reads as month 3.
        const auto year = fieldNumber(text.substr(0, 4));
        const auto month = fieldNumber(text.substr(5, 2));
        const auto day = fieldNumber(text.substr(8, 2));
        const auto hour = fieldNumber(text.substr(11, 2));
        const auto minute = fieldNumber(text.substr(14, 2));
        const auto satellite = fieldNumber(text.substr(17, 1));
        const std::optional<EventCode> code = eventCodeFromText(text.substr(19, 6));
        // The month has to be checked before the day, because gregorianMonthLength uses it as an
        // index.
        if (!year || !month || !day || !hour || !minute || !satellite || !code || *satellite < 1 ||
            *satellite > 4 || *month < 1 || *month > 12 || *hour > 23 || *minute > 59)
            fail(name, lineNumber, "\"" + line + "\" has a field out of range");
        // The day depends on year and month: 2000-02-29 passes, 1900-02-29 does not.
        if (*day < 1 || *day > gregorianMonthLength(*year, *month))
            fail(name, lineNumber,
                 "\"" + line + "\" has day " + std::to_string(*day) + ", which " +
                     std::string(monthAbbreviation(*month)) + " " + std::to_string(*year) +
                     " does not have");
        // Same form as the table's events, with the line number kept so that an event can be
        // traced to its source.
        events.push_back(
            {*satellite, *code, civilToJD(*year, *month, *day, *hour, *minute), lineNumber});
    }
    return events;
}

std::vector<TimedEvent> readPublishedList(const std::string& path) {
    std::istringstream in(readInputFile(path));
    return parsePublishedList(in, path);
}

}  // namespace vantrel
