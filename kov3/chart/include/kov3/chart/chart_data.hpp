// SPDX-License-Identifier: GPL-3.0-or-later
// What the month chart and the view at one instant are drawn from: the four
// satellites' apparent positions at a set of UT instants and the month's
// events, as plain records, and the telescope's orientation.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ephem/galilean_satellites.hpp"

namespace vantrel::chart {

inline constexpr int chartSatelliteCount = galileanCount;

// One satellite at one instant, in Jupiter equatorial radii. x is toward the
// west, y toward Jupiter's projected north pole stretched by the flattening
// factor (so that the disk is the unit circle); the charts divide y by the
// stretch factor they are given to draw the true shape. From the sweep's
// single-precision views and states of one satellite: x, y = the Earth view's
// x, y; nearer = its z > 0; shadowX, shadowY = the Sun view's x, y; occulted,
// eclipsed, shadowOnDisk = the occultation, eclipse and shadow states.
struct SatelliteSample {
    double x = 0.0;             // seen from the Earth, west positive
    double y = 0.0;             // seen from the Earth, north positive, stretched
    bool nearer = true;         // nearer to the Earth than Jupiter's centre (z sign)
    bool occulted = false;      // behind the disk, seen from the Earth
    bool eclipsed = false;      // in Jupiter's shadow
    double shadowX = 0.0;       // seen from the Sun, west positive
    double shadowY = 0.0;       // seen from the Sun, north positive, stretched
    bool shadowOnDisk = false;  // its shadow falls on the disk
};

// Jupiter's face at one instant, for the view: the central meridians in
// Systems I, II and III (degrees), and the Great Red Spot where it is on the
// Earth-facing side, at x, y as a satellite's (y stretched so that the disk
// is the unit circle). spotNote says where the spot's longitude came from, or
// why the spot is not drawn.
struct FaceSample {
    double systemIDeg = 0.0;
    double systemIIDeg = 0.0;
    double systemIIIDeg = 0.0;
    struct Spot {
        double x;
        double y;
    };
    std::optional<Spot> spot;
    std::string spotNote;
};

// The four satellites at one UT instant; satellite k (1 to 4) at [k - 1].
// face: set for the view at one instant when its caller computed it.
struct InstantSample {
    double hours = 0.0;  // UT, hours from 0h UT of the month's first day
    std::array<SatelliteSample, chartSatelliteCount> satellites{};
    std::optional<FaceSample> face = std::nullopt;
};

// One event of the month: a short code such as "TrI", "TrE", "ShI", "ShE",
// "EcD", "EcR", "OcD", "OcR".
struct ChartEvent {
    double hours = 0.0;  // UT, hours from 0h UT of the month's first day
    int satellite = 1;   // 1 to 4
    std::string code;
};

// A day of the chart's calendar: from startHours to endHours (hours from 0h UT
// of the month's first day; 23 or 25 hours long on a day the clocks change)
// and its label, such as "1" or "Sat 1".
struct ChartDay {
    double startHours = 0.0;
    double endHours = 24.0;
    std::string label;
};

// A span of the month, in hours from 0h UT of its first day.
struct HourSpan {
    double begin = 0.0;
    double end = 0.0;
};

// A month to draw. samples are in increasing order of time; the chart joins
// consecutive samples by straight lines, so a step of 20 minutes or less keeps
// the drawn curves within 2e-3 radius of the true ones (45 minutes, 0.01).
struct MonthData {
    std::string title;     // for example "March 1998"
    int dayCount = 31;     // days in the month, 28 to 31
    double stretch = 1.0;  // y stretch factor of the samples, for views drawn from them
    std::vector<InstantSample> samples;
    std::vector<ChartEvent> events;
    // The days as labelled down the page, in order, each starting where the
    // one before ends; empty for the days of UT. timeName says whose days
    // and hours they are ("UT", "Europe/Paris").
    std::vector<ChartDay> days;
    std::string timeName = "UT";
    // With a site: the spans when Jupiter cannot be seen there, shaded.
    std::optional<std::vector<HourSpan>> hidden;
    std::string siteName;  // for the legend, with hidden
};

// How the telescope shows the sky. direct: Jupiter's north up, east left (the
// naked eye facing Jupiter). inverted: the direct picture turned by 180
// degrees (north down, east right). mirrored: east and west exchanged only
// (north up, east right), as through a star diagonal. sky: the direct picture
// turned so that celestial north is up and east left (the view at one instant
// only), Jupiter's north then at its position angle.
enum class Orientation { direct, inverted, mirrored, sky };

// "direct", "inverted" or "mirrored". Throws std::invalid_argument naming the
// word for any other.
Orientation parseOrientation(std::string_view word);
std::string_view orientationName(Orientation orientation);

// The signs that take (x west, y north) to the page's (right, up) under an
// orientation: direct (+1, +1), inverted (-1, -1), mirrored (-1, +1); sky
// (+1, +1) before its turn by the position angle.
struct OrientationSigns {
    int right;
    int up;
};
OrientationSigns orientationSigns(Orientation orientation);

// Paper for a PDF: ISO A4 (210 x 297 mm) or US letter (8.5 x 11 in).
enum class Paper { a4, letter };

// "a4" or "letter"; throws std::invalid_argument naming the word otherwise.
Paper parsePaper(std::string_view word);

// Where the samples come from when the chart asks for them.
class SampleSource {
  public:
    virtual ~SampleSource() = default;
    // Given UT hours from 0h UT of the month's first day. Fills the sample
    // at that instant (its hours included).
    virtual void sampleAt(double hours, InstantSample& sample) = 0;
};

// Given a source, the days of the month (28 to 31) and a step in minutes (1 to
// 60). Returns the samples at 0h UT of day 1 and every step after it, up to and
// including 0h UT of the day after the last. Throws std::invalid_argument
// naming a day count or step out of range.
std::vector<InstantSample> sampleMonth(SampleSource& source, int dayCount, int stepMinutes);

// Makes the source of one worker, called on the worker's own thread.
using SampleSourceMaker = std::function<std::unique_ptr<SampleSource>()>;

// The same samples over workers (1 or more): the instants cut into as many
// runs of consecutive instants, the first run taken from source on the
// calling thread, each other one on a thread of its own from a source that
// makeSource makes there. Bit for bit the samples of sampleMonth where a
// source's sample at an instant does not depend on the instants it was asked
// for before. Throws what sampleMonth throws, and what a worker's source or
// makeSource throws (the first worker's failure, after every worker ended).
std::vector<InstantSample> sampleMonth(SampleSource& source, const SampleSourceMaker& makeSource,
                                       int workers, int dayCount, int stepMinutes);

}  // namespace vantrel::chart
