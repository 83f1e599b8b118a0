#include "transitions/spontaneous.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "core/error.hpp"
#include "exact/lineartext.hpp"
#include "magnetic/magnetictensor.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

namespace {

// A tensor as one value per index tuple, the tuple i1 i2 ... read as base-3
// digits from 0 with i1 the most significant (TensorForm::places), each value
// a combination of the free components of domain state 1 (sorted by free
// component, no zero terms). Transforming the combinations at once costs
// what one tensor costs, whatever the number of free components.
using SymbolicArray = std::vector<std::vector<TensorTerm>>;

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

// to += factor * add, both sorted by free component.
void AddScaled(std::vector<TensorTerm>& to, const std::vector<TensorTerm>& add, const Quadratic& factor) {
  if (to.empty()) {
    to.reserve(add.size());
    for (const TensorTerm& term : add) to.push_back({term.free, factor * term.coefficient});
    return;
  }
  std::vector<TensorTerm> sum;
  sum.reserve(to.size() + add.size());
  std::size_t a = 0, b = 0;
  while (a < to.size() || b < add.size()) {
    if (b == add.size() || (a < to.size() && to[a].free < add[b].free)) {
      sum.push_back(std::move(to[a++]));
    } else if (a == to.size() || add[b].free < to[a].free) {
      sum.push_back({add[b].free, factor * add[b].coefficient});
      ++b;
    } else {
      Quadratic c = to[a].coefficient + factor * add[b].coefficient;
      if (!c.is_zero()) sum.push_back({to[a].free, std::move(c)});
      ++a, ++b;
    }
  }
  to = std::move(sum);
}

// Row i of C as its one entry, +1 or -1 in column `column`, when it is so.
struct SignedColumn {
  std::size_t column = 0;
  bool negative = false;
};

// C as a signed permutation (every operation of a group in cubic axes, and
// many in hexagonal ones), or nullopt.
std::optional<std::array<SignedColumn, 3>> SignedPermutationOf(const QuadraticMatrix3& c) {
  std::array<SignedColumn, 3> rows;
  for (std::size_t i = 0; i < 3; ++i) {
    int nonzero = 0;
    for (std::size_t a = 0; a < 3; ++a) {
      if (c[i][a].is_zero()) continue;
      if (c[i][a] != Quadratic(1) && c[i][a] != Quadratic(-1)) return std::nullopt;
      rows[i] = {a, c[i][a] == Quadratic(-1)};
      ++nonzero;
    }
    if (nonzero != 1) return std::nullopt;
  }
  return rows;
}

// T'_I = sign T_P for a signed permutation: a copy of every value.
SymbolicArray Permuted(const SymbolicArray& t, const std::array<SignedColumn, 3>& rows, int rank, bool negate) {
  SymbolicArray out(t.size());
  std::vector<std::size_t> digits(static_cast<std::size_t>(rank));
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    for (std::size_t k = digits.size(), rest = flat; k-- > 0; rest /= 3) digits[k] = rest % 3;
    std::size_t source = 0;
    bool negative = negate;
    for (std::size_t d : digits) {
      source = source * 3 + rows[d].column;
      negative = negative != rows[d].negative;
    }
    out[flat] = t[source];
    if (negative)
      for (TensorTerm& term : out[flat]) term.coefficient = -term.coefficient;
  }
  return out;
}

// T'_i..l = (det R)^axial C_ip ... C_ls T_p..s, one index at a time.
SymbolicArray Transform(const SymbolicArray& t, const QuadraticMatrix3& c, int rank, bool negate) {
  if (const auto rows = SignedPermutationOf(c)) return Permuted(t, *rows, rank, negate);
  SymbolicArray current = t;
  std::size_t stride = Power3(rank - 1);
  for (int p = 0; p < rank; ++p, stride /= 3) {
    SymbolicArray next(current.size());
    for (std::size_t flat = 0; flat < current.size(); ++flat) {
      const std::size_t digit = (flat / stride) % 3;
      const std::size_t base = flat - digit * stride;
      for (std::size_t a = 0; a < 3; ++a)
        if (!c[digit][a].is_zero() && !current[base + a * stride].empty())
          AddScaled(next[flat], current[base + a * stride], c[digit][a]);
    }
    current = std::move(next);
  }
  if (negate)
    for (auto& terms : current)
      for (TensorTerm& term : terms) term.coefficient = -term.coefficient;
  return current;
}

