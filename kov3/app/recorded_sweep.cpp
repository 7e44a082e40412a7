// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/recorded_sweep.hpp"

#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

// A source that passes on another's answers and keeps those that changed.
class RecordingSource : public FlagSource {
  public:
    explicit RecordingSource(FlagSource& source) : source_(source) {}
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override {
        source_.computeFlags(instant, flags);
        if (calls == 0 || flags != last) {
            changes.push_back({calls, flags});
            last = flags;
        }
        ++calls;
    }
    // Calls taken without asking repeat the last flags: nothing to keep.
    long unchangedAhead() const override { return source_.unchangedAhead(); }
    void takeUnchanged(long n) override {
        source_.takeUnchanged(n);
        calls += static_cast<std::size_t>(n);
    }

    struct Change {
        std::size_t call;
        SweepFlags flags;
    };
    std::vector<Change> changes;
    std::size_t calls = 0;

  private:
    FlagSource& source_;
    SweepFlags last{};
};

}  // namespace

RecordedSweep::RecordedSweep(FlagSource& source, Console& console, int month, int year) {
    RecordingSource recording(source);
    MonthSweep sweep;
    startSweep(sweep, recording, month, year);
    end_ = console.stopRequested() ? SweepEnd::Stopped
                                   : runSweepWithoutTable(sweep, recording, console);
    for (const RecordingSource::Change& change : recording.changes) {
        changes_.push_back({change.call, change.flags});
    }
    calls_ = recording.calls;
}

// The calls up to the next recorded change; where the recorded sweep was
// stopped, only those before its last call, so that the stop, which
// stopRequested finds from the calls made, falls on a call made.
long SweepPlayback::unchangedAhead() const {
    std::size_t until = recording_.changes_.size() > next_ ? recording_.changes_[next_].call
                                                           : std::numeric_limits<long>::max();
    if (recording_.stopped()) {
        until = std::min(until, recording_.calls() > 0 ? recording_.calls() - 1 : 0);
    }
    return until > call_ ? static_cast<long>(until - call_) : 0;
}

void SweepPlayback::takeUnchanged(long calls) { call_ += static_cast<std::size_t>(calls); }

void SweepPlayback::computeFlags(const CalendarDate&, SweepFlags& flags) {
    while (next_ < recording_.changes_.size() && recording_.changes_[next_].call <= call_) {
        flags_ = recording_.changes_[next_].flags;
        ++next_;
    }
    flags = flags_;
    ++call_;
}

}  // namespace vantrel
