#include "pictures/stereogram_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "exact/portablemath.hpp"
#include "pictures/label_placement.hpp"
#include "pictures/svg_writer.hpp"

namespace ombrivax {

namespace {

constexpr double kPanel = 260;      // the width and height of one projection
constexpr double kRadius = 105;     // of the primitive circle
constexpr double kLine = 15;        // the caption's line height
constexpr double kThin = 0.9, kHeavy = 2.0;
constexpr double kPi = std::numbers::pi;
constexpr double kSymbol = 10.5;    // the radius of an axis' symbol
constexpr double kLabelSize = 9;    // of the labels of poles and walls
// The elements of a subgroup: a light blue, far from the black of the
// group's and the red of primed ones.
constexpr Colour kSubgroup{0.0, 0.6, 0.95, 1};
constexpr Colour kPoleGrey{0.3, 0.3, 0.3, 1};
constexpr Colour kGreen{0.0, 0.5, 0.2, 1};
// Spontaneous vectors: rings around any symbol at their poles, the
// magnetization's outside the polarization's.
constexpr Colour kOrange{0.9, 0.45, 0.0, 1}, kPurple{0.5, 0.1, 0.7, 1};
constexpr double kPolarRing = 16, kMagneticRing = 20;
// The primed elements of a magnetic subgroup.
constexpr Colour kSubgroupPrimed{0.85, 0.1, 0.6, 1};
// The elements of the second state's symmetry, beside the subgroup's blue:
// a brown, far from it, from the walls' green and the vectors' rings.
constexpr Colour kSecondState{0.6, 0.3, 0.1, 1};

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", std::abs(x) < 5e-7 ? 0.0 : x);
  return text;
}

std::string PlaceAttributes(const ProjectedPoint& p) { return " data-x=\"" + Number(p.x) + "\" data-y=\"" + Number(p.y) + "\""; }

struct Panel {
  Point centre;
  Point At(double x, double y) const { return {centre.x + kRadius * x, centre.y - kRadius * y}; }
  Point At(const ProjectedPoint& p) const { return At(p.x, p.y); }
};

std::vector<Point> RegularPolygon(Point c, double radius, int n, double angle) {
  std::vector<Point> points;
  for (int k = 0; k < n; ++k) {
    const double a = angle + 2 * kPi * k / n;
    points.push_back({c.x + radius * portable::Cos(a), c.y - radius * portable::Sin(a)});
  }
  return points;
}

std::vector<Point> Lens(Point c, double length, double width, double angle) {
  std::vector<Point> points;
  // Two circular arcs meeting at the ends of the long axis.
  const double half = length / 2, sagitta = width / 2;
  const double r = (half * half + sagitta * sagitta) / (2 * sagitta), open = portable::Asin(half / r);
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k <= 12; ++k) {
      const double t = -open + 2 * open * k / 12;
      const double along = r * portable::Sin(t), across = (r * portable::Cos(t) - (r - sagitta)) * (side ? -1 : 1);
      const double x = side ? -along : along;
      points.push_back({c.x + x * portable::Cos(angle) - across * portable::Sin(angle), c.y - (x * portable::Sin(angle) + across * portable::Cos(angle))});
    }
  return points;
}

// The angle (radians, counter-clockwise from x) a symbol at the pole points
// along: outwards from the centre; at the centre (squares aside), along a horizontal 2-fold
// axis or a vertical mirror of the group, else up.
double SymbolAngle(const StereogramReport& report, const StereogramElement& element) {
  const ProjectedPoint& pole = element.pole;
  if (portable::Hypot(pole.x, pole.y) > 1e-6) return portable::Atan2(pole.y, pole.x);
  // Squares at the centre stand on the axes x and y, as the tables draw them.
  if (element.kind == StereogramElementKind::kAxis4 || element.kind == StereogramElementKind::kRotoinversion4) return 0;
  for (const StereogramElement& e : report.elements) {
    const Vector3& d = e.pole.direction;
    if (std::abs(d[2]) > 1e-6) continue;
    if (e.kind == StereogramElementKind::kAxis2) return portable::Atan2(d[1], d[0]);
    if (e.kind == StereogramElementKind::kMirror) return portable::Atan2(d[1], d[0]) + kPi / 2;
  }
  return kPi / 2;
}

