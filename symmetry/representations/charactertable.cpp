#include "representations/charactertable.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "representations/characters.hpp"
#include "core/error.hpp"
#include "representations/mulliken.hpp"

namespace ombrivax {

namespace {

// The whole number a value is, if it is one.
std::optional<long long> WholeNumber(const Cyclotomic& x) {
  if (!x.is_rational()) return std::nullopt;
  const std::string text = x.real().rational_part().to_string();
  if (text.find('/') != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// ASCII letters without case, and " for ''.
std::string LabelKey(std::string_view label) {
  std::string out;
  for (char c : Lower(label)) {
    if (c == '"') out += "''";
    else out += c;
  }
  return out;
}

CharacterTable BuildCharacterTable(const PointGroup& group) {
  CharacterTable t;
  t.group = MakeGroupTable(group);
  t.naming = NameClasses(t.group);
  std::vector<std::vector<std::size_t>> classes;
  t.class_of.assign(t.group.Order(), 0);
  for (std::size_t c = 0; c < t.naming.classes.size(); ++c) {
    classes.push_back(t.naming.classes[c].operations);
    for (std::size_t r : classes.back()) t.class_of[r] = c;
    if (t.naming.classes[c].symbol == "C6") t.epsilon = Epsilon::kSixthRoot;
  }
  const auto rows = IrreducibleCharacters(t.group, classes);
  for (const MullikenLabel& m : MullikenLabels(t.naming, rows)) {
    Irrep irrep;
    irrep.label = m.label;
    irrep.characters = rows[m.row];
    irrep.dimension = static_cast<int>(*WholeNumber(rows[m.row][0]));
    if (m.label == m.real_label || m.label[0] == '1') {
      PhysicalIrrep p;
      p.label = m.real_label;
      p.characters = irrep.characters;
      p.dimension = irrep.dimension;
      t.physical.push_back(p);
    }
    PhysicalIrrep& p = t.physical.back();
    irrep.physical = t.physical.size() - 1;
    p.irreps.push_back(t.irreps.size());
    if (m.label != m.real_label && m.label[0] == '2') {
      for (std::size_t c = 0; c < p.characters.size(); ++c) p.characters[c] += irrep.characters[c];
      p.dimension += irrep.dimension;
    }
    t.irreps.push_back(std::move(irrep));
  }
  return t;
}

// A group as MakeCharacterTable sees it: equal keys, equal tables.
using GroupKey = std::tuple<bool, std::string, std::vector<Matrix3i>, std::vector<Matrix3i>>;

}  // namespace

// Built once per process for each group (an m-3m table costs some 20 million
// instructions), the first tables kept: the point groups of the settings and
// their subgroups are far fewer than the bound.
CharacterTable MakeCharacterTable(const PointGroup& group) {
  static std::mutex mutex;
  static std::map<GroupKey, CharacterTable> built;
  constexpr std::size_t kKept = 512;
  GroupKey key{group.hexagonal, group.symbol, group.generators, group.operations};
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = built.find(key); it != built.end()) return it->second;
  }
  CharacterTable t = BuildCharacterTable(group);
  const std::lock_guard<std::mutex> lock(mutex);
  if (built.size() < kKept) built.emplace(std::move(key), t);
  return t;
}

Character ClassFunction(const CharacterTable& table, const std::function<Cyclotomic(std::size_t)>& of_operation) {
  Character chi;
  for (const NamedClass& c : table.Classes()) chi.push_back(of_operation(c.operations.front()));
  return chi;
}

Cyclotomic InnerProduct(const CharacterTable& table, const Character& a, const Character& b) {
  Cyclotomic sum;
  for (std::size_t c = 0; c < a.size(); ++c)
    sum += Cyclotomic(static_cast<std::int64_t>(table.Classes()[c].operations.size())) * a[c] * b[c].conj();
  return sum / Cyclotomic(static_cast<std::int64_t>(table.Order()));
}

std::vector<int> IrrepMultiplicities(const CharacterTable& table, const Character& chi) {
  std::vector<int> m;
  for (const Irrep& irrep : table.irreps) {
    const auto n = WholeNumber(InnerProduct(table, chi, irrep.characters));
    if (!n || *n < 0) Fail("the class function is not the character of a representation of the group");
    m.push_back(static_cast<int>(*n));
  }
  return m;
}

std::vector<int> PhysicalMultiplicities(const CharacterTable& table, const Character& chi) {
  const std::vector<int> m = IrrepMultiplicities(table, chi);
  std::vector<int> physical;
  for (const PhysicalIrrep& p : table.physical) {
    for (std::size_t i : p.irreps)
      if (m[i] != m[p.irreps.front()])
        Fail("the character is not real: a complex representation occurs without its conjugate");
    physical.push_back(m[p.irreps.front()]);
  }
  return physical;
}

std::string DecompositionText(const std::vector<std::string>& labels, const std::vector<int>& multiplicities) {
  if (labels.size() != multiplicities.size()) throw std::invalid_argument("a multiplicity for each label");
  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (multiplicities[i] == 0) continue;
    if (!text.empty()) text += " + ";
    if (multiplicities[i] > 1) text += std::to_string(multiplicities[i]) + " ";
    text += labels[i];
  }
  return text.empty() ? "0" : text;
}

