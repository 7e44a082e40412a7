#include "kov3/states/geometry_second_source.hpp"

namespace vantrel {

GeometrySecondSource::GeometrySecondSource(const std::string& directory)
    : geometry_([](const std::string&) {}, directory) {}

void GeometrySecondSource::flagsAtSecond(int year, int month, long second, SweepFlags& flags) {
    const CalendarDate instant{static_cast<int16_t>(year), static_cast<int16_t>(month),
                               1.0 + static_cast<double>(second) / 86400.0};
    geometry_.computeFlags(instant, flags);
}

}  // namespace vantrel
