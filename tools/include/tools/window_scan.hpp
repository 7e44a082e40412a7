// SPDX-License-Identifier: GPL-3.0-or-later
// Largest differences between two ways of computing positions over a window of
// time, found by dense sampling and a finer look around the largest samples.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace vantrel {

// How the window is sampled; times in Julian centuries from J2000, steps in days.
struct ScanPlan {
    double firstT = -2.0;  // J2000 - 200 years: 1799 Dec 30.5
    double lastT = 2.0;    // J2000 + 200 years: 2200 Jan 3.5
    double stepDays = 0.5;
    int refinedPeaks = 8;          // local maxima looked at again, per component
    double refineStepDays = 0.02;  // step of that look, over one step either side
};

// Writes the components of the difference at T (Julian centuries) into errors.
// Called from several threads at once.
using ErrorFunction = std::function<void(double T, double* errors)>;

// Largest value of each of the components over the window: every sample, then
// the finer look around each component's largest local maxima. Returns the
// maxima in component order.
std::vector<double> maximaOverWindow(const ErrorFunction& errors, std::size_t components,
                                     const ScanPlan& plan);

}  // namespace vantrel
