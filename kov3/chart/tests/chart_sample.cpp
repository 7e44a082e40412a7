// SPDX-License-Identifier: GPL-3.0-or-later
// chart_sample DIRECTORY: the month chart and views of a made-up month, as
// SVG, PNG and PDF, and a made-up mutual event, for looking at the pictures.
#include <exception>
#include <filesystem>
#include <iostream>

#include "kov3/chart/chart_pictures.hpp"
#include "kov3/chart/mutual_picture.hpp"
#include "synthetic_month.hpp"
#include "synthetic_mutual.hpp"

int main(int argc, char** argv) {
    using namespace vantrel::chart;
    if (argc != 2) {
        std::cerr << "usage: chart_sample DIRECTORY\n";
        return 2;
    }
    try {
        std::filesystem::path directory = argv[1];
        std::filesystem::create_directories(directory);
        MonthData month = testing::syntheticMonth(10);
        for (const char* extension : {".svg", ".png", ".pdf"}) {
            writeMonthChart(month, Orientation::direct,
                            directory / ("month-direct" + std::string(extension)));
        }
        writeMonthChart(month, Orientation::inverted, directory / "month-inverted.png");
        // Day 10, 13h 50m UT: a satellite in front of the disk, a shadow on it
        // and a satellite hidden.
        const InstantSample& instant = month.samples[(9 * 24 + 13) * 6 + 5];
        for (Orientation orientation :
             {Orientation::direct, Orientation::inverted, Orientation::mirrored}) {
            std::string name = "view-" + std::string(orientationName(orientation));
            for (const char* extension : {".svg", ".png"}) {
                writeInstantView(instant, month.stretch, "A made-up month, day 10, 13:50 UT",
                                 orientation, directory / (name + extension));
            }
        }
        writeInstantView(instant, month.stretch, "A made-up month, day 10, 13:50 UT",
                         Orientation::direct, directory / "view-direct.pdf");
        for (const bool eclipse : {true, false}) {
            writeMutualEventPicture(
                testing::syntheticMutualEvent(eclipse),
                directory / (eclipse ? "mutual-eclipse.svg" : "mutual-occultation.svg"));
        }
        writeMutualEventPicture(testing::syntheticMutualEvent(true),
                                directory / "mutual-eclipse.png");
    } catch (const std::exception& error) {
        std::cerr << "chart_sample: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
