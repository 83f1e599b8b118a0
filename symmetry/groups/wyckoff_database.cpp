// The settings of spglib's database as affine operations, their names, and
// the Wyckoff letter its datasets give to an orbit.
#include <spglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "groups/wyckoff.hpp"

namespace ombrivax {

namespace {

constexpr int kHallNumbers = 530;

Rational Fraction24(double t) {
  const auto n = static_cast<std::int64_t>(std::lround(t * 24));
  return Rational(((n % 24) + 24) % 24, 24);
}

std::string Compact(std::string_view text) {
  std::string key;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '_') key += c;
  return key;
}

}  // namespace

std::optional<SpaceGroupSetting> SettingOfHallNumber(int hall_number) {
  if (hall_number < 1 || hall_number > kHallNumbers) return std::nullopt;
  const SpglibSpacegroupType t = spg_get_spacegroup_type(hall_number);
  SpaceGroupSetting s;
  s.hall_number = hall_number;
  s.number = t.number;
  s.symbol = t.international_short;
  s.full_symbol = t.international_full;
  s.choice = t.choice;
  s.hall_symbol = t.hall_symbol;
  int rotations[192][3][3];
  double translations[192][3];
  const int n = spg_get_symmetry_from_database(rotations, translations, hall_number);
  for (int k = 0; k < n; ++k) {
    AffineOperation g;
    for (std::size_t r = 0; r < 3; ++r) {
      for (std::size_t c = 0; c < 3; ++c) g.rotation[r][c] = rotations[k][r][c];
      g.translation[r] = Fraction24(translations[k][r]);
    }
    s.operations.push_back(g);
  }
  return s;
}

std::optional<int> FindHallNumber(std::string_view text) {
  const std::string key = Compact(text);
  std::string lower;
  for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.starts_with("hall") && lower.size() > 4 && lower.size() <= 7 &&
      std::all_of(lower.begin() + 4, lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int n = std::stoi(lower.substr(4));
    if (n >= 1 && n <= kHallNumbers) return n;
    return std::nullopt;
  }
  for (int hall = 1; hall <= kHallNumbers; ++hall) {
    const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
    if (Compact(t.hall_symbol) == key) return hall;
    if (t.choice[0] != '\0') {
      const std::string choice = std::string(":") + t.choice;
      if (Compact(t.international_short) + choice == key || Compact(t.international_full) + choice == key)
        return hall;
    }
  }
  return std::nullopt;
}

DatabaseSite DatabaseWyckoffSite(const SpaceGroupSetting& setting, const std::array<double, 3>& point) {
  // A metric the point group keeps: the sum of a generic one turned by each
  // rotation, G = sum W^T G0 W; the lattice its Cholesky factor.
  const double g0[3][3] = {{1.3, 0.21, 0.17}, {0.21, 1.7, 0.13}, {0.17, 0.13, 2.1}};
  double g[3][3] = {};
  for (const AffineOperation& op : setting.operations)
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t k = 0; k < 3; ++k)
          for (std::size_t l = 0; l < 3; ++l) g[i][j] += op.rotation[k][i] * g0[k][l] * op.rotation[l][j];
  double lattice[3][3] = {};  // columns are the cell's vectors: L^T L = G
  double u[3][3] = {};
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t i = 0; i <= j; ++i) {
      double sum = g[i][j];
      for (std::size_t k = 0; k < i; ++k) sum -= u[k][i] * u[k][j];
      u[i][j] = i == j ? std::sqrt(sum) : sum / u[i][i];
    }
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) lattice[i][j] = u[i][j];
  // The point's orbit (type 1) beside a general orbit (type 2), which keeps
  // the symmetry at the setting's.
  std::vector<std::array<double, 3>> atoms;
  std::vector<int> types;
  const std::array<double, 3> general = {0.0713, 0.1947, 0.3571};
  for (int type = 1; type <= 2; ++type) {
    const std::array<double, 3>& x = type == 1 ? point : general;
    for (const AffineOperation& op : setting.operations) {
      std::array<double, 3> y{};
      for (std::size_t i = 0; i < 3; ++i) {
        y[i] = op.translation[i].to_double();
        for (std::size_t j = 0; j < 3; ++j) y[i] += op.rotation[i][j] * x[j];
        y[i] -= std::floor(y[i]);
      }
      const bool seen = std::any_of(atoms.begin(), atoms.end(), [&](const std::array<double, 3>& a) {
        double d = 0;
        for (std::size_t i = 0; i < 3; ++i) d += std::abs(std::remainder(a[i] - y[i], 1.0));
        return d < 1e-6;
      });
      if (seen) continue;
      atoms.push_back(y);
      types.push_back(type);
    }
  }
  SpglibDataset* data = spg_get_dataset_with_hall_number(
      lattice, reinterpret_cast<double(*)[3]>(atoms.data()), types.data(), static_cast<int>(atoms.size()),
      setting.hall_number, 1e-5);
  DatabaseSite site;
  if (!data) return site;
  if (data->hall_number == setting.hall_number) {
    site.letter = static_cast<char>('a' + data->wyckoffs[0]);
    site.site_symmetry = data->site_symmetry_symbols[0];
    for (int k = 0; k < data->n_atoms; ++k) site.multiplicity += data->equivalent_atoms[k] == data->equivalent_atoms[0];
  }
  spg_free_dataset(data);
  return site;
}

}  // namespace ombrivax
