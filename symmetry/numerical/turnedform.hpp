// The exact form of a tensor in a frame whose axes are crystal directions
// ("z=1,1,1 x=1,-1,0"): the solved form turned into the frame, with the
// components of the new frame chosen as free as tensor chooses them. The
// frame's matrix and the coefficients are exact, in the rationals extended
// by the square roots the directions bring (Surd).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "numerical/frame.hpp"
#include "numerical/surd.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

struct ExactFrame {
  std::array<std::array<Surd, 3>, 3> rows;  // the new axes in the old frame
  int determinant = 1;
};

// The exact frame of axes by directions: integer indices, Cartesian or in
// the axes of `lattice` (cubic, tetragonal, orthorhombic: a, b, c along x, y,
// z; hexagonal: a = (1, 0, 0), b = (-1/2, sqrt 3/2, 0)). Throws Error for
// indices that are not integers, a direction that needs the cell's lengths,
// axes that are not exactly perpendicular, and as RotationFromAxes.
ExactFrame GetExactFrame(const std::vector<FrameAxis>& axes, const Lattice& lattice);

struct TurnedTerm {
  std::size_t free = 0;  // position in TurnedForm::free
  Surd coefficient;
};

struct TurnedForm {
  TensorForm form;  // the form in the old frame: its components, places and notation
  ExactFrame frame;
  // The free components in the new frame (positions in form.components):
  // the longitudinal ones first, then the earliest by name, as tensor
  // chooses; every component as an exact combination of them.
  std::vector<std::size_t> free;
  std::vector<std::vector<TurnedTerm>> values;
};

TurnedForm TurnForm(const TensorForm& form, const ExactFrame& frame);

// The turned form as a TensorForm, when every coefficient lies in Q(sqrt 3).
std::optional<TensorForm> AsTensorForm(const TurnedForm& turned);

}  // namespace ombrivax
