#include "tensors/symmetrize.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "core/error.hpp"
#include "core/nearest.hpp"
#include "tensors/units.hpp"

namespace ombrivax {

namespace {

std::size_t Power3(int n) {
  std::size_t p = 1;
  for (int i = 0; i < n; ++i) p *= 3;
  return p;
}

// Solves the small symmetric positive definite system g x = b in place.
std::vector<double> Solve(std::vector<std::vector<double>> g, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t best = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(g[r][c]) > std::abs(g[best][c])) best = r;
    std::swap(g[c], g[best]);
    std::swap(b[c], b[best]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c || g[r][c] == 0) continue;
      const double f = g[r][c] / g[c][c];
      for (std::size_t k = c; k < n; ++k) g[r][k] -= f * g[c][k];
      b[r] -= f * b[c];
    }
  }
  for (std::size_t c = 0; c < n; ++c) b[c] /= g[c][c];
  return b;
}

int Weight(const TensorForm& form, std::size_t block) {
  if (!form.table_factors) return 1;
  const std::string weights = form.type.preset->weights;
  return block < weights.size() ? weights[block] - '0' : 1;
}

// Cells as TensorMatrix lays them out: blocks of one index or of a pair.
std::vector<std::vector<int>> MatrixBlocks(const TensorForm& form) {
  if (form.type.rank > 2) return form.blocks;
  std::vector<std::vector<int>> blocks;
  for (int k = 0; k < form.type.rank; ++k) blocks.push_back({k});
  return blocks;
}

}  // namespace

Symmetrized Symmetrize(const TensorForm& form, const std::vector<double>& given) {
  const std::size_t n = form.components.size();
  if (given.size() != form.places.size()) Fail("the measured tensor has the wrong number of components");
  // Computed on the measurement divided by its largest entry, so that the
  // squares in the norms neither overflow (1e200) nor vanish (1e-200).
  double scale = 0;
  for (double x : given) {
    if (!std::isfinite(x)) Fail("the measured tensor has a value that is not a finite number");
    scale = std::max(scale, std::abs(x));
  }
  if (scale == 0) scale = 1;
  std::vector<double> measured(given.size());
  for (std::size_t i = 0; i < given.size(); ++i) measured[i] = given[i] / scale;
  // T_s, the tensor with the type's index symmetry nearest to T: the mean
  // of sign * T_I over each component's tuples.
  std::vector<double> sum(n, 0), count(n, 0);
  double norm2 = 0;
  for (std::size_t i = 0; i < measured.size(); ++i) {
    norm2 += measured[i] * measured[i];
    const TensorPlace& p = form.places[i];
    if (p.sign == 0) continue;
    sum[p.component] += p.sign * measured[i];
    count[p.component] += 1;
  }
  std::vector<double> mean(n);
  for (std::size_t c = 0; c < n; ++c) mean[c] = sum[c] / count[c];
  double asymmetric2 = 0;
  for (std::size_t i = 0; i < measured.size(); ++i) {
    const TensorPlace& p = form.places[i];
    const double d = measured[i] - (p.sign == 0 ? 0.0 : p.sign * mean[p.component]);
    asymmetric2 += d * d;
  }

  // The basis of the form: free parameter f contributes basis[c][f] to the
  // component c (the tensor component, named entry / factor). Parameters
  // that share components are fitted together.
  const std::size_t m = form.free.size();
  std::vector<std::vector<std::pair<std::size_t, double>>> basis(n);
  std::vector<std::size_t> parent(m);
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](std::size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (std::size_t c = 0; c < n; ++c)
    for (const TensorTerm& t : form.values[c]) {
      basis[c].emplace_back(t.free, t.coefficient.to_double() / form.components[c].factor.to_double());
      parent[find(t.free)] = find(form.values[c].front().free);
    }
  std::map<std::size_t, std::vector<std::size_t>> blocks;
  for (std::size_t f = 0; f < m; ++f) blocks[find(f)].push_back(f);
  std::vector<std::size_t> local(m);
  for (const auto& [root, members] : blocks)
    for (std::size_t k = 0; k < members.size(); ++k) local[members[k]] = k;
  std::map<std::size_t, std::vector<std::vector<double>>> gram;
  std::map<std::size_t, std::vector<double>> rhs;
  for (const auto& [root, members] : blocks) {
    gram[root].assign(members.size(), std::vector<double>(members.size(), 0));
    rhs[root].assign(members.size(), 0);
  }
  for (std::size_t c = 0; c < n; ++c) {
    if (basis[c].empty()) continue;
    const std::size_t root = find(basis[c].front().first);
    for (const auto& [f, bf] : basis[c]) {
      rhs[root][local[f]] += count[c] * bf * mean[c];
      for (const auto& [g, bg] : basis[c]) gram[root][local[f]][local[g]] += count[c] * bf * bg;
    }
  }
  Symmetrized out;
  out.free.assign(m, 0);
  for (const auto& [root, members] : blocks) {
    const std::vector<double> x = Solve(gram[root], rhs[root]);
    for (std::size_t k = 0; k < members.size(); ++k) out.free[members[k]] = x[k];
  }
  out.entries.assign(n, 0);
  double forbidden2 = 0;
  for (std::size_t c = 0; c < n; ++c) {
    double w = 0;
    for (const auto& [f, bf] : basis[c]) w += bf * out.free[f];
    out.entries[c] = w * form.components[c].factor.to_double();
    forbidden2 += count[c] * (mean[c] - w) * (mean[c] - w);
  }
  out.norm = scale * std::sqrt(norm2);
  out.asymmetric = scale * std::sqrt(asymmetric2);
  out.forbidden = scale * std::sqrt(forbidden2);
  for (double& x : out.free) x *= scale;
  for (double& x : out.entries) x *= scale;
  const auto finite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
  };
  if (!std::isfinite(out.norm) || !std::isfinite(std::hypot(out.asymmetric, out.forbidden)) || !finite(out.free) ||
      !finite(out.entries))
    Fail("the measurement is too large to compute with: results would pass the largest double-precision "
         "number (about 1.8e308); give it in other units");
  return out;
}

