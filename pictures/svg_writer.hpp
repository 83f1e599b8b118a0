// The SVG of a drawing written directly, without Cairo: each primitive of
// the canvas one element (<circle>, <path>, <text> holding its string in a
// named font), each group of the canvas one <g> with its attributes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrivax {

struct Colour;
struct Point;
enum class Align;

class SvgWriter {
 public:
  void Begin(const std::string& attributes);
  void End();
  void FillCircle(Point centre, double radius, Colour colour);
  void StrokeCircle(Point centre, double radius, double width, Colour colour);
  void FillPolygon(const std::vector<Point>& points, Colour colour);
  void StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed);
  void Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold);

  // The document: `width` x `height` in `unit` ("px" or "pt") showing the
  // drawing's logical `logical_width` x `logical_height` units.
  std::string Document(double width, double height, const char* unit, double logical_width,
                       double logical_height) const;

 private:
  std::string body_;
};

// The font every label is written in, in every format.
inline constexpr const char* kPictureFont = "DejaVu Sans";

// Text as XML character data or an attribute's value.
std::string XmlText(std::string_view text);

}  // namespace ombrivax
