// PDF and PNG, painted by Cairo: each primitive of the canvas one drawing
// operation of Cairo's, the PNG with its resolution written in.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "core/error.hpp"
#include "pictures/cairo_painter.hpp"
#include "pictures/picture_font.hpp"
#include "pictures/png_stream.hpp"
#include "pictures/svg_writer.hpp"

namespace ombrivax {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void CheckStatus(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) Fail(std::string("the picture could not be drawn: ") + cairo_status_to_string(status));
}

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

class CairoPainter : public Painter {
 public:
  explicit CairoPainter(cairo_t* cr) : cr_(cr) {}

  void FillCircle(Point centre, double radius, Colour colour) override {
    cairo_new_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    SetColour(cr_, colour);
    cairo_fill(cr_);
  }

  void StrokeCircle(Point centre, double radius, double width, Colour colour) override {
    cairo_new_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    SetColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
  }

  void FillPolygon(const std::vector<Point>& points, Colour colour) override {
    cairo_new_path(cr_);
    for (const Point& p : points) cairo_line_to(cr_, p.x, p.y);
    cairo_close_path(cr_);
    SetColour(cr_, colour);
    cairo_fill(cr_);
  }

  void StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) override {
    cairo_new_path(cr_);
    for (const Point& p : points) cairo_line_to(cr_, p.x, p.y);
    if (closed) cairo_close_path(cr_);
    SetColour(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    const double dash[] = {3 * width, 2 * width};
    cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
  }

  void Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) override {
    const std::string s(text);
    SetPictureFont(cr_, bold);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    const double shift = align == Align::kLeft ? 0 : align == Align::kCentre ? e.x_advance / 2 : e.x_advance;
    cairo_new_path(cr_);
    cairo_move_to(cr_, at.x - shift, at.y);
    SetColour(cr_, colour);
    // As text, which a PDF keeps as text in the font.
    cairo_show_text(cr_, s.c_str());
  }

 private:
  cairo_t* cr_;
};

}  // namespace

namespace {

// Paints the drawing at `scale` device units a drawing unit, its row `top`
// (in device pixels) at the top of the surface.
void Paint(cairo_t* cr, const Drawing& drawing, double scale, double top, bool white) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  if (white) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_translate(cr, 0, -top);
  cairo_scale(cr, scale, scale);
  CairoPainter painter(cr);
  Canvas canvas(painter, scale);
  drawing.draw(canvas);
  CheckStatus(cairo_status(cr));
}

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// Pixels of a band: about 16 MiB.
constexpr std::size_t kBandBytes = std::size_t{16} << 20;

}  // namespace

std::string RenderPng(const Drawing& drawing, const PictureSize& size, int band_rows) {
  const double width = std::round(size.PngPixels());
  const int columns = int(width), rows = std::max(1, int(std::round(width * drawing.height / drawing.width)));
  if (band_rows <= 0) band_rows = int(std::max<std::size_t>(1, kBandBytes / (4 * std::size_t(columns))));
  band_rows = std::min(band_rows, rows);
  PngStream png(columns, rows, size.Dpi());
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns, band_rows), cairo_surface_destroy);
  CheckStatus(cairo_surface_status(surface.get()));
  for (int top = 0; top < rows; top += band_rows) {
    // The drawing again for each band, clipped to it by the surface's edges.
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    CheckStatus(cairo_status(cr.get()));
    Paint(cr.get(), drawing, width / drawing.width, top, true);
    cairo_surface_flush(surface.get());
    png.AddRows(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()),
                std::min(band_rows, rows - top));
  }
  return png.Finish();
}

std::string RenderWithCairo(const Drawing& drawing, PictureFormat format, const PictureSize& size) {
  if (format == PictureFormat::kPng) return RenderPng(drawing, size);
  std::string bytes;
  const double width = size.Points();
  const Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, width * drawing.height / drawing.width),
                        cairo_surface_destroy);
  CheckStatus(cairo_surface_status(surface.get()));
  {
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    CheckStatus(cairo_status(cr.get()));
    Paint(cr.get(), drawing, width / drawing.width, 0, false);
  }
  cairo_surface_finish(surface.get());
  CheckStatus(cairo_surface_status(surface.get()));
  return bytes;
}

}  // namespace ombrivax
