// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/event_seconds.hpp"

#include <map>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// The states at the seconds of one minute asked so far.
class MinuteStates {
  public:
    MinuteStates(SecondFlagSource& source, int year, int month)
        : source_(source), year_(year), month_(month) {}

    const SweepFlags& at(long second) {
        auto found = cache_.find(second);
        if (found == cache_.end()) {
            SweepFlags flags{};
            source_.flagsAtSecond(year_, month_, second, flags);
            found = cache_.emplace(second, flags).first;
        }
        return found->second;
    }

  private:
    SecondFlagSource& source_;
    int year_;
    int month_;
    std::map<long, SweepFlags> cache_;
};

}  // namespace

long sweptEventSecond(const SweptEvent& event) {
    return ((static_cast<long>(event.day) - 1) * minutesPerDay + event.hour * minutesPerHour +
            event.minute) *
           secondsPerMinute;
}

std::vector<SecondEvent> refineToSeconds(const std::vector<SweptEvent>& events, int year, int month,
                                         SecondFlagSource& source) {
    std::vector<SecondEvent> refined;
    refined.reserve(events.size());
    std::map<long, MinuteStates> minutes;
    for (const SweptEvent& event : events) {
        const long minuteEnd = sweptEventSecond(event);
        MinuteStates& states = minutes.try_emplace(minuteEnd, source, year, month).first->second;
        // The state does not hold at the minute before (the sweep saw the
        // change) and holds at the table minute.
        long before = minuteEnd - secondsPerMinute;
        long holds = minuteEnd;
        while (holds - before > 1) {
            const long middle = before + (holds - before) / 2;
            if (eventStateHolds(event.kind, states.at(middle)[event.satellite - 1])) {
                holds = middle;
            } else {
                before = middle;
            }
        }
        refined.push_back({holds, event.satellite, event.kind});
    }
    return refined;
}

}  // namespace vantrel