// The tensor of domain state 1 in its free components (the form is in
// components: every factor 1).
SymbolicArray StateTensor(const TensorForm& form) {
  SymbolicArray t(form.places.size());
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    const TensorPlace& p = form.places[flat];
    if (p.sign == 0) continue;
    for (const TensorTerm& term : form.values[p.component])
      t[flat].push_back({term.free, p.sign < 0 ? -term.coefficient : term.coefficient});
    std::sort(t[flat].begin(), t[flat].end(), [](const TensorTerm& x, const TensorTerm& y) { return x.free < y.free; });
  }
  return t;
}

// With time reversal a starred pair is exchanged: T'_I = sign T_p(I), where
// position k of p(I) holds I[image[k]] (an involution, so p is its inverse).
SymbolicArray Permute(const SymbolicArray& t, const SignedPermutation& p, int rank) {
  SymbolicArray out(t.size());
  std::vector<std::size_t> digits(static_cast<std::size_t>(rank));
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    for (std::size_t k = digits.size(), rest = flat; k-- > 0; rest /= 3) digits[k] = rest % 3;
    std::size_t moved = 0;
    for (int index : p.image) moved = moved * 3 + digits[static_cast<std::size_t>(index)];
    out[flat] = t[moved];
    if (p.sign < 0)
      for (TensorTerm& term : out[flat]) term.coefficient = -term.coefficient;
  }
  return out;
}

bool SameValues(const TensorValues& a, const TensorValues& b) {
  const auto same_terms = [](const std::vector<TensorTerm>& x, const std::vector<TensorTerm>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const TensorTerm& u, const TensorTerm& v) {
      return u.free == v.free && u.coefficient == v.coefficient;
    });
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_terms);
}

// The combinations of F's free components that vanish on G's form: the
// null space of G's free components written in F's (both forms list the
// same components of the same type).
std::vector<std::vector<Quadratic>> SpontaneousParts(const TensorForm& parent, const TensorForm& state) {
  std::vector<SparseVector<Quadratic>> rows;
  for (std::size_t k = 0; k < parent.free.size(); ++k) {
    SparseVector<Quadratic> row;
    for (std::size_t j = 0; j < state.free.size(); ++j) {
      Quadratic value;
      for (const TensorTerm& t : parent.values[state.free[j]])
        if (t.free == k) value = value + t.coefficient;
      if (!value.is_zero()) row.push_back({j, value});
    }
    rows.push_back(std::move(row));
  }
  std::vector<std::vector<Quadratic>> parts;
  for (const SparseVector<Quadratic>& v : NullSpace(rows, state.free.size())) {
    std::vector<Quadratic> dense(state.free.size());
    for (const auto& [j, x] : v) dense[j] = x;
    parts.push_back(WholeMultiple(dense));
  }
  return parts;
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
  const SymbolicArray first = StateTensor(s.state);
  std::vector<std::size_t> flats;
  for (const TensorComponent& c : s.state.components) flats.push_back(FlatOf(c.indices));
  for (const MagneticElement& e : representatives) {
    const Matrix3i& g = table.group.operations[e.operation];
    const QuadraticMatrix3 c = CartesianMatrix(g, table.group.hexagonal);
    const bool negate = (type.axial && Determinant(g) < 0) != (type.time_odd && e.time_reversal);
    const bool exchange = e.time_reversal && type.time_reversal != IdentityPermutation(type.rank);
    SymbolicArray image = Transform(first, c, type.rank, negate);
    if (exchange) image = Permute(image, type.time_reversal, type.rank);
    TensorValues values;
    values.reserve(flats.size());
    for (std::size_t flat : flats) values.push_back(std::move(image[flat]));
    const auto same = std::find_if(s.values.begin(), s.values.end(),
                                   [&](const TensorValues& v) { return SameValues(v, values); });
    s.same_as.push_back(static_cast<std::size_t>(same - s.values.begin()));
    if (same == s.values.end()) ++s.distinct;
    s.values.push_back(std::move(values));
  }
  for (std::size_t j : s.state.free)
    if (std::find(s.parent.free.begin(), s.parent.free.end(), j) == s.parent.free.end()) s.spontaneous.push_back(j);
  s.spontaneous_parts = SpontaneousParts(s.parent, s.state);
  return s;
}

}  // namespace

std::vector<std::string> SpontaneousPartTexts(const SpontaneousTensor& s) {
  std::vector<std::string> names;
  for (std::size_t j : s.state.free) names.push_back(s.state.components[j].name);
  std::vector<std::string> texts;
  for (const std::vector<Quadratic>& part : s.spontaneous_parts) texts.push_back(LinearCombinationText(part, names, true));
  return texts;
}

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