void DrawAxisSymbol(Canvas& canvas, const StereogramElement& e, Point c, double angle, Colour colour) {
  const double size = kSymbol;
  switch (e.kind) {
    case StereogramElementKind::kAxis2:
      canvas.FillPolygon(Lens(c, 2.3 * size, 0.95 * size, angle), colour);
      break;
    case StereogramElementKind::kAxis3:
    case StereogramElementKind::kRotoinversion3:
      canvas.FillPolygon(RegularPolygon(c, size, 3, angle), colour);
      break;
    case StereogramElementKind::kAxis4:
      canvas.FillPolygon(RegularPolygon(c, size, 4, angle + kPi / 4), colour);
      break;
    case StereogramElementKind::kAxis6:
      canvas.FillPolygon(RegularPolygon(c, size, 6, angle), colour);
      break;
    case StereogramElementKind::kRotoinversion4:
      canvas.FillPolygon(RegularPolygon(c, size + 0.7, 4, angle + kPi / 4), kWhite);
      canvas.StrokeLine(RegularPolygon(c, size, 4, angle + kPi / 4), true, 1.4, colour);
      canvas.FillPolygon(Lens(c, 1.9 * size, 0.8 * size, angle), colour);
      break;
    case StereogramElementKind::kRotoinversion6:
      canvas.FillPolygon(RegularPolygon(c, 1.1 * size + 0.7, 6, angle), kWhite);
      canvas.StrokeLine(RegularPolygon(c, 1.1 * size, 6, angle), true, 1.4, colour);
      canvas.FillPolygon(RegularPolygon(c, 0.75 * size, 3, angle), colour);
      break;
    case StereogramElementKind::kMirror:
    case StereogramElementKind::kInversion:
      break;
  }
  if (e.centre || e.kind == StereogramElementKind::kRotoinversion3) {
    canvas.FillCircle(c, 3.1, kWhite);
    canvas.StrokeCircle(c, 2.6, 1, colour);
  }
}

// The upper half of the great circle perpendicular to n, projected.
std::vector<Point> GreatCircle(const Panel& panel, const Vector3& n) {
  Vector3 u = Cross(n, {0, 0, 1});
  u = Normalized(u);
  Vector3 w = Cross(n, u);
  if (w[2] < 0) w = {-w[0], -w[1], -w[2]};
  std::vector<Point> points;
  for (int k = 0; k <= 90; ++k) {
    const double t = kPi * k / 90;
    points.push_back(panel.At(Project({portable::Cos(t) * u[0] + portable::Sin(t) * w[0], portable::Cos(t) * u[1] + portable::Sin(t) * w[1],
                                       portable::Cos(t) * u[2] + portable::Sin(t) * w[2]})));
  }
  return points;
}

void DrawElement(Canvas& canvas, const StereogramReport& report, const Panel& panel, const StereogramElement& e) {
  const Colour colour = e.in_second     ? kSecondState
                        : e.in_subgroup ? (e.primed ? kSubgroupPrimed : kSubgroup)
                        : e.primed      ? kRed
                                        : kBlack;
  std::string classes = std::string("element ") + StereogramElementName(e.kind);
  if (e.primed) classes += " primed";
  if (e.in_subgroup) classes += " subgroup";
  if (e.in_second) classes += " second-state";
  canvas.Begin("class=\"" + classes + "\"" + PlaceAttributes(e.pole));
  if (e.kind == StereogramElementKind::kMirror) {
    const double width = e.in_subgroup || e.in_second ? kHeavy * 0.6 : kHeavy;
    if (e.pole.direction[2] > 1 - 1e-9)
      canvas.StrokeCircle(panel.centre, kRadius, width, colour);
    else
      canvas.StrokeLine(GreatCircle(panel, e.pole.direction), false, width, colour);
  } else if (e.kind == StereogramElementKind::kInversion) {
    canvas.FillCircle(panel.centre, 3.1, kWhite);
    canvas.StrokeCircle(panel.centre, 2.6, 1, colour);
  } else {
    const double angle = SymbolAngle(report, e);
    DrawAxisSymbol(canvas, e, panel.At(e.pole), angle, colour);
    if (std::abs(e.pole.direction[2]) < 1e-9)  // on the primitive: both ends of the axis
      DrawAxisSymbol(canvas, e, panel.At(-e.pole.x, -e.pole.y), angle + kPi, colour);
  }
  canvas.End();
}

