#include "tests/tensors/tensorcheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ombrivax::test {

std::size_t Power3(int n) { return n == 0 ? 1 : 3 * Power3(n - 1); }

namespace {

// The general tensor of the form: for every index tuple, its coefficient on
// each free named entry (T_I = sign * value / factor).
using GeneralTensor = std::vector<std::vector<Quadratic>>;

GeneralTensor Expand(const TensorForm& form) {
  GeneralTensor t(form.places.size(), std::vector<Quadratic>(form.free.size()));
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    const TensorPlace& p = form.places[flat];
    if (p.sign == 0) continue;
    const Quadratic scale = Quadratic(Rational(p.sign) / form.components[p.component].factor);
    for (const TensorTerm& term : form.values[p.component]) t[flat][term.free] = scale * term.coefficient;
  }
  return t;
}

// T'_I = s sum over J of C_{I1 J1} ... C_{In Jn} T_J, one index at a time,
// with s = (det C)^axial (-1)^(time_odd and time reversal).
GeneralTensor Transform(GeneralTensor t, const CartesianOperation& op, const TensorType& type) {
  std::size_t stride = t.size();
  for (int k = 0; k < type.rank; ++k) {
    stride /= 3;
    GeneralTensor out(t.size(), std::vector<Quadratic>(t.front().size()));
    for (std::size_t i = 0; i < t.size(); ++i) {
      const std::size_t ik = i / stride % 3, base = i - ik * stride;
      for (std::size_t j = 0; j < 3; ++j) {
        if (op.matrix[ik][j].is_zero()) continue;
        for (std::size_t f = 0; f < out[i].size(); ++f)
          if (!t[base + j * stride][f].is_zero()) out[i][f] += op.matrix[ik][j] * t[base + j * stride][f];
      }
    }
    t = std::move(out);
  }
  const bool negate = (type.axial && op.determinant < 0) != (type.time_odd && op.time_reversal);
  if (negate)
    for (auto& entry : t)
      for (auto& x : entry) x = -x;
  if (!op.time_reversal || type.time_reversal == IdentityPermutation(type.rank)) return t;
  // With time reversal the indices are permuted: T'_I = sign T_p(I), where
  // position k of p(I) holds I[image[k]] ([V2]*: T'_ij = T_ji).
  GeneralTensor permuted(t.size());
  for (std::size_t flat = 0; flat < t.size(); ++flat) {
    std::vector<std::size_t> digits(std::size_t(type.rank));
    for (std::size_t k = digits.size(), rest = flat; k-- > 0; rest /= 3) digits[k] = rest % 3;
    std::size_t moved = 0;
    for (int index : type.time_reversal.image) moved = moved * 3 + digits[std::size_t(index)];
    permuted[flat] = t[moved];
    if (type.time_reversal.sign < 0)
      for (auto& x : permuted[flat]) x = -x;
  }
  return permuted;
}

QuadraticMatrix3 Times(const QuadraticMatrix3& a, const QuadraticMatrix3& b) {
  QuadraticMatrix3 p{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
  return p;
}

}  // namespace

PointGroup Named(const std::string& symbol) { return GeneratePointGroup(GetPointGroup(symbol)); }

TensorForm Solve(const std::string& type, const std::string& group) {
  return SolveTensorForm(GetTensorType(type), Named(group));
}

TensorForm InTables(TensorForm form) {
  ApplyTableFactors(form);
  return form;
}

// ------------------------------------------------------------ an independent check of invariance

void ExpectInvariant(const TensorForm& form, const std::vector<CartesianOperation>& ops) {
  if (form.free.empty()) return;
  const GeneralTensor t = Expand(form);
  for (std::size_t k = 0; k < ops.size(); ++k) {
    // V2*: time reversal takes the tensor to another one, not to itself.
    if (form.type.time_reversal_relates && ops[k].time_reversal) continue;
    ASSERT_TRUE(Transform(t, ops[k], form.type) == t) << "operation " << k << " changes the form";
  }
  // Each free component is itself, so the form has as many parameters as it counts.
  for (std::size_t f = 0; f < form.free.size(); ++f) {
    ASSERT_EQ(form.values[form.free[f]].size(), 1u);
    EXPECT_EQ(form.values[form.free[f]][0].free, f);
    EXPECT_EQ(form.values[form.free[f]][0].coefficient, Quadratic(1));
  }
}

