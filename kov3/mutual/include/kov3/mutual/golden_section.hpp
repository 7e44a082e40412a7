// SPDX-License-Identifier: GPL-3.0-or-later
// The golden-section search for the minimum of a function on an interval,
// as the contact search and the light curve's fit use it.
#pragma once

#include <cmath>

namespace vantrel {

// The minimum of f between a and b.
// Given:    f, unimodal on [a, b]; wide, which is given the bracket's width
//           b - a and says whether to narrow it further.
// Returned: the middle of the last bracket.
// Notes:    each step keeps the golden ratio's share of the bracket and
//           evaluates f once; f is first evaluated at the lower inner point,
//           then at the upper.
// Reference: Press et al., Numerical Recipes, section 10.2.
template <class Function, class Wide>
double goldenSectionMinimum(const Function& f, double a, double b, const Wide& wide) {
    const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = f(c);
    double fd = f(d);
    while (wide(b - a)) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return 0.5 * (a + b);
}

}  // namespace vantrel