namespace {

// A 6 x 6 matrix that equals its transpose by the type's index symmetry
// (c_ijkl = c_klij), which tables print as its upper triangle.
bool HasSymmetricMatrix(const TensorForm& form) {
  const std::vector<std::vector<TensorPlace>> grid = TensorMatrix(form);
  if (grid.size() != 6 || grid[0].size() != 6) return false;
  const SignedPermutation exchange{{2, 3, 0, 1}, 1};
  const std::vector<SignedPermutation> group = IndexSymmetryGroup(form.type);
  return std::find(group.begin(), group.end(), exchange) != group.end();
}

// The 36 entries of the upper triangle's 21, row by row (C11 ... C16, C22 ... C26, ..., C66).
std::vector<double> FromUpperTriangle(const std::vector<double>& upper) {
  std::vector<double> full(36);
  std::size_t k = 0;
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = i; j < 6; ++j) full[i * 6 + j] = full[j * 6 + i] = upper[k++];
  return full;
}

}  // namespace

void RequireComponents(const TensorForm& form) {
  if (form.components.empty())
    Fail(Quoted(form.type.name) + " has no components: every tensor of this type is zero, so there is nothing "
         "to measure");
}

std::size_t MostMeasuredNumbers(const TensorForm& form) {
  const std::vector<std::vector<TensorPlace>> grid = TensorMatrix(form);
  if (grid.empty()) return form.places.size();
  const std::size_t rows = grid.size(), cols = grid[0].size(), lead = form.type.rank == 1 ? 0 : 1;
  return std::max(form.places.size(), cols + rows * (cols + lead));
}

