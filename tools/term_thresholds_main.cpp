// SPDX-License-Identifier: GPL-3.0-or-later
// term_thresholds <vsop87d-dir>
// Searches the truncation thresholds of the shipped term files and prints them
// as the rows of the thresholds table, with the terms each keeps.
#include <cstdio>
#include <exception>
#include <iostream>

#include <cstdlib>
#include <string>

#include "tools/threshold_search.hpp"
#include "tools/vsop87d_reader.hpp"

namespace {

// The shortest decimal that reads back as the same double.
std::string shortest(double x) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, x);
        if (std::strtod(text, nullptr) == x) {
            break;
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: term_thresholds <vsop87d-dir>\n";
        return 2;
    }
    try {
        const vantrel::SolarSystemSeries full = vantrel::readSolarSystemSeries(argv[1]);
        const auto thresholds =
            vantrel::searchThresholds(full, vantrel::SearchTargets{}, std::cerr);
        std::printf("    //  longitude (rad)  latitude (rad)  radius (AU)\n");
        for (const vantrel::PlanetName& planet : vantrel::planetNames) {
            const auto& t = thresholds[planet.number - 1];
            const auto kept = vantrel::truncateSeries(full[planet.number - 1], t);
            std::printf("    {   %-15s  %-14s  %-11s },  // %-7.*s %zu + %zu + %zu terms\n",
                        (shortest(t.longitude) + ",").c_str(), (shortest(t.latitude) + ",").c_str(),
                        shortest(t.radius).c_str(), static_cast<int>(planet.name.size()),
                        planet.name.data(), kept.coordinateTermCount(1),
                        kept.coordinateTermCount(2), kept.coordinateTermCount(3));
        }
    } catch (const std::exception& error) {
        std::cerr << "term_thresholds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
