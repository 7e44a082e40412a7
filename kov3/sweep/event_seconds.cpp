// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/event_seconds.hpp"

#include <array>
#include <map>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// The states at the seconds of one minute asked so far, and for which
// satellites each second's flags are known.
class MinuteStates {
  public:
    MinuteStates(SecondFlagSource& source, int year, int month)
        : source_(source), year_(year), month_(month) {}

    const SatelliteFlags& at(long second, int satellite) {
        const auto k = static_cast<std::size_t>(satellite - 1);
        Known& known = cache_[second];
        if (!known.held[k]) {
            if (source_.satelliteFlagsAtSecond(year_, month_, second, satellite, known.flags)) {
                known.held.fill(true);
            }
            known.held[k] = true;
        }
        return known.flags[k];
    }

  private:
    struct Known {
        SweepFlags flags{};
        std::array<bool, satelliteCount> held{};
    };
    SecondFlagSource& source_;
    int year_;
    int month_;
    std::map<long, Known> cache_;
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
            if (eventStateHolds(event.kind, states.at(middle, event.satellite))) {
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
