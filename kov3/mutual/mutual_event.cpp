// SPDX-License-Identifier: GPL-3.0-or-later
// Codes, type letters and flag words of mutual events.
#include "kov3/mutual/mutual_event.hpp"

#include "kov3/mutual/satellite_constants.hpp"

namespace vantrel {
namespace {

// Turns an event into its short texts: a three-character code, a type letter, and words for what
// Jupiter does to either satellite at maximum. The words start with the satellite's name, and an
// unaffected satellite adds none.
void addWords(std::vector<std::string>& words, int satellite, const JupiterCircumstance& c) {
    const std::string name(galilean(satellite).name);
    if (c.occultedByJupiter)
        words.push_back(name + "_occulted_by_jupiter");
    if (c.eclipsedByJupiter)
        words.push_back(name + "_eclipsed_by_jupiter");
    if (c.transiting)
        words.push_back(name + "_transiting");
}

}  // namespace

std::string eventCode(const MutualEvent& event) {
    std::string code;
    // The digit arithmetic holds for one-digit numbers only; occulting 3, an eclipse and target 1
    // give 3E1.
    code += static_cast<char>('0' + event.occulting);
    code += event.kind == MutualKind::Occultation ? 'O' : 'E';
    code += static_cast<char>('0' + event.target);
    return code;
}

char typeLetter(MutualType type) {
    switch (type) {
        case MutualType::Partial:
            return 'P';
        case MutualType::Annular:
            return 'A';
        case MutualType::Total:
            return 'T';
        case MutualType::Penumbral:
            return 'Q';
    }
    return '?';
}

std::vector<std::string> flagWords(const MutualEvent& event) {
    std::vector<std::string> words;
    // The occulting satellite's words come before the target's, so the order is fixed for a given
    // event.
    addWords(words, event.occulting, event.occultingAtMaximum);
    addWords(words, event.target, event.targetAtMaximum);
    return words;
}

}  // namespace vantrel
