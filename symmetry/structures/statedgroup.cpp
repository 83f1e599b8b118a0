#include "structures/statedgroup.hpp"

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/error.hpp"

namespace ombrivax {

namespace {

constexpr int kDen = 24;
constexpr double kPi = 3.14159265358979323846;
// Images of one atom closer than this (Å) but not on top of one another
// (0.01 Å) are one atom pushed onto another: the setting is not the file's.
constexpr double kAtomSize = 0.5, kSamePlace = 0.01;
// The atoms that the choice among settings looks at: enough to tell them apart.
constexpr std::size_t kAtomsCompared = 64;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// One setting a statement may mean: its operations (sorted) and its entry
// in the database, when it has one.
struct Choice {
  std::vector<CellOperation> operations;
  const gemmi::SpaceGroup* entry = nullptr;
};

bool operator==(const Choice& a, const Choice& b) { return a.operations == b.operations; }

struct Statement {
  std::string what;  // "the Hall symbol \"-F 4vw 2vw 3\""
  std::string kind;  // "Hall symbol"
  int line = 0;
  std::vector<Choice> choices;  // more than one: the setting is left open
  // A number names every setting of its group; when nothing weaker narrows
  // it, it stands for the standard one and its other origin.
  std::vector<Choice> standard;
};

std::vector<CellOperation> Sorted(const gemmi::GroupOps& group) {
  std::vector<CellOperation> ops;
  for (const gemmi::Op& g : group.all_ops_sorted()) {
    CellOperation op;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) op.rotation[r][c] = g.rot[r][c] / kDen;
      op.translation[r] = ((g.tran[r] % kDen) + kDen) % kDen;
    }
    ops.push_back(op);
  }
  std::sort(ops.begin(), ops.end());
  return ops;
}

Choice ChoiceOf(const gemmi::SpaceGroup& sg) { return {Sorted(sg.operations()), &sg}; }

const gemmi::SpaceGroup* EntryOf(const std::vector<CellOperation>& ops) {
  std::vector<gemmi::Op> list;
  for (const CellOperation& op : ops) {
    gemmi::Op g;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) g.rot[r][c] = op.rotation[r][c] * kDen;
      g.tran[r] = op.translation[r];
    }
    list.push_back(g);
  }
  return gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(list));
}

// The entry and, when its origin is a choice (1 or 2) left open, its sibling.
std::vector<Choice> Settings(const gemmi::SpaceGroup& sg, bool open) {
  std::vector<Choice> out{ChoiceOf(sg)};
  if (!open || (sg.ext != '1' && sg.ext != '2')) return out;
  for (const gemmi::SpaceGroup& other : gemmi::spacegroup_tables::main)
    if (&other != &sg && other.number == sg.number && std::string(other.hm) == sg.hm && (other.ext == '1' || other.ext == '2'))
      out.push_back(ChoiceOf(other));
  std::sort(out.begin(), out.end(), [](const Choice& a, const Choice& b) { return a.entry->ext < b.entry->ext; });
  return out;
}

const gemmi::SpaceGroup* FindByName(const std::string& name, const CrystalCell& cell) {
  if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(name, cell.alpha, cell.gamma)) return sg;
  // The cubic groups' older spelling without the bar: Fd3m, P m 3 m, Ia3d.
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] != '3' || name[i - 1] == '-') continue;
    std::size_t k = i;
    while (k > 1 && name[k - 1] == ' ') --k;
    if (!std::strchr("mnadbc", std::tolower(static_cast<unsigned char>(name[k - 1])))) continue;
    return gemmi::find_spacegroup_by_name(name.substr(0, i) + "-" + name.substr(i), cell.alpha, cell.gamma);
  }
  return nullptr;
}

