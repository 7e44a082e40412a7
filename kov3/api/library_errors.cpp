// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_errors.hpp"

#include <stdexcept>

#include "ephem/term_file_error.hpp"
#include "kov3/states/worker_count.hpp"
#include "vantrel/error.hpp"

namespace vantrel {

// Runs a search and rethrows its failures as the library's one error type, the kind chosen by the
// type of the exception. Handlers are tried from top to bottom, so the specific ones must stay
// above std::exception.
void translatingErrors(const std::string& termDirectory, const std::function<void()>& search) {
    try {
        search();
    } catch (const error&) {
        // Rethrown untouched, so a kind set inside the search, such as stopped, survives.
        throw;
    } catch (const TermFileError& fault) {
        const std::string place =
            termDirectory.empty() ? std::string("the working directory") : termDirectory;
        throw error(error::kind_type::data, std::string("cannot read the planetary term files: ") +
                                                fault.what() + "\nThey were looked for in " +
                                                place +
                                                "; give their directory as the term_files option.");
    } catch (const WorkerCountError& fault) {
        throw error(error::kind_type::input, fault.what());
    } catch (const std::invalid_argument& fault) {
        throw error(error::kind_type::input, fault.what());
    } catch (const std::exception& fault) {
        // Whatever is left, std::bad_alloc included, is reported as data.
        throw error(error::kind_type::data, fault.what());
    }
}

}  // namespace vantrel
