// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_fonts.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#if CAIRO_HAS_FC_FONT
#include <cairo-ft.h>
#endif

namespace vantrel::chart {
namespace {

// The key of a context's faces (user data of the context).
const cairo_user_data_key_t facesKey{};

struct SansFaces {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};

#if CAIRO_HAS_FC_FONT

// Where Debian's fonts-dejavu-core installs the two weights.
constexpr const char* regularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The fontconfig library Cairo has loaded, for the pattern that names a file.
constexpr const char* fontconfigLibrary = "libfontconfig.so.1";

// The few pattern calls, from the library Cairo brought in.
struct PatternCalls {
    decltype(&FcPatternCreate) create = nullptr;
    decltype(&FcPatternAddString) addString = nullptr;
    decltype(&FcPatternAddInteger) addInteger = nullptr;
    decltype(&FcPatternAddBool) addBool = nullptr;
    decltype(&FcPatternDestroy) destroy = nullptr;

    bool complete() const { return create && addString && addInteger && addBool && destroy; }
};

template <typename Function>
void lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
}

PatternCalls patternCalls() {
    PatternCalls calls;
    void* library = dlopen(fontconfigLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return calls;
    }
    lookUp(library, "FcPatternCreate", calls.create);
    lookUp(library, "FcPatternAddString", calls.addString);
    lookUp(library, "FcPatternAddInteger", calls.addInteger);
    lookUp(library, "FcPatternAddBool", calls.addBool);
    lookUp(library, "FcPatternDestroy", calls.destroy);
    return calls;
}

// The face of the font file, rendered as fontconfig's match of "sans-serif"
// is on Debian; null where Cairo cannot make it.
cairo_font_face_t* fileFace(const PatternCalls& calls, const char* file) {
    FcPattern* pattern = calls.create();
    if (pattern == nullptr) {
        return nullptr;
    }
    calls.addString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file));
    calls.addInteger(pattern, FC_INDEX, 0);
    calls.addBool(pattern, FC_ANTIALIAS, FcTrue);
    calls.addBool(pattern, FC_HINTING, FcTrue);
    calls.addInteger(pattern, FC_HINT_STYLE, FC_HINT_SLIGHT);
    calls.addBool(pattern, FC_AUTOHINT, FcFalse);
    calls.addBool(pattern, FC_VERTICAL_LAYOUT, FcFalse);
    calls.addInteger(pattern, FC_LCD_FILTER, FC_LCD_DEFAULT);
    calls.addBool(pattern, FC_OUTLINE, FcTrue);
    calls.addBool(pattern, FC_SCALABLE, FcTrue);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    calls.destroy(pattern);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

bool installed(const char* file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

SansFaces openSansFaces() {
    SansFaces faces;
    if (!installed(regularFile) || !installed(boldFile)) {
        return faces;
    }
    const PatternCalls calls = patternCalls();
    if (!calls.complete()) {
        return faces;
    }
    faces.regular = fileFace(calls, regularFile);
    faces.bold = fileFace(calls, boldFile);
    if (faces.regular == nullptr || faces.bold == nullptr) {
        cairo_font_face_destroy(faces.regular);
        cairo_font_face_destroy(faces.bold);
        return {};
    }
    return faces;
}

#else

SansFaces openSansFaces() { return {}; }

#endif

// The program's faces, made at the first page that asks and kept to its end.
const SansFaces& sansFaces() {
    static const SansFaces faces = openSansFaces();
    return faces;
}

}  // namespace

void useInstalledSansFaces(cairo_t* context) {
    const SansFaces& faces = sansFaces();
    if (faces.regular != nullptr) {
        cairo_set_user_data(context, &facesKey, const_cast<SansFaces*>(&faces), nullptr);
    }
}

cairo_font_face_t* installedSansFace(cairo_t* context, bool bold) {
    const auto* faces = static_cast<const SansFaces*>(cairo_get_user_data(context, &facesKey));
    if (faces == nullptr) {
        return nullptr;
    }
    return bold ? faces->bold : faces->regular;
}

}  // namespace vantrel::chart
