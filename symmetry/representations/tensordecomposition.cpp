#include "representations/tensordecomposition.hpp"

#include "core/error.hpp"
#include "representations/irrepmatrices.hpp"

namespace ombrivax {

namespace {

using Vector = std::vector<Quadratic>;

Vector Apply(const QuadraticMatrix& m, const Vector& v) {
  Vector r(m.size());
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < v.size(); ++j)
      if (!m[i][j].is_zero() && !v[j].is_zero()) r[i] += m[i][j] * v[j];
  return r;
}

bool IsZero(const Vector& v) {
  for (const Quadratic& x : v)
    if (!x.is_zero()) return false;
  return true;
}

// A combination of named entries holds c_L = (tuples of L) v_L / factor_L
// for the tensor v.
Quadratic Weight(const TensorSpace& space, std::size_t l) {
  return Quadratic(Rational(static_cast<std::int64_t>(space.tuples[l])) / space.factors[l]);
}

Vector AsCombination(const TensorSpace& space, Vector v) {
  for (std::size_t l = 0; l < v.size(); ++l) v[l] = v[l] * Weight(space, l);
  return v;
}

Vector AsTensor(const TensorSpace& space, Vector v) {
  for (std::size_t l = 0; l < v.size(); ++l) v[l] = v[l] / Weight(space, l);
  return v;
}

// The trace of R^k, an integer in any axes.
int TraceOfPower(const Matrix3i& m, int k) {
  Matrix3i p = IdentityMatrix();
  for (int i = 0; i < k; ++i) p = p * m;
  return Trace(p);
}

}  // namespace

Character TensorCharacter(const CharacterTable& table, const TensorType& type) {
  const std::vector<SignedPermutation> group = IndexSymmetryGroup(type);
  const Rational size(static_cast<std::int64_t>(group.size()));
  return ClassFunction(table, [&](std::size_t r) {
    const Matrix3i& m = table.group.group.operations[r];
    Rational sum;
    for (const SignedPermutation& p : group) {
      std::int64_t product = p.sign;
      std::vector<bool> seen(p.image.size(), false);
      for (std::size_t start = 0; start < p.image.size(); ++start) {
        if (seen[start]) continue;
        int length = 0;
        for (std::size_t k = start; !seen[k]; k = static_cast<std::size_t>(p.image[k])) {
          seen[k] = true;
          ++length;
        }
        product *= TraceOfPower(m, length);
      }
      sum += Rational(product);
    }
    const Rational chi = sum / size * Rational(type.axial ? Determinant(m) : 1);
    return Cyclotomic(Quadratic(chi));
  });
}

TensorSpace MakeTensorSpace(const TensorForm& form) {
  TensorSpace space;
  space.type = form.type;
  for (const TensorPlace& p : form.places) {
    space.component_of.push_back(p.component);
    space.sign_of.push_back(p.sign);
  }
  space.tuples.assign(form.components.size(), 0);
  for (const TensorComponent& c : form.components) {
    space.names.push_back(c.name);
    space.factors.push_back(c.factor);
    std::vector<int> zero_based = c.indices;
    for (int& i : zero_based) --i;
    space.indices.push_back(zero_based);
  }
  for (const TensorPlace& p : form.places)
    if (p.sign != 0) ++space.tuples[p.component];
  return space;
}

