// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/pending_table_file.hpp"

#include <unistd.h>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace vantrel {
namespace {

// A program writes one table at a time; a few slots leave room for tests.
constexpr std::size_t slotCount = 4;
constexpr std::size_t pathCapacity = 4096;

// A slot's path is written while the slot is free and read only once its
// state says it is in use, so a signal handler never reads a half-written path.
struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being written, 2 in use
    char path[pathCapacity] = {};
};

std::array<Slot, slotCount> slots;

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read the slots");

}  // namespace

bool notePendingTableFile(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= pathCapacity) {
        return false;
    }
    for (Slot& slot : slots) {
        int expected = 0;
        if (slot.state.compare_exchange_strong(expected, 1)) {
            std::memcpy(slot.path, path, length + 1);
            slot.state.store(2);
            return true;
        }
    }
    return false;
}

void forgetPendingTableFile(const char* path) {
    for (Slot& slot : slots) {
        if (slot.state.load() == 2 && std::strcmp(slot.path, path) == 0) {
            slot.state.store(0);
            return;
        }
    }
}

void removePendingTableFiles() {
    for (Slot& slot : slots) {
        int expected = 2;
        if (slot.state.compare_exchange_strong(expected, 1)) {
            unlink(slot.path);
            slot.state.store(0);
        }
    }
}

}  // namespace vantrel
