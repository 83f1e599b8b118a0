// The one drawing surface of every picture, written to SVG, PDF or PNG by
// the output file's extension: SVG by our own writer (svg_writer.hpp), PDF
// and PNG by Cairo. Drawings are made of a few primitives in logical units
// (y down); an SVG keeps which primitives make one thing (a general
// position, a symmetry element) as a group with classes, and its text as
// <text> elements, as does the PDF (real text in the font, not outlines).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivax {

enum class PictureFormat { kSvg, kPdf, kPng };

// By the extension, in any case: .svg, .pdf, .png. Throws Error for another.
PictureFormat FormatOfPath(std::string_view path);

// --size: the picture's width, in pixels ("800", "800px") or millimetres
// ("120mm"); 1 mm = 96/25.4 px, 1 px = 0.75 pt (CSS units).
// A PNG has `dpi` pixels an inch (0: 300 for a width in millimetres, 96 for
// one in pixels), written into the file.
struct PictureSize {
  double value = 0;
  bool millimetres = false;
  double dpi = 0;
  double Dpi() const { return dpi > 0 ? dpi : millimetres ? 300 : 96; }
  // The PNG's width in pixels: the width in pixels, or the millimetres at Dpi().
  double PngPixels() const { return millimetres ? value / 25.4 * Dpi() : value; }
  double Pixels() const { return millimetres ? value * 96 / 25.4 : value; }
  double Points() const { return Pixels() * 0.75; }
};
// Throws Error for a size that is not a positive number of px or mm, or
// makes a PNG beyond 20000 pixels a side; `dpi` empty for the default, else
// 10 to 10000 dots an inch.
PictureSize ParsePictureSize(std::string_view text, std::string_view dpi = "");

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};
inline constexpr Colour kBlack{0, 0, 0, 1};
inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kRed{0.8, 0.05, 0.05, 1};
inline constexpr Colour kBlue{0.1, 0.35, 0.85, 1};

struct Point {
  double x = 0, y = 0;
};

enum class Align { kLeft, kCentre, kRight };

// What draws the primitives in one format: the SVG writer (svg_writer.hpp)
// or Cairo (cairo_painter.cpp, PDF and PNG). Begin and End mark a group,
// which only an SVG keeps.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Begin(const std::string& /*attributes*/) {}
  virtual void End() {}
  virtual void FillCircle(Point centre, double radius, Colour colour) = 0;
  virtual void StrokeCircle(Point centre, double radius, double width, Colour colour) = 0;
  virtual void FillPolygon(const std::vector<Point>& points, Colour colour) = 0;
  virtual void StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) = 0;
  virtual void Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) = 0;
};

// The primitives. Every one makes exactly one drawing operation, one
// element of the SVG; Begin and End put the primitives between them into one
// group of the SVG with the given attributes ('class="position upper"
// data-x="0.1"'). A polygon thinner than 0.02 device units in x or y is not
// drawn at all (Cairo would draw nothing of it).
class Canvas {
 public:
  // `scale`: device units a logical unit.
  Canvas(Painter& painter, double scale) : painter_(&painter), scale_(scale) {}

  void Begin(std::string attributes);
  void End();

  void FillCircle(Point centre, double radius, Colour colour);
  void StrokeCircle(Point centre, double radius, double width, Colour colour);
  void FillPolygon(const std::vector<Point>& points, Colour colour);
  void StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed = false);
  void Text(Point at, std::string_view text, double size, Colour colour, Align align = Align::kLeft, bool bold = false);

  // Which group (1 + its position in Groups(), 0 for none) each operation is in.
  const std::vector<std::size_t>& OperationGroups() const { return operation_groups_; }
  const std::vector<std::string>& Groups() const { return groups_; }

 private:
  void Done();
  Painter* painter_ = nullptr;
  double scale_ = 1;
  std::vector<std::size_t> operation_groups_;
  std::vector<std::string> groups_;
  std::size_t open_ = 0;
};

// A drawing `width` x `height` logical units in size.
struct Drawing {
  double width = 0, height = 0;
  std::function<void(Canvas&)> draw;
};

// The bytes of the picture: `size` is its width, the height follows the
// drawing's shape. An SVG has each group of Begin and End as a <g> element.
// Throws Error when Cairo fails (PDF and PNG), or for PDF and PNG in a
// build without Cairo (the web page's).
std::string RenderPicture(const Drawing& drawing, PictureFormat format, const PictureSize& size);

// For an SVG that Cairo's surface writes: the SVG with the groups of the canvas put in:
// each run of the page's elements that one group drew is wrapped in <g
// attributes>..</g>. Throws Error when the page does not hold one element
// per operation, so a picture is never labelled wrongly.
std::string GroupSvgElements(const std::string& svg, const Canvas& canvas);

}  // namespace ombrivax
