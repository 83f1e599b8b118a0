#include "spontaneous.hpp"

#include <algorithm>

#include "error.hpp"
#include "magnetictensor.hpp"
#include "subgroups.hpp"

namespace ombrivax {

namespace {

// A tensor as one value per index tuple, the tuple i1 i2 ... read as base-3
// digits from 0 with i1 the most significant (TensorForm::places).
using TensorArray = std::vector<Quadratic>;

std::size_t Power3(int n) {
  std::size_t p = 1;
  for (int i = 0; i < n; ++i) p *= 3;
  return p;
}

std::size_t FlatOf(const std::vector<int>& indices) {
  std::size_t flat = 0;
  for (int i : indices) flat = flat * 3 + static_cast<std::size_t>(i - 1);
  return flat;
}

// T'_i..l = (det R)^axial C_ip ... C_ls T_p..s, one index at a time.
TensorArray Transform(const TensorArray& t, const QuadraticMatrix3& c, int rank, bool negate) {
  TensorArray current = t;
  std::size_t stride = Power3(rank - 1);
  for (int p = 0; p < rank; ++p, stride /= 3) {
    TensorArray next(current.size());
    for (std::size_t flat = 0; flat < current.size(); ++flat) {
      const std::size_t digit = (flat / stride) % 3;
      const std::size_t base = flat - digit * stride;
      for (std::size_t a = 0; a < 3; ++a) {
        const Quadratic& x = current[base + a * stride];
        if (!x.is_zero() && !c[digit][a].is_zero()) next[flat] += c[digit][a] * x;
      }
    }
    current = std::move(next);
  }
  if (negate)
    for (Quadratic& x : current) x = -x;
  return current;
}

// The invariant tensor with free component k equal to 1 and the others 0
// (the form is in components: every factor 1).
TensorArray BasisTensor(const TensorForm& form, std::size_t k) {
  TensorArray t(form.places.size());
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    const TensorPlace& p = form.places[flat];
    if (p.sign == 0) continue;
    for (const TensorTerm& term : form.values[p.component])
      if (term.free == k) t[flat] = p.sign < 0 ? -term.coefficient : term.coefficient;
  }
  return t;
}

// With time reversal a starred pair is exchanged: T'_I = sign T_p(I), where
// position k of p(I) holds I[image[k]] (an involution, so p is its inverse).
TensorArray Permute(const TensorArray& t, const SignedPermutation& p, int rank) {
  TensorArray out(t.size());
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    std::vector<std::size_t> digits(static_cast<std::size_t>(rank));
    for (std::size_t k = digits.size(), rest = flat; k-- > 0; rest /= 3) digits[k] = rest % 3;
    std::size_t moved = 0;
    for (int index : p.image) moved = moved * 3 + digits[static_cast<std::size_t>(index)];
    out[flat] = p.sign < 0 ? -t[moved] : t[moved];
  }
  return out;
}

// The tensors of the domain states, each the representative of its coset
// applied to the tensor of state 1, beside the forms G and F allow.
SpontaneousTensor Across(TensorForm parent, TensorForm state, const GroupTable& table,
                         const std::vector<MagneticElement>& representatives) {
  const TensorType& starred = state.type;
  if (starred.time_reversal_relates &&
      std::any_of(representatives.begin(), representatives.end(), [](const auto& e) { return e.time_reversal; }))
    Fail("time reversal takes a " + starred.jahn + " tensor (" + starred.name +
         ") to another one, so its value in the domain states reached with time reversal does not follow from "
         "state 1");
  SpontaneousTensor s;
  s.parent = std::move(parent);
  s.state = std::move(state);
  const TensorType& type = s.state.type;
  const std::size_t components = s.state.components.size(), free = s.state.free.size();
  std::vector<TensorArray> basis;
  for (std::size_t k = 0; k < free; ++k) basis.push_back(BasisTensor(s.state, k));
  std::vector<std::size_t> flats;
  for (const TensorComponent& c : s.state.components) flats.push_back(FlatOf(c.indices));

  std::vector<std::vector<std::vector<Quadratic>>> dense_states;
  for (const MagneticElement& e : representatives) {
    const Matrix3i& g = table.group.operations[e.operation];
    const QuadraticMatrix3 c = CartesianMatrix(g, table.group.hexagonal);
    const bool negate = (type.axial && Determinant(g) < 0) != (type.time_odd && e.time_reversal);
    const bool exchange = e.time_reversal && type.time_reversal != IdentityPermutation(type.rank);
    std::vector<std::vector<Quadratic>> dense(components, std::vector<Quadratic>(free));
    for (std::size_t k = 0; k < free; ++k) {
      TensorArray image = Transform(basis[k], c, type.rank, negate);
      if (exchange) image = Permute(image, type.time_reversal, type.rank);
      for (std::size_t j = 0; j < components; ++j) dense[j][k] = image[flats[j]];
    }
    TensorValues values(components);
    for (std::size_t j = 0; j < components; ++j) {
      for (std::size_t k = 0; k < free; ++k)
        if (!dense[j][k].is_zero()) values[j].push_back({k, dense[j][k]});
    }
    const auto same = std::find(dense_states.begin(), dense_states.end(), dense);
    s.same_as.push_back(static_cast<std::size_t>(same - dense_states.begin()));
    if (same == dense_states.end()) ++s.distinct;
    dense_states.push_back(std::move(dense));
    s.values.push_back(std::move(values));
  }
  for (std::size_t j : s.state.free)
    if (std::find(s.parent.free.begin(), s.parent.free.end(), j) == s.parent.free.end()) s.spontaneous.push_back(j);
  return s;
}

}  // namespace

SpontaneousTensor SolveSpontaneousTensor(const TensorType& type, const GroupTable& table,
                                         const std::vector<DomainState>& states) {
  std::vector<MagneticElement> representatives;
  for (const DomainState& state : states) representatives.push_back({state.coset.front(), false});
  return Across(SolveTensorForm(type, table.group), SolveTensorForm(type, SubgroupOf(table, states.front().group)),
                table, representatives);
}

SpontaneousTensor SolveMagneticSpontaneousTensor(const TensorType& type, const GroupTable& table,
                                                 const MagneticSet& g, const std::vector<MagneticDomainState>& states) {
  std::vector<MagneticElement> representatives;
  for (const MagneticDomainState& state : states) representatives.push_back(state.coset.front());
  return Across(SolveTensorForm(type, MagneticGroupOf(table, g)),
                SolveTensorForm(type, MagneticGroupOf(table, states.front().group)), table, representatives);
}

}  // namespace ombrivax
