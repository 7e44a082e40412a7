// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets check, shared by the libFuzzer entry points and the
// deterministic mutation driver. Each routine takes one input, never crashes
// or hangs on it, and aborts (so that the fuzzer or the driver reports it)
// when the property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::fuzz {

// The input is a planets.dat; the index is the shipped planets.ndx, whose
// path is given once. The program's two planets (Jupiter, then the Earth) are
// loaded from a scratch directory. Property: either the load throws
// TermFileError, or every stored term is finite and within the store's
// bounds. Returns the error's message ("" when the load succeeded).
std::string loadTermsFrom(const std::uint8_t* data, std::size_t size);

// The shipped planets.ndx that loadTermsFrom pairs with each input.
void setShippedIndex(const std::string& indexPath);

// The input is a table file. Property: either parseEventTable throws
// TableFormatError, or the text ends with the complete footer and every
// event it returns has a satellite 1 to 4.
void readTableFrom(const std::uint8_t* data, std::size_t size);

}  // namespace vantrel::fuzz
