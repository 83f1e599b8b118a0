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

// The CRC-32 of PNG chunks (ISO 3309, as the PNG standard gives it).
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 255);
}

// The PNG with a pHYs chunk after its header (IHDR, 8 + 25 bytes from the
// start): `dpi` as pixels a metre.
std::string WithResolution(const std::string& png, double dpi) {
  const std::uint32_t per_metre = std::uint32_t(std::lround(dpi / 0.0254));
  std::string chunk = "pHYs";
  AppendBigEndian(chunk, per_metre);
  AppendBigEndian(chunk, per_metre);
  chunk += char(1);  // the unit is the metre
  std::string out = png.substr(0, 33);
  AppendBigEndian(out, 9);
  out += chunk;
  AppendBigEndian(out, Crc32(chunk));
  return out + png.substr(33);
}

}  // namespace

std::string RenderWithCairo(const Drawing& drawing, PictureFormat format, const PictureSize& size) {
  const double aspect = drawing.height / drawing.width;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  double width = 0;
  switch (format) {
    case PictureFormat::kSvg:
      break;
    case PictureFormat::kPdf:
      width = size.Points();
      surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, width * aspect);
      break;
    case PictureFormat::kPng:
      width = std::round(size.PngPixels());
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), std::max(1, int(std::round(width * aspect))));
      break;
  }
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> owner(surface, cairo_surface_destroy);
  CheckStatus(cairo_surface_status(surface));
  cairo_t* cr = cairo_create(surface);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> context(cr, cairo_destroy);
  CheckStatus(cairo_status(cr));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_scale(cr, width / drawing.width, width / drawing.width);
  if (format == PictureFormat::kPng) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  CairoPainter painter(cr);
  Canvas canvas(painter, width / drawing.width);
  drawing.draw(canvas);
  CheckStatus(cairo_status(cr));
  if (format == PictureFormat::kPng) {
    cairo_surface_flush(surface);
    CheckStatus(cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes));
    return WithResolution(bytes, size.Dpi());
  }
  cairo_surface_finish(surface);
  CheckStatus(cairo_surface_status(surface));
  return bytes;
}

}  // namespace ombrivax
