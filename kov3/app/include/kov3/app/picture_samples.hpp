// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' samples of the satellites from the run's source of states:
// at one second, and over a month from hourly evaluations with the positions
// between them interpolated and the states kept the source's own. Built with
// the pictures, and empty where they are not (no Cairo).
#pragma once

#ifdef VANTREL_HAVE_CHART

#include <optional>
#include <vector>

#include "kov3/chart/chart_data.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

// The contacts at which a picture takes the satellites' states, with the
// month's scale for their tests.
struct PictureContacts {
    ContactChoice choice;
    ContactScale scale;
};

// The chart's sample of views and states at a second of the month.
chart::InstantSample instantSample(long second, const SweepViews& views, const SweepFlags& flags);

// The samples of one source at whole seconds of a month, with the states
// under the picture's contacts (the source's own, the centre's, without
// them).
class ViewSamples : public chart::SampleSource {
  public:
    // Given the source (which must outlive this), the month, the contacts and
    // which views: the source's pictureViewsAtSecond (picture true) or its
    // viewsAtSecond.
    ViewSamples(SecondFlagSource& source, int year, int month,
                std::optional<PictureContacts> contacts, bool picture = true);

    // The sample at the whole second nearest the hours.
    void sampleAt(double hours, chart::InstantSample& sample) override;

    // The sample at a second, and the views it was made of when viewsTaken
    // is given. The states are those of viewsAtSecond's views: an instant
    // with a satellite within pictureContactMargin of a change of its states
    // under the outer or inner contacts is taken from viewsAtSecond itself.
    chart::InstantSample sampleAtSecond(long second, SweepViews* viewsTaken = nullptr);

    // The sample of views at a second, its states under the contacts; the
    // views and their margin from a change of the states under the centre or
    // the contacts.
    chart::InstantSample sampleOfViews(long second, const SweepViews& views, SweepFlags flags);
    double statesMargin(const SweepViews& views);
    double satelliteMargin(const SweepViews& views, int index);

    // Whether the picture takes the centre's states (no contacts): then the
    // source's own states of one satellite serve.
    bool centreStates() const { return !contacts_; }
    // Sets flags[index] (satellite index + 1) to the states the source gives
    // the satellite at the second, bit for bit, from its cheapest proof of
    // them (satelliteFlagsAtSecond); returns true where that set all four.
    // The centre's states only.
    bool satelliteStates(long second, int index, SweepFlags& flags);

    SecondFlagSource& source() { return source_; }

  private:
    SecondFlagSource& source_;
    int year_;
    int month_;
    std::optional<PictureContacts> contacts_;
    bool picture_;
};

// How far a satellite must lie from a change of its states under a contact
// choice for the views of pictureViewsAtSecond to give viewsAtSecond's
// states, in units of the views: ten times pictureViewTolerance and the
// single-precision rounding near the limb (below 1.2e-7).
inline constexpr double pictureContactMargin = 1e-5;

// The interpolated samples' nodes, seconds apart (two hours), from 00:00:00
// of day 1; and how far (units of the views) every satellite must lie from a
// change of its states for the states of interpolated views to be taken.
inline constexpr long interpolationNodeSeconds = 7200;
inline constexpr double interpolatedStatesMargin = 1e-2;

// The month's samples at every second asked, from the source's views at
// every other whole hour (nodes) and, between them, the views interpolated by
// the cubic through the four nearest nodes (those of the month only).
// Notes:    the views' fourth derivative in time is at most a n^4 with a the
//           orbit's radius and n the mean motion: 2.9e-3 radii per hour^4 for
//           Io, the fastest (with its forced eccentricity's terms at 2n, 3.1e-3).
//           The cubic's error is at most that over 4! times the product of the
//           distances from the four nodes, at most 9 hour^4 between the middle
//           two and 16 in the month's first and last two hours: 2.1e-3 radii,
//           a thirtieth of a pixel of the month chart. The states of
//           interpolated views are taken only where every satellite lies more
//           than interpolatedStatesMargin (almost five times that) from a
//           change of its states under the contacts. Otherwise, under the centre's states,
//           each satellite that near takes the source's own states at the
//           second (satelliteFlagsAtSecond, the states flagsAtSecond gives it
//           bit for bit) and the others those of their interpolated views;
//           under the contacts, which are tested on the views themselves, the
//           source is evaluated at the second. A sample at a node is the
//           node's own.
class InterpolatedSamples : public chart::SampleSource {
  public:
    // Given the month's samples of one source at seconds (which must outlive
    // this) and the month's length in days.
    InterpolatedSamples(ViewSamples& exact, int dayCount);

    void sampleAt(double hours, chart::InstantSample& sample) override;
    chart::InstantSample sampleAtSecond(long second);

  private:
    struct Node {
        SweepViews views;
        chart::InstantSample sample;
    };
    const Node& node(long index);
    // Sets the flags of each satellite within interpolatedStatesMargin of a
    // change of its states to the source's own at the second (all four where
    // the source gives all four at once).
    void takeSourceStates(long second, const SweepViews& views, SweepFlags& flags);

    ViewSamples& exact_;
    long lastNode_;
    std::vector<std::optional<Node>> nodes_;  // [0, lastNode_], made as first asked
};

}  // namespace vantrel

#endif  // VANTREL_HAVE_CHART