std::string MeasuredCountsText(const TensorForm& form) {
  const int rank = form.type.rank;
  const std::size_t tuples = Power3(rank);
  const std::vector<std::vector<TensorPlace>> grid = TensorMatrix(form);
  const std::size_t cells = grid.empty() ? 0 : grid.size() * grid[0].size();
  std::string counts = std::to_string(tuples) + " (every component " + form.type.symbol + "_";
  counts += std::string("ijklmnop").substr(0, std::size_t(rank)) + " in index order)";
  if (!grid.empty() && MatrixBlocks(form).size() <= 2) {
    // A vector and a rank 2 matrix are the components in index order.
    std::string matrix = std::to_string(cells) + " (the " + std::to_string(grid.size()) + " x ";
    matrix += std::to_string(grid[0].size()) + " matrix, row by row)";
    counts = cells == tuples ? matrix : matrix + " or " + counts;
    if (HasSymmetricMatrix(form)) counts = "21 (the upper triangle of the 6 x 6 matrix, row by row), " + counts;
  }
  return "this type takes " + counts + ", or entries by name (" + form.components.front().name + " 0.5)";
}

std::vector<double> MeasuredFromNumbers(const TensorForm& form, const std::vector<double>& numbers) {
  RequireComponents(form);
  const int rank = form.type.rank;
  const std::size_t tuples = Power3(rank);
  if (numbers.size() == tuples) return numbers;
  static const int kPairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};
  const std::vector<std::vector<int>> blocks = MatrixBlocks(form);
  const std::vector<std::vector<TensorPlace>> grid = TensorMatrix(form);
  const std::size_t cells = grid.empty() ? 0 : grid.size() * grid[0].size();
  if (numbers.size() == 21 && HasSymmetricMatrix(form)) return MeasuredFromNumbers(form, FromUpperTriangle(numbers));
  if (grid.empty() || blocks.size() > 2 || numbers.size() != cells)
    Fail("the measurement has " + std::to_string(numbers.size()) + (numbers.size() == 1 ? " number" : " numbers") +
         "; " + MeasuredCountsText(form));
  std::vector<double> t(tuples, 0);
  std::vector<std::size_t> sizes;  // values per block: 3 or 6
  for (const auto& b : blocks) sizes.push_back(b.size() == 2 ? 6 : 3);
  for (std::size_t cell = 0; cell < numbers.size(); ++cell) {
    std::vector<std::size_t> value(blocks.size());
    std::size_t rest = cell;
    for (std::size_t b = blocks.size(); b-- > 0;) value[b] = rest % sizes[b], rest /= sizes[b];
    // Every tuple of the cell: each unequal pair in both orders.
    std::vector<std::vector<int>> tuples_of_cell{std::vector<int>(std::size_t(rank))};
    double factor = 1;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      if (blocks[b].size() == 1) {
        for (auto& tuple : tuples_of_cell) tuple[std::size_t(blocks[b][0])] = int(value[b]);
        continue;
      }
      const int i = kPairs[value[b]][0], j = kPairs[value[b]][1];
      std::vector<std::vector<int>> next;
      for (auto tuple : tuples_of_cell) {
        tuple[std::size_t(blocks[b][0])] = i, tuple[std::size_t(blocks[b][1])] = j;
        next.push_back(tuple);
        if (i != j) {
          std::swap(tuple[std::size_t(blocks[b][0])], tuple[std::size_t(blocks[b][1])]);
          next.push_back(tuple);
        }
      }
      tuples_of_cell = std::move(next);
      if (i != j) factor *= Weight(form, b);
    }
    for (const auto& tuple : tuples_of_cell) t[TupleIndex(tuple)] = numbers[cell] / factor;
  }
  return t;
}

