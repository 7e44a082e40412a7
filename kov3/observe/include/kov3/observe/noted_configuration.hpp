// SPDX-License-Identifier: GPL-3.0-or-later
// A configuration of the satellites (two or three shadows on the disk, two or
// three satellites in front of it, none in sight) as the text list notes it
// under its night. The list computes none itself: the configurations' library
// finds them from the list's events.
#pragma once

#include <string>
#include <vector>

#include "kov3/observe/local_zone.hpp"

namespace vantrel::observe {

struct NotedConfiguration {
    UtSeconds begin;  // cut to the list's span
    UtSeconds end;
    bool cutAtSpanStart;     // under way at the list's first instant
    bool cutAtSpanEnd;       // still under way at the list's end
    std::string title;       // "double shadow transit", ..., "no satellite in sight"
    std::string satellites;  // "Io Europa Callisto"; empty for no satellite in sight
};

// The note's line, without its line end and without breaking it: the title
// with a capital, the begin and end in local time to the second (with
// "(list's start)" or "(list's end)" where cut), the duration and the
// satellites: "Triple shadow transit 06:26:16 to 06:51:06 (0:24:50): Io
// Europa Callisto", within 78 columns unless cut or with all four named.
std::string notedConfigurationText(const NotedConfiguration& noted, const LocalZone& zone);

}  // namespace vantrel::observe
