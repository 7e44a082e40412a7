// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_file.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace vantrel::chart {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Cairo's SVG opens with the <svg ...> element and has no title of its own:
// the title and description go in as its first children.
void insertSvgTitle(std::string& svg, const std::string& title, const std::string& description) {
    std::size_t root = svg.find("<svg");
    std::size_t end = root == std::string::npos ? root : svg.find('>', root);
    if (end == std::string::npos) {
        throw std::runtime_error("Cairo's SVG output has no <svg> element");
    }
    svg.insert(end + 1, "\n<title>" + xmlEscaped(title) + "</title>\n<desc>" +
                            xmlEscaped(description) + "</desc>");
}

void drawPage(cairo_t* context, int width, int height, const std::function<void(cairo_t*)>& draw) {
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_rectangle(context, 0.0, 0.0, width, height);
    cairo_fill(context);
    draw(context);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(context)));
    }
}

// The page rendered in memory as the format's bytes.
std::string renderPage(ChartFormat format, int width, int height, const std::string& title,
                       const std::string& description, const std::function<void(cairo_t*)>& draw) {
    std::string bytes;
    SurfacePtr surface;
    switch (format) {
        case ChartFormat::svg:
            surface.reset(
                cairo_svg_surface_create_for_stream(appendToString, &bytes, width, height));
            break;
        case ChartFormat::pdf:
            surface.reset(
                cairo_pdf_surface_create_for_stream(appendToString, &bytes, width, height));
            break;
        case ChartFormat::png:
            surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
            break;
    }
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    {
        ContextPtr context(cairo_create(surface.get()));
        drawPage(context.get(), width, height, draw);
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (format == ChartFormat::png) {
        cairo_surface_flush(surface.get());
        status = cairo_surface_write_to_png_stream(surface.get(), appendToString, &bytes);
    } else {
        cairo_surface_finish(surface.get());
        status = cairo_surface_status(surface.get());
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
    if (format == ChartFormat::svg) {
        insertSvgTitle(bytes, title, description);
    }
    return bytes;
}

std::runtime_error writeError(const std::filesystem::path& file, const std::string& what) {
    return std::runtime_error("cannot write the chart file '" + file.string() + "': " + what);
}

// Writes bytes to a temporary file in file's directory and renames it to file.
void replaceFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    // A fresh name beside the file, created with the mode any new file gets
    // (0666 less the umask), never opening a file that is already there.
    std::random_device random;
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", random());
        temporary = (directory / ("." + file.filename().string() + suffix + ".part")).string();
        descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        throw writeError(file, std::strerror(errno));
    }
    std::string failure;
    std::size_t written = 0;
    while (failure.empty() && written < bytes.size()) {
        ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno != EINTR) {
                failure = std::strerror(errno);
            }
        } else {
            written += static_cast<std::size_t>(count);
        }
    }
    if (close(descriptor) != 0 && failure.empty()) {
        failure = std::strerror(errno);
    }
    if (failure.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = std::strerror(errno);
    }
    if (!failure.empty()) {
        std::remove(temporary.c_str());
        throw writeError(file, failure);
    }
}

}  // namespace

ChartFormat chartFormatFromPath(const std::filesystem::path& file) {
    std::string extension = lowerCase(file.extension().string());
    if (extension == ".svg") {
        return ChartFormat::svg;
    }
    if (extension == ".png") {
        return ChartFormat::png;
    }
    if (extension == ".pdf") {
        return ChartFormat::pdf;
    }
    throw std::invalid_argument("the chart file '" + file.string() +
                                "' must end in .svg, .png or .pdf");
}

void writeChartFile(const std::filesystem::path& file, int width, int height,
                    const std::string& title, const std::string& description,
                    const std::function<void(cairo_t*)>& draw) {
    ChartFormat format = chartFormatFromPath(file);
    std::string bytes;
    try {
        bytes = renderPage(format, width, height, title, description, draw);
    } catch (const std::runtime_error& error) {
        throw writeError(file, error.what());
    }
    replaceFile(file, bytes);
}

}  // namespace vantrel::chart
