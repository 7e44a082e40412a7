// SPDX-License-Identifier: GPL-3.0-or-later
// A month's sweep recorded while the cores compute it, and played back into
// its table when the month's turn to be written comes: the catalogues
// compute their months side by side but write them one after the other, in
// the months' order, so that what they leave on a failed write or a stop is
// what a run of one month after the other leaves, whatever the number of
// workers.
#pragma once

#include <cstddef>
#include <vector>

#include "kov3/app/quiet_console.hpp"
#include "kov3/console/console.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"

namespace vantrel {

// The flags a sweep asked for, kept as the calls at which they changed (a
// few hundred a month), and how the sweep ended.
class RecordedSweep {
  public:
    // Sweeps the month from the source without a table, recording every
    // answer of the source; a stop on the console ends it as it ends a sweep.
    RecordedSweep(FlagSource& source, Console& console, int month, int year);

    // True when a stop ended the recorded sweep before the month's end.
    bool stopped() const { return end_ != SweepEnd::MonthDone; }
    std::size_t calls() const { return calls_; }

  private:
    friend class SweepPlayback;
    struct Change {
        std::size_t call;
        SweepFlags flags;
    };
    std::vector<Change> changes_;
    std::size_t calls_ = 0;
    SweepEnd end_ = SweepEnd::MonthDone;
};

// The recorded answers in the order they were given: a source that gives the
// sweep of the same month the same flags, and a console that asks the sweep
// to stop where the recorded one stopped, and nowhere else (a stop signal of
// the run does not cut short a month recorded whole).
class SweepPlayback : public FlagSource, public QuietConsole {
  public:
    explicit SweepPlayback(const RecordedSweep& recording) : recording_(recording) {}

    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;
    // Every call up to the next recorded change gives the same flags.
    long unchangedAhead() const override;
    void takeUnchanged(long calls) override;

    bool stopRequested() const override {
        return recording_.stopped() && call_ >= recording_.calls();
    }

  private:
    const RecordedSweep& recording_;
    std::size_t call_ = 0;
    std::size_t next_ = 0;  // the next change to take
    SweepFlags flags_{};
};

}  // namespace vantrel
