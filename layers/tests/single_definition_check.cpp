// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that each of the program's fundamental numbers (seconds per day, days
// per Julian century, J2000, kilometres per AU, Jupiter's equatorial radius,
// arcseconds per radian, the Unix epoch's Julian Day, the speed of light) is
// written as a number in the code of at most one C++ source file, the header
// that names it; every other file uses the name.
// Usage: single_definition_check SOURCE_DIR
//   reads every .cpp and .hpp file under SOURCE_DIR except those in tests/ and
//   build directories, leaves out comments, string and character literals,
//   and reports each number found in more than one file. Exit status 0 when
//   each number has at most one home, 1 otherwise, 2 on a usage error.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A number and the decimals to which a literal is compared with it, so that
// 149597870.7 counts as 149597870 and 206264.80624709636 as 206264.8.
struct Fact {
    const char* text;
    double value;
    int decimals;
};

constexpr Fact facts[] = {
    {"86400", 86400.0, 0},         {"36525", 36525.0, 0},         {"2451545", 2451545.0, 0},
    {"149597870", 149597870.0, 0}, {"71492", 71492.0, 0},         {"206264.8", 206264.8, 1},
    {"2440587.5", 2440587.5, 1},   {"299792.458", 299792.458, 3},
};

bool matches(double literal, const Fact& fact) {
    const double scale = std::pow(10.0, fact.decimals);
    return std::trunc(literal * scale + 1e-6) == std::round(fact.value * scale);
}

bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The text with comments and string and character literals blanked out.
std::string codeOnly(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            code += ' ';
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 || !identifierChar(text[i - 1]))) {
            // A raw string R"delim( ... )delim".
            const std::size_t open = text.find('(', i + 2);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = open == std::string::npos ? open : text.find(close, open);
            i = end == std::string::npos ? text.size() : end + close.size();
            code += ' ';
        } else if (c == '"' || (c == '\'' && (i == 0 || !identifierChar(text[i - 1])))) {
            // A quote after a digit is a digit separator, not a character literal.
            ++i;
            while (i < text.size() && text[i] != c && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            code += ' ';
        } else {
            code += c;
            ++i;
        }
    }
    return code;
}

// The numeric literals of code, as values (hexadecimal ones left out).
std::vector<double> numbers(const std::string& code) {
    std::vector<double> found;
    std::size_t i = 0;
    while (i < code.size()) {
        const bool starts = (code[i] >= '0' && code[i] <= '9') &&
                            (i == 0 || (!identifierChar(code[i - 1]) && code[i - 1] != '.'));
        if (!starts) {
            ++i;
            continue;
        }
        std::string token;
        while (i < code.size() &&
               (identifierChar(code[i]) || code[i] == '.' || code[i] == '\'' ||
                ((code[i] == '+' || code[i] == '-') && (code[i - 1] == 'e' || code[i - 1] == 'E'))))
            token += code[i++];
        if (token.size() > 1 && (token[1] == 'x' || token[1] == 'X'))
            continue;
        std::string digits;
        for (char t : token)
            if (t != '\'')
                digits += t;
        found.push_back(std::strtod(digits.c_str(), nullptr));
    }
    return found;
}

bool skipped(const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name == "tests" || name.rfind("build", 0) == 0 || (name.size() > 1 && name[0] == '.'))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: single_definition_check SOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::map<std::string, std::set<std::string>> homes;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied);
    for (const fs::directory_entry& entry : it) {
        const fs::path relative = fs::relative(entry.path(), root);
        if (entry.is_directory() && skipped(relative)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (double value : numbers(codeOnly(text.str())))
            for (const Fact& fact : facts)
                if (matches(value, fact))
                    homes[fact.text].insert(relative.generic_string());
    }
    int status = 0;
    for (const auto& [fact, files] : homes) {
        if (files.size() <= 1)
            continue;
        status = 1;
        std::printf("%s is written in %zu files; name it once and use the name:\n", fact.c_str(),
                    files.size());
        for (const std::string& file : files)
            std::printf("  %s\n", file.c_str());
    }
    return status;
}
