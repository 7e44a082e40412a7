// SPDX-License-Identifier: GPL-3.0-or-later
// The console of the runs without dialogue: it shows nothing and has no
// keyboard; a stop signal ends the sweep as a key would.
#pragma once

#include "kov3/console/stop_signals.hpp"
#include "kov3/model/silent_console.hpp"

namespace vantrel {

class QuietConsole : public SilentConsole {
  public:
    QuietConsole() : SilentConsole(stopSignalReceived) {}
};

}  // namespace vantrel
