// The four states of a satellite and the changes of state the finder reports.
#pragma once

#include <array>
#include <functional>

namespace vantrel {

// The four states, in the order of the table's event kinds.
enum class SatelliteState { Transit, Shadow, Eclipse, Occultation };
inline constexpr int satelliteStateCount = 4;

// One satellite's states at one instant: in front of the disk seen from the
// Earth (transit), its shadow on the disk (shadow), in Jupiter's shadow
// (eclipse), behind the disk seen from the Earth (occultation).
// quietSeconds, when the source can tell, is a time from this instant within
// which none of the four states can change (0: unknown); the finder then
// samples less often.
// Where the satellite appears in each view, in radii of that view's disk: x
// toward the west and z along the line of sight (positive beyond Jupiter's
// centre) in equatorial radii, y toward the projected pole in polar radii, so
// that the disk's outline is the unit circle. Zero where a source does not
// fill them.
struct DiskView {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct SatelliteStates {
    std::array<bool, satelliteStateCount> on{};
    double quietSeconds = 0;
    DiskView earthView;
    DiskView sunView;
    double diskStretch = 1.0;  // the Earth view's outline: equatorial over polar radius

    bool& operator[](SatelliteState s) { return on[static_cast<int>(s)]; }
    bool operator[](SatelliteState s) const { return on[static_cast<int>(s)]; }
    bool operator==(const SatelliteStates& other) const { return on == other.on; }
};

// The states of satellite 1 to 4 at a JD of UT.
using StateFunction = std::function<SatelliteStates(int satellite, double jdUT)>;

}  // namespace vantrel
