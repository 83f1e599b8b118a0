#include "pictures/surface_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "exact/portablemath.hpp"

namespace ombrivax {

namespace {

constexpr double kSurfaceWidth = 480, kSurfaceHeight = 440, kSectionPanel = 280, kCaptionLine = 17;
// One code in the surface, its colour bar and its sections: red positive,
// blue negative (dashed in a section), white zero.
constexpr Colour kPositive{0.85, 0.15, 0.1, 1}, kNegative{0.15, 0.3, 0.85, 1};
// A section whose largest |value| is below this fraction of the surface's
// largest is zero in its plane (rounding leaves 1e-16 of it).
constexpr double kZeroFraction = 1e-9;
constexpr double kPi = std::numbers::pi;

std::string Value(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::abs(x) < 1e-300 ? 0.0 : x);
  return text;
}

// A value with its unit when it has one that a scale can carry.
std::string ValueWithUnit(double x, const std::string& unit) {
  return unit.empty() || unit == kInputUnits ? Value(x) : Value(x) + " " + unit;
}

// The unit as the heading of a scale.
std::string ScaleHeading(const std::string& unit) {
  if (unit.empty()) return "(no unit)";
  return unit == kInputUnits ? "(input units)" : "(" + unit + ")";
}

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The colour of a value on the scale [low, high]; `signed`: low = -high.
Colour ScaleColour(double value, double low, double high, bool is_signed) {
  // A quotient that is not a number (of inf or NaN) takes the scale's low end.
  const auto fraction = [](double x, double low_end) { return std::isnan(x) ? low_end : std::clamp(x, low_end, 1.0); };
  if (is_signed) {
    const double t = high > 0 ? fraction(value / high, -1.0) : 0;
    return t < 0 ? Mix(kWhite, kNegative, -t) : Mix(kWhite, kPositive, t);
  }
  static const Colour stops[] = {{0.19, 0.07, 0.45, 1}, {0.13, 0.45, 0.7, 1}, {0.2, 0.7, 0.5, 1}, {0.98, 0.9, 0.15, 1}};
  const double t = high > low ? fraction((value - low) / (high - low), 0.0) * 3 : 0;
  const int i = std::min(2, int(t));
  return Mix(stops[i], stops[i + 1], t - i);
}

// The view: from azimuth 35 degrees and elevation 25 degrees.
struct View {
  Vector3 eye, right, up;
  View() {
    const double a = 35 * kPi / 180, e = 25 * kPi / 180;
    eye = {portable::Cos(e) * portable::Cos(a), portable::Cos(e) * portable::Sin(a), portable::Sin(e)};
    right = {-portable::Sin(a), portable::Cos(a), 0};
    up = Cross(eye, right);
  }
};

void DrawSurface(Canvas& canvas, const DirectionalProperty& property, const SurfaceSamples& s, Point centre,
                 double radius) {
  const View view;
  const bool is_signed = s.min < 0 && s.max > 0;
  const double low = is_signed ? -std::max(-s.min, s.max) : s.min, high = is_signed ? -low : s.max;
  const double largest = std::max(std::abs(s.min), std::abs(s.max));
  const double scale = largest > 0 ? radius / largest : 0;
  const auto point = [&](std::size_t r, std::size_t c) {
    const Vector3 n = s.Direction(r, c);
    const double v = std::abs(s.At(r, c));
    return Vector3{v * n[0], v * n[1], v * n[2]};
  };
  const auto screen = [&](const Vector3& p) {
    return Point{centre.x + scale * Dot(p, view.right), centre.y - scale * Dot(p, view.up)};
  };
  struct Quad {
    double depth;
    std::size_t r, c;
  };
  std::vector<Quad> quads;
  for (std::size_t r = 0; r + 1 < s.rows; ++r)
    for (std::size_t c = 0; c + 1 < s.columns; ++c) {
      const Vector3 a = point(r, c), b = point(r + 1, c + 1);
      quads.push_back({Dot({a[0] + b[0], a[1] + b[1], a[2] + b[2]}, view.eye), r, c});
    }
  std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth < b.depth; });
  // Axes behind the surface, then the surface, then the axes in front of it.
  const char* names[] = {"x", "y", "z"};
  const double reach = 1.3 * largest;
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 end{};
    end[axis] = -reach;
    canvas.StrokeLine({screen({0, 0, 0}), screen(end)}, false, 0.8, {0.4, 0.4, 0.4, 1}, true);
  }
  canvas.Begin("class=\"surface\" data-min=\"" + Value(s.min) + "\" data-max=\"" + Value(s.max) + "\"");
  for (const Quad& q : quads) {
    const Vector3 p[4] = {point(q.r, q.c), point(q.r + 1, q.c), point(q.r + 1, q.c + 1), point(q.r, q.c + 1)};
    const Vector3 d1{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const Vector3 d2{p[3][0] - p[1][0], p[3][1] - p[1][1], p[3][2] - p[1][2]};
    const Vector3 normal = Cross(d1, d2);
    const double length = Norm(normal);
    if (!(length > 0)) continue;
    const double light = 0.55 + 0.45 * std::abs(Dot(normal, view.eye)) / length;
    const double value = (s.At(q.r, q.c) + s.At(q.r + 1, q.c) + s.At(q.r + 1, q.c + 1) + s.At(q.r, q.c + 1)) / 4;
    Colour colour = ScaleColour(value, low, high, is_signed);
    colour = {colour.r * light, colour.g * light, colour.b * light, 1};
    canvas.FillPolygon({screen(p[0]), screen(p[1]), screen(p[2]), screen(p[3])}, colour);
  }
  canvas.End();
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 end{};
    end[axis] = reach;
    canvas.StrokeLine({screen({0, 0, 0}), screen(end)}, false, 1.2, kBlack);
    end[axis] = reach * 1.08;
    canvas.Text(screen(end), names[axis], 13, kBlack, Align::kCentre, true);
  }
  // The colour scale, its labels within the panel (the widest, -1.234e-05
  // and a unit, is about 70 units at this size).
  const double x = centre.x + radius + 30, top = centre.y - radius * 0.8, height = radius * 1.6;
  canvas.Text({x, top - 10}, ScaleHeading(property.unit), 9, kBlack);
  const int steps = 48;
  for (int i = 0; i < steps; ++i) {
    const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
    const double y0 = top + height * (1 - t1), y1 = top + height * (1 - t0) + 0.4;
    canvas.FillPolygon({{x, y0}, {x + 14, y0}, {x + 14, y1}, {x, y1}},
                       ScaleColour(low + (high - low) * (t0 + t1) / 2, low, high, is_signed));
  }
  canvas.StrokeLine({{x, top}, {x + 14, top}, {x + 14, top + height}, {x, top + height}}, true, 0.7, kBlack);
  for (int i = 0; i <= 4; ++i) {
    const double y = top + height * (1 - i / 4.0);
    canvas.StrokeLine({{x + 14, y}, {x + 18, y}}, false, 0.7, kBlack);
    canvas.Text({x + 20, y + 3.5}, Value(low + (high - low) * i / 4.0), 9, kBlack);
  }
}