QuadraticMatrix ComponentMatrix(const TensorSpace& space, const QuadraticMatrix3& cartesian, int determinant) {
  const std::size_t n = space.names.size();
  QuadraticMatrix m(n, Vector(n));
  // Row M: (R.T) at M's first tuple I, sum over tuples J of prod_k R[I_k][J_k]
  // T_J, visiting only the J whose product is not zero.
  std::vector<std::vector<int>> nonzero(3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!cartesian[i][j].is_zero()) nonzero[i].push_back(j);
  const Quadratic start(space.type.axial ? determinant : 1);
  for (std::size_t row = 0; row < n; ++row) {
    const std::vector<int>& tuple = space.indices[row];
    const auto visit = [&](auto&& self, std::size_t k, std::size_t flat, const Quadratic& product) -> void {
      if (k == tuple.size()) {
        if (space.sign_of[flat] != 0)
          m[row][space.component_of[flat]] += space.sign_of[flat] > 0 ? product : -product;
        return;
      }
      const int i = tuple[k];
      for (int j : nonzero[i]) self(self, k + 1, flat * 3 + static_cast<std::size_t>(j), product * cartesian[i][j]);
    };
    visit(visit, 0, 0, start);
  }
  return m;
}

Character ComponentCharacter(const CharacterTable& table, const TensorSpace& space) {
  const PointGroup& group = table.group.group;
  return ClassFunction(table, [&](std::size_t r) {
    const Matrix3i& m = group.operations[r];
    const QuadraticMatrix d = ComponentMatrix(space, CartesianMatrix(m, group.hexagonal), Determinant(m));
    Quadratic trace;
    for (std::size_t i = 0; i < d.size(); ++i) trace += d[i][i];
    return Cyclotomic(trace);
  });
}

namespace {

bool Starred(const TensorType& type) {
  return type.time_reversal_relates || type.time_reversal != IdentityPermutation(type.rank);
}

std::size_t PrimedSignIrrep(const CharacterTable& table, const MagneticPointGroup& group) {
  const Character sign = ClassFunction(table, [&](std::size_t r) { return Cyclotomic(group.Primed(r) ? -1 : 1); });
  for (std::size_t p = 0; p < table.physical.size(); ++p)
    if (table.physical[p].characters == sign) return p;
  Fail("the operations without time reversal are no subgroup of index 2");
}

int Multiplicity(const CharacterTable& table, const TensorType& type, std::size_t irrep) {
  for (const IrrepPart& part : DecomposeTensor(table, type).parts)
    if (part.physical == irrep) return part.multiplicity;
  return 0;
}

}  // namespace

std::optional<std::size_t> InvariantIrrep(const CharacterTable& table, const MagneticPointGroup& group,
                                          const TensorType& type) {
  if (group.kind == MagneticKind::kOrdinary) return 0;
  if (Starred(type)) return std::nullopt;
  if (!type.time_odd) return 0;
  if (group.kind == MagneticKind::kGrey) return std::nullopt;
  return PrimedSignIrrep(table, group);
}

int MagneticInvariantCount(const CharacterTable& table, const MagneticPointGroup& group, const TensorType& type) {
  if (group.kind == MagneticKind::kOrdinary || !Starred(type)) {
    const std::optional<std::size_t> irrep = InvariantIrrep(table, group, type);
    return irrep ? Multiplicity(table, type, *irrep) : 0;
  }
  if (type.time_reversal_relates) {
    const int even = Multiplicity(table, type, 0);
    return group.kind == MagneticKind::kGrey ? even : even + Multiplicity(table, type, PrimedSignIrrep(table, group));
  }
  // The exchanged pairs: positions k < image[k] of the time-reversal permutation.
  std::vector<std::pair<int, int>> pairs;
  for (int k = 0; k < type.rank; ++k)
    if (type.time_reversal.image[std::size_t(k)] > k) pairs.emplace_back(k, type.time_reversal.image[std::size_t(k)]);
  int count = 0;
  for (unsigned choice = 0; choice < (1u << pairs.size()); ++choice) {
    TensorType part = type;
    part.time_reversal = IdentityPermutation(type.rank);
    int sign = type.time_reversal.sign * (type.time_odd ? -1 : 1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      SignedPermutation exchange = IdentityPermutation(type.rank);
      std::swap(exchange.image[std::size_t(pairs[i].first)], exchange.image[std::size_t(pairs[i].second)]);
      exchange.sign = (choice >> i & 1u) ? -1 : 1;
      sign *= exchange.sign;
      part.symmetries.push_back(exchange);
    }
    part.time_odd = sign < 0;
    count += MagneticInvariantCount(table, group, part);
  }
  return count;
}

