// The functions of Cairo that the canvas calls, each defined here to call
// Cairo's own, the library loaded at the first (core/lazylibrary.hpp): the
// commands that do not draw start without Cairo, fontconfig, freetype, X11
// and the rest of the 17 libraries (some 3 ms a process). The declarations
// are Cairo's headers'.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "core/lazylibrary.hpp"

namespace {
constexpr const char* kCairo = "libcairo.so.2";
}  // namespace

#define CAIRO(name, params, args) OMBRIVAX_LAZY_FUNCTION(kCairo, name, params, args)

CAIRO(cairo_new_path, (cairo_t* cr), (cr))
CAIRO(cairo_close_path, (cairo_t* cr), (cr))
CAIRO(cairo_fill, (cairo_t* cr), (cr))
CAIRO(cairo_stroke, (cairo_t* cr), (cr))
CAIRO(cairo_paint, (cairo_t* cr), (cr))
CAIRO(cairo_status, (cairo_t* cr), (cr))
CAIRO(cairo_create, (cairo_surface_t* target), (target))
CAIRO(cairo_destroy, (cairo_t* cr), (cr))
CAIRO(cairo_set_line_width, (cairo_t* cr, double width), (cr, width))
CAIRO(cairo_set_line_join, (cairo_t* cr, cairo_line_join_t join), (cr, join))
CAIRO(cairo_set_dash, (cairo_t* cr, const double* dashes, int n, double offset), (cr, dashes, n, offset))
CAIRO(cairo_set_font_size, (cairo_t* cr, double size), (cr, size))
CAIRO(cairo_set_font_options, (cairo_t* cr, const cairo_font_options_t* options), (cr, options))
CAIRO(cairo_select_font_face,
      (cairo_t* cr, const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight),
      (cr, family, slant, weight))
CAIRO(cairo_set_source_rgb, (cairo_t* cr, double r, double g, double b), (cr, r, g, b))
CAIRO(cairo_set_source_rgba, (cairo_t* cr, double r, double g, double b, double a), (cr, r, g, b, a))
CAIRO(cairo_line_to, (cairo_t* cr, double x, double y), (cr, x, y))
CAIRO(cairo_move_to, (cairo_t* cr, double x, double y), (cr, x, y))
CAIRO(cairo_scale, (cairo_t* cr, double sx, double sy), (cr, sx, sy))
CAIRO(cairo_translate, (cairo_t* cr, double tx, double ty), (cr, tx, ty))
CAIRO(cairo_user_to_device, (cairo_t* cr, double* x, double* y), (cr, x, y))
CAIRO(cairo_arc, (cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2),
      (cr, xc, yc, radius, angle1, angle2))
CAIRO(cairo_text_path, (cairo_t* cr, const char* utf8), (cr, utf8))
CAIRO(cairo_show_text, (cairo_t* cr, const char* utf8), (cr, utf8))
CAIRO(cairo_text_extents, (cairo_t* cr, const char* utf8, cairo_text_extents_t* extents), (cr, utf8, extents))
CAIRO(cairo_font_options_create, (void), ())
CAIRO(cairo_font_options_destroy, (cairo_font_options_t* options), (options))
CAIRO(cairo_font_options_set_hint_style, (cairo_font_options_t* options, cairo_hint_style_t style), (options, style))
CAIRO(cairo_font_options_set_hint_metrics, (cairo_font_options_t* options, cairo_hint_metrics_t metrics),
      (options, metrics))
CAIRO(cairo_status_to_string, (cairo_status_t status), (status))
CAIRO(cairo_surface_status, (cairo_surface_t* surface), (surface))
CAIRO(cairo_surface_flush, (cairo_surface_t* surface), (surface))
CAIRO(cairo_surface_finish, (cairo_surface_t* surface), (surface))
CAIRO(cairo_surface_destroy, (cairo_surface_t* surface), (surface))
CAIRO(cairo_surface_write_to_png_stream, (cairo_surface_t* surface, cairo_write_func_t write, void* closure),
      (surface, write, closure))
CAIRO(cairo_image_surface_create, (cairo_format_t format, int width, int height), (format, width, height))
CAIRO(cairo_image_surface_get_data, (cairo_surface_t* surface), (surface))
CAIRO(cairo_image_surface_get_stride, (cairo_surface_t* surface), (surface))
CAIRO(cairo_svg_surface_create_for_stream, (cairo_write_func_t write, void* closure, double width, double height),
      (write, closure, width, height))
CAIRO(cairo_svg_surface_set_document_unit, (cairo_surface_t* surface, cairo_svg_unit_t unit), (surface, unit))
CAIRO(cairo_pdf_surface_create_for_stream, (cairo_write_func_t write, void* closure, double width, double height),
      (write, closure, width, height))
