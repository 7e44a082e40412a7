// SPDX-License-Identifier: GPL-3.0-or-later
// A pseudo-terminal for console tests: the test types into its master side,
// the console reads its slave side as a terminal.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace vantrel {

class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            return;
        }
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (slave_ >= 0) {
            close(slave_);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return slave_ >= 0; }
    int terminal() const { return slave_; }
    void type(const std::string& keys) const {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        usleep(20000);  // let the line discipline pass the bytes on
    }
    termios modes() const {
        termios modes{};
        tcgetattr(slave_, &modes);
        return modes;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
};

}  // namespace vantrel
