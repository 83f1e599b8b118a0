#include "commands/tensor_symmetry_text.hpp"

#include <string>

#include "commands/command.hpp"
#include "commands/numeric_text.hpp"

namespace ombrivax::commands {

std::optional<TensorSymmetry> OwnSymmetry(const TensorType& type, const std::vector<double>& t) {
  if (type.rank > kOwnSymmetryMostRank) return std::nullopt;
  return FindTensorSymmetry(t, type.rank, type.axial, kOwnSymmetryTolerance);
}

void WriteRotationAxes(const RealMatrix3& rotation) {
  const char* names[3] = {"x", "y", "z"};
  for (std::size_t i = 0; i < 3; ++i) WriteLine(std::string("  ") + names[i] + " along " + UnitVectorText(rotation[i]));
}

void WriteOwnSymmetry(const std::optional<TensorSymmetry>& found, const TensorForm& notation) {
  WriteLine("");
  if (!found) {
    WriteLine("the numbers' own symmetry: not searched above rank " + std::to_string(kOwnSymmetryMostRank));
    return;
  }
  const TensorSymmetry& s = *found;
  std::string where = s.given_axes ? "in the axes given" : "in axes turned from those given";
  if (s.isotropic) where = "in every orientation: the tensor is isotropic";
  else if (s.transversely_isotropic) where += ", transversely isotropic (the same under every turn about the group's z)";
  WriteLine("the numbers' own symmetry, searched in every orientation (to " + NumberText(kOwnSymmetryTolerance) +
            " of |T|, time reversal aside): " + s.group + " (" + CrystalSystemOf(s.group) + "), " + where +
            (s.misfit > 0 ? "; the part it forbids there " + NumberText(s.misfit, 3) + " of |T|" : ""));
  if (s.given_axes) return;
  WriteLine("its axes in the axes given (the rows of the rotation R):");
  WriteRotationAxes(s.rotation);
  WriteLine("the tensor in those axes:");
  WriteEntryGrid(notation, EntriesOf(notation, s.turned));
}

}  // namespace ombrivax::commands
