// SPDX-License-Identifier: GPL-3.0-or-later
// The failures of the program's libraries as the one error type of the API.
#pragma once

#include <functional>
#include <string>

namespace vantrel {

// Runs search and lets a vantrel::error through as it is; turns every other
// failure into a vantrel::error with the program's message: the term files'
// fault with the directory searched (termDirectory, "" for none), the Swiss
// Ephemeris files' with their packages, a bad VANTREL_THREADS, and any other
// fault by its message. Bad values are kind input, missing or unreadable data
// kind data.
void translatingErrors(const std::string& termDirectory, const std::function<void()>& search);

}  // namespace vantrel
