// SPDX-License-Identifier: GPL-3.0-or-later
// The program's exit statuses, for every kind of run.
#pragma once

namespace vantrel {

// Done; a run that failed (a file, the data, a write); a usage error (a bad
// option or value, a feature this build lacks). A run stopped by signal n
// ends with 128 + n (stopExitStatus()).
inline constexpr int successExitStatus = 0;
inline constexpr int failureExitStatus = 1;
inline constexpr int usageExitStatus = 2;

}  // namespace vantrel
