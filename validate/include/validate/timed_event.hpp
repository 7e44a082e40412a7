// SPDX-License-Identifier: GPL-3.0-or-later
// An event of one list being compared: a table line, a published line or a
// reference change.
#pragma once

#include "validate/event_codes.hpp"

namespace vantrel {

struct TimedEvent {
    int satellite;  // 1 to 4
    EventCode code;
    double jdUT;
    int line = 0;  // line of the file it came from, 0 for computed events
};

}  // namespace vantrel
