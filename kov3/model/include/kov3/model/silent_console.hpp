// SPDX-License-Identifier: GPL-3.0-or-later
// A console that shows nothing and has no keyboard, for the sweeps of the
// searches; the stop check it is given ends the sweep as a key would.
#pragma once

#include <functional>
#include <utility>

#include "kov3/console/console.hpp"

namespace vantrel {

class SilentConsole : public Console {
  public:
    // Given the check of a stop asked for from outside; empty: never.
    explicit SilentConsole(std::function<bool()> stopAsked = nullptr)
        : stopAsked_(std::move(stopAsked)) {}
    void clearScreen() override {}
    void setTextMode() override {}
    void moveCursor(int, int) override {}
    void tabToColumn(int) override {}
    void write(std::string_view) override {}
    void endLine() override {}
    std::optional<std::string> readLine() override { return std::nullopt; }
    bool keyWaiting() override { return false; }
    void takeKey() override {}
    bool stopRequested() const override { return stopAsked_ && stopAsked_(); }
    bool plain() const override { return true; }

  private:
    std::function<bool()> stopAsked_;
};

}  // namespace vantrel