void DrawSection(Canvas& canvas, const SectionSamples& s, Point centre, double radius, double largest,
                 double surface_largest, bool is_signed, const std::string& unit) {
  const Colour grid{0.7, 0.7, 0.7, 1}, label{0.3, 0.3, 0.3, 1};
  canvas.StrokeCircle(centre, radius, 0.7, grid);
  canvas.StrokeCircle(centre, radius / 2, 0.5, grid);
  canvas.StrokeLine({{centre.x - radius, centre.y}, {centre.x + radius, centre.y}}, false, 0.5, grid);
  canvas.StrokeLine({{centre.x, centre.y - radius}, {centre.x, centre.y + radius}}, false, 0.5, grid);
  const bool zero = !(largest > kZeroFraction * surface_largest);
  canvas.Begin("class=\"section" + std::string(zero ? " zero" : "") + "\" data-plane=\"" + s.label + "\"");
  if (zero) {
    canvas.Text({centre.x, centre.y - 8}, "0 in this plane", 11, kBlack, Align::kCentre, true);
  } else {
    const double scale = radius / largest;
    // Runs of one sign, each one line.
    std::vector<Point> run;
    bool positive = true;
    const auto flush = [&] {
      if (run.size() >= 2)
        canvas.StrokeLine(run, false, 1.6, positive ? (is_signed ? kPositive : kBlack) : kNegative, !positive);
      run.clear();
    };
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      const double a = double(i) * s.step * kPi / 180, v = s.values[i];
      const bool sign = v >= 0;
      if (sign != positive && !run.empty()) {
        run.push_back({centre.x, centre.y});  // the curve passes through zero at the centre
        flush();
        run.push_back({centre.x, centre.y});
      }
      positive = sign;
      run.push_back({centre.x + scale * std::abs(v) * portable::Cos(a), centre.y - scale * std::abs(v) * portable::Sin(a)});
    }
    flush();
  }
  canvas.End();
  DrawSectionFrame(canvas, centre, radius, s.label, s.u, s.v);
  if (zero) return;
  // The radii of the two circles, inside them (never clipped), the outer
  // one's above the axis and the inner one's below it (never on each other).
  canvas.Text({centre.x + radius - 3, centre.y - 4}, ValueWithUnit(largest, unit), 9, label, Align::kRight);
  canvas.Text({centre.x + radius * 0.5 - 3, centre.y + 12}, ValueWithUnit(largest / 2, unit), 9, label, Align::kRight);
}

