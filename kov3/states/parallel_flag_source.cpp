// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/parallel_flag_source.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "ephem/civil_calendar.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/time_units.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {

bool sameInstant(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month &&
           std::bit_cast<uint64_t>(a.day) == std::bit_cast<uint64_t>(b.day);
}

bool sameRequest(const ViewRequest& a, const ViewRequest& b) {
    return sameInstant(a.instant, b.instant) && a.repeat == b.repeat;
}

// The sweep clock standing at the instant, when the instant is one the clock
// shows (a whole minute, written as clockToDate writes it).
std::optional<SweepClock> clockShowing(const CalendarDate& instant) {
    if (!(instant.day >= 1.0 && instant.day < 32.0) || instant.month < 1 || instant.month > 12) {
        return std::nullopt;
    }
    const int day = static_cast<int>(std::floor(instant.day));
    const auto minutes = static_cast<int>(std::lround((instant.day - day) * minutesPerDay));
    if (minutes >= minutesPerDay || day > monthLength(instant.month, instant.year)) {
        return std::nullopt;
    }
    const SweepClock clock{instant.year, instant.month, day, minutes / minutesPerHour,
                           minutes % minutesPerHour};
    if (!sameInstant(clockToDate(clock), instant)) {
        return std::nullopt;
    }
    return clock;
}

float instantDeltaT(const CalendarDate& instant) {
    return deltaT(julianCenturies(calendarToJD(instant)));
}

TermStore sweepTerms(ConsoleSink sink, const std::string& directory) {
    GeometryState state{TermStore(std::move(sink)), ArgumentStore{}};
    loadSweepTerms(state, directory);
    return std::move(state.terms);
}

}  // namespace

SweepOrder::SweepOrder(const ViewRequest& request) : first_(request), size_(1) {
    const std::optional<SweepClock> clock = clockShowing(request.instant);
    if (!clock) {
        return;
    }
    clock_ = *clock;
    firstRepeated_ =
        clock_.day == 1 && clock_.hour == 0 && clock_.minute == 0 && request.repeat == 0;
    const long long firstMinute =
        (clock_.day - 1LL) * minutesPerDay + clock_.hour * minutesPerHour + clock_.minute;
    const long long monthMinutes =
        static_cast<long long>(monthLength(clock_.month, clock_.year)) * minutesPerDay;
    size_ = 1 + (firstRepeated_ ? 1 : 0) + (monthMinutes - 1 - firstMinute);
}

ViewRequest SweepOrder::operator[](long long index) const {
    if (index == 0) {
        return first_;
    }
    if (firstRepeated_ && index == 1) {
        return ViewRequest{first_.instant, 1};
    }
    const long long minutesAfter = index - (firstRepeated_ ? 1 : 0);
    const long long minute = (clock_.day - 1LL) * minutesPerDay + clock_.hour * minutesPerHour +
                             clock_.minute + minutesAfter;
    const SweepClock clock{clock_.year, clock_.month, static_cast<int>(minute / minutesPerDay) + 1,
                           static_cast<int>(minute % minutesPerDay / minutesPerHour),
                           static_cast<int>(minute % minutesPerHour)};
    return ViewRequest{clockToDate(clock), 0};
}

ViewPipeline::ViewPipeline(const TermStore& terms, int workers, MinuteEvaluation evaluation)
    : terms_(terms),
      evaluation_(evaluation),
      bounds_(viewSpeedBounds()),
      sliceLength_(evaluation == MinuteEvaluation::EveryMinute ? everyMinuteSlice
                                                               : possibleChangeSlice),
      lookAhead_(sliceLength_ * slicesPerWorker * std::max(workers, 1)) {
    if (workers < 1) {
        throw std::invalid_argument("ViewPipeline: " + std::to_string(workers) +
                                    " workers; at least 1 is needed");
    }
    results_.resize(static_cast<std::size_t>(lookAhead_));
    threads_.reserve(static_cast<std::size_t>(workers));
    try {
        const auto length = static_cast<std::size_t>(sliceLength_);
        buffers_.resize(static_cast<std::size_t>(workers));
        for (WorkerBuffers& buffers : buffers_) {
            buffers.slice.resize(length);
            buffers.views.resize(length);
            buffers.flags.resize(length);
        }
        for (WorkerBuffers& buffers : buffers_) {
            threads_.emplace_back([this, &buffers] { work(buffers); });
        }
    } catch (const std::bad_alloc&) {
        stopWorkers();
        throw WorkerCountError("could not start " + std::to_string(workers) +
                               " worker threads: not enough memory; set " + workerCountVariable +
                               " lower");
    } catch (const std::system_error& error) {
        // A process or memory limit: the message names the cause and the remedy.
        stopWorkers();
        throw WorkerCountError("could not start " + std::to_string(workers) + " worker threads: " +
                               error.code().message() + "; set " + workerCountVariable + " lower");
    } catch (...) {
        stopWorkers();
        throw;
    }
}

ViewPipeline::~ViewPipeline() { stopWorkers(); }

void ViewPipeline::stopWorkers() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    sliceFree_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool ViewPipeline::sliceClaimable() const {
    return nextSlice_ < order_.size() && nextSlice_ + sliceLength_ <= handedOut_ + lookAhead_;
}

void ViewPipeline::restart(const ViewRequest& request) {
    generation_ += 1;
    order_ = SweepOrder(request);
    nextSlice_ = 0;
    handedOut_ = 0;
    for (Result& result : results_) {
        result.index = -1;
        result.error = nullptr;
    }
    sliceFree_.notify_all();
}

const InstantViews& ViewPipeline::views(const CalendarDate& instant) {
    if (evaluation_ != MinuteEvaluation::EveryMinute) {
        throw std::logic_error("ViewPipeline: views are kept only when every minute is evaluated");
    }
    return take(instant).views;
}

