// SPDX-License-Identifier: GPL-3.0-or-later
// term_accuracy <vsop87d-dir> [data-dir]
// Loads the term files planets.ndx and planets.dat (from data-dir, default
// "data") into the term store and compares the positions the program computes
// from them with the full published series summed the same way, over 1800 to
// 2200. Prints per planet the terms kept and the largest differences.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "ephem/planet_position.hpp"
#include "tools/position_errors.hpp"
#include "tools/series_sum.hpp"
#include "tools/vsop87d_reader.hpp"
#include "tools/window_scan.hpp"

namespace {

using namespace vantrel;

// The terms of one coordinate of a planet loaded in the store.
int storedTerms(const TermStore& store, int planet, int coordinate) {
    int n = 0;
    // A coordinate's terms are spread over one block per power of tau, so its total is the sum of
    // the block counts.
    for (int j = 0; j < powerCount; ++j) {
        n += store.block(planet, coordinate, j).count;
    }
    return n;
}

// The maxima at first, first + 1 and first + 2 are longitude, latitude and radius, so the vector
// must reach that far. Without terms the count columns stay blank, as for a geocentric row, which
// has no series of its own.
void printRow(const TermStore& store, const PlanetName& planet, const char* label,
              const std::vector<double>& maxima, std::size_t first, bool withTerms) {
    const int p = planet.number;
    if (withTerms) {
        std::printf("| %-20s | %5d | %4d | %4d | %4d |", label,
                    storedTerms(store, p, 1) + storedTerms(store, p, 2) + storedTerms(store, p, 3),
                    storedTerms(store, p, 1), storedTerms(store, p, 2), storedTerms(store, p, 3));
    } else {
        std::printf("| %-20s |       |      |      |      |", label);
    }
    std::printf(" %7.3f | %7.3f | %8.2e |\n", maxima[first], maxima[first + 1], maxima[first + 2]);
}

// Jupiter then the Earth, as the program loads them: both heliocentric and
// Jupiter's geocentric position.
void measureEarthJupiter(const std::string& dataDir, const SolarSystemSeries& full,
                         const ScanPlan& plan) {
    TermStore store;
    store.openPlanetTerms(dataDir);
    store.loadPlanetTerms(jupiter);
    store.loadPlanetTerms(earth);
    // Planet numbers start at 1 and the array at 0, so Jupiter, number 5, is element 4.
    const PlanetSeries& fullEarth = full[earth - 1];
    const PlanetSeries& fullJupiter = full[jupiter - 1];
    // The scan calls this from several threads at once, so all loading is done before it starts,
    // and each call writes only to the array it is handed.
    const auto maxima = maximaOverWindow(
        [&](double T, double* errors) {
            const BudgetGaps gaps = budgetGaps(
                heliocentricPosition(store, earth, T), heliocentricPosition(store, jupiter, T),
                sumPlanetSeries(fullEarth, T), sumPlanetSeries(fullJupiter, T));
            std::copy(gaps.begin(), gaps.end(), errors);
        },
        budgetComponents, plan);
    // The nine maxima keep the order of BudgetGaps: the Earth from 0, Jupiter from 3, geocentric
    // Jupiter from 6.
    printRow(store, planetNames[earth - 1], "Earth", maxima, 0, true);
    printRow(store, planetNames[jupiter - 1], "Jupiter", maxima, 3, true);
    printRow(store, planetNames[jupiter - 1], "Jupiter geocentric", maxima, 6, false);
    std::printf("| %-20s | %5d |      |      |      |         |         |          |\n",
                "Earth + Jupiter", store.termCounter() - 1);
}

void measurePlanet(const std::string& dataDir, const PlanetName& planet, const PlanetSeries& full,
                   const ScanPlan& plan) {
    // A fresh store for each call, so terms loaded for an earlier planet take no room here.
    TermStore store;
    store.openPlanetTerms(dataDir);
    store.loadPlanetTerms(static_cast<int16_t>(planet.number));
    const auto maxima = maximaOverWindow(
        [&](double T, double* errors) {
            const PositionGap gap =
                positionGap(heliocentricPosition(store, static_cast<int16_t>(planet.number), T),
                            sumPlanetSeries(full, T));
            errors[0] = gap.lon;
            errors[1] = gap.lat;
            errors[2] = gap.radius;
        },
        3, plan);
    // The temporary string supplies the terminated text that %s needs and lives until printRow
    // returns.
    printRow(store, planet, std::string(planet.name).c_str(), maxima, 0, true);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 marks wrong usage; 1 marks a failure during the run.
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: term_accuracy <vsop87d-dir> [data-dir]\n";
        return 2;
    }
    std::string dataDir = argc == 3 ? argv[2] : "data";
    // Ends the directory with a slash because file names are put straight after it: "data" becomes
    // "data/", printed as data/planets.ndx. An empty argument stays empty.
    if (!dataDir.empty() && dataDir.back() != '/') {
        dataDir += '/';
    }
    try {
        // Reading the whole published series first means that a missing or malformed file stops
        // the run before any of the table is printed.
        const SolarSystemSeries full = readSolarSystemSeries(argv[1]);
        const ScanPlan plan;
        std::printf("Term files %splanets.ndx and %splanets.dat against the full VSOP87D series,\n",
                    dataDir.c_str(), dataDir.c_str());
        // Only the step comes from the plan. The dates are fixed text and must be changed together
        // with firstT and lastT of ScanPlan; they span 146100 days, or 292200 steps of half a day.
        std::printf(
            "JD 2378495.0 to 2524595.0 (1800 to 2200) every %.2g day, refined near the "
            "largest.\n\n",
            plan.stepDays);
        std::printf("| %-20s | terms |  lon |  lat |    r | lon (\") | lat (\") |  r (AU)  |\n",
                    "planet");
        std::printf(
            "|----------------------|------:|-----:|-----:|-----:|--------:|--------:|---------:|"
            "\n");
        measureEarthJupiter(dataDir, full, plan);
        for (const PlanetName& planet : planetNames) {
            // These two were measured above from one shared store, which their geocentric row
            // needs.
            if (planet.number != earth && planet.number != jupiter) {
                measurePlanet(dataDir, planet, full[planet.number - 1], plan);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "term_accuracy: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
