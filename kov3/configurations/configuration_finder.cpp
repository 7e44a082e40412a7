// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/configurations/configuration_finder.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace vantrel {
namespace {

// One row per kind: its codes and when it holds, from how many satellites
// have their shadow on the disk, are in front of it, or cannot be seen.
struct ConfigurationRule {
    ConfigurationKind kind;
    std::string_view code;
    std::string_view title;
};

// The rows must stand in the order of the enumerators' values, because the code and title lookups
// index this table by the kind itself.
constexpr std::array<ConfigurationRule, configurationKindCount> rules = {{
    {ConfigurationKind::DoubleShadow, "double_shadow", "double shadow transit"},
    {ConfigurationKind::TripleShadow, "triple_shadow", "triple shadow transit"},
    {ConfigurationKind::DoubleTransit, "double_transit", "double transit"},
    {ConfigurationKind::TripleTransit, "triple_transit", "triple transit"},
    {ConfigurationKind::NoMoons, "no_moons", "no satellite in sight"},
}};

using Members = std::array<bool, satelliteCount>;

// The satellites that take part in a kind under the states.
Members members(ConfigurationKind kind, const std::array<SatelliteFlags, satelliteCount>& states) {
    Members in{};
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SatelliteFlags& s = states[i];
        switch (kind) {
            case ConfigurationKind::DoubleShadow:
            case ConfigurationKind::TripleShadow:
                in[i] = s.shadow;
                break;
            case ConfigurationKind::DoubleTransit:
            case ConfigurationKind::TripleTransit:
                in[i] = s.transit;
                break;
            case ConfigurationKind::NoMoons:
                // Any of the three hides a satellite here: in front of the disk, behind it or in
                // the shadow.
                in[i] = s.transit || s.occultation || s.eclipse;
                break;
        }
    }
    return in;
}

bool holds(ConfigurationKind kind, const Members& in) {
    const auto count = static_cast<int>(std::count(in.begin(), in.end(), true));
    switch (kind) {
        case ConfigurationKind::DoubleShadow:
        case ConfigurationKind::DoubleTransit:
            // At least two, not exactly two, so a double goes on unbroken while a third satellite
            // joins, and the triple is reported beside it.
            return count >= 2;
        case ConfigurationKind::TripleShadow:
        case ConfigurationKind::TripleTransit:
            return count >= 3;
        case ConfigurationKind::NoMoons:
            return count == satelliteCount;
    }
    return false;
}

}  // namespace

std::string_view configurationCode(ConfigurationKind kind) {
    return rules[static_cast<std::size_t>(kind)].code;
}

std::string_view configurationTitle(ConfigurationKind kind) {
    return rules[static_cast<std::size_t>(kind)].title;
}

// Sweeps once through the instants of change, keeping each satellite's current states and at most
// one open configuration per kind. Each timeline must be in order of time, since its index only
// moves forward. Before its first entry a satellite has no state set.
std::vector<Configuration> findConfigurations(const SatelliteTimelines& timelines, UtInstant end,
                                              UtInstant from, UtInstant to) {
    // Every instant at which a satellite's states change, in order.
    std::vector<UtInstant> instants;
    for (const auto& timeline : timelines) {
        for (const StatesFrom& entry : timeline) {
            instants.push_back(entry.from);
        }
    }
    std::sort(instants.begin(), instants.end());
    // Satellites that change together must be handled in one step; otherwise a configuration could
    // seem to break or begin between two changes of the same instant.
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());

    std::array<std::size_t, satelliteCount> next{};
    std::array<SatelliteFlags, satelliteCount> states{};
    std::array<std::optional<Configuration>, configurationKindCount> open;
    std::vector<Configuration> found;
    const auto close = [&](std::optional<Configuration>& configuration, UtInstant at) {
        configuration->end = at;
        // Merely touching the range is not enough: with from = 10 and to = 20, one lasting from 5
        // to 10 is left out and one from 5 to 11 is kept. Its times are not cut to the range, so
        // it still begins at 5.
        if (configuration->begin < to && configuration->end > from) {
            found.push_back(*configuration);
        }
        configuration.reset();
    };
    for (const UtInstant at : instants) {
        if (at >= end) {
            break;
        }
        for (std::size_t i = 0; i < timelines.size(); ++i) {
            // Entries of one satellite at the same instant are all consumed, and the last one
            // stands.
            while (next[i] < timelines[i].size() && timelines[i][next[i]].from == at) {
                states[i] = timelines[i][next[i]++].flags;
            }
        }
        for (const ConfigurationRule& rule : rules) {
            std::optional<Configuration>& current = open[static_cast<std::size_t>(rule.kind)];
            const Members in = members(rule.kind, states);
            if (!holds(rule.kind, in)) {
                if (current) {
                    close(current, at);
                }
                continue;
            }
            if (!current) {
                // The second instant only fills the place of the end, which close() sets later.
                current = Configuration{at, at, rule.kind, {}};
            }
            for (std::size_t i = 0; i < in.size(); ++i) {
                // Gathers everyone who took part at some time, not only at the start. If III's
                // shadow comes on at the instant I's leaves while II's stays, the double shadow
                // continues and lists I, II and III.
                current->satellites[i] = current->satellites[i] || in[i];
            }
        }
    }
    // What still holds when the sweep stops is ended at the limit of the timelines' use, and then
    // has to pass the same range test.
    for (std::optional<Configuration>& current : open) {
        if (current) {
            close(current, end);
        }
    }
    // Configurations were added as they closed, so a triple from 2 to 3 stands before the double
    // from 1 to 4 around it. Sorting by beginning puts the double first, and the kind settles
    // equal beginnings.
    std::stable_sort(found.begin(), found.end(),
                     [](const Configuration& a, const Configuration& b) {
                         return a.begin != b.begin ? a.begin < b.begin : a.kind < b.kind;
                     });
    return found;
}

}  // namespace vantrel
