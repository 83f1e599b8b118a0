#include "representations/mulliken.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "core/error.hpp"

namespace ombrivax {

namespace {

struct Row {
  std::size_t row;
  std::vector<Cyclotomic> physical;  // the row, or the row plus its conjugate
  int pair = 0;                      // 0 for a real row, 1 or 2 within a complex-conjugate pair
  int parity = 0;                    // 0: g, ', or neither; 1: u, ''
  std::string parity_text;
  char letter = 'A';
  int number = 0;  // the subscript, 0 for none
};

int LetterRank(char letter) { return static_cast<int>(std::string_view("ABET").find(letter)); }

// The classes the rules read in one group.
struct RuleClasses {
  std::size_t identity = 0;
  std::optional<std::size_t> inversion, horizontal, principal, letter, subscript, t_subscript;
  int principal_order = 0;
  std::vector<std::size_t> twofold_axes;  // 222 and mmm
};

RuleClasses FindRuleClasses(const ClassNaming& naming) {
  const auto find = [&](std::string_view symbol) -> std::optional<std::size_t> {
    for (std::size_t c = 0; c < naming.classes.size(); ++c)
      if (naming.classes[c].symbol == symbol) return c;
    return std::nullopt;
  };
  const auto first_of = [&](std::initializer_list<std::string_view> symbols) -> std::optional<std::size_t> {
    for (std::string_view s : symbols)
      if (const auto c = find(s)) return c;
    return std::nullopt;
  };
  RuleClasses r;
  r.identity = *find("E");
  r.inversion = find("i");
  r.horizontal = r.inversion ? std::nullopt : find("σh");
  switch (naming.system) {
    case AxisSystem::kUniaxial:
      for (const auto& [symbol, n] : {std::pair{"C6", 6}, {"C4", 4}, {"C3", 3}, {"C2", 2}})
        if (!r.principal && (r.principal = find(symbol))) r.principal_order = n;
      r.letter = !r.inversion && !r.horizontal && find("S4") ? find("S4") : r.principal;
      r.subscript = first_of({"C2'", "σv"});
      break;
    case AxisSystem::kOrthorhombic:
      for (std::size_t c = 0; c < naming.classes.size(); ++c)
        if (naming.classes[c].symbol.starts_with("C2")) r.twofold_axes.push_back(c);
      break;
    case AxisSystem::kCubic:
      r.subscript = first_of({"C2'", "σd"});
      r.t_subscript = first_of({"C4", "S4"});
      break;
    case AxisSystem::kNone: break;
  }
  return r;
}

}  // namespace

std::vector<std::string> MullikenRules(const ClassNaming& naming) {
  const RuleClasses r = FindRuleClasses(naming);
  const auto symbol = [&](std::optional<std::size_t> c) { return naming.classes[*c].symbol; };
  std::vector<std::string> rules;
  if (r.letter && symbol(r.letter) != "C3") rules.push_back("A, B: character +1, -1 under " + symbol(r.letter));
  if (!r.twofold_axes.empty()) {
    std::string axes;
    for (std::size_t c : r.twofold_axes) axes += (axes.empty() ? "" : ", ") + naming.classes[c].symbol;
    rules.push_back("B1, B2, B3: character +1 under " + axes + " in turn");
  }
  if (r.subscript)
    rules.push_back(std::string(naming.system == AxisSystem::kCubic ? "A1, A2" : "subscripts 1, 2 of A and B") +
                    ": character +1, -1 under " + symbol(r.subscript));
  if (r.t_subscript) rules.push_back("T1, T2: character positive, negative under " + symbol(r.t_subscript));
  if (r.principal_order == 6) rules.push_back("E1, E2: character 2 cos(60k degrees) under C6, k = 1, 2");
  if (r.inversion) rules.push_back("g, u: character positive, negative under i");
  if (r.horizontal) rules.push_back("', '': character positive, negative under σh");
  return rules;
}

std::vector<MullikenLabel> MullikenLabels(const ClassNaming& naming, const std::vector<std::vector<Cyclotomic>>& rows) {
  const RuleClasses rules = FindRuleClasses(naming);
  const std::size_t identity = rules.identity;
  const auto& inversion = rules.inversion;
  const auto& horizontal = rules.horizontal;
  const auto& principal = rules.principal;
  const auto& letter_class = rules.letter;
  const auto& subscript_class = rules.subscript;
  const auto& t_class = rules.t_subscript;
  const int principal_order = rules.principal_order;
  const auto& twofold_axes = rules.twofold_axes;

  std::vector<Row> labelled;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& chi = rows[r];
    Row row;
    row.row = r;
    row.physical = chi;
    const bool real = std::all_of(chi.begin(), chi.end(), [](const Cyclotomic& x) { return x.is_real(); });
    if (!real) {
      std::vector<Cyclotomic> conjugate;
      for (const auto& x : chi) conjugate.push_back(x.conj());
      const auto partner = std::find(rows.begin(), rows.end(), conjugate);
      if (partner == rows.end()) Fail("a complex character has no complex-conjugate row");
      for (std::size_t c = 0; c < chi.size(); ++c) row.physical[c] += conjugate[c];
      for (std::size_t c = 0; c < chi.size(); ++c)
        if (!chi[c].is_real()) {
          row.pair = Sign(chi[c].imag()) > 0 ? 1 : 2;
          break;
        }
    }
    const auto value = [&](std::size_t c) { return Sign(row.physical[c].real()); };
    const Cyclotomic dimension = row.physical[identity];
    if (const auto parity_class = inversion ? inversion : horizontal) {
      row.parity = value(*parity_class) > 0 ? 0 : 1;
      row.parity_text = inversion ? (row.parity ? "u" : "g") : (row.parity ? "''" : "'");
    }
    if (dimension == Cyclotomic(1)) {
      if (naming.system == AxisSystem::kOrthorhombic) {
        for (std::size_t k = 0; k < twofold_axes.size(); ++k)
          if (value(twofold_axes[k]) < 0) row.letter = 'B';
        if (row.letter == 'B')
          for (std::size_t k = 0; k < twofold_axes.size(); ++k)
            if (value(twofold_axes[k]) > 0) row.number = static_cast<int>(k) + 1;
      } else {
        if (letter_class && value(*letter_class) < 0) row.letter = 'B';
        if (subscript_class) row.number = value(*subscript_class) > 0 ? 1 : 2;
      }
    } else if (dimension == Cyclotomic(2)) {
      row.letter = 'E';
    } else if (dimension == Cyclotomic(3)) {
      row.letter = 'T';
      if (t_class) row.number = value(*t_class) > 0 ? 1 : 2;
    } else {
      Fail("a point group has an irreducible representation of dimension " + dimension.to_string());
    }
    labelled.push_back(std::move(row));
  }

