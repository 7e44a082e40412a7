// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/run_model.hpp"

namespace vantrel {

// Chooses between the precise model (true) and the analytical theory (false), with the reason as
// text. The first rule that applies wins: an explicit request, the table's default, then what the
// build has.
ModelDecision decideModel(bool askedPrecise, bool askedTheory, ProductKind product,
                          bool preciseBuiltIn) {
    if (askedPrecise) {
        return {true, "as --precise asks"};
    }
    if (askedTheory) {
        return {false, "as --theory asks"};
    }
    if (product == ProductKind::Table) {
        return {false, "the table's default"};
    }
    if (preciseBuiltIn) {
        return {true, "the default here; --theory for the analytical theory"};
    }
    return {false, "the default here: this build has no Swiss Ephemeris"};
}

}  // namespace vantrel
