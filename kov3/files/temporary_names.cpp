// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/files/temporary_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <set>

namespace vantrel {
namespace {

constexpr std::string_view temporaryPrefix = ".kov3-";
constexpr std::string_view temporarySuffix = ".part";

// Shared by all threads of the process, so concurrent calls draw different numbers.
std::atomic<unsigned long> temporaryCount{0};

// Removes leading digits from text; false when there were none.
bool skipDigits(std::string_view& text) {
    // Only the bytes '0' to '9' count, so a sign or a space stops the scan: "-7" gives a count of
    // 0 and is left whole.
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

bool skipText(std::string_view& text, std::string_view expected) {
    // substr cuts the length to what is there, so a text shorter than expected compares unequal
    // instead of throwing.
    if (text.substr(0, expected.size()) != expected) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

// "PID-N" (and "-TICK" when three numbers), all of text.
bool numbersOnly(std::string_view text, int numbers) {
    // With numbers = 2, "4242-7" loses "4242", then "-" and "7", and the empty rest gives true;
    // "1-2-3" leaves "-3" and gives false.
    for (int k = 0; k < numbers; ++k) {
        if ((k > 0 && !skipText(text, "-")) || !skipDigits(text)) {
            return false;
        }
    }
    return text.empty();
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The earlier table writer's ".NAME.PID-N-TICK.part".
bool isEarlierTableTemporary(std::string_view name) {
    if (name.size() < 2 || name.front() != '.' || !endsWith(name, temporarySuffix)) {
        return false;
    }
    name.remove_suffix(temporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    // dot > 1 demands at least one character of NAME after the leading dot: ".A.1-2-3" has its
    // last dot at 2 and passes, "..1-2-3" has it at 1 and fails.
    return dot != std::string_view::npos && dot > 1 && numbersOnly(name.substr(dot + 1), 3);
}

bool isLeftover(int directory, const char* name, std::time_t now) {
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO of that name
    // from blocking the sweep until a writer comes.
    const int fd = openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat found {};
    // The checks run on the open descriptor, so they all concern the same file even if the name
    // changes hands. The lock is tried last and without waiting: a writer that holds it makes
    // flock fail at once, and the file stays. The close below drops a lock gained here.
    const bool candidate =
        fstat(fd, &found) == 0 && S_ISREG(found.st_mode) && found.st_uid == geteuid() &&
        now - found.st_mtime >= leftoverAgeSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return candidate;
}

}  // namespace

std::string temporaryFileName() {
    // The process number keeps running processes apart, the counter the calls within one.
    return std::string(temporaryPrefix) + std::to_string(getpid()) + "-" +
           std::to_string(temporaryCount++) + std::string(temporarySuffix);
}

bool isTemporaryFileName(std::string_view name) {
    // skipText shortens rest even when the suffix test then fails, so the earlier form is tried on
    // the untouched name.
    std::string_view rest = name;
    if (skipText(rest, temporaryPrefix) && endsWith(rest, temporarySuffix)) {
        rest.remove_suffix(temporarySuffix.size());
        return numbersOnly(rest, 2);
    }
    return isEarlierTableTemporary(name);
}

void removeLeftoverTemporaries(const std::string& directory) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        // The lock covers only the set, not the sweep: a second caller for the same directory
        // returns at once, perhaps while the first is still sweeping. The directory is entered
        // before it is opened, so a failed open is not tried again in this process.
        const std::lock_guard<std::mutex> lock(mutex);
        if (!swept.insert(directory).second) {
            return;
        }
    }
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // On success the listing owns fd, and closedir closes it; only a failure leaves it to be
    // closed here.
    DIR* listing = fdopendir(fd);
    if (listing == nullptr) {
        close(fd);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        // The name is tested first, so files with other names are not even opened.
        if (isTemporaryFileName(entry->d_name) && isLeftover(fd, entry->d_name, now)) {
            unlinkat(fd, entry->d_name, 0);
        }
    }
    closedir(listing);
}

}  // namespace vantrel
