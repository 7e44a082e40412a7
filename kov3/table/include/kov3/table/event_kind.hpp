// SPDX-License-Identifier: GPL-3.0-or-later
// The eight kinds of event of every product: the table, the observer's list
// and the pictures. Their codes and texts are each product's own.
#pragma once

namespace vantrel {

// The kinds in the fixed order in which the events of one satellite at one
// minute are tested and listed: each phenomenon's beginning, then its end.
enum class EventKind {
    TransitIngress,
    TransitEgress,
    ShadowIngress,
    ShadowEgress,
    EclipseDisappear,
    EclipseReappear,
    OccultationDisappear,
    OccultationReappear,
};

inline constexpr int eventKindCount = 8;

}  // namespace vantrel