// The point of a wall's trace its label names: the middle of the trace, or
// for a vertical wall (a diameter) a point away from the centre.
Point WallLabelAnchor(const Panel& panel, const StereogramWall& w, const std::vector<Point>& trace, bool primitive) {
  const bool vertical = std::abs(w.normal.direction[2]) < 1e-9;
  return primitive ? panel.At(0.71, -0.71) : trace[vertical ? trace.size() / 5 : trace.size() / 2];
}

// A wall as the great circle of its plane in green, dashed where it carries
// a bound charge, wider than a mirror so that one lying on a mirror still
// shows (the mirror's black between its dashes); its (hkl) is placed with
// the other labels.
Point DrawWall(Canvas& canvas, const Panel& panel, const StereogramWall& w) {
  canvas.Begin(std::string("class=\"wall ") + (w.neutral ? "neutral" : "charged") + "\"" + PlaceAttributes(w.normal) +
               " data-label=\"" + w.label + "\"");
  const bool primitive = std::abs(w.normal.direction[2]) > 1 - 1e-9;
  const std::vector<Point> trace =
      primitive ? RegularPolygon(panel.centre, kRadius, 180, 0) : GreatCircle(panel, w.normal.direction);
  canvas.StrokeLine(trace, primitive, kHeavy * 1.6, kGreen, !w.neutral);
  canvas.End();
  return WallLabelAnchor(panel, w, trace, primitive);
}

void DrawPosition(Canvas& canvas, const StereogramReport& report, const Panel& panel, const StereogramPosition& p) {
  std::string classes = std::string("position ") + (p.point.upper ? "upper" : "lower");
  if (p.time_reversed) classes += " time-reversed";
  canvas.Begin("class=\"" + classes + "\"" + PlaceAttributes(p.point) + " data-operation=\"" +
               std::to_string(p.operation) + "\"");
  const Colour colour = p.time_reversed ? kRed : kBlack;
  const double grow = report.grey && p.time_reversed ? 2.2 : 0;
  if (p.point.upper)
    canvas.FillCircle(panel.At(p.point), 3.2 + grow, colour);
  else
    canvas.StrokeCircle(panel.At(p.point), 5.5 + grow, 1.1 + grow * 0.6, colour);
  canvas.End();
}

// A pole: a dot above the plane, an open circle below it, in grey; drawn
// under the symmetry elements.
void DrawPoleMarker(Canvas& canvas, const Panel& panel, const StereogramPole& p) {
  canvas.Begin("class=\"pole " + std::string(p.point.upper ? "upper" : "lower") + "\"" + PlaceAttributes(p.point) +
               " data-label=\"" + p.label + "\"");
  if (p.point.upper)
    canvas.FillCircle(panel.At(p.point), 2.8, kPoleGrey);
  else
    canvas.StrokeCircle(panel.At(p.point), 4.2, 1, kPoleGrey);
  canvas.End();
}

// One label for the poles that project to one point (upper first), placed
// clear of the others and of the symbols.
struct PointLabel {
  Point anchor;
  std::string text;
  double clearance;
  Colour colour;
};

