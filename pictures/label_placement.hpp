// Labels placed where they overprint nothing: each tried around its point,
// nearest first, against the boxes of the symbols and of the labels placed
// before it; one moved off its point is joined to it by a leader.
#pragma once

#include <string_view>
#include <vector>

#include "pictures/canvas.hpp"

namespace ombrivax {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
  bool Inside(const Box& b) const { return left >= b.left && right <= b.right && top >= b.top && bottom <= b.bottom; }
};
Box BoxAround(Point centre, double half);

// A bound of the text's extent in DejaVu Sans: every character at most the
// advance of a digit (1303/2048 em), ascent 0.76 em and descent 0.24 em.
constexpr double kCharacterWidth = 0.64, kAscent = 0.76, kDescent = 0.24;
Box TextBox(Point at, std::string_view text, double size, Align align);

struct PlacedLabel {
  Point at;  // the baseline's start, left aligned
  bool leader = false;
  Point from, to;  // the leader, from near the point to the label
};

class LabelPlacer {
 public:
  explicit LabelPlacer(Box bounds) : bounds_(bounds) {}
  void Avoid(const Box& box) { taken_.push_back(box); }
  // The place of a label of `text` at `size` for the point `anchor`, at
  // least `clearance` from it; the label's box is then avoided by the next.
  PlacedLabel Place(Point anchor, std::string_view text, double size, double clearance);

 private:
  Box bounds_;
  std::vector<Box> taken_;
};

}  // namespace ombrivax
