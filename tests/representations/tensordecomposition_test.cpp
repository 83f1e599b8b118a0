#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "representations/irrepmatrices.hpp"
#include "magnetic/magnetictensor.hpp"
#include "representations/tensordecomposition.hpp"

using namespace ombrivax;

namespace {

std::vector<std::string> TypeNames() {
  std::vector<std::string> names;
  for (const auto& p : TensorPresetList) names.push_back(p.name);
  for (const char* form : {"rank=0", "rank=1,axial", "rank=3", "rank=3,axial,sym=12", "rank=4,sym=12:34", "{V2}", "V{V2}", "{V2}{V2}", "[V4]"})
    names.push_back(form);
  return names;
}

std::string Decomposition(const char* type, const char* group) {
  const CharacterTable t = MakeCharacterTable(GeneratePointGroup(GetPointGroup(group)));
  std::vector<std::string> labels;
  for (const PhysicalIrrep& p : t.physical) labels.push_back(p.label);
  return DecompositionText(labels, PhysicalMultiplicities(t, TensorCharacter(t, GetTensorType(type))));
}

}  // namespace

// The identity representation occurs as often as the tensor has independent
// components: the character of the tensors against the exact elimination of
// the tensor solver, for every setting and type.
TEST(TensorDecomposition, InvariantsAreTheFreeComponentsOfEverySettingAndType) {
  for (const auto& s : PointGroupList) {
    const CharacterTable t = MakeCharacterTable(GeneratePointGroup(s));
    for (const std::string& name : TypeNames()) {
      const TensorForm form = SolveTensorForm(GetTensorType(name), t.group.group);
      const TensorSpace space = MakeTensorSpace(form);
      const TensorDecomposition d = DecomposeTensor(t, form.type);
      // The character from the index symmetry group, and as the trace of the
      // operations on the components.
      EXPECT_EQ(TensorCharacter(t, form.type), ComponentCharacter(t, space)) << s.symbol << " " << name;
      int invariants = 0;
      std::size_t dimension = 0;
      for (const IrrepPart& part : d.parts) {
        if (part.physical == 0) invariants = part.multiplicity;
        dimension += static_cast<std::size_t>(part.multiplicity * t.physical[part.physical].dimension);
      }
      EXPECT_EQ(static_cast<std::size_t>(invariants), form.free.size()) << s.symbol << " " << name;
      EXPECT_EQ(dimension, space.names.size()) << s.symbol << " " << name;
    }
  }
}

// Wherever they are printed: Nye's counts agree by the test above; these are
// the decompositions of standard texts (the elastic tensor of Oh in the
// form Landau theory uses; d of Td; the dielectric tensor of D4h).
TEST(TensorDecomposition, KnownDecompositions) {
  EXPECT_EQ(Decomposition("elastic", "m-3m"), "3 A1g + 3 Eg + T1g + 3 T2g");
  EXPECT_EQ(Decomposition("piezoelectric", "-43m"), "A1 + E + 2 T1 + 3 T2");
  EXPECT_EQ(Decomposition("permittivity", "4/mmm"), "2 A1g + B1g + B2g + Eg");
  EXPECT_EQ(Decomposition("pyroelectric", "6mm"), "A1 + E1");
  EXPECT_EQ(Decomposition("optical-activity", "432"), "A1 + E + T2");
  EXPECT_EQ(Decomposition("rank=1,axial", "m-3m"), "T1g");
  EXPECT_EQ(Decomposition("permittivity", "3"), "2 A + 2 E");
}

// Each copy's partners transform exactly as the matrices of its
// representation, and the copies together span every component once.
TEST(TensorDecomposition, CombinationsTransformAsTheMatrices) {
  for (const char* group : {"m-3m", "6/mmm", "-3m1", "6", "-4", "23", "mm2", "-42m", "-4m2", "-6"}) {
    const CharacterTable t = MakeCharacterTable(GeneratePointGroup(GetPointGroup(group)));
    for (const char* type : {"elastic", "piezoelectric", "electro-optic", "permittivity", "rank=3,axial,sym=12"}) {
      const TensorSpace space = MakeTensorSpace(SolveTensorForm(GetTensorType(type), t.group.group));
      const std::size_t n = space.names.size();
      const TensorDecomposition d = DecomposeTensor(t, space);
      QuadraticMatrix all;
      for (const IrrepPart& part : d.parts) {
        ASSERT_EQ(part.copies.size(), static_cast<std::size_t>(part.multiplicity)) << group << " " << type;
        const auto matrices = PhysicalIrrepMatrices(t, part.physical).matrices;
        for (const AdaptedCopy& copy : part.copies) {
          // As tensors: the coefficients over the number of index tuples.
          std::vector<std::vector<Quadratic>> tensors;
          for (const auto& partner : copy.partners) {
            std::vector<Quadratic> v(n);
            for (std::size_t l = 0; l < n; ++l)
              v[l] = partner[l] * Quadratic(space.factors[l]) / Quadratic(static_cast<std::int64_t>(space.tuples[l]));
            tensors.push_back(v);
            all.push_back(partner);
          }
          for (std::size_t g = 0; g < t.Order(); ++g) {
            const Matrix3i& m = t.group.group.operations[g];
            const QuadraticMatrix r = ComponentMatrix(space, CartesianMatrix(m, t.group.group.hexagonal), Determinant(m));
            for (std::size_t k = 0; k < tensors.size(); ++k) {
              std::vector<Quadratic> image(n), expected(n);
              for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j) image[i] += r[i][j] * tensors[k][j];
              for (std::size_t j = 0; j < tensors.size(); ++j)
                for (std::size_t i = 0; i < n; ++i) expected[i] += matrices[g][j][k] * tensors[j][i];
              ASSERT_EQ(image, expected) << group << " " << type << " " << t.physical[part.physical].label;
            }
          }
        }
      }
      EXPECT_EQ(RowReduce(all).size(), n) << group << " " << type;
    }
  }
}

// In a magnetic group the invariants of a time-odd type are counted by the
// representation of G that is -1 on the operations with time reversal (none
// in a grey group), those of a time-even type by the identity: against the
// solver's count for every oriented magnetic group and every preset. Types
// with an exchanged pair count over its symmetric and antisymmetric parts,
// V2* counts the invariants of H.
TEST(TensorDecomposition, MagneticInvariantsAreTheFreeComponents) {
  std::vector<std::string> names;
  for (const auto& preset : TensorPresetList) names.emplace_back(preset.name);
  for (const char* starred : {"{V2}*", "a[V2]*", "V[V2]*", "e{V2}*V", "[V2]*[V2]*", "[V2]*{V2}*", "aV2*"})
    names.emplace_back(starred);
  for (const MagneticPointGroup& m : MagneticGroupSettings()) {
    const CharacterTable t = MakeCharacterTable(m.group);
    for (const std::string& name : names) {
      const TensorType type = GetTensorType(name);
      EXPECT_EQ(static_cast<std::size_t>(MagneticInvariantCount(t, m, type)), SolveTensorForm(type, m).free.size())
          << m.symbol << " " << name;
    }
  }
}