// ------------------------------------------------------------ an independent count

// The number of invariants of a finite group: the average over the group of
// the character (det g)^axial * average over the index symmetry of
// sign(p) * product over the cycles of p of tr(g^length). An operation with
// time reversal contributes (-1)^time_odd times the same with p followed by
// the type's time-reversal permutation; for V2* only the operations without
// time reversal count.
Rational CharacterCount(const TensorType& type, std::vector<CartesianOperation> group) {
  if (type.time_reversal_relates) std::erase_if(group, [](const auto& g) { return g.time_reversal; });
  const auto perms = IndexSymmetryGroup(type);
  Quadratic sum;
  for (const auto& g : group) {
    std::vector<Quadratic> trace_of_power(std::size_t(type.rank) + 1);
    QuadraticMatrix3 power = g.matrix;
    for (int len = 1; len <= type.rank; ++len, power = Times(power, g.matrix))
      trace_of_power[std::size_t(len)] = power[0][0] + power[1][1] + power[2][2];
    Quadratic chi;
    for (const auto& q : perms) {
      const SignedPermutation p = g.time_reversal ? q * type.time_reversal : q;
      Quadratic product = p.sign;
      std::vector<bool> seen(p.image.size(), false);
      for (std::size_t start = 0; start < p.image.size(); ++start) {
        if (seen[start]) continue;
        std::size_t len = 0;
        for (std::size_t k = start; !seen[k]; k = std::size_t(p.image[k])) seen[k] = true, ++len;
        product = product * trace_of_power[len];
      }
      chi += product;
    }
    if (type.axial && g.determinant < 0) chi = -chi;
    if (type.time_odd && g.time_reversal) chi = -chi;
    sum += chi;
  }
  EXPECT_TRUE(sum.is_rational());
  return sum.rational_part() / Rational(std::int64_t(group.size() * perms.size()));
}

// Closes operations into their (finite) group, for the count.
std::vector<CartesianOperation> Closure(const std::vector<CartesianOperation>& generators) {
  QuadraticMatrix3 one{};
  for (std::size_t i = 0; i < 3; ++i) one[i][i] = 1;
  std::vector<CartesianOperation> all{{one, 1, false}};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (const auto& g : generators) {
      const CartesianOperation p{Times(g.matrix, all[i].matrix), g.determinant * all[i].determinant,
                                 g.time_reversal != all[i].time_reversal};
      if (std::none_of(all.begin(), all.end(), [&](const auto& a) {
            return a.matrix == p.matrix && a.time_reversal == p.time_reversal;
          }))
        all.push_back(p);
    }
  return all;
}

// ------------------------------------------------------------ reading forms

// "-1*d11" style text of one component, for textbook forms.
std::string ValueText(const TensorForm& form, const std::string& name) {
  for (std::size_t j = 0; j < form.components.size(); ++j) {
    if (form.components[j].name != name) continue;
    std::string text;
    for (const TensorTerm& t : form.values[j])
      text.append(t.coefficient.to_string().front() == '-' ? "" : "+")
          .append(t.coefficient.to_string())
          .append("*")
          .append(form.components[form.free[t.free]].name);
    return text.empty() ? "0" : text;
  }
  return "no such component";
}

std::map<std::string, std::string> NonzeroDependents(const TensorForm& form) {
  std::map<std::string, std::string> out;
  for (std::size_t j = 0; j < form.components.size(); ++j)
    if (std::find(form.free.begin(), form.free.end(), j) == form.free.end() && !form.values[j].empty())
      out[form.components[j].name] = ValueText(form, form.components[j].name);
  return out;
}

std::vector<std::string> FreeNames(const TensorForm& form) {
  std::vector<std::string> names;
  for (std::size_t f : form.free) names.push_back(form.components[f].name);
  return names;
}

const std::vector<std::string>& AllPresets() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& p : TensorPresetList) n.push_back(p.name);
    return n;
  }();
  return names;
}

}  // namespace ombrivax::test
