#include "pictures/label_placement.hpp"

#include <cmath>
#include <numbers>

#include "exact/portablemath.hpp"

namespace ombrivax {

namespace {

// Rings around the point, 4 units apart, and 24 directions on each (y
// down), up right first, as labels of poles stand in the tables.
constexpr int kRings = 30, kDirections = 24;
constexpr double kRingStep = 4;

// The k-th direction tried: the diagonals, the axes, then the others.
Point Direction(int k) {
  static const int order[kDirections] = {3, 21, 9, 15, 0, 12, 6, 18, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23};
  const double a = 2 * std::numbers::pi * order[k] / kDirections;
  return {portable::Cos(a), -portable::Sin(a)};
}

// The box of the label whose nearest edge or corner is at `p` in direction `d`.
Box BoxTowards(Point p, Point d, double width, double height) {
  Box b;
  b.left = d.x > 0.3 ? p.x : d.x < -0.3 ? p.x - width : p.x - width / 2;
  b.top = d.y > 0.3 ? p.y : d.y < -0.3 ? p.y - height : p.y - height / 2;
  b.right = b.left + width, b.bottom = b.top + height;
  return b;
}

Point Nearest(const Box& b, Point p) {
  return {std::fmin(std::fmax(p.x, b.left), b.right), std::fmin(std::fmax(p.y, b.top), b.bottom)};
}

}  // namespace

Box BoxAround(Point centre, double half) { return {centre.x - half, centre.y - half, centre.x + half, centre.y + half}; }

Box TextBox(Point at, std::string_view text, double size, Align align) {
  const double width = kCharacterWidth * size * double(text.size());
  const double left = align == Align::kLeft ? at.x : align == Align::kCentre ? at.x - width / 2 : at.x - width;
  return {left, at.y - kAscent * size, left + width, at.y + kDescent * size};
}

PlacedLabel LabelPlacer::Place(Point anchor, std::string_view text, double size, double clearance) {
  const Box shape = TextBox({0, 0}, text, size, Align::kLeft);
  const double width = shape.right - shape.left, height = shape.bottom - shape.top;
  // The first place clear of everything; failing that (a crowded sheet),
  // the one that overlaps the fewest boxes, nearest first.
  Box chosen{};
  int chosen_ring = -1;
  std::size_t fewest = taken_.size() + 1;
  for (int ring = 0; ring < kRings && fewest > 0; ++ring)
    for (int k = 0; k < kDirections; ++k) {
      const Point d = Direction(k);
      const double r = clearance + kRingStep * ring;
      const Box b = BoxTowards({anchor.x + r * d.x, anchor.y + r * d.y}, d, width, height);
      if (!b.Inside(bounds_)) continue;
      std::size_t overlaps = 0;
      for (const Box& t : taken_) overlaps += b.Overlaps(t);
      if (overlaps >= fewest) continue;
      chosen = b, chosen_ring = ring, fewest = overlaps;
      if (!overlaps) break;
    }
  if (chosen_ring < 0)
    chosen = BoxTowards({anchor.x + clearance * 0.71, anchor.y - clearance * 0.71}, Direction(0), width, height),
    chosen_ring = 0;
  taken_.push_back(chosen);
  PlacedLabel placed;
  placed.at = {chosen.left, chosen.bottom - kDescent * size};
  if (chosen_ring > 0) {
    placed.leader = true;
    placed.to = Nearest(chosen, anchor);
    const double dx = placed.to.x - anchor.x, dy = placed.to.y - anchor.y, length = portable::Hypot(dx, dy);
    const double start = std::fmin(clearance * 0.6, length);
    placed.from = {anchor.x + dx / length * start, anchor.y + dy / length * start};
  }
  return placed;
}

}  // namespace ombrivax
