// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/configurations/span_search.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "kov3/states/contact_scale.hpp"
#include "kov3/sweep/contact_search.hpp"

namespace vantrel {
namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;

// The months a worker takes at a time are consecutive, so that a source that
// keeps what it computed for a month (the precise model's fits of the
// positions) finds it again for the next: at most a year, and few enough
// that each worker has four runs or more to take, so that the workers end
// within a short run of one another.
constexpr std::size_t longestRun = 12;
constexpr std::size_t runsPerWorker = 4;

// With 4 workers, 120 months give runs of 7 and 600 months give 37, lowered to 12. For 10 months
// the division gives 0; the lower bound of 1 keeps the caller from dividing by zero. The number of
// workers must be at least 1.
std::size_t monthsPerRun(std::size_t months, std::size_t workers) {
    return std::clamp<std::size_t>(months / (runsPerWorker * workers), 1, longestRun);
}

// One calendar month's part of the span.
struct MonthPart {
    int year;
    int month;
    UtInstant start;  // 00:00 UT of the month's day 1
    long first;       // seconds from start
    // Exclusive, and also counted from start: a whole 30-day month has first 0 and end 2592000.
    long end;
};

// A span from 15 January to 10 February, both at 00:00, gives January with 1209600 to 2678400 and
// February with 0 to 777600.
std::vector<MonthPart> monthParts(UtInstant from, UtInstant to) {
    std::vector<MonthPart> parts;
    const std::chrono::year_month_day day{std::chrono::floor<days>(from)};
    std::chrono::year_month month{day.year(), day.month()};
    for (;;) {
        const UtInstant start{sys_days(month / 1)};
        if (start >= to) {
            break;
        }
        const UtInstant next{sys_days((month + std::chrono::months(1)) / 1)};
        const UtInstant a = std::max(start, from);
        const UtInstant b = std::min(next, to);
        parts.push_back({static_cast<int>(month.year()), static_cast<int>(unsigned(month.month())),
                         start, static_cast<long>((a - start).count()),
                         static_cast<long>((b - start).count())});
        // Stepping a year_month carries December into the next year and never meets a day the next
        // month lacks.
        month += std::chrono::months(1);
    }
    return parts;
}

SpanStates searchPart(SecondFlagSource& source, double jupiterSunKm, const MonthPart& part,
                      ContactChoice contacts) {
    // The first evaluation sets the source's disk for the scale.
    SweepViews views{};
    SweepFlags flags{};
    source.viewsAtSecond(part.year, part.month, part.first, views, flags);
    const ContactScale scale = monthContactScale(source, jupiterSunKm);
    return searchSpanStates(source, part.year, part.month, part.first, part.end, contacts, scale);
}

}  // namespace

SpanStatesFound searchSpan(const SpanSearch& search) {
    const std::vector<MonthPart> parts = monthParts(search.from, search.to);
    // One slot per month, sized before the threads start: each worker writes only the slots of the
    // runs it took, so no lock is needed as long as the vector is not resized meanwhile.
    std::vector<SpanStates> found(parts.size());
    std::vector<double> jupiterSunKm;
    for (const MonthPart& part : parts) {
        jupiterSunKm.push_back(search.jupiterSunKm(part.year, part.month));
    }
    std::vector<std::exception_ptr> failures(parts.size());
    std::atomic<std::size_t> nextRun{0};
    std::atomic<bool> stopped{false};
    const std::size_t run =
        monthsPerRun(parts.size(), static_cast<std::size_t>(std::max(1, search.workers)));
    // Rounds up, so that a last, shorter run is counted: 25 months in runs of 12 make 3 runs.
    const std::size_t runs = (parts.size() + run - 1) / run;
    const auto work = [&] {
        std::unique_ptr<SecondFlagSource> source;
        // The atomic increment hands each run to one worker only.
        for (std::size_t r = nextRun++; r < runs; r = nextRun++) {
            const std::size_t end = std::min(parts.size(), (r + 1) * run);
            for (std::size_t i = r * run; i < end; ++i) {
                // Workers ask this on their own threads, so stopAsked must allow concurrent calls.
                // The shared flag makes the others leave before their next month.
                if (stopped || (search.stopAsked && search.stopAsked())) {
                    stopped = true;
                    return;
                }
                try {
                    // Opened on the worker's first month and inside the try, so a failure to open
                    // is recorded like a failed search.
                    if (!source) {
                        source = search.openSource();
                    }
                    found[i] = searchPart(*source, jupiterSunKm[i], parts[i], search.contacts);
                } catch (...) {
                    // An exception leaving a thread's function would terminate the program, so it
                    // is kept under its month and rethrown after the join.
                    failures[i] = std::current_exception();
                    stopped = true;
                    return;
                }
            }
        }
    };
    const std::size_t workers =
        std::max<std::size_t>(1, std::min(runs, static_cast<std::size_t>(search.workers)));
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is itself a worker, through the direct call below.
    for (std::size_t w = 1; w < workers; ++w) {
        threads.emplace_back(work);
    }
    work();
    // The results and failures may be read only after every thread has been joined.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Checked before the stop, because a failure sets the stopped flag too and would otherwise be
    // returned as a mere stop.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    SpanStatesFound result;
    if (stopped) {
        result.stopped = true;
        return result;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const UtInstant start = parts[i].start;
        for (int k = 0; k < satelliteCount; ++k) {
            auto& timeline = result.timelines[static_cast<std::size_t>(k)];
            const SatelliteFlags initial = found[i].initial[static_cast<std::size_t>(k)];
            // A state that lasts across a month's boundary stays one entry. The first month always
            // adds one, so each timeline starts at search.from.
            if (timeline.empty() || !(timeline.back().flags == initial)) {
                timeline.push_back({start + seconds(parts[i].first), initial});
            }
        }
        for (const StateChange& change : found[i].changes) {
            // The change's second counts from the month's first instant, not from the part's
            // beginning, so parts[i].first is not added here.
            result.timelines[static_cast<std::size_t>(change.satellite - 1)].push_back(
                {start + seconds(change.second), change.after});
        }
    }
    return result;
}

}  // namespace vantrel
