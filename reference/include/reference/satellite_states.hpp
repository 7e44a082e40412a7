// SPDX-License-Identifier: GPL-3.0-or-later
// The four flags (states) of a satellite as the finder samples them.
#pragma once

#include <array>
#include <functional>

#include "ephem/shared_types.hpp"

namespace vantrel {

// The four states, one for each of SatelliteFlags' flags, in the order of the
// table's event kinds.
enum class SatelliteState { Transit, Shadow, Eclipse, Occultation };
inline constexpr int satelliteStateCount = 4;

// One satellite's flags at one sampled instant, read by state with [].
// quietSeconds, when the source can tell, is a time from this instant within
// which none of the four flags can change (0: unknown); the finder then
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

struct SampledFlags {
    SatelliteFlags flags;
    double quietSeconds = 0;
    DiskView earthView;
    DiskView sunView;
    double diskStretch = 1.0;  // the Earth view's outline: equatorial over polar radius

    bool& operator[](SatelliteState s) { return flags.*member(s); }
    bool operator[](SatelliteState s) const { return flags.*member(s); }
    bool operator==(const SampledFlags& other) const { return flags == other.flags; }

  private:
    static bool SatelliteFlags::*member(SatelliteState s) {
        static constexpr std::array<bool SatelliteFlags::*, satelliteStateCount> members{
            &SatelliteFlags::transit, &SatelliteFlags::shadow, &SatelliteFlags::eclipse,
            &SatelliteFlags::occultation};
        return members[static_cast<std::size_t>(s)];
    }
};

// The flags of satellite 1 to 4 at a JD of UT.
using StateFunction = std::function<SampledFlags(int satellite, double jdUT)>;

}  // namespace vantrel
