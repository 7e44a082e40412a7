// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/stop_signals.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

constexpr std::array<int, 9> stopSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT,
                                            SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};

volatile sig_atomic_t receivedSignal = 0;

extern "C" void recordStopSignal(int signalNumber) {
    if (receivedSignal == 0) {
        receivedSignal = signalNumber;
    }
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = recordStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns with EINTR
    for (int signalNumber : stopSignals) {
        if (sigaction(signalNumber, &action, nullptr) != 0) {
            throw std::runtime_error("cannot install the handler of signal " +
                                     std::string(strsignal(signalNumber)));
        }
    }
    // Past the file-size limit a write fails with EFBIG and is reported as
    // any failed write of the table, instead of the signal ending the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool stopSignalReceived() { return receivedSignal != 0; }

int stopSignalNumber() { return receivedSignal; }

int stopExitStatus() {
    return 128 + (receivedSignal != 0 ? static_cast<int>(receivedSignal) : SIGTERM);
}

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : stopSignals) {
        sigaddset(&set, signalNumber);
    }
    return set;
}

void clearStopSignal() { receivedSignal = 0; }

}  // namespace vantrel
