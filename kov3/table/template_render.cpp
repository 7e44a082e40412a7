// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/template_render.hpp"

#include <stdexcept>

namespace vantrel {
namespace {

constexpr char numericMark = '#';
constexpr char textMark = '&';

// Declared not to return, so callers may use the item straight after their check.
[[noreturn]] void rejectItems(std::string_view pattern, const std::string& what) {
    throw std::invalid_argument("template \"" + std::string(pattern) + "\": " + what);
}

void placeNumber(std::string& out, long long number, std::size_t width) {
    const std::string digits = std::to_string(number);
    // The comparison comes before the subtraction, which is unsigned and would wrap for 12345 in a
    // field of 4.
    if (digits.size() < width) {
        out.append(width - digits.size(), ' ');
    }
    out += digits;
}

}  // namespace

std::string renderTemplate(std::string_view pattern, const std::vector<TemplateItem>& items) {
    std::string out;
    // Moves on once per field, while i moves by characters of the pattern.
    auto item = items.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != numericMark && c != textMark) {
            out += c;
            ++i;
            continue;
        }
        // Must come before the item is dereferenced below.
        if (item == items.end()) {
            rejectItems(pattern,
                        "more fields than the " + std::to_string(items.size()) + " items given");
        }
        if (c == textMark) {
            const auto* text = std::get_if<std::string_view>(&*item);
            if (text == nullptr) {
                rejectItems(pattern, "a number was given for a text field");
            }
            out += *text;
            // One mark is one field, so "&&" takes two texts with nothing between them.
            ++i;
        } else {
            const auto* number = std::get_if<long long>(&*item);
            if (number == nullptr) {
                rejectItems(pattern, "a text was given for a numeric field");
            }
            // In "##:##" the first run ends at 2, giving width 2; the second starts at 3 and finds
            // no end, so the pattern's size gives 5 - 3 = 2.
            const std::size_t end = pattern.find_first_not_of(numericMark, i);
            const std::size_t width = (end == std::string_view::npos ? pattern.size() : end) - i;
            placeNumber(out, *number, width);
            i += width;
        }
        ++item;
    }
    // The pattern is used up, so any item left here had no field.
    if (item != items.end()) {
        rejectItems(pattern,
                    "fewer fields than the " + std::to_string(items.size()) + " items given");
    }
    return out;
}

}  // namespace vantrel
