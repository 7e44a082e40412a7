// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/batch_run.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "ephem/term_store.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/app/recorded_sweep.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/table/table_file_name.hpp"

namespace vantrel {
namespace {

bool oneMonth(const CommandLine& line) {
    return line.months->first == line.months->last && line.years->first == line.years->last;
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string inDirectory(const std::string& directory, const std::string& name) {
    return (std::filesystem::path(directory) / name).string();
}

// The table's path for the month: the file -o names, or the month's usual
// name in the directory -o names or in the working directory.
std::string tablePath(const CommandLine& line, const RequestedMonth& month) {
    const std::string name = tableFileName(month.month, month.year);
    if (!line.output) {
        return name;
    }
    if (*line.output == "-") {
        return "/dev/stdout";
    }
    if (oneMonth(line) && !isDirectory(*line.output)) {
        return *line.output;
    }
    return inDirectory(*line.output, name);
}

// For a range of months -o names a directory, made when it is missing.
bool prepareOutput(const CommandLine& line, std::ostream& log) {
    if (!line.output || oneMonth(line) || isDirectory(*line.output)) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directory(*line.output, error);
    if (error) {
        log << "kov3: cannot make the directory " << *line.output
            << " for the tables: " << error.message() << ".\n";
        return false;
    }
    return true;
}

std::unique_ptr<FlagSource> openSource(const ProgramSetup& setup, Console& console,
                                       std::ostream& log) {
    try {
        return setup.openFlagSource(console, setup.termDirectory.value_or(""));
    } catch (const TermFileError& error) {
        logTermFileError(log, error, setup);
    } catch (const WorkerCountError& error) {
        log << "kov3: " << error.what() << "\n";
    }
    return nullptr;
}

// How one month's table ended.
enum class MonthResult {
    Written,  // complete under its name
    Stopped,  // under its name, cut short by a stop
    Failed,   // not written; the reason logged
};

// Every table's destination, checked before any month is swept.
bool checkTableDestinations(const CommandLine& line, const std::vector<RequestedMonth>& months,
                            std::ostream& log) {
    try {
        for (const RequestedMonth& month : months) {
            checkTableFileDestination(tablePath(line, month));
        }
    } catch (const TableFileError& error) {
        log << "kov3: " << error.what() << "\n";
        return false;
    }
    return true;
}

// One month's table written whole and flushed to the disk, but not yet under
// its name, with what its log line needs; or why it was not written.
struct TableDraft {
    std::string path;
    std::unique_ptr<TableFile> table;  // empty when it failed
    SweepEnd end = SweepEnd::MonthDone;
    int events = 0;
    std::string failure;  // the log lines of a failure
};

// The month swept from flags with console's stop into its table file, which
// is left unnamed.
TableDraft draftMonth(const ProgramSetup& setup, FlagSource& flags, Console& console,
                      const RequestedMonth& month, const std::string& path) {
    TableDraft draft;
    draft.path = path;
    MonthSweep sweep;
    startSweep(sweep, flags, month.month, month.year);
    if (console.stopRequested()) {
        draft.failure = "kov3: stopped before " + path + " was begun.\n";
        return draft;
    }
    bool previousTable = false;
    try {
        auto table = std::make_unique<TableFile>(path, setup.footer);
        previousTable = table->replacesExisting();
        draft.end = sweepIntoTable(sweep, flags, console, *table, month,
                                   tableFileName(month.month, month.year), [] { return false; });
        table->flushToDisk();
        draft.events = sweep.eventsFound;
        draft.table = std::move(table);
    } catch (const TableFileError& error) {
        draft.failure = std::string("kov3: ") + error.what() + "\n";
        if (previousTable) {
            draft.failure += "kov3: the previous " + path + " was left as it was.\n";
        }
    }
    return draft;
}

// The log line of a drafted table put under its name.
MonthResult logWritten(const TableDraft& draft, std::ostream& log) {
    const std::string shown = draft.path == "/dev/stdout" ? "standard output" : draft.path;
    if (draft.end != SweepEnd::MonthDone) {
        log << "kov3: stopped; " << shown << " holds the events found until then (" << draft.events
            << ") and ends with its footer.\n";
        return MonthResult::Stopped;
    }
    log << "kov3: " << shown << ": " << draft.events << " events.\n";
    return MonthResult::Written;
}

// The drafted table put under its name, and its log line.
MonthResult finishMonth(TableDraft& draft, std::ostream& log) {
    if (!draft.table) {
        log << draft.failure;
        return MonthResult::Failed;
    }
    try {
        draft.table->close();
    } catch (const TableFileError& error) {
        log << "kov3: " << error.what() << "\n";
        if (draft.table->replacesExisting()) {
            log << "kov3: the previous " << draft.path << " was left as it was.\n";
        }
        return MonthResult::Failed;
    }
    return logWritten(draft, log);
}

// True when the drafted table was put under its name; else it is discarded.
bool nameDraft(TableDraft& draft) {
    if (!draft.table) {
        return false;
    }
    try {
        draft.table->close();
        return true;
    } catch (const TableFileError&) {
        return false;
    }
}

// One month's table, swept from flags with console's stop, and its log line.
MonthResult writeMonth(const ProgramSetup& setup, FlagSource& flags, Console& console,
                       const RequestedMonth& month, const std::string& path, std::ostream& log) {
    TableDraft draft = draftMonth(setup, flags, console, month, path);
    return finishMonth(draft, log);
}

// The drafted tables standing open at once, each holding a file descriptor
// until its turn: at most 64, and within the process's limit on open files
// after what the threads' sources may open, so that the drafts cannot run the
// process out of descriptors; past it a month keeps its recording, played
// back into its table in turn, as when no draft can be open at all.
class OpenDrafts {
  public:
    static constexpr int mostOpen = 64;
    explicit OpenDrafts(int threads) : maxOpen_(draftsWithin(threads)) {}
    // Held while one draft stands open.
    class Mark {
      public:
        explicit Mark(std::atomic<int>& open) : open_(open) {}
        ~Mark() { open_.fetch_sub(1); }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

      private:
        std::atomic<int>& open_;
    };
    // A mark for one more open draft; none when as many stand open as may,
    // or once drafting has ended.
    std::unique_ptr<Mark> take() {
        if (ended_.load()) {
            return nullptr;
        }
        if (open_.fetch_add(1) < maxOpen_) {
            return std::make_unique<Mark>(open_);
        }
        open_.fetch_sub(1);
        return nullptr;
    }

    // No draft from now on.
    void end() { ended_ = true; }
    int open() const { return open_.load(); }

  private:
    // Half of the descriptors left after 64 for the process and 8 for each
    // thread's source and table.
    static int draftsWithin(int threads) {
        rlimit limit{};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
            return mostOpen;
        }
        const long long spare =
            static_cast<long long>(limit.rlim_cur) - 64 - 8LL * std::max(threads, 0);
        return static_cast<int>(std::clamp(spare / 2, 0LL, static_cast<long long>(mostOpen)));
    }

    const int maxOpen_;
    std::atomic<int> open_{0};
    std::atomic<bool> ended_{false};
};

// The months of a catalogue, computed in any order and written in theirs:
// whichever thread finishes the month whose turn it is writes it and then
// the months recorded after it, while the other threads go on computing, at
// most lookAhead months past the month to be written next.
class WritingOrder {
  public:
    // One month's recording, with its table drafted from it where it could
    // be, or why it has none (nothing: not computed, as the run had ended or
    // was stopped).
    struct Month {
        std::unique_ptr<OpenDrafts::Mark> draftMark;  // released after the draft
        std::optional<TableDraft> draft;
        std::optional<RecordedSweep> recording;
        std::string failure;
    };

