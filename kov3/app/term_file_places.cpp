// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/term_file_places.hpp"

#include <filesystem>
#include <system_error>

namespace vantrel {
namespace {

// Finds the directory that holds both term files. termFilePlaces lists the candidates in order,
// findTermFiles returns the first that holds them, and describePlaces names them for a message. A
// place is put straight before a file name, so it is either empty, for the working directory, or
// ends in a slash.
constexpr const char* termFileNames[] = {"planets.ndx", "planets.dat"};

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

bool holdsTermFiles(const std::string& place) {
    for (const char* name : termFileNames) {
        // With an error_code a place that cannot be read counts as one without the files instead
        // of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(place + name, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string installedDataDirectory(const std::string& programPath) {
    if (programPath.empty()) {
        return {};
    }
    // /opt/bin/kov3 gives /opt/share/vantrel/.
    const std::filesystem::path bin = std::filesystem::path(programPath).parent_path();
    return withSlash((bin.parent_path() / "share" / "vantrel").string());
}

std::string runningProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read the path is empty, and termFilePlaces then offers the working
    // directory alone.
    return error ? std::string() : self.string();
}

std::vector<std::string> termFilePlaces(const std::optional<std::string>& onlyDirectory,
                                        const std::string& programPath) {
    if (onlyDirectory) {
        return {withSlash(*onlyDirectory)};
    }
    // The working directory comes first, so files there win over the installed ones.
    std::vector<std::string> places = {""};
    const std::string installed = installedDataDirectory(programPath);
    if (!installed.empty()) {
        places.push_back(installed);
    }
    return places;
}

std::optional<std::string> findTermFiles(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        if (holdsTermFiles(place)) {
            return place;
        }
    }
    return std::nullopt;
}

std::string describePlaces(const std::vector<std::string>& places) {
    std::string text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) {
            // Three places read as "a, b and c".
            text += i + 1 == places.size() ? " and " : ", ";
        }
        if (places[i].empty()) {
            std::error_code error;
            const std::filesystem::path here = std::filesystem::current_path(error);
            text += error ? std::string("the working directory")
                          : "the working directory (" + here.string() + ")";
        } else {
            text += places[i];
        }
    }
    return text;
}

}  // namespace vantrel
