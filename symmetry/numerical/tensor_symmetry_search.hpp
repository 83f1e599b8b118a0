// The symmetry of a measured tensor whatever frame it is given in: the
// point group its numbers have in some orientation, and the rotation that
// turns the tensor's axes to that group's standard axes.
#pragma once

#include <string>
#include <vector>

#include "exact/real3.hpp"

namespace ombrivax {

struct TensorSymmetry {
  // The highest point group (of the 32, by order) whose form the tensor has
  // in some orientation, to the tolerance: a symbol of GetPointGroup, in the
  // standard orientation of GeneratePointGroup ("m-3m", "-3m", "-1").
  std::string group;
  // Rows: the group's standard x, y, z written in the frame the tensor was
  // given in (frame.hpp's convention), a proper rotation; the tensor in the
  // group's axes is RotateTensor(t, rank, axial, rotation).
  RealMatrix3 rotation{};
  bool given_axes = false;     // the identity: the form holds in the axes given
  std::vector<double> turned;  // the tensor in the group's axes, 3^rank components
  // |turned - its average over the group| / |t|: the part the group forbids.
  double misfit = 0;
  double tolerance = 0;  // as asked
  // Symmetry beyond any point group: the same under every turn about the
  // standard z (transverse isotropy), or about every axis.
  bool transversely_isotropic = false;
  bool isotropic = false;
};

// The search: candidate axes from the tensor itself (the eigenvectors of its
// second-rank contractions, as Cowin and Mehrabadi (Q. J. Mech. Appl. Math.
// 40 (1987) 451) find the symmetry planes of an elastic tensor from
// C_ijkk and C_ikjk, their cross products and bisectors) and from a grid of
// 1200 directions on the half sphere, each refined to the axis of a 2-fold
// rotation, a mirror or a 3-fold rotation that leaves the tensor most nearly
// unchanged; frames built from the axes found (and from one axis with any
// perpendicular), the given axes first; then the groups from the highest
// order down, each tested on the full tensor in every frame, the best frame
// polished by small turns; the first group whose misfit is within
// `tolerance` (relative, of |t|) is the answer. Every operation is tested on
// all 3^rank components, so the group found holds to the tolerance in its
// axes, and no higher group holds in any frame the search builds.
// Throws Error for a tensor that is not finite or not of 3^rank components,
// and for a tolerance outside (0, 1).
TensorSymmetry FindTensorSymmetry(const std::vector<double>& t, int rank, bool axial, double tolerance);

// The crystal system of a group symbol: "cubic", "hexagonal", "trigonal",
// "tetragonal", "orthorhombic", "monoclinic", "triclinic".
std::string CrystalSystemOf(const std::string& group);

}  // namespace ombrivax