namespace {

// Named entries read against the form: each component's entry (with the
// form's factors) where named, and the free components' values.
struct NamedEntries {
  std::vector<double> named;
  std::vector<bool> given;
  std::vector<double> free;
};

NamedEntries ReadNamedEntries(const TensorForm& form, const std::vector<std::pair<std::string, double>>& given_entries) {
  RequireComponents(form);
  std::map<std::string, std::size_t> by_name;
  for (std::size_t c = 0; c < form.components.size(); ++c) by_name[form.components[c].name] = c;
  std::vector<double> named(form.components.size(), 0);  // named entries, with the form's factors
  std::vector<bool> given(form.components.size(), false);
  // A name in another case than the form's (C11 for c11, c111 for C111),
  // when it is the form's only name in that case.
  const auto find = [&](const std::string& name) {
    auto it = by_name.find(name);
    if (it != by_name.end()) return it;
    for (auto other = by_name.begin(); other != by_name.end(); ++other)
      if (other->first.size() == name.size() && EditDistance(other->first, name) == 0) {
        if (it != by_name.end()) return by_name.end();
        it = other;
      }
    return it;
  };
  std::vector<std::pair<std::string, double>> entries;
  for (const auto& [name, v] : given_entries) {
    const auto it = find(name);
    entries.emplace_back(it == by_name.end() ? name : it->first, v);
  }
  for (const auto& [name, v] : entries) {
    const auto it = by_name.find(name);
    if (it == by_name.end())
      Fail(Quoted(name) + " is no component of " + Abbreviated(form.type.name) +
           (form.components.size() == 1
                ? " (its one component is named " + form.components.front().name + ")"
                : " (its components are named as " + form.components.front().name + ", " +
                      form.components.back().name + ")"));
    if (given[it->second]) Fail(Quoted(name) + " is given twice");
    given[it->second] = true;
    named[it->second] = v;
  }
  // The free components: each named one, or set by a named entry that is a
  // multiple of it alone (r51 = r42 in 4mm sets r42), the first in the text.
  std::vector<std::optional<double>> free(form.free.size());
  for (std::size_t f = 0; f < form.free.size(); ++f)
    if (given[form.free[f]]) free[f] = named[form.free[f]];
  for (const auto& [name, v] : entries) {
    const std::vector<TensorTerm>& terms = form.values[by_name[name]];
    if (terms.size() == 1 && !free[terms[0].free]) free[terms[0].free] = v / terms[0].coefficient.to_double();
  }
  std::string missing;
  std::size_t count = 0;
  for (std::size_t f = 0; f < form.free.size(); ++f)
    if (!free[f]) missing += (count++ ? ", " : "") + form.components[form.free[f]].name;
  if (count > 0)
    Fail("the entries by name leave " + std::to_string(count) + " of the " + std::to_string(form.free.size()) +
         " independent components unset: " + missing +
         " (name each, or an entry the form makes a multiple of it; every other component follows from them)");
  NamedEntries out{named, given, {}};
  for (const auto& f : free) out.free.push_back(*f);
  return out;
}

// A component's entry as the free values make it.
double EntryOfForm(const TensorForm& form, std::size_t c, const std::vector<double>& free) {
  double entry = 0;
  for (const TensorTerm& t : form.values[c]) entry += t.coefficient.to_double() * free[t.free];
  return entry;
}

}  // namespace

std::vector<double> FreeFromEntries(const TensorForm& form, const std::vector<std::pair<std::string, double>>& entries) {
  const NamedEntries read = ReadNamedEntries(form, entries);
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    if (!read.given[c]) continue;
    const double made = EntryOfForm(form, c, read.free);
    const double scale = std::max({std::abs(made), std::abs(read.named[c]), 1e-300});
    if (std::abs(made - read.named[c]) > 1e-9 * scale)
      Fail(form.components[c].name + " is no free component of this form and the value given, " +
           FigureText(read.named[c]) + ", is not what the form makes it from the others, " + FigureText(made) +
           "; give the free components or entries that agree with them");
  }
  return read.free;
}

std::vector<double> MeasuredFromEntries(const TensorForm& form,
                                        const std::vector<std::pair<std::string, double>>& entries) {
  const NamedEntries read = ReadNamedEntries(form, entries);
  const std::vector<double>& named = read.named;
  const std::vector<bool>& given = read.given;
  // Every component not named follows from the free ones; a named one keeps
  // its value, so that what the form forbids shows in the fit.
  std::vector<double> value(form.components.size(), 0);
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    double entry = named[c];
    if (!given[c]) {
      entry = EntryOfForm(form, c, read.free);
      if (!std::isfinite(entry))
        Fail("the measurement is too large to compute with: " + form.components[c].name +
             ", which the form ties to the entries named, passes the largest double-precision number (about "
             "1.8e308); give it in other units");
    }
    value[c] = entry / form.components[c].factor.to_double();
  }
  std::vector<double> t(form.places.size(), 0);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (form.places[i].sign != 0) t[i] = form.places[i].sign * value[form.places[i].component];
  return t;
}

}  // namespace ombrivax
