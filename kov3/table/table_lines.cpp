// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_lines.hpp"

#include "kov3/table/template_render.hpp"

namespace vantrel {

// The year is a numeric field, so 998 is padded to "Vantrel for Jul  998".
std::string titleLine(int month, int year) {
    return renderTemplate(titleTemplate, {monthAbbreviation(month), year});
}

// The full stop is an item of its own: 3 and 1 give "Mar.  1".
std::string dayLine(int month, int day) {
    return renderTemplate(dayLineTemplate, {monthAbbreviation(month), ".", day});
}

// Hour and minute are not range-checked here; satellite and kind are, by their lookups.
std::string eventLine(int hour, int minute, int satellite, EventKind kind) {
    return renderTemplate(eventLineTemplate,
                          {hour, minute, romanNumeral(satellite), eventCode(kind)});
}

}  // namespace vantrel
