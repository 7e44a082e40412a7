// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: table files read by the validation tool's reader.
// Built with clang and -DVANTREL_FUZZ=ON; see fuzz/README.md.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantrel::fuzz::readTableFrom(data, size);
    return 0;
}