const SweepFlags& ViewPipeline::flags(const CalendarDate& instant) { return take(instant).flags; }

const ViewPipeline::Result& ViewPipeline::take(const CalendarDate& instant) {
    const int repeat =
        asked_ && sameInstant(lastRequest_.instant, instant) ? lastRequest_.repeat + 1 : 0;
    const ViewRequest request{instant, repeat};
    asked_ = true;
    lastRequest_ = request;

    std::unique_lock<std::mutex> lock(mutex_);
    if (handedOut_ >= order_.size() || !sameRequest(order_[handedOut_], request)) {
        restart(request);
    }
    const long long index = handedOut_;
    const Result& result = results_[static_cast<std::size_t>(index % lookAhead_)];
    resultReady_.wait(lock, [&] { return result.index == index; });
    // Only what the evaluation keeps is copied: the views are 12 times the flags.
    current_.flags = result.flags;
    if (evaluation_ == MinuteEvaluation::EveryMinute) {
        current_.views = result.views;
    }
    const std::exception_ptr error = result.error;
    handedOut_ += 1;
    if (handedOut_ % sliceLength_ == 0) {
        sliceFree_.notify_one();
    }
    lock.unlock();
    if (error) {
        std::rethrow_exception(error);
    }
    return current_;
}

void ViewPipeline::work(WorkerBuffers& buffers) {
    // The worker's own argument store, planet fits and scratch, for the whole
    // run.
    ArgumentStore arguments;
    PlanetFits fits;
    InstantViews scratch{};
    std::vector<ViewRequest>& slice = buffers.slice;
    std::vector<InstantViews>& views = buffers.views;
    std::vector<SweepFlags>& flags = buffers.flags;
    const bool everyMinute = evaluation_ == MinuteEvaluation::EveryMinute;

    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        sliceFree_.wait(lock, [this] { return stopping_ || sliceClaimable(); });
        if (stopping_) {
            return;
        }
        const long long first = nextSlice_;
        const auto count =
            static_cast<int>(std::min<long long>(sliceLength_, order_.size() - first));
        nextSlice_ += sliceLength_;
        const long long generation = generation_;
        for (int n = 0; n < count; ++n) {
            slice[static_cast<std::size_t>(n)] = order_[first + n];
        }
        lock.unlock();

        // An instant asked for again right after itself continues from the
        // store its previous evaluation left; any other starts from a fresh
        // store, which gives what a store left at another instant gives
        // (every argument is recomputed, and Sigma_i is written before it is
        // read), with repeats evaluated over again.
        std::exception_ptr error;
        int evaluated = 0;
        int nextEvaluation = 0;  // in the slice: the first instant not proved quiet
        for (; evaluated < count && !error; ++evaluated) {
            if (stopping_ || generation_ != generation) {
                break;
            }
            const ViewRequest& item = slice[evaluated];
            const bool repeatFollows = evaluated + 1 < count && slice[evaluated + 1].repeat > 0;
            if (!everyMinute && evaluated < nextEvaluation && item.repeat == 0 && !repeatFollows) {
                flags[evaluated] = flags[evaluated - 1];
                continue;
            }
            const bool continues =
                evaluated > 0 && item.repeat > 0 &&
                sameRequest(slice[evaluated - 1], ViewRequest{item.instant, item.repeat - 1});
            try {
                if (!continues) {
                    arguments = ArgumentStore{};
                    for (int n = 0; n < item.repeat; ++n) {
                        instantViews(terms_, fits, arguments, item.instant, scratch);
                        evaluations_ += 1;
                    }
                }
                flagViews(terms_, fits, arguments, item.instant, views[evaluated]);
                evaluations_ += 1;
                flagsFromInstantViews(views[evaluated], flags[evaluated]);
                if (!everyMinute) {
                    // The slice's instants after this one are consecutive
                    // minutes, so quiet counts minutes and slice places alike.
                    const long quiet = std::min<long>(quietMinutes(views[evaluated], bounds_),
                                                      count - 1 - evaluated);
                    const bool steady =
                        quiet == 0 || deltaTSteady(instantDeltaT(item.instant),
                                                   instantDeltaT(slice[evaluated + quiet].instant));
                    nextEvaluation = evaluated + 1 + (steady ? static_cast<int>(quiet) : 0);
                }
            } catch (...) {
                error = std::current_exception();
            }
        }

        lock.lock();
        if (stopping_) {
            return;
        }
        if (generation_ != generation || (evaluated < count && !error)) {
            continue;
        }
        // A failed instant passes its error on to the rest of its slice.
        const int failedAt = error ? evaluated - 1 : count;
        for (int i = 0; i < count; ++i) {
            Result& result = results_[static_cast<std::size_t>((first + i) % lookAhead_)];
            result.index = first + i;
            if (everyMinute) {
                result.views = views[i];
            }
            result.flags = flags[i];
            result.error = i >= failedAt ? error : nullptr;
        }
        resultReady_.notify_one();
    }
}

ParallelFlagSource::ParallelFlagSource(ConsoleSink sink, const std::string& directory, int workers,
                                       MinuteEvaluation evaluation)
    : terms_(sweepTerms(std::move(sink), directory)), pipeline_(terms_, workers, evaluation) {}

void ParallelFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    flags = pipeline_.flags(instant);
}

std::unique_ptr<FlagSource> openSweepFlagSource(ConsoleSink sink, const std::string& directory) {
    const int workers = workerCountFromEnvironment();
    return std::make_unique<ParallelFlagSource>(std::move(sink), directory, workers);
}

}  // namespace vantrel
