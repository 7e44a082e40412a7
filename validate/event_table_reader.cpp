// The table file's body lines and the published list's lines, read back into
// events.
#include "validate/event_table_reader.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <optional>

#include "reference/month_window.hpp"

namespace vantrel {
namespace {

constexpr std::array<std::string_view, 12> monthAbbreviations{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 4> numerals{"  I", " II", "III", " IV"};
constexpr std::string_view titlePrefix = "Vantrel for ";
constexpr std::size_t eventLineLength = 24;
constexpr std::size_t dayLineLength = 7;

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw TableFormatError(name + ":" + std::to_string(line) + ": " + what);
}

// A number right-aligned in a field, padded with blanks; nothing if the field
// holds anything else.
std::optional<int> fieldNumber(std::string_view field) {
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

int monthFromAbbreviation(std::string_view text) {
    for (std::size_t i = 0; i < monthAbbreviations.size(); ++i)
        if (monthAbbreviations[i] == text)
            return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::string> readLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool isDayLine(const std::string& line) {
    return line.size() == dayLineLength && line[3] == '.' && line[4] == ' ' &&
           monthFromAbbreviation(std::string_view(line).substr(0, 3)) != 0;
}

struct TableReader {
    const std::string& name;
    EventTable table;
    int day = 0;

    void readTitle(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind(titlePrefix, 0) != 0)
                continue;
            const std::string_view rest = std::string_view(line).substr(titlePrefix.size());
            const int lineNumber = static_cast<int>(i) + 1;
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
        if (!d || *d != day + 1)
            fail(name, lineNumber,
                 "day line \"" + line + "\" does not follow day " + std::to_string(day));
        day = *d;
        ++table.dayLines;
    }

    void readEventLine(const std::string& line, int lineNumber) {
        const std::string_view text(line);
        if (text.size() != eventLineLength || text.substr(0, 9) != "         " || text[11] != ':' ||
            text[14] != ' ')
            fail(name, lineNumber, "\"" + line + "\" is neither a day line nor an event line");
        const std::optional<int> hour = fieldNumber(text.substr(9, 2));
        const std::optional<int> minute = fieldNumber(text.substr(12, 2));
        if (!hour || !minute || *hour > 23 || *minute > 59 || *hour < 0 || *minute < 0)
            fail(name, lineNumber, "event line \"" + line + "\" has no valid hh:mm");
        int satellite = 0;
        for (std::size_t i = 0; i < numerals.size(); ++i)
            if (numerals[i] == text.substr(15, 3))
                satellite = static_cast<int>(i) + 1;
        const std::optional<EventCode> code = eventCodeFromText(text.substr(18, 6));
        if (satellite == 0 || !code)
            fail(name, lineNumber,
                 "event line \"" + line + "\" has an unknown satellite or event code");
        if (day == 0)
            fail(name, lineNumber, "event line before the first day line");
        table.events.push_back({satellite, *code,
                                civilToJD(table.year, table.month, day, *hour, *minute),
                                lineNumber});
    }
};

}  // namespace

EventTable parseEventTable(std::istream& in, const std::string& name) {
    const std::vector<std::string> lines = readLines(in);
    TableReader reader{name, {}, 0};
    reader.readTitle(lines);
    std::size_t i = 0;
    while (i < lines.size() && !isDayLine(lines[i]))
        ++i;
    if (i == lines.size())
        fail(name, static_cast<int>(lines.size()), "no day line");
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (isDayLine(lines[i]))
            reader.readDayLine(lines[i], lineNumber);
        else
            reader.readEventLine(lines[i], lineNumber);
    }
    return reader.table;
}

EventTable readEventTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened for reading");
    return parseEventTable(in, path);
}

std::vector<TimedEvent> parsePublishedList(std::istream& in, const std::string& name) {
    std::vector<TimedEvent> events;
    const std::vector<std::string> lines = readLines(in);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int lineNumber = static_cast<int>(i) + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const std::string_view text(line);
        // YYYY-MM-DD hh:mm S .Xx.Y.
        if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
            text[13] != ':' || text[16] != ' ' || text[18] != ' ')
            fail(name, lineNumber, "\"" + line + "\" is not \"YYYY-MM-DD hh:mm S CODE\"");
        const auto year = fieldNumber(text.substr(0, 4));
        const auto month = fieldNumber(text.substr(5, 2));
        const auto day = fieldNumber(text.substr(8, 2));
        const auto hour = fieldNumber(text.substr(11, 2));
        const auto minute = fieldNumber(text.substr(14, 2));
        const auto satellite = fieldNumber(text.substr(17, 1));
        const std::optional<EventCode> code = eventCodeFromText(text.substr(19, 6));
        if (!year || !month || !day || !hour || !minute || !satellite || !code || *satellite < 1 ||
            *satellite > 4 || *month < 1 || *month > 12 || *hour > 23 || *minute > 59)
            fail(name, lineNumber, "\"" + line + "\" has a field out of range");
        events.push_back(
            {*satellite, *code, civilToJD(*year, *month, *day, *hour, *minute), lineNumber});
    }
    return events;
}

std::vector<TimedEvent> readPublishedList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be opened for reading");
    return parsePublishedList(in, path);
}

}  // namespace vantrel
