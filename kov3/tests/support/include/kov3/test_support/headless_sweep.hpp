// SPDX-License-Identifier: GPL-3.0-or-later
// The program's month sweep without a screen: the same start, event detection
// and table file as the program, with a console that shows nothing.
#pragma once

#include <string>

#include "kov3/app/quiet_console.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"

namespace vantrel {

// The runs' quiet console with a keyboard: a key is waiting from the
// keyPoll-th poll of the keyboard on (counted from 1; 0: never), as when the
// user presses one during the sweep; no stop is ever asked for.
class HeadlessConsole : public QuietConsole {
  public:
    explicit HeadlessConsole(long long keyPoll = 0) : keyPoll_(keyPoll) {}

    bool keyWaiting() override;
    void takeKey() override { keyTaken_ = true; }
    bool stopRequested() const override { return false; }
    // Not plain: the per-minute time display is formatted, as on a terminal.
    bool plain() const override { return false; }

    long long keyPolls() const { return polls_; }

  private:
    long long keyPoll_;
    long long polls_ = 0;
    bool keyTaken_ = false;
};

// A FlagSource that counts the instants asked of another one.
class CountingFlagSource : public FlagSource {
  public:
    explicit CountingFlagSource(FlagSource& source) : source_(source) {}
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override {
        ++count_;
        source_.computeFlags(instant, flags);
    }
    long long count() const { return count_; }

  private:
    FlagSource& source_;
    long long count_ = 0;
};

// What a headless sweep did.
struct HeadlessSweep {
    SweepEnd end;
    long long instants;  // instants asked of the flag source, startSweep's included
};

// Sweeps the month (1 to 12) of the year as the program does after the
// dialogue: startSweep, the table file at tablePath and sweepIntoTable, the
// console being a HeadlessConsole with a key from the given poll on (0: the
// whole month). Throws TableFileError.
HeadlessSweep sweepHeadless(FlagSource& flags, int month, int year, const std::string& tablePath,
                            long long keyPoll = 0);

}  // namespace vantrel