std::vector<PointLabel> PoleLabels(const StereogramReport& report, const Panel& panel) {
  std::vector<PointLabel> labels;
  std::vector<ProjectedPoint> points;
  for (int upper = 1; upper >= 0; --upper)
    for (const StereogramPole& p : report.poles) {
      if (p.point.upper != bool(upper)) continue;
      std::size_t i = 0;
      while (i < points.size() && portable::Hypot(points[i].x - p.point.x, points[i].y - p.point.y) > 1e-6) ++i;
      if (i == points.size()) {
        points.push_back(p.point);
        labels.push_back({panel.At(p.point), p.label, 5, kPoleGrey});
      } else {
        labels[i].text += ", " + p.label;
      }
    }
  return labels;
}

// The boxes the labels keep clear of: the symbols of axes and the centre,
// the general positions, the poles' markers.
void AvoidSymbols(LabelPlacer& placer, const StereogramReport& report, const Panel& panel, bool positions) {
  if (positions) {
    for (const StereogramPosition& p : report.positions) placer.Avoid(BoxAround(panel.At(p.point), 7.7));
  } else {
    for (const StereogramElement& e : report.elements) {
      if (e.kind == StereogramElementKind::kMirror) continue;
      const double half = e.kind == StereogramElementKind::kAxis2 ? 1.15 * kSymbol + 1 : 1.1 * kSymbol + 1;
      placer.Avoid(BoxAround(panel.At(e.pole), e.kind == StereogramElementKind::kInversion ? 3.5 : half));
      if (std::abs(e.pole.direction[2]) < 1e-9) placer.Avoid(BoxAround(panel.At(-e.pole.x, -e.pole.y), half));
    }
  }
  for (const StereogramPole& p : report.poles) placer.Avoid(BoxAround(panel.At(p.point), 4.7));
}

bool IsMagnetization(const StereogramVector& v) { return v.name == "magnetization"; }

// A domain state's polarization (an orange ring around its pole) or
// magnetization (a purple one, wider), solid where it points above the
// plane, dashed below it; labelled P or M.
PointLabel DrawVector(Canvas& canvas, const Panel& panel, const StereogramVector& v) {
  const ProjectedPoint& p = v.point;
  canvas.Begin("class=\"" + v.name + (p.upper ? " upper" : " lower") + "\"" + PlaceAttributes(p) + " data-text=\"" +
               v.text + "\"");
  const bool m = IsMagnetization(v);
  const double ring = m ? kMagneticRing : kPolarRing;
  canvas.StrokeLine(RegularPolygon(panel.At(p), ring, 48, 0), true, 2.2, m ? kPurple : kOrange, !p.upper);
  canvas.End();
  return {panel.At(p), m ? "M" : "P", ring + 2, m ? kPurple : kOrange};
}

