// SPDX-License-Identifier: GPL-3.0-or-later
// The Cairo calls of the pictures, bound to the library when the first picture
// is drawn rather than when the program starts.
//
// Cairo and the libraries it depends on (about twenty: pixman, fontconfig,
// freetype, X11's) cost every start of the program some 3 ms of CPU to map
// and relocate, also for a month's table that draws nothing. The pictures
// call Cairo by its own names, declared by <cairo.h> as always; this file
// defines each of those names as a forward to the function of the same name
// in libcairo.so.2, opened (RTLD_NOW | RTLD_LOCAL) and looked up once, at the
// first call. The library is the one the dynamic linker would have loaded at
// start-up: found by the same search, by the name Debian's libcairo2 gives it.
//
// Where the library cannot be opened, or lacks a function, the call throws
// std::runtime_error naming the library and what to install, which the program
// reports like any failed picture (exit status 1); no other product needs it.
#include <dlfcn.h>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <stdexcept>
#include <string>

namespace {

// The run-time name of the Cairo library (Debian: libcairo2).
constexpr const char* cairoLibrary = "libcairo.so.2";

void* cairoHandle() {
    static void* const handle = dlopen(cairoLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("the pictures need the Cairo library ") +
                                 cairoLibrary + ", which could not be loaded (" +
                                 (why != nullptr ? why : "no reason given") +
                                 "): install it (Debian: libcairo2)");
    }
    return handle;
}

// The library's function called name, of the type of the declaration that
// pointer points to.
template <typename Function>
Function* cairoFunction(const char* name) {
    void* found = dlsym(cairoHandle(), name);
    if (found == nullptr) {
        throw std::runtime_error(std::string("the Cairo library ") + cairoLibrary +
                                 " has no function " + name +
                                 ": install a version of 1.16 or later (Debian: libcairo2)");
    }
    return reinterpret_cast<Function*>(found);
}

}  // namespace

// One row per Cairo function the pictures and their tests call: the result,
// the name, the parameters as <cairo.h> declares them, and the arguments
// passed on. A picture that calls a function missing here fails to link with
// "undefined reference to cairo_..."; its row goes here.
#define VANTREL_CAIRO_FORWARD(result, name, parameters, arguments)          \
    extern "C" result name parameters {                                     \
        static auto* const function = cairoFunction<decltype(name)>(#name); \
        return function arguments;                                          \
    }

VANTREL_CAIRO_FORWARD(void, cairo_arc,
                      (cairo_t * cr, double xc, double yc, double radius, double angle1,
                       double angle2),
                      (cr, xc, yc, radius, angle1, angle2))
VANTREL_CAIRO_FORWARD(void, cairo_clip, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_close_path, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(cairo_t*, cairo_create, (cairo_surface_t * target), (target))
VANTREL_CAIRO_FORWARD(void, cairo_destroy, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_fill, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(int, cairo_format_stride_for_width, (cairo_format_t format, int width),
                      (format, width))
VANTREL_CAIRO_FORWARD(void, cairo_fill_preserve, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void*, cairo_get_user_data, (cairo_t * cr, const cairo_user_data_key_t* key),
                      (cr, key))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create,
                      (cairo_format_t format, int width, int height), (format, width, height))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create_for_data,
                      (unsigned char* data, cairo_format_t format, int width, int height,
                       int stride),
                      (data, format, width, height, stride))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create_from_png, (const char* filename),
                      (filename))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create_from_png_stream,
                      (cairo_read_func_t read_func, void* closure), (read_func, closure))
VANTREL_CAIRO_FORWARD(unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface),
                      (surface))
VANTREL_CAIRO_FORWARD(cairo_format_t, cairo_image_surface_get_format, (cairo_surface_t * surface),
                      (surface))
