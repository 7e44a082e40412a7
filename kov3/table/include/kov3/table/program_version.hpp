// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name, version and release, as the screens and the table
// file's footer state them.
#pragma once

#include <string_view>

namespace vantrel {

inline constexpr std::string_view programName = "Vantrel KOV3";
// Set by the build from the project's version number.
inline constexpr std::string_view programVersion = VANTREL_VERSION;

}  // namespace vantrel
