// SPDX-License-Identifier: GPL-3.0-or-later
// The one exception type of the Vantrel library.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

// What went wrong, as the command-line program says it (its message without
// the leading "kov3: "). kind() tells a value the caller gave (a span that
// runs backward, a year outside the model's, a bad site) from data this
// machine lacks or cannot read (term files, Swiss Ephemeris files, a feature
// this build was made without), and both from a search ended by the caller's
// Options::stop_requested (kind stopped).
class error : public std::runtime_error {
  public:
    enum class kind_type { input, data, stopped };

    error(kind_type kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    kind_type kind() const noexcept { return kind_; }

  private:
    kind_type kind_;
};

}  // namespace vantrel
