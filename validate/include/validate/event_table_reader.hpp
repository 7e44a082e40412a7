// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a month's event table file (such as Mar1998.KOV) and a published
// list of events.
#pragma once

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "validate/timed_event.hpp"

namespace vantrel {

// A table or list that breaks its layout; the message names the file, the
// line and what is wrong.
class TableFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A month's table: the month of its title and its events in file order, each
// at the whole minute of UT of its line.
struct EventTable {
    int year = 0;
    int month = 0;
    int dayLines = 0;
    std::vector<TimedEvent> events;
};

// The most bytes a table or a published list may hold: a month's table is
// under 20 KB.
inline constexpr std::size_t inputFileLimit = 1024 * 1024;

// Reads the table; lines may end in CR LF or LF. The body runs from the first
// day line to the first empty line after it; every body line must be a day
// line of the title's month (days in order from 1) or an event line
// "         hh:mm NNNCODE..", no event line twice. The complete footer must
// follow: that empty line and one more, the three fixed lines, two lines of
// text, each ended, and nothing after. Throws TableFormatError, or
// std::runtime_error naming the file when it cannot be read, is not a
// regular file or holds more than inputFileLimit bytes.
EventTable readEventTable(const std::string& path);
EventTable parseEventTable(std::istream& in, const std::string& name);

// A published list: lines "YYYY-MM-DD hh:mm S CODE" (S the satellite 1 to 4,
// CODE one of the table's codes, the date a day of the Gregorian calendar);
// lines starting with # are comments. The file is read as a table is.
std::vector<TimedEvent> readPublishedList(const std::string& path);
std::vector<TimedEvent> parsePublishedList(std::istream& in, const std::string& name);

}  // namespace vantrel
