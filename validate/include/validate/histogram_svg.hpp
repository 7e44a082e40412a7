// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the accuracy report: histograms of timing differences, one
// panel per satellite, drawn as SVG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vantrel {

// One series of one panel: its differences in seconds, drawn as filled bars
// (the first series of a panel) or as an outline over them (the others).
struct HistogramSeries {
    std::string label;
    std::vector<double> seconds;
};

struct HistogramPanel {
    std::string title;
    std::vector<HistogramSeries> series;
};

// Bins of binSeconds from -rangeSeconds to +rangeSeconds; values outside go
// to the outermost bins. Writes a self-contained SVG document.
void writeHistogramSvg(std::ostream& out, const std::string& title,
                       const std::vector<HistogramPanel>& panels, double binSeconds = 10.0,
                       double rangeSeconds = 240.0);

}  // namespace vantrel
