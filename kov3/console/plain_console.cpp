// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/plain_console.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kov3/console/console_screen.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// A control byte (an escape typed in an answer, say) is shown as '?', as on
// the terminal, so that the log holds only what can be read.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string withoutTrailingBlanks(std::string text) {
    // For an all-blank text find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

PlainConsole::PlainConsole(std::ostream& out, int inputFd, bool inputIsTerminal, bool echoAnswers,
                           int promptFd, std::size_t lineWidth)
    : out_(out),
      input_(inputFd, inputIsTerminal),
      echoAnswers_(echoAnswers),
      promptFd_(promptFd),
      lineWidth_(lineWidth) {}

PlainConsole::~PlainConsole() {
    if (!withoutTrailingBlanks(line_).empty()) {
        writePendingLine();
    }
    out_.flush();
    if (promptFd_ >= 0) {
        ::close(promptFd_);
    }
}

// Leaves row_ alone, and writes an empty line for a blank one: endLine() relies on that, while the
// other callers check for text first.
void PlainConsole::writePendingLine() {
    const std::string text = withoutTrailingBlanks(line_);
    // sent_ also counts trailing blanks that text has lost. After the prompt "Year : " (7 sent)
    // and an empty answer, text is "Year :" (6), and min() keeps substr() from throwing; with the
    // answer "3" text has 8 characters and just the "3" goes out.
    out_ << text.substr(std::min(sent_, text.size())) << '\n';
    line_.clear();
    sent_ = 0;
    column_ = 1;
}

void PlainConsole::showPrompt() {
    if (!input_.echoedByTerminal()) {
        return;
    }
    if (promptFd_ < 0) {
        out_ << line_.substr(std::min(sent_, line_.size())) << std::flush;
        sent_ = std::max(sent_, line_.size());
        return;
    }
    // sent_ stays as it is on this path: the prompt goes to the user's terminal, not to out_, so
    // the log still needs all of it when the line ends.
    std::string_view rest = line_;
    while (!rest.empty()) {
        const ssize_t n = ::write(promptFd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A failed write gives up the rest of the prompt; the answer is still read and logged.
        if (n <= 0) {
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PlainConsole::clearScreen() {
    if (!withoutTrailingBlanks(line_).empty()) {
        writePendingLine();
    }
    line_.clear();
    row_ = 1;
    column_ = 1;
}

void PlainConsole::setTextMode() {}

void PlainConsole::moveCursor(int row, int column) {
    requireScreenPosition(row, column);
    // Within one row line_ is kept, so that later writes overwrite it: "new" over "old text here"
    // gives "new text here".
    if (row != row_) {
        if (!withoutTrailingBlanks(line_).empty()) {
            writePendingLine();
        }
        line_.clear();
    }
    row_ = row;
    column_ = column;
}

void PlainConsole::tabToColumn(int column) {
    requireScreenPosition(row_, column);
    column_ = column;
}

void PlainConsole::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            endLine();
            continue;
        }
        if (column_ > screenColumns) {
            continue;
        }
        const auto cell = static_cast<std::size_t>(column_ - 1);
        // The gap left by a tab or a cursor move is filled with blanks only when a character lands
        // beyond it, so a move alone adds nothing to the line.
        if (line_.size() <= cell) {
            line_.resize(cell + 1, ' ');
        }
        line_[cell] = isControl(c) ? '?' : c;
        ++column_;
    }
}

void PlainConsole::endLine() {
    writePendingLine();
    out_.flush();
    row_ = rowAfterLineEnd(row_);
}

std::optional<std::string> PlainConsole::readLine() {
    if (!echoAnswers_) {
        // The user sees this output: the prompt goes out as it stands, and
        // the terminal shows the answer and its Enter (or nothing, when input
        // ended: then the line is ended here).
        out_ << line_ << std::flush;
        std::optional<std::string> answer = input_.readLine();
        if (!answer) {
            out_ << '\n' << std::flush;
        }
        // sent_ needs no reset here: showPrompt(), which alone raises it, is not run without
        // echoAnswers_.
        line_.clear();
        column_ = 1;
        row_ = rowAfterLineEnd(row_);
        return answer;
    }
    showPrompt();
    std::optional<std::string> answer = input_.readLine();
    if (answer) {
        write(*answer);
    }
    // At end of input a pending prompt still gets its line end, but no empty line is added when
    // nothing was pending.
    if (answer || !withoutTrailingBlanks(line_).empty()) {
        endLine();
    }
    return answer;
}

bool PlainConsole::keyWaiting() {
    out_.flush();
    return input_.keyWaiting();
}

void PlainConsole::takeKey() { input_.takeKey(); }

bool PlainConsole::stopRequested() const { return stopSignalReceived(); }

}  // namespace vantrel