    WritingOrder(std::size_t months, std::size_t lookAhead)
        : months_(months), finished_(months, false), lookAhead_(lookAhead) {}

    // Waits until month i is within the look-ahead; true when the run has
    // not ended, so that the month is worth computing.
    bool awaitRoom(std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] { return ended_ || i < next_ + lookAhead_; });
        return !ended_;
    }

    // Month i computed (or not); then, when no other thread is writing, each
    // month whose turn has come written with write(its index, the month).
    // write returns true when the month was written whole; any other end
    // ends the run, and the later months are not written.
    void finish(std::size_t i, Month month, const std::function<bool(std::size_t, Month&)>& write) {
        std::unique_lock<std::mutex> lock(mutex_);
        months_[i] = std::move(month);
        finished_[i] = true;
        while (!writing_ && next_ < months_.size() && finished_[next_]) {
            writing_ = true;
            const std::size_t turn = next_;
            const bool ended = ended_;
            lock.unlock();
            const bool written = !ended && write(turn, months_[turn]);
            months_[turn] = Month{};
            lock.lock();
            ended_ = ended_ || !written;
            next_ = turn + 1;
            writing_ = false;
            room_.notify_all();
        }
    }

    bool ended() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return ended_;
    }

    // The drafted tables of the months computed after month i discarded;
    // their recordings stay.
    void discardDraftsAfter(std::size_t i) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t j = i + 1; j < months_.size(); ++j) {
            months_[j].draft.reset();
            months_[j].draftMark.reset();
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::vector<Month> months_;
    std::vector<bool> finished_;
    const std::size_t lookAhead_;
    std::size_t next_ = 0;  // the month to be written next
    bool writing_ = false;
    bool ended_ = false;
};

std::vector<RequestedMonth> requestedMonths(const CommandLine& line) {
    std::vector<RequestedMonth> months;
    for (int year = line.years->first; year <= line.years->last; ++year) {
        for (int month = line.months->first; month <= line.months->last; ++month) {
            months.push_back({month, year});
        }
    }
    return months;
}