VANTREL_CAIRO_FORWARD(int, cairo_image_surface_get_height, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(int, cairo_image_surface_get_width, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
VANTREL_CAIRO_FORWARD(void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
VANTREL_CAIRO_FORWARD(void, cairo_new_path, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_new_sub_path, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_paint, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_pattern_add_color_stop_rgb,
                      (cairo_pattern_t * pattern, double offset, double red, double green,
                       double blue),
                      (pattern, offset, red, green, blue))
VANTREL_CAIRO_FORWARD(cairo_pattern_t*, cairo_pattern_create_linear,
                      (double x0, double y0, double x1, double y1), (x0, y0, x1, y1))
VANTREL_CAIRO_FORWARD(void, cairo_pattern_destroy, (cairo_pattern_t * pattern), (pattern))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_pdf_surface_create_for_stream,
                      (cairo_write_func_t write_func, void* closure, double width_in_points,
                       double height_in_points),
                      (write_func, closure, width_in_points, height_in_points))
VANTREL_CAIRO_FORWARD(void, cairo_pdf_surface_set_metadata,
                      (cairo_surface_t * surface, cairo_pdf_metadata_t metadata, const char* utf8),
                      (surface, metadata, utf8))
VANTREL_CAIRO_FORWARD(void, cairo_rectangle,
                      (cairo_t * cr, double x, double y, double width, double height),
                      (cr, x, y, width, height))
VANTREL_CAIRO_FORWARD(void, cairo_rel_line_to, (cairo_t * cr, double dx, double dy), (cr, dx, dy))
VANTREL_CAIRO_FORWARD(void, cairo_reset_clip, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_restore, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_rotate, (cairo_t * cr, double angle), (cr, angle))
VANTREL_CAIRO_FORWARD(void, cairo_save, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_scale, (cairo_t * cr, double sx, double sy), (cr, sx, sy))
VANTREL_CAIRO_FORWARD(void, cairo_select_font_face,
                      (cairo_t * cr, const char* family, cairo_font_slant_t slant,
                       cairo_font_weight_t weight),
                      (cr, family, slant, weight))
VANTREL_CAIRO_FORWARD(void, cairo_set_dash,
                      (cairo_t * cr, const double* dashes, int num_dashes, double offset),
                      (cr, dashes, num_dashes, offset))
VANTREL_CAIRO_FORWARD(void, cairo_set_font_size, (cairo_t * cr, double size), (cr, size))
VANTREL_CAIRO_FORWARD(void, cairo_set_line_cap, (cairo_t * cr, cairo_line_cap_t line_cap),
                      (cr, line_cap))
VANTREL_CAIRO_FORWARD(void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
VANTREL_CAIRO_FORWARD(void, cairo_set_source, (cairo_t * cr, cairo_pattern_t* source), (cr, source))
VANTREL_CAIRO_FORWARD(void, cairo_set_source_rgb,
                      (cairo_t * cr, double red, double green, double blue), (cr, red, green, blue))
VANTREL_CAIRO_FORWARD(void, cairo_set_source_rgba,
                      (cairo_t * cr, double red, double green, double blue, double alpha),
                      (cr, red, green, blue, alpha))
VANTREL_CAIRO_FORWARD(cairo_status_t, cairo_set_user_data,
                      (cairo_t * cr, const cairo_user_data_key_t* key, void* user_data,
                       cairo_destroy_func_t destroy),
                      (cr, key, user_data, destroy))
VANTREL_CAIRO_FORWARD(void, cairo_show_page, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_show_text, (cairo_t * cr, const char* utf8), (cr, utf8))
VANTREL_CAIRO_FORWARD(cairo_status_t, cairo_status, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(const char*, cairo_status_to_string, (cairo_status_t status), (status))
VANTREL_CAIRO_FORWARD(void, cairo_stroke, (cairo_t * cr), (cr))
VANTREL_CAIRO_FORWARD(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
VANTREL_CAIRO_FORWARD(cairo_surface_t*, cairo_svg_surface_create_for_stream,
                      (cairo_write_func_t write_func, void* closure, double width_in_points,
                       double height_in_points),
                      (write_func, closure, width_in_points, height_in_points))
VANTREL_CAIRO_FORWARD(void, cairo_text_extents,
                      (cairo_t * cr, const char* utf8, cairo_text_extents_t* extents),
                      (cr, utf8, extents))
VANTREL_CAIRO_FORWARD(void, cairo_translate, (cairo_t * cr, double tx, double ty), (cr, tx, ty))