// The caption under the quantity: the range, the unit, what the colours
// and lines mean; each line short enough for the narrowest picture.
std::vector<std::string> CaptionLines(const DirectionalProperty& property, const SurfaceSamples& samples,
                                      bool sections) {
  const bool is_signed = samples.min < 0 && samples.max > 0;
  std::vector<std::string> lines{"min " + Value(samples.min) + ", max " + Value(samples.max) + ", on a grid of " +
                                 Value(samples.step) + " degrees"};
  lines.push_back(property.unit.empty()           ? "no unit (a ratio)"
                  : property.unit == kInputUnits ? "values in the units of the input"
                                                 : "values in " + property.unit + " (the stiffness read in GPa)");
  lines.push_back(is_signed ? "colour: red positive, blue negative, white zero"
                            : "colour: the value, from dark blue (least) to yellow (greatest)");
  if (sections)
    lines.push_back(is_signed ? "sections: radius |value|, solid red positive, dashed blue negative"
                              : "sections: radius |value|, solid positive, dashed blue negative");
  return lines;
}

}  // namespace

Drawing SurfaceDrawing(const DirectionalProperty& property, const SurfaceSamples& samples,
                       const std::vector<SectionSamples>& sections) {
  CheckSurfacePicture(samples.step, sections.size());
  Drawing d;
  d.width = kSurfaceWidth + kSectionPanel * double(sections.size());
  d.height = kSurfaceHeight + kCaptionLine * double(CaptionLines(property, samples, !sections.empty()).size() + 1) + 10;
  d.draw = [property, samples, sections](Canvas& canvas) {
    DrawSurface(canvas, property, samples, {kSurfaceWidth / 2 - 50, kSurfaceHeight / 2}, 150);
    const bool is_signed = samples.min < 0 && samples.max > 0;
    const double surface_largest = std::max(std::abs(samples.min), std::abs(samples.max));
    for (std::size_t i = 0; i < sections.size(); ++i) {
      double largest = 0;
      for (double v : sections[i].values) largest = std::max(largest, std::abs(v));
      DrawSection(canvas, sections[i], {kSurfaceWidth + kSectionPanel * (double(i) + 0.5), kSurfaceHeight / 2}, 105,
                  largest, surface_largest, is_signed, property.unit);
    }
    canvas.Text({12, kSurfaceHeight + 14}, property.quantity, 12, kBlack, Align::kLeft, true);
    double y = kSurfaceHeight + 14;
    for (const std::string& line : CaptionLines(property, samples, !sections.empty()))
      canvas.Text({12, y += kCaptionLine}, line, 9.5, kBlack);
  };
  return d;
}

void DrawSectionFrame(Canvas& canvas, Point centre, double radius, const std::string& label, const Vector3& u,
                      const Vector3& v) {
  canvas.Text({centre.x, centre.y - radius - 14}, "section " + label, 11, kBlack, Align::kCentre, true);
  char axes[96];
  std::snprintf(axes, sizeof axes, "right: %.3g,%.3g,%.3g  up: %.3g,%.3g,%.3g", u[0] + 0.0, u[1] + 0.0, u[2] + 0.0,
                v[0] + 0.0, v[1] + 0.0, v[2] + 0.0);
  canvas.Text({centre.x, centre.y + radius + 18}, axes, 9, kBlack, Align::kCentre);
}

}  // namespace ombrivax