// A catalogue of months spread over the cores: each month swept in a thread
// of its own, from a source of its own (on the term store the months share,
// when the model has one), and recorded, so that its table is the one it has
// when computed alone; the recording played back into the month's table file
// in the same thread, and the file flushed to the disk without taking its
// name; then, in the months' order and one at a time, each table put under
// its name and its log line written. A failed write or a stop thus leaves
// what a run of one month after the other leaves, the months before it
// complete and no later month, whatever the number of workers: a later
// month's drafted table is discarded unnamed. Where a draft fails (the disk
// may be full of the later months' drafts), drafting ends and the months
// from that one on are played back in turn, one after the other. Tables to
// standard output are played back in turn too, as their bytes go out as
// they are written, and so are the months past the drafts that may stand
// open.
bool writeCatalogue(const CommandLine& line, const ProgramSetup& setup,
                    const MonthFlagSources* shared, const std::vector<RequestedMonth>& months,
                    int threads, std::ostream& log) {
    std::atomic<std::size_t> next{0};
    OpenDrafts drafts(threads);  // outlives the months the order holds
    WritingOrder order(months.size(), 4 * static_cast<std::size_t>(threads));
    const auto write = [&](std::size_t i, WritingOrder::Month& month) {
        if (month.draft && nameDraft(*month.draft)) {
            const MonthResult result = logWritten(*month.draft, log);
            log.flush();
            return result == MonthResult::Written;
        }
        if (month.draft) {
            // The draft failed, or could not take its name: the other
            // months' drafts may hold the space it lacked, which a run of
            // one month after the other would have had. Drafting ends, the
            // later months' drafts are discarded (those still being written
            // as they come in), and this month and the later ones are
            // played back in turn from their recordings.
            drafts.end();
            month.draft.reset();
            month.draftMark.reset();
            for (order.discardDraftsAfter(i); drafts.open() > 0; order.discardDraftsAfter(i)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (!month.recording) {
            // Its source failed (the failure said why), or it was not
            // computed as a stop came first.
            log << month.failure;
            log.flush();
            return false;
        }
        SweepPlayback playback(*month.recording);
        const MonthResult result =
            writeMonth(setup, playback, playback, months[i], tablePath(line, months[i]), log);
        log.flush();
        return result == MonthResult::Written;
    };
    const auto work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= months.size()) {
                return;
            }
            WritingOrder::Month month;
            if (order.awaitRoom(i) && !stopSignalReceived()) {
                try {
                    QuietConsole console;
                    const std::unique_ptr<FlagSource> flags =
                        shared != nullptr
                            ? shared->open()
                            : setup.openMonthFlagSource(console, setup.termDirectory.value_or(""));
                    month.recording.emplace(*flags, console, months[i].month, months[i].year);
                    const std::string path = tablePath(line, months[i]);
                    if (!isStandardOutputName(path) && (month.draftMark = drafts.take())) {
                        SweepPlayback playback(*month.recording);
                        month.draft = draftMonth(setup, playback, playback, months[i], path);
                    }
                } catch (const std::exception& error) {
                    month.failure = std::string("kov3: ") + error.what() + "\n";
                }
            }
            order.finish(i, std::move(month), write);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    return !order.ended();
}

// What the catalogue's months share, with the number of their threads: the
// worker count checked before the term files are read, and either's fault
// logged.
std::unique_ptr<MonthFlagSources> openSharedSources(const ProgramSetup& setup, Console& console,
                                                    int& threads, std::ostream& log) {
    try {
        threads = workerCountFromEnvironment();
        return setup.openMonthFlagSources(console, setup.termDirectory.value_or(""));
    } catch (const TermFileError& error) {
        logTermFileError(log, error, setup);
    } catch (const WorkerCountError& error) {
        log << "kov3: " << error.what() << "\n";
    }
    return nullptr;
}

// A catalogue on the sources the months share.
int runSharedCatalogue(const CommandLine& line, const ProgramSetup& setup,
                       const std::vector<RequestedMonth>& months, std::ostream& log) {
    QuietConsole console;
    int threads = 1;
    const std::unique_ptr<MonthFlagSources> shared =
        openSharedSources(setup, console, threads, log);
    if (!shared || !prepareOutput(line, log) || !checkTableDestinations(line, months, log)) {
        return failureExitStatus;
    }
    threads = std::min(threads, static_cast<int>(months.size()));
    return writeCatalogue(line, setup, shared.get(), months, threads, log) ? successExitStatus
                                                                           : failureExitStatus;
}

}  // namespace

int runBatch(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    if (!oneMonth(line) && setup.openMonthFlagSources) {
        return runSharedCatalogue(line, setup, requestedMonths(line), log);
    }
    QuietConsole console;
    std::unique_ptr<FlagSource> flags = openSource(setup, console, log);
    if (!flags || !prepareOutput(line, log)) {
        return failureExitStatus;
    }
    const std::vector<RequestedMonth> months = requestedMonths(line);
    if (!checkTableDestinations(line, months, log)) {
        return failureExitStatus;
    }
    if (months.size() > 1 && setup.openMonthFlagSource) {
        flags.reset();
        const int threads = std::min(workerCountFromEnvironment(), static_cast<int>(months.size()));
        return writeCatalogue(line, setup, nullptr, months, threads, log) ? successExitStatus
                                                                          : failureExitStatus;
    }
    for (const RequestedMonth& request : months) {
        if (writeMonth(setup, *flags, console, request, tablePath(line, request), log) !=
            MonthResult::Written) {
            return failureExitStatus;
        }
    }
    return successExitStatus;
}

}  // namespace vantrel