  // E1, E2, ...: where two physically irreducible E share a parity.
  std::map<int, std::vector<std::vector<Cyclotomic>>> es;
  for (const Row& row : labelled) {
    auto& list = es[row.parity];
    if (row.letter == 'E' && std::find(list.begin(), list.end(), row.physical) == list.end()) list.push_back(row.physical);
  }
  for (Row& row : labelled) {
    if (row.letter != 'E' || es[row.parity].size() < 2) continue;
    if (!principal) Fail("two representations E of one parity, but no principal rotation to tell them apart");
    for (int k = 1; 2 * k <= principal_order; ++k)
      if (row.physical[*principal] ==
          Cyclotomic::RootOfUnity(12 * k / principal_order) + Cyclotomic::RootOfUnity(-12 * k / principal_order))
        row.number = k;
  }

  std::sort(labelled.begin(), labelled.end(), [](const Row& a, const Row& b) {
    return std::tuple(a.parity, LetterRank(a.letter), a.number, a.pair) <
           std::tuple(b.parity, LetterRank(b.letter), b.number, b.pair);
  });
  std::vector<MullikenLabel> labels;
  std::set<std::string> seen;
  for (const Row& row : labelled) {
    std::string real_label(1, row.letter);
    if (row.number) real_label += std::to_string(row.number);
    real_label += row.parity_text;
    const std::string label = row.pair ? std::to_string(row.pair) + real_label : real_label;
    if (!seen.insert(label).second) Fail("two irreducible representations would both be labelled " + label);
    labels.push_back({row.row, label, real_label});
  }
  return labels;
}

}  // namespace ombrivax
