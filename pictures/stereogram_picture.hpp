// A point group's stereograms in the style of International Tables, Vol. A,
// chapter 10.1: the general positions, the symmetry elements, or both side
// by side, with the symbol and setting as a caption.
#pragma once

#include <string>
#include <vector>

#include "pictures/canvas.hpp"
#include "numerical/stereogram.hpp"

namespace ombrivax {

enum class StereogramPanels { kBoth, kPositions, kElements };

// In the SVG, each general position is a group with class "position" and
// "upper" or "lower" (and "time-reversed" with time reversal), each symmetry
// element one with class "element" and its kind (StereogramElementName; and
// "primed", "subgroup"), each pole one with class "pole"; each carries
// data-x and data-y, its place in the unit disc (y up).
// Magnetic groups: elements and positions with time reversal are red; in a
// grey group every position comes twice, the one with time reversal as a red
// halo behind the black one. The elements of a subgroup are drawn over the
// group's in light blue. Poles are grey, a dot above the plane and a circle
// below it, under the symbols; every label (of poles and walls) is a group
// of class "label" placed clear of the symbols and of the other labels, one
// label for the poles at one point, with a leader when moved off its point.
Drawing StereogramDrawing(const StereogramReport& report, StereogramPanels panels);

// The symmetry elements (or the general positions) of several stereograms
// on one sheet, four to a row (eight from 17 on), each with its title under
// it (its lines separated by '\n', each shrunk to the panel's width), and a
// heading: the domain states of a descent, the 32 classes.
Drawing StereogramSheet(const std::vector<StereogramReport>& reports, const std::vector<std::string>& titles,
                        const std::string& heading, bool positions = false);

}  // namespace ombrivax
