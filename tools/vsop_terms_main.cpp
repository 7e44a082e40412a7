// SPDX-License-Identifier: GPL-3.0-or-later
// vsop_terms <vsop87d-dir> <output-dir>
// Reads the published VSOP87D series of the eight planets, keeps the terms the
// shipped thresholds select and writes planets.ndx and planets.dat.
#include <exception>
#include <iostream>

#include "tools/shipped_thresholds.hpp"
#include "tools/term_file_writer.hpp"
#include "tools/vsop87d_reader.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vsop_terms <vsop87d-dir> <output-dir>\n";
        return 2;
    }
    try {
        const vantrel::SolarSystemSeries full = vantrel::readSolarSystemSeries(argv[1]);
        const vantrel::SolarSystemSeries kept = vantrel::shippedSelection(full);
        vantrel::writeTermFiles(kept, argv[2]);
        for (const vantrel::PlanetName& planet : vantrel::planetNames) {
            std::cout << planet.name << ": " << kept[planet.number - 1].termCount() << " of "
                      << full[planet.number - 1].termCount() << " terms\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "vsop_terms: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
