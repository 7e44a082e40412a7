// SPDX-License-Identifier: GPL-3.0-or-later
// Minnaert's exponents of the four satellites and the brightness across a disk.
#include "kov3/mutual/disk_brightness.hpp"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

// Minnaert's k, satellites I to IV (see disk_brightness.hpp for the sources).
constexpr std::array<double, 4> minnaertTable{0.60, 0.58, 0.55, 0.52};

}  // namespace

double minnaertK(int satellite) {
    if (satellite < 1 || satellite > 4)
        throw std::out_of_range("no Galilean satellite " + std::to_string(satellite));
    return minnaertTable[static_cast<std::size_t>(satellite - 1)];
}

double diskBrightness(DiskModel model, int satellite, double radiusFraction) {
    if (model == DiskModel::Uniform)
        return 1.0;
    const double mu2 = 1.0 - radiusFraction * radiusFraction;
    if (mu2 <= 0.0)
        return 0.0;
    return std::pow(std::sqrt(mu2), 2.0 * minnaertK(satellite) - 1.0);
}

}  // namespace vantrel
