// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris_lock.hpp"

namespace vantrel {

std::mutex& swissEphemerisLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace vantrel
