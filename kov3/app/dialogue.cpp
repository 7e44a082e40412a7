// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/dialogue.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "kov3/console/console_screen.hpp"

namespace vantrel {
namespace {

// One question of the dialogue: its prompt, the row it is asked on below the
// title screen, the accepted range and the note shown for any other answer.
struct Question {
    std::string_view prompt;
    int row;
    int lowest;
    int highest;
    std::string note;
};

Question monthQuestion() {
    return {"Month (1-12) : ", 20, 1, 12,
            "The month is a whole number from 1 to 12; please type it again."};
}

Question yearQuestion(const NumberRange& years) {
    return {"Year : ", 21, years.first, years.last,
            "The year is a whole number from " + std::to_string(years.first) + " to " +
                std::to_string(years.last) + "; please type it again."};
}

// The row where the note on a bad answer is shown, below the prompts.
constexpr int noteRow = 23;
constexpr std::string_view blanks = " \t\r";

void blankScreenRow(Console& console, int row) {
    console.moveCursor(row, 1);
    console.write(std::string(screenColumns, ' '));
    console.moveCursor(row, 1);
}

// The columns the terminal took to echo an answer: a control byte shows as
// two (^X).
std::size_t echoedColumns(std::string_view answer) {
    std::size_t columns = 0;
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        columns += byte < 0x20 || byte == 0x7f ? 2 : 1;
    }
    return columns;
}

// Shows the note and puts the prompt back on its row, its old answer cleared
// from every row the echo of a long answer wrapped onto (and the row below,
// at least), within the scrolling rows.
void askAgain(Console& console, const Question& question, std::string_view answer) {
    if (console.plain()) {
        console.writeLine(question.note);
        console.write(question.prompt);
        return;
    }
    const std::size_t columns = question.prompt.size() + echoedColumns(answer);
    const int rowsUsed = static_cast<int>(
        std::min<std::size_t>((columns + screenColumns - 1) / screenColumns, screenRows));
    const int lastRow = std::min(question.row + std::max(rowsUsed, 2) - 1, screenRows - 1);
    for (int row = lastRow; row > question.row; --row) {
        blankScreenRow(console, row);
    }
    blankScreenRow(console, noteRow);
    console.write(question.note);
    blankScreenRow(console, question.row);
    console.write(question.prompt);
}

// Clears the note once an answer is accepted and returns the cursor to the
// row below the answer.
void clearNote(Console& console, const Question& question) {
    if (console.plain()) {
        return;
    }
    blankScreenRow(console, noteRow);
    console.moveCursor(question.row + 1, 1);
}

std::optional<int> ask(Console& console, const Question& question) {
    console.write(question.prompt);
    bool noteShown = false;
    for (;;) {
        const std::optional<std::string> answer = console.readLine();
        if (!answer || console.stopRequested()) {
            return std::nullopt;
        }
        const std::optional<int> number = parseWholeNumber(*answer);
        if (number && *number >= question.lowest && *number <= question.highest) {
            if (noteShown) {
                clearNote(console, question);
            }
            return number;
        }
        askAgain(console, question, *answer);
        noteShown = true;
    }
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view answer) {
    const std::size_t first = answer.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    answer = answer.substr(first, answer.find_last_not_of(blanks) - first + 1);
    if (answer.front() == '+') {
        answer.remove_prefix(1);
        if (!answer.empty() && answer.front() == '-') {
            return std::nullopt;
        }
    }
    int number = 0;
    const char* end = answer.data() + answer.size();
    const auto [stop, error] = std::from_chars(answer.data(), end, number);
    if (error != std::errc{} || stop != end || answer.empty()) {
        return std::nullopt;
    }
    return number;
}

std::optional<RequestedMonth> askMonthAndYear(Console& console, const NumberRange& years) {
    const std::optional<int> month = ask(console, monthQuestion());
    if (!month) {
        return std::nullopt;
    }
    const std::optional<int> year = ask(console, yearQuestion(years));
    if (!year) {
        return std::nullopt;
    }
    return RequestedMonth{*month, *year};
}

bool waitForEnter(Console& console) {
    console.write("Press enter.");
    console.readLine();
    return !console.stopRequested();
}

}  // namespace vantrel
