#include "pictures/canvas.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "numerical/linalg.hpp"
#include "pictures/svg_writer.hpp"

namespace ombrivax {

namespace {

// The longest side of a PNG, and of a vector picture in pixels.
constexpr double kMaxPixels = 20000;
// Far above the 1/256 of a device unit that Cairo's coordinates resolve.
constexpr double kLeastExtent = 0.02;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void CheckStatus(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) Fail(std::string("the picture could not be drawn: ") + cairo_status_to_string(status));
}

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// One element of an SVG: where its start tag begins and where it ends.
struct SvgElement {
  std::size_t begin = 0, end = 0;
};

// The elements at `depth` below the root that lie within [from, to), with
// the depth of each tag counted from the document's start.
std::vector<SvgElement> ChildElements(const std::string& svg, std::size_t from, std::size_t to, int depth) {
  std::vector<SvgElement> children;
  int level = 0;
  for (std::size_t at = svg.find('<'); at != std::string::npos && at < to; at = svg.find('<', at + 1)) {
    const std::size_t close = svg.find('>', at);
    if (close == std::string::npos) Fail("the picture's SVG has an unclosed tag");
    const char next = at + 1 < svg.size() ? svg[at + 1] : '\0';
    if (next == '?' || next == '!') continue;
    if (next == '/') {
      --level;
      if (level == depth && at >= from && !children.empty()) children.back().end = close + 1;
      continue;
    }
    const bool empty = svg[close - 1] == '/';
    if (level == depth && at >= from) children.push_back({at, empty ? close + 1 : 0});
    if (!empty) ++level;
  }
  return children;
}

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

PictureFormat FormatOfPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  std::string ext = dot == std::string_view::npos ? "" : std::string(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == "svg") return PictureFormat::kSvg;
  if (ext == "pdf") return PictureFormat::kPdf;
  if (ext == "png") return PictureFormat::kPng;
  Fail("the picture " + QuotedPath(path) + " needs the extension .svg, .pdf or .png, which tells its format");
}

PictureSize ParsePictureSize(std::string_view text, std::string_view dpi) {
  PictureSize size;
  std::string_view number = text;
  if (number.ends_with("mm")) {
    size.millimetres = true;
    number.remove_suffix(2);
  } else if (number.ends_with("px")) {
    number.remove_suffix(2);
  }
  const std::string digits(number);
  char* end = nullptr;
  const double value = digits.empty() ? 0 : std::strtod(digits.c_str(), &end);
  if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value) ||
      digits.find_first_not_of("0123456789.") != std::string::npos)
    Fail("the size " + Quoted(text) + " is not a width in pixels or millimetres: write 800, 800px or 120mm");
  size.value = value;
  if (!(size.Pixels() >= 16) || size.Pixels() > kMaxPixels)
    Fail("the size " + Quoted(text) + " is out of range: a picture is 16 to 20000 pixels (4.2 to 5291 mm) wide");
  if (!dpi.empty()) {
    const std::string d(dpi);
    const double value_dpi = d.find_first_not_of("0123456789.") == std::string::npos ? std::strtod(d.c_str(), &end) : 0;
    if (end != d.c_str() + d.size() || !(value_dpi >= 10 && value_dpi <= 10000))
      Fail("the resolution " + Quoted(dpi) + " is not a number of dots an inch from 10 to 10000");
    size.dpi = value_dpi;
  }
  if (size.PngPixels() > kMaxPixels)
    Fail("the size " + Quoted(text) + " makes a PNG of " + std::to_string(long(size.PngPixels())) +
         " pixels wide at its resolution, beyond 20000");
  return size;
}

void Canvas::Begin(std::string attributes) {
  if (svg_) svg_->Begin(attributes);
  groups_.push_back(std::move(attributes));
  open_ = groups_.size();
}

void Canvas::End() {
  if (svg_ && open_) svg_->End();
  open_ = 0;
}

void Canvas::Done() {
  operation_groups_.push_back(open_);
  PollInterrupt();
}

void Canvas::FillCircle(Point centre, double radius, Colour colour) {
  if (svg_) return svg_->FillCircle(centre, radius, colour), Done();
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  SetColour(cr_, colour);
  cairo_fill(cr_);
  Done();
}

