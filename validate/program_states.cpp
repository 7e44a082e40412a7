// SPDX-License-Identifier: GPL-3.0-or-later
// The program's flag source evaluated at any instant of a month.
#include "validate/program_states.hpp"

#include <memory>

#include "kov3/states/geometry_flag_source.hpp"

namespace vantrel {

// Computes the flags once for consecutive calls at the same instant. The returned function holds
// the source, its last flags and their instant through shared pointers, so copies of it share one
// cache, and asking for satellites 1 to 4 in turn at one instant costs one computation.
StateFunction programStateFunction(const std::string& termDirectory, const MonthWindow& month) {
    std::string directory = termDirectory;
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    auto source = std::make_shared<GeometryFlagSource>(ConsoleSink{}, directory);
    auto flags = std::make_shared<SweepFlags>();
    auto lastInstant = std::make_shared<double>(0.0);
    return [source, flags, lastInstant, month](int satellite, double jdUT) {
        if (*lastInstant != jdUT) {
            // The day carries the fraction: 6 hours after the month's first instant gives 1.25.
            const CalendarDate instant{static_cast<int16_t>(month.year),
                                       static_cast<int16_t>(month.month),
                                       1.0 + (jdUT - month.firstInstant)};
            source->computeFlags(instant, *flags);
            *lastInstant = jdUT;
        }
        SampledFlags sampled;
        sampled.flags = (*flags)[static_cast<std::size_t>(satellite - 1)];
        return sampled;
    };
}

}  // namespace vantrel
