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
    // and whether answers are written after their prompt (true when the user
    // does not see the output, so the log shows what was answered).
    PlainConsole(std::ostream& out, int inputFd, bool inputIsTerminal, bool echoAnswers);
    // Writes out a line that has text on it.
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
    // the user's terminal shows the answer and its Enter.
    std::optional<std::string> readLine() override;
    bool keyWaiting() override;
    void takeKey() override;
    bool stopRequested() const override;
    bool plain() const override { return true; }

  private:
    void writePendingLine();

    std::ostream& out_;
    ConsoleInput input_;
    bool echoAnswers_;
    // The current line's cells so far.
    std::string line_;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace vantrel
