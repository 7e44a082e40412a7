// SPDX-License-Identifier: GPL-3.0-or-later
// Dense sampling of a window, spread over worker threads.
#include "tools/window_scan.hpp"

#include <algorithm>

#include "ephem/constants.hpp"
#include "tools/parallel_range.hpp"

namespace vantrel {
namespace {

// One row per sample, one column per component: with 3 components, component 1 of sample 2 is
// entry 7. The workers write separate rows and need no lock, but they call errors at the same
// time, so it must allow that.
std::vector<double> sampleWindow(const ErrorFunction& errors, std::size_t components,
                                 const ScanPlan& plan, std::size_t samples) {
    std::vector<double> table(samples * components);
    const double step = plan.stepDays / daysPerJulianCentury;
    forEachRange(samples, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            errors(plan.firstT + static_cast<double>(k) * step, &table[k * components]);
        }
    });
    return table;
}

// The samples of one component that are local maxima, largest first.
std::vector<std::size_t> largestPeaks(const std::vector<double>& table, std::size_t components,
                                      std::size_t c, std::size_t samples, int wanted) {
    auto value = [&](std::size_t k) { return table[k * components + c]; };
    std::vector<std::size_t> peaks;
    // The first and last samples have one neighbour each and count as peaks if they are not below
    // it. Equal neighbours both pass: in 1, 3, 3, 2 the two middle samples are peaks, so a flat
    // top is not missed.
    for (std::size_t k = 0; k < samples; ++k) {
        const bool aboveLeft = k == 0 || value(k) >= value(k - 1);
        const bool aboveRight = k + 1 == samples || value(k) >= value(k + 1);
        if (aboveLeft && aboveRight) {
            peaks.push_back(k);
        }
    }
    const auto keep = std::min(peaks.size(), static_cast<std::size_t>(wanted));
    // Only the part that is kept gets sorted.
    std::partial_sort(peaks.begin(), peaks.begin() + static_cast<long>(keep), peaks.end(),
                      [&](std::size_t a, std::size_t b) { return value(a) > value(b); });
    peaks.resize(keep);
    return peaks;
}

// Largest value of component c on a fine grid over one step either side of a sample.
double refinePeak(const ErrorFunction& errors, std::size_t components, std::size_t c,
                  const ScanPlan& plan, double centreT) {
    const double fine = plan.refineStepDays / daysPerJulianCentury;
    // With a step of 1 day and a fine step of 0.25 the reach is 4, so 9 times are evaluated. A
    // ratio that is not whole is rounded down.
    const int reach = static_cast<int>(plan.stepDays / plan.refineStepDays);
    std::vector<double> row(components);
    double largest = 0.0;
    for (int k = -reach; k <= reach; ++k) {
        // Near the ends of the window the grid would run outside it; the clamp evaluates the end
        // itself instead.
        const double T = std::clamp(centreT + k * fine, plan.firstT, plan.lastT);
        errors(T, row.data());
        largest = std::max(largest, row[c]);
    }
    return largest;
}

}  // namespace

// Takes the maximum over the coarse samples, then looks between them around the highest peaks, as
// the true top seldom falls on a sample. The coarse maximum is kept in the comparison, so refining
// can only raise the result. Both maxima start from 0, so errors should deliver sizes without a
// sign. A window of 10 steps gives 11 samples, one of no length gives 1.
std::vector<double> maximaOverWindow(const ErrorFunction& errors, std::size_t components,
                                     const ScanPlan& plan) {
    const double step = plan.stepDays / daysPerJulianCentury;
    // The small addition keeps the last sample when the window is a whole number of steps.
    const auto samples = static_cast<std::size_t>((plan.lastT - plan.firstT) / step + 1e-6) + 1;
    const std::vector<double> table = sampleWindow(errors, components, plan, samples);
    std::vector<double> maxima(components, 0.0);
    for (std::size_t c = 0; c < components; ++c) {
        for (std::size_t k = 0; k < samples; ++k) {
            maxima[c] = std::max(maxima[c], table[k * components + c]);
        }
        for (std::size_t k : largestPeaks(table, components, c, samples, plan.refinedPeaks)) {
            const double T = plan.firstT + static_cast<double>(k) * step;
            maxima[c] = std::max(maxima[c], refinePeak(errors, components, c, plan, T));
        }
    }
    return maxima;
}

}  // namespace vantrel
