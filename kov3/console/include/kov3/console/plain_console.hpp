// SPDX-License-Identifier: GPL-3.0-or-later
// The console as a log of plain lines, for output that is not a terminal (or
// a terminal smaller than 80 by 25): no control sequences are written. Text
// is laid out on the current line as on the screen (writing overwrites,
// nothing past column 80) and the line is written out, without trailing
// blanks, when it ends. Clearing writes nothing; a cursor move to another row
// ends a line that has text on it; a tab only moves within the line.
//
// plain() is true: the program leaves out what only makes sense on a screen,
// such as the per-minute time display and the empty line ends that only
// scroll the progress rows (each would be an empty line here).
#pragma once

#include <ostream>
#include <string>

#include "kov3/console/console.hpp"
#include "kov3/console/console_input_source.hpp"

namespace vantrel {

class PlainConsole : public Console {
  public:
    // Given where the lines go, the input descriptor and whether it is a
    // terminal (then keys are polled on it; otherwise there is no keyboard),
    // whether answers are written after their prompt (true when the user
    // does not see the output, so the log shows what was answered), a
    // descriptor of the user's terminal that each prompt is written to as
    // well (-1 for none; the console closes it), and the width messages are
    // cut to.
    PlainConsole(std::ostream& out, int inputFd, bool inputIsTerminal, bool echoAnswers,
                 int promptFd = -1, std::size_t lineWidth = messageWidth);
    // Writes out a line that has text on it; closes promptFd.
    ~PlainConsole() override;
    PlainConsole(const PlainConsole&) = delete;
    PlainConsole& operator=(const PlainConsole&) = delete;

    void clearScreen() override;
    void setTextMode() override;
    // Throws std::invalid_argument for a position outside the screen.
    void moveCursor(int row, int column) override;
    void tabToColumn(int column) override;
    void write(std::string_view text) override;
    void endLine() override;
    // With echoAnswers the answer is added to the prompt on the current line
    // and the line ends; otherwise the prompt is written out as it stands and
    // the user's terminal shows the answer and its Enter. When the input is a
    // terminal, the prompt as it stands is written to promptFd before the
    // answer is awaited, or without promptFd sent out at once, so that the
    // reader of the output (such as tee) shows it; the answer follows it on
    // the same line of the log.
    std::optional<std::string> readLine() override;
    bool keyWaiting() override;
    void takeKey() override;
    bool stopRequested() const override;
    bool plain() const override { return true; }
    std::size_t lineWidth() const override { return lineWidth_; }

  private:
    void writePendingLine();
    void showPrompt();

    std::ostream& out_;
    ConsoleInput input_;
    bool echoAnswers_;
    int promptFd_;
    std::size_t lineWidth_;
    // The current line's cells so far, and how many of them are already out.
    std::string line_;
    std::size_t sent_ = 0;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace vantrel
