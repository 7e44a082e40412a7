// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_file.hpp"

#include <cmath>

#include "chart_drawing.hpp"
#include "png_file.hpp"

#include "kov3/files/output_file.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace vantrel::chart {

namespace {

// Renders a chart page completely in memory and only then hands the bytes over to be written, so a
// failed drawing never reaches the target file. One path takes the format from the file's
// extension and draws a single page; the other accepts PDF alone and cuts a tall drawing into
// slices over several sheets. Both share the step that paints the white page and runs the caller's
// drawing, and the step that replaces the file. Runtime errors from rendering or writing are
// rethrown with the file's name, while a bad extension is reported before any surface exists.
std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Cairo calls this with each piece of output, some of it only when the surface is finished or
// destroyed, so the string behind closure must outlive the surface.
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

// Builds a new string in one pass, so the ampersands it writes are not escaped again. The bytes of
// multibyte UTF-8 characters match no case and pass through unchanged.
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
    // The search for the closing bracket starts at the root element, which skips the one ending
    // the XML declaration. A missing root is carried on as npos, so the single check below covers
    // both failures.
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
    // A Cairo context keeps its first error and ignores the drawing calls after it, so one check
    // here covers everything draw did.
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(context)));
    }
}

// The pixels of a PNG's page, in memory of its own: on Linux asked for in
// huge pages, so that the first touch of the page's megabytes takes a few
// page faults instead of one per 4 KB (each costs microseconds in a virtual
// machine). The memory is not cleared: drawPage fills the whole page with
// opaque white before anything else is drawn.
struct PagePixels {
    struct Free {
        void operator()(unsigned char* data) const { std::free(data); }
    };
    std::unique_ptr<unsigned char, Free> data;
};

constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

cairo_surface_t* pageSurface(int width, int height, PagePixels& pixels) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Cairo gives a stride of -1 for a width it cannot handle. Creating the surface anyway yields
    // one in an error state, which renderPage turns into an exception.
    if (stride <= 0) {
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // Rounded up because the size given to aligned_alloc should be a multiple of the alignment. A
    // page of 1000 x 800 has a stride of 4000 and needs 3,200,000 bytes, which becomes two huge
    // pages, 4,194,304.
    const std::size_t rounded = (bytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    pixels.data.reset(static_cast<unsigned char*>(std::aligned_alloc(hugePageBytes, rounded)));
    if (!pixels.data) {
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
#ifdef MADV_HUGEPAGE
    // Only a hint: the result is ignored, since the memory works the same with ordinary pages.
    madvise(pixels.data.get(), rounded, MADV_HUGEPAGE);
#endif
    // The surface borrows this memory without owning it, so pixels must live until the surface is
    // destroyed.
    return cairo_image_surface_create_for_data(pixels.data.get(), CAIRO_FORMAT_RGB24, width, height,
                                               stride);
}

// The page rendered in memory as the format's bytes.
std::string renderPage(ChartFormat format, int width, int height, const std::string& title,
                       const std::string& description, const std::function<void(cairo_t*)>& draw) {
    // The string and the pixels are declared before the surface so that they are destroyed after
    // it, also when an exception unwinds: destroying an unfinished stream surface still writes
    // into bytes.
    std::string bytes;
    PagePixels pixels;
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
            surface.reset(pageSurface(width, height, pixels));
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
        bytes = pngBytes(surface.get());
    } else {
        // Finishing writes the rest of the document into bytes. The status is read afterwards
        // because an error may appear only at this point.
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
    try {
        writeWholeFile(file.string(), bytes);
    } catch (const OutputFileError& error) {
        throw writeError(file, error.reason());
    }
}

// Paper sizes in points (1/72 inch): A4 is 210 x 297 mm.
struct PaperSize {
    double width;
    double height;
};
// Letter is 8.5 x 72 = 612 by 11 x 72 = 792 points, and is the result for any value but a4.
PaperSize paperSize(Paper paper) {
    return paper == Paper::a4 ? PaperSize{595.2756, 841.8898} : PaperSize{612.0, 792.0};
}
constexpr double paperMargin = 28.3465;  // 1 cm in points

// The drawing on pages of paper, rendered in memory as PDF bytes.
std::string renderOnPaper(int width, int height, const std::string& title, Paper paper,
                          const std::function<void(cairo_t*)>& draw) {
    const PaperSize page = paperSize(paper);
    // The width must be positive, as it divides here. A drawing 1000 wide on A4 gets a scale of
    // 538.58 / 1000 = 0.5386, so a sheet holds 785.20 / 0.5386 = about 1457.9 units of height; a
    // height of 3000 then takes 2.06 sheets, rounded up to 3.
    const double scale = (page.width - 2.0 * paperMargin) / width;
    const double sliceUnits = (page.height - 2.0 * paperMargin) / scale;
    const int pages = static_cast<int>(std::ceil(height / sliceUnits));
    std::string bytes;
    SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(appendToString, &bytes, page.width, page.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    {
        ContextPtr context(cairo_create(surface.get()));
        cairo_t* c = context.get();
        for (int index = 0; index < pages; ++index) {
            // Clips intersect and transforms accumulate, so each sheet must start from the saved
            // state.
            cairo_save(c);
            // Set in points before any scaling; without it the neighbouring slices would show in
            // the margins.
            cairo_rectangle(c, paperMargin, paperMargin, page.width - 2.0 * paperMargin,
                            page.height - 2.0 * paperMargin);
            cairo_clip(c);
            cairo_translate(c, paperMargin, paperMargin);
            cairo_scale(c, scale, scale);
            // Transforms act on the drawing in reverse order of these calls: it is moved up by the
            // slices already shown, then scaled, then moved inside the margins.
            cairo_translate(c, 0.0, -index * sliceUnits);
            // Converted from points to drawing units: at a scale of 0.5386, 7 points are about 13
            // units.
            setSmallestTextSize(c, smallestPaperTextPt / scale);
            // The whole drawing is replayed for each sheet and the clip keeps one slice, so draw
            // must give the same picture every time it is called.
            drawPage(c, width, height, draw);
            cairo_restore(c);
            cairo_show_page(c);
        }
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return bytes;
}

}  // namespace

void writeChartOnPaper(const std::filesystem::path& file, int width, int height,
                       const std::string& title, Paper paper,
                       const std::function<void(cairo_t*)>& draw) {
    // An unknown extension already throws inside chartFormatFromPath with its own message; this
    // check turns away .svg and .png.
    if (chartFormatFromPath(file) != ChartFormat::pdf) {
        throw std::invalid_argument("the chart file '" + file.string() +
                                    "' must end in .pdf to be set on paper");
    }
    std::string bytes;
    try {
        bytes = renderOnPaper(width, height, title, paper, draw);
    } catch (const std::runtime_error& error) {
        throw writeError(file, error.what());
    }
    replaceFile(file, bytes);
}

// Only the last extension counts, so "a.svg.PNG" is a PNG. A file named just ".svg" has no
// extension for std::filesystem and is refused.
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
    // Kept outside the try block: replaceFile's error already names the file and would otherwise
    // be caught and wrapped a second time.
    replaceFile(file, bytes);
}

}  // namespace vantrel::chart
