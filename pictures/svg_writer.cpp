#include "pictures/svg_writer.hpp"

#include <cmath>
#include <cstdio>

#include "pictures/canvas.hpp"

namespace ombrivax {

namespace {

// A coordinate or length to a hundredth of a logical unit, without trailing
// zeros.
std::string Num(double x, int digits = 2) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", digits, std::abs(x) < 0.005 ? 0.0 : x);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Hex(Colour c) {
  const auto byte = [](double v) { return int(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

std::string Paint(const char* what, Colour c) {
  std::string s = std::string(" ") + what + "=\"" + Hex(c) + "\"";
  if (c.a < 1) s.append(" ").append(what).append("-opacity=\"").append(Num(c.a)).append("\"");
  return s;
}

std::string PathData(const std::vector<Point>& points, bool closed) {
  std::string d;
  for (std::size_t i = 0; i < points.size(); ++i)
    d.append(i ? " L " : "M ").append(Num(points[i].x)).append(" ").append(Num(points[i].y));
  if (closed) d += " Z";
  return d;
}

}  // namespace

std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void SvgWriter::Begin(const std::string& attributes) { body_.append("<g ").append(attributes).append(">\n"); }

void SvgWriter::End() { body_ += "</g>\n"; }

void SvgWriter::FillCircle(Point centre, double radius, Colour colour) {
  body_.append("<circle cx=\"").append(Num(centre.x)).append("\" cy=\"").append(Num(centre.y));
  body_.append("\" r=\"").append(Num(radius)).append("\"").append(Paint("fill", colour)).append("/>\n");
}

void SvgWriter::StrokeCircle(Point centre, double radius, double width, Colour colour) {
  body_.append("<circle cx=\"").append(Num(centre.x)).append("\" cy=\"").append(Num(centre.y));
  body_.append("\" r=\"").append(Num(radius)).append("\" fill=\"none\"").append(Paint("stroke", colour));
  body_.append(" stroke-width=\"").append(Num(width)).append("\"/>\n");
}

void SvgWriter::FillPolygon(const std::vector<Point>& points, Colour colour) {
  body_.append("<path d=\"").append(PathData(points, true)).append("\"").append(Paint("fill", colour)).append("/>\n");
}

void SvgWriter::StrokeLine(const std::vector<Point>& points, bool closed, double width, Colour colour, bool dashed) {
  body_.append("<path d=\"").append(PathData(points, closed)).append("\" fill=\"none\"").append(Paint("stroke", colour));
  body_.append(" stroke-width=\"").append(Num(width)).append("\" stroke-linejoin=\"round\"");
  if (dashed) body_.append(" stroke-dasharray=\"").append(Num(3 * width)).append(" ").append(Num(2 * width)).append("\"");
  body_ += "/>\n";
}

void SvgWriter::Text(Point at, std::string_view text, double size, Colour colour, Align align, bool bold) {
  body_.append("<text x=\"").append(Num(at.x)).append("\" y=\"").append(Num(at.y)).append("\" font-size=\"");
  body_.append(Num(size)).append("\"").append(Paint("fill", colour));
  if (align != Align::kLeft) body_.append(align == Align::kCentre ? " text-anchor=\"middle\"" : " text-anchor=\"end\"");
  if (bold) body_ += " font-weight=\"bold\"";
  body_.append(">").append(XmlText(text)).append("</text>\n");
}

std::string SvgWriter::Document(double width, double height, const char* unit, double logical_width,
                                double logical_height) const {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg.append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"").append(Num(width, 3)).append(unit);
  svg.append("\" height=\"").append(Num(height, 3)).append(unit).append("\" viewBox=\"0 0 ").append(Num(logical_width));
  svg.append(" ").append(Num(logical_height)).append("\" font-family=\"").append(kPictureFont).append(", sans-serif\">\n");
  return svg + body_ + "</svg>\n";
}

}  // namespace ombrivax
