// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: planets.dat contents loaded against the shipped index.
// Built with clang and -DVANTREL_FUZZ=ON; see fuzz/README.md.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantrel::fuzz::setShippedIndex(VANTREL_SHIPPED_INDEX);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantrel::fuzz::loadTermsFrom(data, size);
    return 0;
}