void Canvas::StrokeCircle(Point centre, double radius, double width, Colour colour) {
  if (svg_) return svg_->StrokeCircle(centre, radius, width, colour), Done();
  cairo_new_path(cr_);
  cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr_);
  SetColour(cr_, colour);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
  Done();
}

void Canvas::FillPolygon(const std::vector<Point>& points, Colour colour) {
  // Cairo records no fill whose extent is empty in one direction (a polygon
  // shrunk to a point or a line), so neither is it an operation here; such
  // a fill draws nothing.
  double low_x = HUGE_VAL, low_y = HUGE_VAL, high_x = -HUGE_VAL, high_y = -HUGE_VAL;
  for (const Point& p : points) {
    double x = p.x * scale_, y = p.y * scale_;
    if (cr_) x = p.x, y = p.y, cairo_user_to_device(cr_, &x, &y);
    low_x = std::min(low_x, x), high_x = std::max(high_x, x), low_y = std::min(low_y, y), high_y = std::max(high_y, y);
  }
  if (points.size() < 3 || !(high_x - low_x > kLeastExtent) || !(high_y - low_y > kLeastExtent)) return;
  if (svg_) return svg_->FillPolygon(points, colour), Done();
  cairo_new_path(cr_);
  for (const Point& p : points) cairo_line_to(cr_, p.x, p.y);
  cairo_close_path(cr_);
  SetColour(cr_, colour);
  cairo_fill(cr_);
  Done();
}

void Canvas::StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) {
  if (svg_) return svg_->StrokeLine(points, closed, width, colour, dashed), Done();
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
  Done();
}

void Canvas::Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) {
  if (svg_) return svg_->Text(at, text, size, colour, align, bold), Done();
  const std::string s(text);
  cairo_select_font_face(cr_, kPictureFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  const double shift = align == Align::kLeft ? 0 : align == Align::kCentre ? e.x_advance / 2 : e.x_advance;
  cairo_new_path(cr_);
  cairo_move_to(cr_, at.x - shift, at.y);
  SetColour(cr_, colour);
  // As text, which a PDF keeps as text in the font.
  cairo_show_text(cr_, s.c_str());
  Done();
}

std::string RenderPicture(const Drawing& drawing, PictureFormat format, const PictureSize& size) {
  const double aspect = drawing.height / drawing.width;
  if (format == PictureFormat::kSvg) {
    const double svg_width = size.millimetres ? size.Points() : size.Pixels();
    SvgWriter writer;
    Canvas canvas(writer, svg_width / drawing.width);
    drawing.draw(canvas);
    return writer.Document(svg_width, svg_width * aspect, size.millimetres ? "pt" : "px", drawing.width,
                           drawing.height);
  }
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
  Canvas canvas(cr);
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

std::string GroupSvgElements(const std::string& svg, const Canvas& canvas) {
  // The page is the last element of the root: <g id="surface..">.
  const std::vector<SvgElement> top = ChildElements(svg, 0, svg.size(), 1);
  if (top.empty() || svg.compare(top.back().begin, 14, "<g id=\"surface") != 0 || top.back().end == 0)
    Fail("the picture's SVG has no page where Cairo writes it");
  const SvgElement page = top.back();
  const std::vector<SvgElement> elements = ChildElements(svg, page.begin + 1, page.end, 2);
  const std::vector<std::size_t>& groups = canvas.OperationGroups();
  if (elements.size() != groups.size())
    Fail("the picture's SVG has " + std::to_string(elements.size()) + " elements for " + std::to_string(groups.size()) +
         " drawing operations, so its parts cannot be named");
  std::string out = svg.substr(0, elements.empty() ? page.end : elements.front().begin);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::size_t group = groups[i];
    if (group && (i == 0 || groups[i - 1] != group)) out += "<g " + canvas.Groups()[group - 1] + ">\n";
    out += svg.substr(elements[i].begin, elements[i].end - elements[i].begin);
    if (group && (i + 1 == elements.size() || groups[i + 1] != group)) out += "\n</g>";
    // What lies between this element and the next (a line break).
    const std::size_t next = i + 1 < elements.size() ? elements[i + 1].begin : elements[i].end;
    out += svg.substr(elements[i].end, next - elements[i].end);
  }
  if (!elements.empty()) out += svg.substr(elements.back().end);
  return out;
}

}  // namespace ombrivax
