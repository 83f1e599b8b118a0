// Space groups from spglib's database of the 530 settings (Hall numbers)
// that International Tables, Vol. A, Table 4.3.2.1, lists.
#include "groups/spacegroup.hpp"

#include <spglib.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace ombrivax {

namespace {

constexpr int kHallNumbers = 530;

// Spaces, the underscores of screw axes and TeX braces are left out, so that
// P6_3mc, "P 63 m c" and P6_{3}mc compare equal; no two space groups share
// a symbol so compared.
std::string Key(std::string_view text) {
  std::string key;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '{' && c != '}') key += c;
  return key;
}

bool Rhombohedral(const SpglibSpacegroupType& t) { return std::string_view(t.choice) == "R"; }

// The first Hall number of each space-group number, its standard setting:
// the settings come in the order of their numbers.
struct FirstHalls {
  int of[231] = {};
};

const FirstHalls& TheFirstHalls() {
  static const FirstHalls halls = [] {
    FirstHalls h;
    for (int hall = 1; hall <= kHallNumbers; ++hall) {
      const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
      if (t.number >= 1 && t.number <= 230 && !Rhombohedral(t) && h.of[t.number] == 0) h.of[t.number] = hall;
    }
    return h;
  }();
  return halls;
}

struct Database {
  std::map<std::string, int> hall_of_key;  // the first Hall number of each symbol
};

const Database& TheDatabase() {
  static const Database db = [] {
    Database d;
    for (int hall = 1; hall <= kHallNumbers; ++hall) {
      const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
      if (t.number < 1 || t.number > 230 || Rhombohedral(t)) continue;
      // "P 2_1/c = P 1 1 2_1/b = P 2_1/b": the symbol and its other forms.
      std::vector<std::string> names = {t.international_short, t.international_full, t.schoenflies};
      const std::string_view all = t.international;
      for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('=', start), all.size());
        names.emplace_back(all.substr(start, end - start));
        start = end + 1;
      }
      for (const std::string& name : names)
        if (const std::string key = Key(name); !key.empty()) d.hall_of_key.emplace(key, hall);
    }
    return d;
  }();
  return db;
}

SpaceGroup Make(int hall) {
  const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
  // The settings of one number stand together, its standard one first.
  int first = hall;
  while (first > 1 && spg_get_spacegroup_type(first - 1).number == t.number) --first;
  SpaceGroup group;
  group.number = t.number;
  group.hall_number = hall;
  group.symbol = spg_get_spacegroup_type(first).international_short;
  if (hall != first) group.setting = t.international_full;
  group.hexagonal = IsHexagonalFamily(t.number);
  int rotations[192][3][3];
  double translations[192][3];
  const int n = spg_get_symmetry_from_database(rotations, translations, hall);
  for (int i = 0; i < n; ++i) {
    Matrix3i m;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = rotations[i][r][c];
    if (std::find(group.rotations.begin(), group.rotations.end(), m) == group.rotations.end())
      group.rotations.push_back(m);
  }
  return group;
}

}  // namespace

bool SpaceGroupsAvailable() { return true; }

std::optional<SpaceGroup> FindSpaceGroup(std::string_view text) {
  const std::string key = Key(text);
  if (!key.empty() && key.size() <= 3 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int number = std::stoi(key);
    if (number < 1 || number > 230) return std::nullopt;
    return Make(TheFirstHalls().of[number]);
  }
  const Database& db = TheDatabase();
  const auto it = db.hall_of_key.find(key);
  if (it == db.hall_of_key.end()) return std::nullopt;
  return Make(it->second);
}

std::optional<SpaceGroup> SpaceGroupOfHallNumber(int hall_number) {
  if (hall_number < 1 || hall_number > kHallNumbers || Rhombohedral(spg_get_spacegroup_type(hall_number)))
    return std::nullopt;
  return Make(hall_number);
}

std::vector<std::string> SpaceGroupSymbols() {
  std::vector<std::string> symbols;
  for (int number = 1; number <= 230; ++number)
    symbols.emplace_back(spg_get_spacegroup_type(TheFirstHalls().of[number]).international_short);
  return symbols;
}

}  // namespace ombrivax
