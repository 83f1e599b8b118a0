#include "groups/siteadp.hpp"

#include <algorithm>

#include "exact/linearalgebra.hpp"

namespace ombrivax {

const char* const kAdpComponents[6] = {"U11", "U22", "U33", "U12", "U13", "U23"};

const char* AdpConvention() {
  return "U_ij referred to a*, b*, c* (the CIF's _atom_site_aniso_U_ij; beta_ij obey the same)";
}

namespace {

constexpr std::size_t kRow[6] = {0, 1, 2, 0, 0, 1};
constexpr std::size_t kColumn[6] = {0, 1, 2, 1, 2, 2};

// The solver's columns: the off-diagonal components first, so that they are
// the pivots and the diagonal ones stay free, as the tables write them.
constexpr std::size_t kOrder[6] = {5, 4, 3, 2, 1, 0};

std::string Multiple(const Rational& c, const std::string& name, bool first) {
  std::string t = c.sign() < 0 ? (first ? "-" : " - ") : (first ? "" : " + ");
  const Rational a = c.sign() < 0 ? -c : c;
  if (a == Rational(1)) return t + name;
  if (a.denominator() == Rational(1)) return t + a.to_string() + name;
  const std::string numerator = a.numerator() == Rational(1) ? "" : a.numerator().to_string();
  return t + numerator + name + "/" + a.denominator().to_string();
}

}  // namespace

AdpForm SiteAdpForm(const std::vector<Matrix3i>& site_rotations) {
  // (W U W^T)_ij - U_ij = 0 for each operation, over the six components.
  std::vector<std::vector<Rational>> m;
  for (const Matrix3i& w : site_rotations)
    for (std::size_t c = 0; c < 6; ++c) {
      std::vector<Rational> row(6);
      const std::size_t i = kRow[c], j = kColumn[c];
      for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t l = 0; l < 3; ++l) {
          const int coefficient = w[i][k] * w[j][l];
          if (coefficient == 0) continue;
          // U_kl with k, l in either order is one component.
          std::size_t component = 0;
          while (!((kRow[component] == k && kColumn[component] == l) || (kRow[component] == l && kColumn[component] == k)))
            ++component;
          std::size_t at = 0;
          while (kOrder[at] != component) ++at;
          row[at] += Rational(coefficient);
        }
      std::size_t at = 0;
      while (kOrder[at] != c) ++at;
      row[at] = row[at] - Rational(1);
      m.push_back(row);
    }
  const std::vector<std::size_t> pivots = RowReduce(m);
  AdpForm form;
  std::vector<std::size_t> free_columns;
  for (std::size_t at = 0; at < 6; ++at)
    if (std::find(pivots.begin(), pivots.end(), at) == pivots.end()) free_columns.push_back(at);
  // The free components in CIF order.
  std::sort(free_columns.begin(), free_columns.end(), [](std::size_t a, std::size_t b) { return kOrder[a] < kOrder[b]; });
  for (std::size_t f : free_columns) form.free.emplace_back(kAdpComponents[kOrder[f]]);
  for (std::size_t c = 0; c < 6; ++c) {
    std::size_t at = 0;
    while (kOrder[at] != c) ++at;
    std::vector<Rational> value(free_columns.size());
    const auto pivot = std::find(pivots.begin(), pivots.end(), at);
    if (pivot == pivots.end()) {
      value[static_cast<std::size_t>(std::find(free_columns.begin(), free_columns.end(), at) - free_columns.begin())] = Rational(1);
    } else {
      const std::vector<Rational>& row = m[static_cast<std::size_t>(pivot - pivots.begin())];
      for (std::size_t k = 0; k < free_columns.size(); ++k) value[k] = -row[free_columns[k]];
      std::string text;
      for (std::size_t k = 0; k < free_columns.size(); ++k)
        if (!value[k].is_zero()) text += Multiple(value[k], form.free[k], text.empty());
      form.relations.push_back(std::string(kAdpComponents[c]) + " = " + (text.empty() ? "0" : text));
    }
    form.components[c] = value;
  }
  return form;
}

}  // namespace ombrivax
