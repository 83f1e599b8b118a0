// The font of the pictures' text in Cairo's drawings: DejaVu Sans, as the
// SVG names it. On POSIX systems by its name (fontconfig finds the system's,
// fonts-dejavu-core); on Windows, which has it not, from the files shipped
// beside the program (DejaVuSans.ttf, DejaVuSans-Bold.ttf) through FreeType,
// so that the text looks as on Linux.
#pragma once

#include <cairo.h>

namespace ombrivax {

// Makes the font, normal or bold, the current one of `cr`. Throws Error when
// the font cannot be had (on Windows: a file missing beside the program).
void SetPictureFont(cairo_t* cr, bool bold);

}  // namespace ombrivax
