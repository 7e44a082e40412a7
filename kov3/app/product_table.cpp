// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/product_table.hpp"

#include <array>

#include "kov3/app/batch_run.hpp"
#include "kov3/app/meridian_list.hpp"
#include "kov3/app/month_pictures.hpp"
#include "kov3/app/mutual_list.hpp"
#include "kov3/app/observer_list.hpp"
#include "kov3/app/rare_list.hpp"

namespace vantrel {
namespace {

// Ties together, for the products of a command line, a name, the option that asks for it, the
// options that go with it, a test on the parsed line and the function that runs it. chosenProduct
// walks the entries in order and returns the first whose test holds, so the order of the table
// decides between products asked for together. The size of an option array must match its names:
// too small does not compile, too large leaves empty names at the end.
constexpr std::array<std::string_view, 15> listOptions = {
    "--contacts",  "--site",          "--tz",       "--sun-below", "--jupiter-above", "--visible",
    "--format",    "--from",          "--to",       "--night",     "--alarm",         "--grs",
    "--grs-table", "--grs-longitude", "--grs-drift"};
constexpr std::array<std::string_view, 8> pictureOptions = {
    "--view-at", "--view",      "--paper",         "--site",
    "--tz",      "--sun-below", "--jupiter-above", "--contacts"};
constexpr std::array<std::string_view, 16> mutualOptions = {
    "--site", "--tz",      "--sun-below", "--jupiter-above", "--visible", "--format",
    "--from", "--to",      "--min-drop",  "--event",         "--chart",   "--light-curve",
    "--fit",  "--measure", "--disk",      "--step"};
constexpr std::array<std::string_view, 9> meridianOptions = {
    "--site",   "--tz",   "--sun-below", "--jupiter-above", "--visible",
    "--format", "--from", "--to",        "--step"};

constexpr std::array<std::string_view, 9> rareOptions = {
    "--site",   "--tz",   "--sun-below", "--jupiter-above", "--visible",
    "--format", "--from", "--to",        "--contacts"};

// --chart is also an option of the mutual events, so the picture's test gives way when --mutual is
// set. The tables stand last because their test is true for every line; an entry placed after them
// would not be reached.
constexpr std::array<ProductEntry, 6> products = {{
    {"the observer's list", "--list", listOptions,
     [](const CommandLine& line) { return line.list; }, runObserverList},
    {"a picture", "--chart", pictureOptions,
     [](const CommandLine& line) { return line.chart.has_value() && !line.mutual; }, runPicture},
    {"the mutual events", "--mutual", mutualOptions,
     [](const CommandLine& line) { return line.mutual; }, runMutualList},
    {"the central meridians", "--meridians", meridianOptions,
     [](const CommandLine& line) { return line.meridians; }, runMeridianList},
    {"the rare configurations", "--rare", rareOptions,
     [](const CommandLine& line) { return line.rare; }, runRareList},
    {"the tables", "", {}, [](const CommandLine&) { return true; }, runBatch},
}};

}  // namespace

std::span<const ProductEntry> productTable() { return products; }

// The reference points into the constant table and stays valid for the whole run. A line with both
// --list and --rare gets the list, which comes first.
const ProductEntry& chosenProduct(const CommandLine& line) {
    for (const ProductEntry& product : products) {
        if (product.asked(line)) {
            return product;
        }
    }
    return products.back();
}

}  // namespace vantrel
