// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel_sweep_bench: one month's sweep without a screen, timed.
//
//   vantrel_sweep_bench [--evaluation fast|every-minute|chained|single] [--month M] [--year Y]
//                       [--threads N] [--days D] [--terms DIR/] [--table FILE]
//
// fast     the program's sweep: the instant's shared work done once, instants
//          spread over N worker threads (default: VANTREL_THREADS, else one per
//          core), evaluating only the minutes in which a state can change;
// every-minute  the same with every minute evaluated;
// chained  the reference: the geometry as literally chained, the term files
//          read again for every satellite at every minute;
// single   one thread, terms loaded once, the geometry chained per satellite.
// --days D ends the sweep by a key after D days (default: the whole month).
// The term files are read from DIR/ (default: the working directory); the
// table goes to FILE (default: a temporary file, removed afterwards).
// Prints the instants swept, those evaluated (fast and every-minute), wall
// and CPU time, instants per second and the process's peak resident memory,
// one "name value" per line.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephem/time_units.hpp"
#include "kov3/states/geometry_flag_source.hpp"
#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/test_support/chained_evaluation.hpp"
#include "kov3/test_support/headless_sweep.hpp"
#include "kov3/test_support/scratch_directory.hpp"

namespace {

using namespace vantrel;

struct BenchOptions {
    std::string evaluation = "fast";
    int month = 3;
    int year = 2024;
    int threads = 0;  // 0: from the environment
    int days = 0;     // 0: the whole month
    std::string terms;
    std::string table;
};

int wholeNumber(const std::string& option, const std::string& text, int lowest, int highest) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < lowest || value > highest) {
        throw std::invalid_argument(option + " " + text + ": give a whole number from " +
                                    std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

BenchOptions readOptions(const std::vector<std::string>& arguments) {
    BenchOptions options;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            throw std::invalid_argument(name + ": a value must follow");
        }
        const std::string& value = arguments[i + 1];
        if (name == "--evaluation") {
            if (value != "fast" && value != "every-minute" && value != "chained" &&
                value != "single") {
                throw std::invalid_argument("--evaluation " + value +
                                            ": give fast, every-minute, chained or single");
            }
            options.evaluation = value;
        } else if (name == "--month") {
            options.month = wholeNumber(name, value, 1, 12);
        } else if (name == "--year") {
            options.year = wholeNumber(name, value, -9999, 9999);
        } else if (name == "--threads") {
            options.threads = wholeNumber(name, value, 1, maxWorkerCount);
        } else if (name == "--days") {
            options.days = wholeNumber(name, value, 1, 31);
        } else if (name == "--terms") {
            options.terms = value;
        } else if (name == "--table") {
            options.table = value;
        } else {
            throw std::invalid_argument(name + ": not an option of vantrel_sweep_bench");
        }
    }
    return options;
}

std::unique_ptr<FlagSource> openSource(const BenchOptions& options, int& workers) {
    const ConsoleSink sink = [](const std::string& line) { std::cerr << line << '\n'; };
    workers = 1;
    if (options.evaluation == "chained") {
        return std::make_unique<ChainedFlagSource>(sink, options.terms);
    }
    if (options.evaluation == "single") {
        return std::make_unique<GeometryFlagSource>(sink, options.terms);
    }
    workers = options.threads > 0 ? options.threads : workerCountFromEnvironment();
    const MinuteEvaluation evaluation = options.evaluation == "fast"
                                            ? MinuteEvaluation::WherePossibleChange
                                            : MinuteEvaluation::EveryMinute;
    return std::make_unique<ParallelFlagSource>(sink, options.terms, workers, evaluation);
}

// The process's peak resident memory in MiB: VmHWM of /proc/self/status, which
// belongs to this program alone (ru_maxrss also counts what the process that
// started it held before the exec), else ru_maxrss.
double peakMemoryMiB(const rusage& usage) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status != nullptr) {
        char line[256];
        long kib = -1;
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
                break;
            }
        }
        std::fclose(status);
        if (kib >= 0) {
            return static_cast<double>(kib) / 1024.0;
        }
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int runBench(const BenchOptions& options) {
    // Without --table, the table goes to a private scratch directory removed
    // at the end.
    std::optional<ScratchDirectory> scratch;
    if (options.table.empty()) {
        scratch.emplace("vantrel-bench");
    }
    const std::string tablePath =
        scratch ? (scratch->path() / "sweep.KOV").string() : options.table;
    // A key at the poll after the last instant of day D ends the sweep there.
    const long long keyPoll =
        options.days > 0 ? static_cast<long long>(options.days) * minutesPerDay : 0;

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    int workers = 1;
    HeadlessSweep sweep{};
    long long evaluations = -1;  // instants the workers evaluated, where they count them
    {
        const std::unique_ptr<FlagSource> source = openSource(options, workers);
        sweep = sweepHeadless(*source, options.month, options.year, tablePath, keyPoll);
        if (const auto* parallel = dynamic_cast<const ParallelFlagSource*>(source.get())) {
            evaluations = parallel->evaluations();
        }
    }
    const auto stop = std::chrono::steady_clock::now();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    const double wall = std::chrono::duration<double>(stop - start).count();
    const double cpu = cpuSeconds(after) - cpuSeconds(before);
    std::printf("evaluation %s\n", options.evaluation.c_str());
    std::printf("workers %d\n", workers);
    std::printf("month %d/%d\n", options.month, options.year);
    std::printf("instants %lld\n", sweep.instants);
    if (evaluations >= 0) {
        std::printf("evaluations %lld\n", evaluations);
    }
    std::printf("wall_seconds %.4f\n", wall);
    std::printf("cpu_seconds %.4f\n", cpu);
    std::printf("instants_per_second %.0f\n", static_cast<double>(sweep.instants) / wall);
    std::printf("peak_memory_mib %.2f\n", peakMemoryMiB(after));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return runBench(readOptions(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::exception& error) {
        std::cerr << "vantrel_sweep_bench: " << error.what() << '\n';
        return 1;
    }
}