TensorDecomposition DecomposeTensor(const CharacterTable& table, const TensorType& type) {
  TensorDecomposition result;
  const std::vector<int> multiplicities = PhysicalMultiplicities(table, TensorCharacter(table, type));
  for (std::size_t p = 0; p < table.physical.size(); ++p)
    if (multiplicities[p] > 0) result.parts.push_back({p, multiplicities[p], {}});
  return result;
}

TensorDecomposition DecomposeTensor(const CharacterTable& table, const TensorSpace& space) {
  TensorDecomposition result = DecomposeTensor(table, space.type);
  const PointGroup& group = table.group.group;
  const std::size_t n = space.names.size(), order = table.Order();
  std::vector<QuadraticMatrix> action;
  for (const Matrix3i& m : group.operations)
    action.push_back(ComponentMatrix(space, CartesianMatrix(m, group.hexagonal), Determinant(m)));

  for (IrrepPart& part : result.parts) {
    const std::size_t p = part.physical;
    const PhysicalIrrep& irrep = table.physical[p];
    const std::size_t d = static_cast<std::size_t>(irrep.dimension);
    const std::vector<QuadraticMatrix> matrices = PhysicalIrrepMatrices(table, p).matrices;
    // P_kl = (d / |G|) sum_g D(g)_kl T(g), which takes the partner l of a copy
    // to its partner k.
    const auto projector = [&](std::size_t k, std::size_t l, const Quadratic& scale) {
      QuadraticMatrix sum(n, Vector(n));
      for (std::size_t g = 0; g < order; ++g) {
        const Quadratic c = matrices[g][k][l] * scale;
        if (c.is_zero()) continue;
        for (std::size_t i = 0; i < n; ++i)
          for (std::size_t j = 0; j < n; ++j)
            if (!action[g][i][j].is_zero()) sum[i][j] += c * action[g][i][j];
      }
      return sum;
    };
    const Quadratic scale(Rational(static_cast<std::int64_t>(d), static_cast<std::int64_t>(order)));
    // The vectors the first partners are taken from: for a real irreducible
    // representation the image of P_11, which holds first partners only; for
    // a complex-conjugate pair (E = 1E + 2E) P_11 is the identity on every
    // copy, and any vector of the copies is a first partner of one.
    QuadraticMatrix first = projector(0, 0, scale);
    std::vector<QuadraticMatrix> partners_of;
    for (std::size_t k = 1; k < d; ++k) partners_of.push_back(projector(k, 0, scale));
    // The image's vectors as combinations, reduced so that each starts at the
    // earliest component it can.
    QuadraticMatrix image;
    for (std::size_t j = 0; j < n; ++j) {
      Vector column(n);
      for (std::size_t i = 0; i < n; ++i) column[i] = first[i][j];
      if (!IsZero(column)) image.push_back(AsCombination(space, column));
    }
    RowReduce(image);
    QuadraticMatrix taken;  // the copies' partners so far, as combinations
    for (const Vector& combination : image) {
      if (part.copies.size() == static_cast<std::size_t>(part.multiplicity)) break;
      QuadraticMatrix with = taken;
      with.push_back(combination);
      if (RowReduce(with).size() == taken.size()) continue;  // in the copies already
      AdaptedCopy copy;
      const Vector tensor = AsTensor(space, combination);
      copy.partners.push_back(combination);
      for (const QuadraticMatrix& pk : partners_of) copy.partners.push_back(AsCombination(space, Apply(pk, tensor)));
      taken.insert(taken.end(), copy.partners.begin(), copy.partners.end());
      part.copies.push_back(std::move(copy));
    }
  }
  return result;
}

}  // namespace ombrivax
