// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthetic_mutual.hpp"

#include <cmath>
#include <cstdio>

namespace vantrel::chart::testing {

MutualPictureData syntheticMutualEvent(bool eclipse) {
    MutualPictureData e;
    e.code = eclipse ? "2E1" : "2O1";
    e.title = eclipse ? "A made-up eclipse of I by II" : "A made-up occultation of I by II";
    e.caption = "straight track, 0.4 arcsec per minute";
    e.eclipse = eclipse;
    e.occulting = 2;
    e.target = 1;
    e.targetName = "Io";
    e.targetArcsec = 0.6;
    e.maximumLabel = "18:00:00 UT";
    // Counting quarter minutes in integers makes 81 steps with no rounding drift, and k = 0 falls
    // exactly on the maximum, where the light left is 1 - 0.9 = 0.1.
    for (int k = -40; k <= 40; ++k) {
        const double minutes = k / 4.0;
        MutualPictureStep s{
            minutes, 0.4 * minutes,       -0.15,
            0.7,     eclipse ? 1.0 : 0.7, 1.0 - 0.9 * std::exp(-(minutes / 4.0) * (minutes / 4.0)),
            ""};
        if (k % 20 == 0) {
            char label[8];
            // Adding 60 keeps the remainder from being negative before the hour: k = -20 gives (60
            // - 5) % 60 = 55 and "17:55", while k = 0 gives "18:00".
            std::snprintf(label, sizeof label, "%02d:%02d", k < 0 ? 17 : 18, (60 + k / 4) % 60);
            s.label = label;
        }
        e.steps.push_back(s);
    }
    return e;
}

}  // namespace vantrel::chart::testing
