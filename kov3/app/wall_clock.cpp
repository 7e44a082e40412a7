// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/wall_clock.hpp"

#include <array>
#include <ctime>

namespace vantrel {

// Gives the local time of day as HH:MM:SS, or question marks of the same width when the conversion
// to local time fails.
std::string wallClockTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "??:??:??";
    }
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
    return text.data();
}

}  // namespace vantrel
