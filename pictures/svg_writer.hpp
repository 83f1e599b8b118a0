// The SVG of a drawing written directly, without Cairo: each primitive of
// the canvas one element (<circle>, <path>, <text> holding its string in a
// named font), each group of the canvas one <g> with its attributes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pictures/canvas.hpp"

namespace ombrivax {

class SvgWriter : public Painter {
 public:
  void Begin(const std::string& attributes) override;
  void End() override;
  void FillCircle(Point centre, double radius, Colour colour) override;
  void StrokeCircle(Point centre, double radius, double width, Colour colour) override;
  void FillPolygon(const std::vector<Point>& points, Colour colour) override;
  void StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) override;
  void Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) override;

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