Character ProductCharacter(const Character& a, const Character& b) {
  Character p(a.size());
  for (std::size_t c = 0; c < a.size(); ++c) p[c] = a[c] * b[c];
  return p;
}

Character PowerCharacter(const CharacterTable& table, const Character& chi, int k) {
  Character p;
  for (const NamedClass& c : table.Classes()) {
    std::size_t g = table.group.identity;
    for (int i = 0; i < k; ++i) g = table.group.product[g][c.operations.front()];
    p.push_back(chi[table.class_of[g]]);
  }
  return p;
}

namespace {

// h_n = (1/n) sum_k s^(k-1) p_k h_(n-k), s = 1 for the symmetric powers and
// -1 for the antisymmetric ones.
Character NewtonPower(const CharacterTable& table, const Character& chi, int n, int s) {
  std::vector<Character> h{Character(chi.size(), Cyclotomic(1))};
  std::vector<Character> p{Character{}};
  for (int k = 1; k <= n; ++k) p.push_back(PowerCharacter(table, chi, k));
  for (int m = 1; m <= n; ++m) {
    Character next(chi.size());
    for (int k = 1; k <= m; ++k) {
      const Cyclotomic sign(k % 2 == 1 || s > 0 ? 1 : -1);
      for (std::size_t c = 0; c < chi.size(); ++c) next[c] += sign * p[k][c] * h[m - k][c];
    }
    for (auto& x : next) x = x / Cyclotomic(m);
    h.push_back(std::move(next));
  }
  return h[n];
}

}  // namespace

Character SymmetricPower(const CharacterTable& table, const Character& chi, int n) { return NewtonPower(table, chi, n, 1); }

Character AntisymmetricPower(const CharacterTable& table, const Character& chi, int n) {
  return NewtonPower(table, chi, n, -1);
}

NamedRepresentation GetRepresentation(const CharacterTable& table, std::string_view label) {
  const std::string key = LabelKey(label);
  for (const PhysicalIrrep& p : table.physical)
    if (LabelKey(p.label) == key) return {p.label, p.dimension, p.characters, true};
  for (const Irrep& i : table.irreps)
    if (LabelKey(i.label) == key) return {i.label, i.dimension, i.characters, false};
  std::string list;
  for (const PhysicalIrrep& p : table.physical) {
    list += " " + p.label;
    if (p.IsComplexPair())
      for (std::size_t i : p.irreps) list += " " + table.irreps[i].label;
  }
  Fail(Quoted(label) + " is no representation of point group " + table.group.group.symbol + "; its labels are" + list);
}

CharacterTable SubgroupTable(const CharacterTable& table, OperationSet subgroup) {
  return MakeCharacterTable(SubgroupOf(table.group, subgroup));
}

Character Restrict(const CharacterTable& table, const Character& chi, const CharacterTable& subgroup) {
  Character restricted;
  for (const NamedClass& c : subgroup.Classes()) {
    const std::size_t r = FindOperation(table.group, subgroup.group.group.operations[c.operations.front()]);
    if (r == table.Order()) Fail("the subgroup's operations are not the group's");
    restricted.push_back(chi[table.class_of[r]]);
  }
  return restricted;
}

}  // namespace ombrivax
