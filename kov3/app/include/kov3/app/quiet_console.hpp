// SPDX-License-Identifier: GPL-3.0-or-later
// The console of the runs without dialogue: it shows nothing and has no
// keyboard; a stop signal ends the sweep as a key would.
#pragma once

#include "kov3/console/console.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {

class QuietConsole : public Console {
  public:
    void clearScreen() override {}
    void setTextMode() override {}
    void moveCursor(int, int) override {}
    void tabToColumn(int) override {}
    void write(std::string_view) override {}
    void endLine() override {}
    std::optional<std::string> readLine() override { return std::nullopt; }
    bool keyWaiting() override { return false; }
    void takeKey() override {}
    bool stopRequested() const override { return stopSignalReceived(); }
    bool plain() const override { return true; }
};

}  // namespace vantrel
