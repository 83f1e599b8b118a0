#include "pictures/picture_font.hpp"

#include "pictures/svg_writer.hpp"

namespace ombrivax {

void SetPictureFont(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, kPictureFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace ombrivax
