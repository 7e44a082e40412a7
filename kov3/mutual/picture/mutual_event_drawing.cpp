// SPDX-License-Identifier: GPL-3.0-or-later
// One mutual event as its picture shows it: the covering disk or the shadow along the
// track at marked times, the maximum, and the light curve.
#include "kov3/mutual_picture/mutual_event_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ephem/civil_time.hpp"
#include "ephem/time_units.hpp"
#include "kov3/mutual/mutual_light_curve.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/mutual/satellite_constants.hpp"
#include "reference/jupiter_pole.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// Turns one mutual event into the numbers and texts its picture needs. The title, caption and
// maximum label are built first. A loop over time then asks stepAt for the covering disk or shadow
// relative to the target, and the target's own radius is added last. Each step resolves its offset
// in a frame from frameAcross, taken across the shadow axis for an eclipse and across the line of
// sight for an occultation. Times are Julian days, offsets and radii arcseconds.
constexpr double daySeconds = secondsPerDay;
constexpr double arcsecPerRadian = 180.0 * 3600.0 / 3.14159265358979323846;
constexpr double sampleSeconds = 10.0;

// Relies on the table's names starting with a lowercase ASCII letter, as only the first character
// is shifted to its capital. A satellite outside 1 to 4 makes galilean throw std::out_of_range.
std::string displayName(int satellite) {
    std::string name(galilean(satellite).name);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The sky frame of the picture at j: west and north (Jupiter's pole), perpendicular to w.
struct PictureFrame {
    Vector3 west;
    Vector3 north;
};
// w must be a unit vector not parallel to the pole: subtracting the pole's part along w leaves
// north, which would otherwise have no direction.
PictureFrame frameAcross(const Vector3& w, double jdTT) {
    const Vector3 pole = jupiterPole(jdTT);
    const Vector3 north = unit(pole - dot(pole, w) * w);
    const Vector3 east = cross(north, w);
    return {-1.0 * east, north};
}

// One step: the covering centre relative to j, the radii and the light left, arcseconds.
chart::MutualPictureStep stepAt(const MutualGeometry& geometry, const MutualEvent& e, double t,
                                DiskModel disk) {
    const int i = e.occulting, j = e.target;
    const MutualInstant instant = geometry.at(t, satelliteBit(i) | satelliteBit(j));
    const Vector3 target = instant.satellites[static_cast<std::size_t>(j - 1)].position;
    // Arcseconds per kilometre at the target's distance from Earth; at 600 million km, 1000 km
    // spans about 0.34 arcseconds.
    const double scale = arcsecPerRadian / norm(target - instant.earth);
    chart::MutualPictureStep step{};
    if (e.kind == MutualKind::Eclipse) {
        const Vector3 caster = geometry.shadowCaster(instant, i, j).position;
        const Vector3 axis = unit(caster);
        // Removing the part along the axis leaves the shortest vector from the shadow axis to the
        // target. The signs are turned below because the picture wants the shadow's centre seen
        // from the target.
        const Vector3 fromAxis = target - caster - dot(target - caster, axis) * axis;
        const PictureFrame frame = frameAcross(axis, instant.jdTT);
        const DiskPair p = geometry.eclipse(instant, i, j);
        step.x = -dot(fromAxis, frame.west) * scale;
        step.y = -dot(fromAxis, frame.north) * scale;
        step.coverArcsec = p.coverKm * scale;
        step.penumbraArcsec = p.penumbraKm * scale;
        step.light = 1.0 - geometry.eclipsedLight(instant, i, j, disk);
    } else {
        const Vector3 toI =
            instant.satellites[static_cast<std::size_t>(i - 1)].position - instant.earth;
        const Vector3 toJ = target - instant.earth;
        const PictureFrame frame = frameAcross(unit(toJ), instant.jdTT);
        // For directions this close, the difference of unit vectors is the angle in radians; the
        // frame is perpendicular to toJ, so only toI contributes to x and y.
        const Vector3 apart = unit(toI) - unit(toJ);
        const double cover = std::asin(galilean(i).radiusKm / norm(toI)) * arcsecPerRadian;
        step.x = dot(apart, frame.west) * arcsecPerRadian;
        step.y = dot(apart, frame.north) * arcsecPerRadian;
        step.coverArcsec = cover;
        // An occulting disk has no penumbra, so both radii are the same.
        step.penumbraArcsec = cover;
        step.light = 1.0 - targetLightLost(geometry, e, t, disk);
    }
    // Negative before the maximum and zero at it; the sampling loop relies on this sign.
    step.minutes = (t - e.maximum) * 1440.0;
    return step;
}

}  // namespace

chart::MutualPictureData mutualPictureData(const MutualGeometry& geometry, const MutualEvent& e,
                                           DiskModel disk) {
    const int i = e.occulting, j = e.target;
    const std::string code = eventCode(e);
    chart::MutualPictureData data;
    data.code = code;
    data.eclipse = e.kind == MutualKind::Eclipse;
    data.occulting = i;
    data.target = j;
    data.targetName = displayName(j);
    const std::string maximum = isoUtcText(e.maximum);
    // The cuts assume text laid out as YYYY-MM-DDTHH:MM:SS: the time starts at character 11, the
    // date fills the first 10.
    data.maximumLabel = maximum.substr(11, 8) + " UT";
    data.title = code + ": " +
                 (data.eclipse ? "the shadow of " + displayName(i) + " on " + displayName(j)
                               : displayName(i) + " occults " + displayName(j)) +
                 ", " + maximum.substr(0, 10);
    char caption[256];
    std::snprintf(caption, sizeof caption,
                  "%s %s to %s UT, maximum %s, type %c, magnitude %.3f, %.1f%% of %s's light lost "
                  "(%s, JPL-based positions, Earth's centre)",
                  data.eclipse ? "penumbra" : "contacts", isoUtcText(e.begin).substr(11, 8).c_str(),
                  isoUtcText(e.end).substr(11, 8).c_str(), maximum.substr(11, 8).c_str(),
                  typeLetter(e.type), e.magnitude,
                  100.0 * targetLightLost(geometry, e, e.maximum, disk), displayName(j).c_str(),
                  disk == DiskModel::Uniform ? "uniform disks" : "darkened limbs");
    data.caption = caption;

    // Samples every 10 s on whole minutes from a little before the first contact to a little
    // after the last, and one at the maximum; labels at the maximum and every few whole
    // minutes away from it.
    const double duration = (e.end - e.begin) * 1440.0;
    const double margin = std::max(1.0, 0.15 * duration);
    double labelMinutes = 1;
    // Takes the smallest spacing that gives at most 8 intervals, or 60 if none does. A 10-minute
    // event has a margin of 1.5, so 13 minutes in all: 13 is too many, 6.5 fits, and labels come
    // every 2 minutes.
    for (const double m : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0}) {
        labelMinutes = m;
        if ((duration + 2.0 * margin) / m <= 8.0)
            break;
    }
    // Starting on a whole minute makes every sixth sample fall on one, which the labels need.
    const double first = std::floor(e.begin * 1440.0 - margin) / 1440.0;
    const double last = e.end + margin / 1440.0;
    for (long k = 0;; ++k) {
        const double t = first + static_cast<double>(k) * sampleSeconds / daySeconds;
        if (t > last)
            break;
        chart::MutualPictureStep step = stepAt(geometry, e, t, disk);
        // Rounding to whole seconds absorbs the floating-point error of t, so the remainder test
        // below is exact.
        const long second = std::lround(t * daySeconds);
        // A label closer to the maximum than a quarter of the spacing, 30 s at 2 minutes, is
        // dropped so that it doesn't crowd the maximum's own.
        const bool nearMaximum = std::abs(t - e.maximum) * 1440.0 < labelMinutes / 4.0;
        if (second % std::lround(labelMinutes * 60.0) == 0 && !nearMaximum)
            step.label = isoUtcText(t).substr(11, 5);
        // Inserted before the first later sample, which keeps the steps in time order. Its minutes
        // are 0, so this test fails afterwards and it goes in once.
        if (t > e.maximum && (data.steps.empty() || data.steps.back().minutes < 0)) {
            chart::MutualPictureStep atMaximum = stepAt(geometry, e, e.maximum, disk);
            atMaximum.label = data.maximumLabel.substr(0, 8);
            data.steps.push_back(atMaximum);
        }
        data.steps.push_back(step);
    }
    // Only the target's position is needed here; its radius at the maximum serves for the whole
    // picture.
    const MutualInstant atMaximum = geometry.at(e.maximum, satelliteBit(j));
    const Vector3 toTarget =
        atMaximum.satellites[static_cast<std::size_t>(j - 1)].position - atMaximum.earth;
    data.targetArcsec = std::asin(galilean(j).radiusKm / norm(toTarget)) * arcsecPerRadian;
    return data;
}

}  // namespace vantrel