const gemmi::SpaceGroup* FindByNumber(int number, const std::string& code, const CrystalCell& cell, bool* open) {
  const std::string c = Lower(Trim(code));
  const char ext = c == "1" ? '1' : c == "2" ? '2' : c == "h" ? 'H' : c == "r" ? 'R' : 0;
  *open = ext == 0;
  for (const gemmi::SpaceGroup& sg : gemmi::spacegroup_tables::main)
    if (ext && sg.number == number && sg.ext == ext) return &sg;
  // The number alone: the database's standard setting, an R group's axes by the cell's angles.
  const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_number(number);
  if (sg && sg->ext == 'H' && cell.gamma < 1.125 * cell.alpha) ++sg;
  return sg;
}

// Per atom, its images under the operations that fall closer to one another
// than an atom's size without coinciding.
std::size_t Crowding(const std::vector<CellOperation>& ops, const CrystalCell& cell, const std::vector<CrystalAtom>& atoms) {
  const double ca = std::cos(cell.alpha * kPi / 180), cb = std::cos(cell.beta * kPi / 180), cg = std::cos(cell.gamma * kPi / 180);
  const double g[3][3] = {{cell.a * cell.a, cell.a * cell.b * cg, cell.a * cell.c * cb},
                          {cell.a * cell.b * cg, cell.b * cell.b, cell.b * cell.c * ca},
                          {cell.a * cell.c * cb, cell.b * cell.c * ca, cell.c * cell.c}};
  std::size_t crowded = 0;
  for (std::size_t s = 0; s < std::min(atoms.size(), kAtomsCompared); ++s) {
    std::vector<Vector3> images;
    for (const CellOperation& op : ops) {
      Vector3 p{};
      for (std::size_t i = 0; i < 3; ++i) {
        p[i] = op.translation[i] / double(kDen);
        for (std::size_t j = 0; j < 3; ++j) p[i] += op.rotation[i][j] * atoms[s].position[j];
      }
      bool seen = false;
      for (const Vector3& q : images) {
        double d[3], d2 = 0;
        for (std::size_t i = 0; i < 3; ++i) d[i] = p[i] - q[i] - std::round(p[i] - q[i]);
        for (std::size_t i = 0; i < 3; ++i)
          for (std::size_t j = 0; j < 3; ++j) d2 += d[i] * g[i][j] * d[j];
        if (d2 < kSamePlace * kSamePlace) seen = true;
        else if (d2 < kAtomSize * kAtomSize) ++crowded;
      }
      if (!seen) images.push_back(p);
    }
  }
  return crowded;
}

std::string Describe(const Choice& c) {
  if (!c.entry) return "a setting the database does not tabulate";
  return std::to_string(c.entry->number) + " " + c.entry->xhm() + " (Hall symbol " + Trim(c.entry->hall) + ")";
}

std::string OriginName(const gemmi::SpaceGroup& sg) { return std::string("origin choice ") + sg.ext; }

