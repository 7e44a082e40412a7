// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of a PNG page's text, read from the font's files without
// fontconfig's start-up.
#pragma once

#include <cairo.h>

namespace vantrel::chart {

// Has the context's text (measureText, drawText) set in DejaVu Sans, regular
// and bold, read from its files at Debian's place (fonts-dejavu-core), with
// the rendering that Debian's fontconfig gives that font: grey antialiasing,
// slight hinting, no autohinter. Where the files or fontconfig's library are
// missing the context keeps Cairo's "sans-serif" face, which asks fontconfig
// for the font.
// Notes:    Cairo's "sans-serif" face costs fontconfig's full start-up, its
//           configuration read and every substitution rule applied to each
//           size of the page's text: some 50 M instructions, more than a month
//           table's sweep. On Debian "sans-serif" is these files, so the page's
//           glyphs are the same.
void useInstalledSansFaces(cairo_t* context);

// The face the context's text of that weight is set in, or null where
// Cairo's "sans-serif" serves.
cairo_font_face_t* installedSansFace(cairo_t* context, bool bold);

}  // namespace vantrel::chart
