// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/files/pending_files.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace vantrel {

namespace pending_files_detail {

enum : int { freeEntry = 0, busyEntry = 1, notedEntry = 2, removedEntry = 3 };

// A name is copied in while the entry is busy and read only once it is
// noted, so a signal handler never reads a half-written name. Entries are
// pushed on a list that only grows; next never changes once published.
struct Entry {
    std::atomic<int> state{busyEntry};
    char* path = nullptr;
    std::size_t capacity = 0;
    Entry* next = nullptr;
};

}  // namespace pending_files_detail

namespace {

using pending_files_detail::busyEntry;
using pending_files_detail::Entry;
using pending_files_detail::freeEntry;
using pending_files_detail::notedEntry;
using pending_files_detail::removedEntry;

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read the entries");
static_assert(std::atomic<Entry*>::is_always_lock_free, "signal handlers read the list");

constexpr std::size_t smallestCapacity = 256;

std::atomic<Entry*> entries{nullptr};

// A free entry that can hold size bytes, taken busy, or a new one.
Entry* takeEntry(std::size_t size) {
    for (Entry* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = freeEntry;
        if (entry->capacity >= size && entry->state.compare_exchange_strong(expected, busyEntry)) {
            return entry;
        }
    }
    auto* entry = new Entry;
    entry->capacity = std::max(size, smallestCapacity);
    entry->path = new char[entry->capacity];
    entry->next = entries.load();
    while (!entries.compare_exchange_weak(entry->next, entry)) {
    }
    return entry;
}

}  // namespace

PendingFileName::PendingFileName(const std::string& path) {
    entry_ = takeEntry(path.size() + 1);
    std::memcpy(entry_->path, path.c_str(), path.size() + 1);
    entry_->state.store(notedEntry);
}

PendingFileName::PendingFileName(PendingFileName&& other) noexcept
    : entry_(std::exchange(other.entry_, nullptr)) {}

PendingFileName& PendingFileName::operator=(PendingFileName&& other) noexcept {
    if (this != &other) {
        forget();
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void PendingFileName::forget() {
    Entry* entry = std::exchange(entry_, nullptr);
    if (entry == nullptr) {
        return;
    }
    // A handler may be removing the file at this moment (busy): wait for it
    // to let go. Only the owner frees an entry, so it is never reused while
    // this name still points at it.
    for (;;) {
        int expected = notedEntry;
        if (entry->state.compare_exchange_weak(expected, freeEntry)) {
            return;
        }
        if (expected == removedEntry) {
            entry->state.store(freeEntry);
            return;
        }
    }
}

void removePendingFiles() {
    for (Entry* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = notedEntry;
        if (entry->state.compare_exchange_strong(expected, busyEntry)) {
            unlink(entry->path);
            entry->state.store(removedEntry);
        }
    }
}

}  // namespace vantrel
