// SPDX-License-Identifier: GPL-3.0-or-later
// Times the mutual-event search from 2026-06-01 to 2027-06-01 on one thread and on every
// core, and prints the events found and the wall-clock seconds of each run.
// Usage: mutual_bench [EPHEMERIS_DIR]
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "kov3/mutual/mutual_search.hpp"

int main(int argc, char** argv) {
    using namespace vantrel;
    constexpr double fromUT = 2461192.5;  // 2026-06-01 0h UT
    constexpr double toUT = 2461557.5;    // 2027-06-01 0h UT
    MutualSearchSettings settings;
    if (argc > 1)
        settings.ephemerisPath = argv[1];
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    try {
        for (const int threads : {1, cores}) {
            settings.threads = threads;
            const auto start = std::chrono::steady_clock::now();
            const auto events = findMutualEvents(fromUT, toUT, settings);
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
            std::printf("threads %2d: %zu events in %.2f s\n", threads, events.size(),
                        wall.count());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mutual_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