// The statements the file makes, the strongest first; an unknown symbol or
// Hall symbol gives no choice (its `choices` empty).
std::vector<Statement> Statements(const SymmetryStatements& s, const CrystalCell& cell) {
  std::vector<Statement> out;
  if (!s.listed.empty()) {
    std::vector<CellOperation> sorted = s.listed;
    std::sort(sorted.begin(), sorted.end());
    out.push_back({"the " + std::to_string(s.listed.size()) + " operations listed", "operations listed", s.listed_line,
                   {{sorted, s.magnetic ? nullptr : EntryOf(sorted)}}, {}});
  }
  if (!s.hall.empty()) {
    Statement st{"the Hall symbol " + Quoted(s.hall), "Hall symbol", s.hall_line, {}, {}};
    try {
      const gemmi::GroupOps ops = gemmi::symops_from_hall(s.hall.c_str());
      std::vector<CellOperation> sorted = Sorted(ops);
      st.choices.push_back({sorted, EntryOf(sorted)});
    } catch (const std::exception&) {
    }
    out.push_back(st);
  }
  if (s.number) {
    bool open = true;
    Statement st{"the number " + std::to_string(s.number) + (s.coordinate_code.empty() ? "" : " (coordinate system " + Quoted(s.coordinate_code) + ")"),
                 "number", s.number_line, {}, {}};
    if (const gemmi::SpaceGroup* sg = FindByNumber(s.number, s.coordinate_code, cell, &open)) {
      st.standard = Settings(*sg, open);
      st.choices = st.standard;
      if (open)
        for (const gemmi::SpaceGroup& other : gemmi::spacegroup_tables::main) {
          const Choice c = ChoiceOf(other);
          if (other.number == s.number && std::find(st.choices.begin(), st.choices.end(), c) == st.choices.end())
            st.choices.push_back(c);
        }
    }
    out.push_back(st);
  }
  if (!s.symbol.empty()) {
    bool explicit_setting = false;
    const std::string name = DatabaseSymbol(s.symbol, &explicit_setting);
    Statement st{"the symbol " + Quoted(s.symbol), "symbol", s.symbol_line, {}, {}};
    if (const gemmi::SpaceGroup* sg = FindByName(name, cell)) st.choices = Settings(*sg, !explicit_setting);
    out.push_back(st);
  }
  return out;
}

std::string Taken(const Statement& st) {
  return st.kind == "operations listed" ? "the operations listed were taken" : "the " + st.kind + " was taken";
}

std::vector<Choice> Common(const std::vector<Choice>& a, const std::vector<Choice>& b) {
  std::vector<Choice> out;
  for (const Choice& c : a)
    if (std::find(b.begin(), b.end(), c) != b.end()) out.push_back(c);
  return out;
}

}  // namespace

std::string DatabaseSymbol(const std::string& symbol, bool* explicit_setting) {
  std::string s;
  for (char c : Trim(symbol))
    if (c != '_') s += c == '\t' ? ' ' : c;
  const std::string lower = Lower(s);
  std::string setting;
  // "(origin choice 2)", "origin choice 2", "origin 2".
  for (const char* words : {"(origin choice ", "origin choice ", "(origin ", "origin "}) {
    const std::size_t at = lower.find(words);
    if (at == std::string::npos) continue;
    const std::size_t digit = at + std::string(words).size();
    if (digit < lower.size() && (lower[digit] == '1' || lower[digit] == '2')) {
      setting = std::string(1, lower[digit]);
      s = Trim(s.substr(0, at));
      break;
    }
  }
  // Screw axes written 2(1), as some programs do: 21.
  for (std::size_t at = s.find('('); at != std::string::npos; at = s.find('(', at + 1))
    if (at + 2 < s.size() && std::isdigit(static_cast<unsigned char>(s[at + 1])) && s[at + 2] == ')') s.erase(at + 2, 1).erase(at, 1);
  if (setting.empty()) {
    if (const std::size_t colon = s.find(':'); colon != std::string::npos) {
      setting = Trim(s.substr(colon + 1));
      s = Trim(s.substr(0, colon));
    } else if (s.size() > 2 && s[s.size() - 2] == ' ') {
      // ICSD's last letter: S (origin choice 1), Z (2), H and R (the axes of R groups).
      const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())));
      const bool r_group = std::toupper(static_cast<unsigned char>(s[0])) == 'R';
      if (last == 'S' || last == 'Z' || (r_group && (last == 'H' || last == 'R'))) {
        setting = last == 'S' ? "1" : last == 'Z' ? "2" : std::string(1, last);
        s = Trim(s.substr(0, s.size() - 2));
      }
    }
  }
  if (EndsWith(Lower(setting), "h") || EndsWith(Lower(setting), "r")) setting = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(setting.back()))));
  *explicit_setting = !setting.empty();
  return setting.empty() ? s : s + ":" + setting;
}

