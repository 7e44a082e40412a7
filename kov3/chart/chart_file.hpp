// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn with Cairo and written whole to its file, in the format its
// extension names.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kov3/chart/chart_data.hpp"

namespace vantrel::chart {

enum class ChartFormat { svg, png, pdf };

// The format of a file from its extension (.svg, .png or .pdf, any case).
// Throws std::invalid_argument naming the file for any other extension.
ChartFormat chartFormatFromPath(const std::filesystem::path& file);

// Given the file, the page size in units (pixels of a PNG, points of SVG and
// PDF), a title and a one-line description, and the drawing. Draws the page
// with draw on a fresh context (white page, identity matrix), renders it in
// memory, writes it to a temporary file in the file's directory and renames
// that into place. An SVG gets the title and description as its <title> and
// <desc>. Throws std::invalid_argument for an unknown extension (before
// anything is drawn), std::runtime_error naming the file when drawing or
// writing fails; the temporary file is removed then.
void writeChartFile(const std::filesystem::path& file, int width, int height,
                    const std::string& title, const std::string& description,
                    const std::function<void(cairo_t*)>& draw);

// The smallest text on paper, in points.
inline constexpr double smallestPaperTextPt = 7.0;

// Given the file (.pdf only), the drawing's size in units, its title, the
// paper and the drawing. Writes a PDF of pages of the paper's size: the
// drawing scaled to the page's width within margins of 1 cm, cut into as many
// pages as its height needs (each shows the next slice), every text at least
// smallestPaperTextPt. Throws std::invalid_argument for another format, and
// fails as writeChartFile does.
void writeChartOnPaper(const std::filesystem::path& file, int width, int height,
                       const std::string& title, Paper paper,
                       const std::function<void(cairo_t*)>& draw);

}  // namespace vantrel::chart
