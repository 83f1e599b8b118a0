#include "pictures/canvas.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "pictures/cairo_painter.hpp"
#include "pictures/svg_writer.hpp"

namespace ombrivax {

namespace {

// The longest side of a PNG, and of a vector picture in pixels.
constexpr double kMaxPixels = 20000;
// Far above the 1/256 of a device unit that Cairo's coordinates resolve.
constexpr double kLeastExtent = 0.02;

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
  painter_->Begin(attributes);
  groups_.push_back(std::move(attributes));
  open_ = groups_.size();
}

void Canvas::End() {
  if (open_) painter_->End();
  open_ = 0;
}

void Canvas::Done() {
  operation_groups_.push_back(open_);
  PollInterrupt();
}

void Canvas::FillCircle(Point centre, double radius, Colour colour) {
  painter_->FillCircle(centre, radius, colour);
  Done();
}

void Canvas::StrokeCircle(Point centre, double radius, double width, Colour colour) {
  painter_->StrokeCircle(centre, radius, width, colour);
  Done();
}

void Canvas::FillPolygon(const std::vector<Point>& points, Colour colour) {
  // Cairo records no fill whose extent is empty in one direction (a polygon
  // shrunk to a point or a line), so neither is it an operation here; such
  // a fill draws nothing. Device units are logical ones times the scale, in
  // every format.
  double low_x = HUGE_VAL, low_y = HUGE_VAL, high_x = -HUGE_VAL, high_y = -HUGE_VAL;
  for (const Point& p : points) {
    const double x = p.x * scale_, y = p.y * scale_;
    low_x = std::min(low_x, x), high_x = std::max(high_x, x), low_y = std::min(low_y, y), high_y = std::max(high_y, y);
  }
  if (points.size() < 3 || !(high_x - low_x > kLeastExtent) || !(high_y - low_y > kLeastExtent)) return;
  painter_->FillPolygon(points, colour);
  Done();
}

void Canvas::StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) {
  painter_->StrokeLine(points, closed, width, colour, dashed);
  Done();
}

void Canvas::Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) {
  painter_->Text(at, text, size, colour, align, bold);
  Done();
}

std::string RenderPicture(const Drawing& drawing, PictureFormat format, const PictureSize& size) {
  if (format != PictureFormat::kSvg) return RenderWithCairo(drawing, format, size);
  const double aspect = drawing.height / drawing.width;
  const double svg_width = size.millimetres ? size.Points() : size.Pixels();
  SvgWriter writer;
  Canvas canvas(writer, svg_width / drawing.width);
  drawing.draw(canvas);
  return writer.Document(svg_width, svg_width * aspect, size.millimetres ? "pt" : "px", drawing.width, drawing.height);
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