DecidedGroup DecideStatedGroup(const SymmetryStatements& s, const CrystalCell& cell, const std::vector<CrystalAtom>& atoms,
                               const std::string& source) {
  DecidedGroup out;
  std::vector<Statement> statements = Statements(s, cell);
  const auto known = std::find_if(statements.begin(), statements.end(), [](const Statement& st) { return !st.choices.empty(); });
  for (auto st = statements.begin(); st != statements.end(); ++st) {
    if (!st->choices.empty()) continue;
    if (known == statements.end())
      Fail(Where(source, st->line) + (st->kind == "symbol" ? "the space group " + Quoted(s.symbol) + " (" + s.symbol_tag + ")"
                                      : st->kind == "Hall symbol" ? "the Hall symbol " + Quoted(s.hall)
                                                                  : "the space-group number " + std::to_string(s.number) + " with the coordinate system " + Quoted(s.coordinate_code)) +
           " is not one the database knows, and the file lists no operations");
    out.notes.push_back(st->what + " is not one the database knows; " + Taken(*known));
  }
  if (known == statements.end()) {
    out.operations.push_back(CellOperation{IdentityMatrix(), {0, 0, 0}, 1});
    return out;
  }
  out.stated = true;
  out.line = known->line;
  std::vector<Choice> chosen = known->choices;
  std::vector<const Statement*> disagreeing;
  for (auto st = known + 1; st != statements.end(); ++st) {
    if (st->choices.empty() || s.magnetic) continue;
    std::vector<Choice> common = Common(chosen, st->choices);
    if (common.empty()) disagreeing.push_back(&*st);
    else chosen = common;
  }
  // A number that nothing narrowed: its standard setting, the origin still open.
  if (!known->standard.empty() && chosen.size() > known->standard.size()) {
    const std::vector<Choice> standard = Common(chosen, known->standard);
    if (!standard.empty()) chosen = standard;
  }
  std::size_t pick = 0;
  if (chosen.size() > 1) {
    // The setting is left open (an origin choice): the atoms decide.
    std::vector<std::size_t> crowding;
    for (const Choice& c : chosen) crowding.push_back(Crowding(c.operations, cell, atoms));
    pick = static_cast<std::size_t>(std::min_element(crowding.begin(), crowding.end()) - crowding.begin());
    const std::size_t next = pick == 0 ? 1 : 0;
    const gemmi::SpaceGroup& taken = *chosen[pick].entry;
    const gemmi::SpaceGroup& other = *chosen[next].entry;
    const bool decided = crowding[pick] < crowding[next];
    out.notes.push_back(known->what + " leaves the origin choice open: " + OriginName(taken) + " (" + taken.xhm() + ") was taken, " +
                        (decided ? "under which no atom's images crowd (under " + OriginName(other) + ", " +
                                       std::to_string(crowding[next]) + " would fall closer than 0.5 Å to another)"
                                 : std::string("the database's first (the atoms fit either)")) +
                        "; write " + other.xhm() + " in the file for the other");
  }
  const Choice& c = chosen[pick];
  if (!disagreeing.empty()) {
    std::string others;
    for (const Statement* d : disagreeing) {
      others += (others.empty() ? "" : ", and ") + d->what + " names " + Describe(d->choices.front());
    }
    out.notes.push_back("the file's statements of its space group disagree: " + known->what +
                        (known->kind == "operations listed" ? " are those of " : " names ") + Describe(c) + ", but " + others +
                        "; " + Taken(*known) + ", the stronger (operations listed, Hall symbol, number, symbol: the strongest first)");
  }
  out.operations = c.operations;
  const CellOperation identity{IdentityMatrix(), {0, 0, 0}, 1};
  std::stable_partition(out.operations.begin(), out.operations.end(), [&](const CellOperation& o) { return o == identity; });
  if (c.entry) {
    out.symbol = c.entry->xhm();
    out.setting_hall = Trim(c.entry->hall);
    out.number = c.entry->number;
  }
  return out;
}

}  // namespace ombrivax
