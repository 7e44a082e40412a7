// SPDX-License-Identifier: GPL-3.0-or-later
// The template rule by which every formatted line of the table file and of
// the console is rendered.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

// One item placed into a template: a whole number for a numeric field, a text
// for a text field.
using TemplateItem = std::variant<long long, std::string_view>;

// Renders a template: a run of n '#' is one numeric field, each '&' one text
// field, every other character is copied. Items are taken in order, one per
// field. A number is written in decimal, right-aligned in its n positions and
// padded on the left with blanks; a number wider than its field (or negative)
// is written with all its digits and its sign. A text is written whole. The
// literal characters after the last field are copied too.
// Throws std::invalid_argument naming the template when the items do not
// match its fields in number or kind.
std::string renderTemplate(std::string_view pattern, const std::vector<TemplateItem>& items);

}  // namespace vantrel