void DrawLabels(Canvas& canvas, LabelPlacer& placer, const std::vector<PointLabel>& labels) {
  for (const PointLabel& l : labels) {
    const PlacedLabel placed = placer.Place(l.anchor, l.text, kLabelSize, l.clearance);
    canvas.Begin("class=\"label\" data-text=\"" + XmlText(l.text) + "\"");
    if (placed.leader) canvas.StrokeLine({placed.from, placed.to}, false, 0.5, l.colour);
    // A white backing, so that lines under the label do not cross its text.
    const Box b = TextBox(placed.at, l.text, kLabelSize, Align::kLeft);
    canvas.FillPolygon({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, {1, 1, 1, 0.8});
    canvas.Text(placed.at, l.text, kLabelSize, l.colour);
    canvas.End();
  }
}

std::vector<std::string> CaptionLines(const StereogramReport& report, StereogramPanels panels) {
  std::vector<std::string> lines{report.heading, report.axes};
  if (panels == StereogramPanels::kBoth)
    lines.push_back("left: general positions (dot above the plane, circle below); right: symmetry elements");
  if (report.magnetic && !report.grey) lines.push_back("red: operations and positions with time reversal (primed)");
  if (report.grey) lines.push_back("grey group: every operation also with time reversal (1'), shown as a red halo");
  if (report.subgroup)
    lines.push_back("light blue: the elements of the subgroup " + report.subgroup_name +
                    (report.second_state.empty() ? "" : ", the symmetry of S1"));
  if (!report.second_state.empty())
    lines.push_back("brown: those of the symmetry of " + report.second_state + " that S1's lacks (both keep " +
                    report.intersection + ")");
  if (report.subgroup && report.magnetic)
    lines.push_back("magenta: the subgroup's elements with time reversal (primed)");
  if (!report.poles.empty()) lines.push_back("grey: poles, a dot above the plane, an open circle below it");
  for (const StereogramVector& v : report.vectors)
    lines.push_back(std::string(IsMagnetization(v) ? "purple ring: the spontaneous magnetization M" : "orange ring: the spontaneous polarization P") +
                    " of this state, along " + v.text + (v.point.upper ? " (solid: above the plane)" : " (dashed: below the plane)"));
  if (!report.pair.empty()) {
    lines.push_back("green: the walls of the pair " + report.pair + " (twin law " + report.twin_law + "), solid where " +
                    (report.magnetic_walls ? "neutral (no bound charge, dP . n = 0, and no magnetic one, dM . n = 0)"
                                           : "neutral") +
                    ", dashed where charged");
    lines.insert(lines.end(), report.wall_notes.begin(), report.wall_notes.end());
  }
  return lines;
}

// A caption line broken between words to fit `width` points of type whose
// characters are `advance` wide (4.9 for the small type), the pieces after
// the first indented.
std::vector<std::string> Wrapped(const std::string& line, double width, double advance = 4.9) {
  const std::size_t most = std::size_t(width / advance);
  std::vector<std::string> pieces;
  std::string rest = line;
  while (rest.size() > most) {
    std::size_t cut = rest.rfind(' ', most);
    if (cut == std::string::npos || cut <= 4) cut = most;
    pieces.push_back(rest.substr(0, cut));
    rest = "    " + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  pieces.push_back(rest);
  return pieces;
}

void DrawPanel(Canvas& canvas, const StereogramReport& report, const Panel& panel, bool positions) {
  canvas.StrokeCircle(panel.centre, kRadius, report.z_mirror && positions ? kHeavy : kThin, kBlack);
  std::vector<PointLabel> labels = PoleLabels(report, panel);
  if (positions) {
    for (const StereogramPole& p : report.poles) DrawPoleMarker(canvas, panel, p);
    // Behind the others: the halos of a grey group.
    for (const StereogramPosition& p : report.positions)
      if (report.grey && p.time_reversed) DrawPosition(canvas, report, panel, p);
    for (const StereogramPosition& p : report.positions)
      if (!(report.grey && p.time_reversed)) DrawPosition(canvas, report, panel, p);
  } else {
    for (const StereogramElement& e : report.elements)
      if (e.kind == StereogramElementKind::kMirror) DrawElement(canvas, report, panel, e);
    for (const StereogramWall& w : report.walls) labels.push_back({DrawWall(canvas, panel, w), w.label, 4, kGreen});
    for (const StereogramPole& p : report.poles) DrawPoleMarker(canvas, panel, p);
    for (const StereogramElement& e : report.elements)
      if (e.kind != StereogramElementKind::kMirror) DrawElement(canvas, report, panel, e);
  }
  if (!positions)
    for (const StereogramVector& v : report.vectors) labels.push_back(DrawVector(canvas, panel, v));
  LabelPlacer placer(BoxAround(panel.centre, kPanel / 2));
  AvoidSymbols(placer, report, panel, positions);
  DrawLabels(canvas, placer, labels);
}

}  // namespace

Drawing StereogramDrawing(const StereogramReport& report, StereogramPanels panels) {
  const int count = panels == StereogramPanels::kBoth ? 2 : 1;
  Drawing d;
  d.width = count == 2 ? 2 * kPanel : kPanel + 80;  // one panel: room for the caption
  // Each caption line in the SVG as a group of class "caption" with the line
  // as its data-text, the heading unbroken.
  std::vector<std::pair<std::string, std::vector<std::string>>> caption;
  std::size_t line_count = 0;
  for (const std::string& line : CaptionLines(report, panels)) {
    caption.push_back({line, caption.empty() ? std::vector<std::string>{line} : Wrapped(line, d.width - 20)});
    line_count += caption.back().second.size();
  }
  d.height = kPanel + kLine * double(line_count) + 8;
  const double width = d.width;
  d.draw = [report, panels, count, caption, width](Canvas& canvas) {
    for (int i = 0; i < count; ++i) {
      const bool positions = panels == StereogramPanels::kPositions || (panels == StereogramPanels::kBoth && i == 0);
      DrawPanel(canvas, report, Panel{{width / count * (i + 0.5), kPanel / 2}}, positions);
    }
    double y = kPanel + 4;
    for (std::size_t i = 0; i < caption.size(); ++i) {
      canvas.Begin("class=\"caption\" data-text=\"" + XmlText(caption[i].first) + "\"");
      for (const std::string& piece : caption[i].second) {
        y += kLine;
        canvas.Text({10, y - 3}, piece, i == 0 ? 11.5 : 9, kBlack, Align::kLeft, i == 0);
      }
      canvas.End();
    }
  };
  return d;
}

Drawing StereogramSheet(const std::vector<StereogramReport>& reports, const std::vector<std::string>& titles,
                        const std::string& heading, bool positions) {
  const std::size_t columns = std::min<std::size_t>(reports.size() > 16 ? 8 : 4, std::max<std::size_t>(1, reports.size()));
  const std::size_t rows = (reports.size() + columns - 1) / columns;
  // Each title's lines ('\n' between them) under its panel, each at most
  // 14 units high (28 on a sheet of eight columns, which is drawn at half
  // the scale) and no wider than the panel (a bold character is at most 0.7
  // em wide).
  std::vector<std::vector<std::string>> lines;
  std::size_t most = 1;
  for (const std::string& title : titles) {
    lines.emplace_back();
    for (std::size_t at = 0; at <= title.size();) {
      const std::size_t end = std::min(title.find('\n', at), title.size());
      lines.back().push_back(title.substr(at, end - at));
      at = end + 1;
    }
    most = std::max(most, lines.back().size());
  }
  const double largest = columns > 4 ? 28 : 14;
  const double cell = kPanel + 8 + largest + (largest + 3) * double(most - 1);
  Drawing d;
  d.width = double(columns) * kPanel;
  // The heading in bold (at most 0.7 em a character) within the sheet, as
  // the titles twice as large on a sheet of eight columns.
  const double heading_size = columns > 4 ? 23 : 11.5;
  const std::vector<std::string> heading_lines = Wrapped(heading, d.width - 20, 0.7 * heading_size);
  const double top = 1.3 * heading_size * double(heading_lines.size() + 1);
  d.height = double(rows) * cell + top;
  d.draw = [reports, lines, heading_lines, heading_size, top, columns, cell, largest, positions](Canvas& canvas) {
    for (std::size_t k = 0; k < heading_lines.size(); ++k)
      canvas.Text({10, 1.3 * heading_size * double(k + 1)}, heading_lines[k], heading_size, kBlack, Align::kLeft, true);
    for (std::size_t i = 0; i < reports.size(); ++i) {
      const double x = kPanel * (double(i % columns) + 0.5), y = top + cell * double(i / columns);
      DrawPanel(canvas, reports[i], Panel{{x, y + kPanel / 2}}, positions);
      if (i >= lines.size()) continue;
      for (std::size_t k = 0; k < lines[i].size(); ++k) {
        const double size = std::min(largest, 0.95 * kPanel / (0.7 * double(std::max<std::size_t>(1, lines[i][k].size()))));
        canvas.Text({x, y + kPanel + 8 + (largest + 3) * double(k)}, lines[i][k], size, kBlack, Align::kCentre, true);
      }
    }
  };
  return d;
}

}  // namespace ombrivax
