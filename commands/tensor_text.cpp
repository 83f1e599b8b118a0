#include "commands/tensor_text.hpp"

#include <algorithm>
#include <map>

#include "commands/command.hpp"

namespace ombrivax::commands {

namespace {

constexpr const char* kTensorLetters = "ijklmnopqrstuvwxyz";
constexpr const char* kPairLetters = "LMNOPQ";

// Entries longer than this are named in the matrix and listed below it.
constexpr std::size_t kCellWidth = 14;

bool IsFree(const TensorForm& form, std::size_t component) {
  return std::find(form.free.begin(), form.free.end(), component) != form.free.end();
}

const std::string& FreeName(const TensorForm& form, const TensorTerm& t) { return form.components[form.free[t.free]].name; }

// The letters of the matrix notation: d_iL, r_Lk, c_LM, C_LMN.
std::string NotationIndices(const TensorForm& form) {
  std::string s;
  std::size_t pairs = 0;
  for (const auto& b : form.blocks) s += b.size() == 2 ? kPairLetters[pairs++] : kTensorLetters[b[0]];
  return s;
}

std::string TensorIndices(int rank) { return std::string(kTensorLetters).substr(0, std::size_t(rank)); }

// How to write one name: plain "d14", or LaTeX "d_{14}".
struct Style {
  bool latex = false;

  std::string Name(const TensorForm& form, const std::string& name) const {
    if (!latex) return name;
    const std::string& symbol = form.type.symbol;
    static const std::map<std::string, std::string> kGreek = {
        {"eps", "\\varepsilon"}, {"sigma", "\\sigma"}, {"alpha", "\\alpha"}, {"pi", "\\pi"}, {"Pi", "\\Pi"},
        {"chi", "\\chi"},        {"Lambda", "\\Lambda"}, {"kappa", "\\kappa"}};
    const auto it = kGreek.find(symbol);
    const std::string head = it == kGreek.end() ? symbol : it->second;
    const std::string label = name.substr(symbol.size());
    return label.empty() ? head : head + "_{" + label + "}";
  }
  std::string Root() const { return latex ? "\\sqrt{3}" : "sqrt(3)"; }
  // k/den as a factor in front of something
  std::string Fraction(const std::string& num, const std::string& den) const {
    return latex ? "\\tfrac{" + num + "}{" + den + "}" : num + "/" + den;
  }
};

// sum of k_t name_t with rational k_t as content/den times a sum with
// coprime integer coefficients: "c11 - c12" with content 1 and den 2.
struct RationalSum {
  std::string text;
  Rational content = 1, den = 1;
};

RationalSum Sum(const std::vector<std::pair<Rational, std::string>>& terms, const Style& style) {
  RationalSum out;
  Rational content;
  for (const auto& [k, name] : terms) out.den = Lcm(out.den, k.denominator());
  for (const auto& [k, name] : terms) {
    const Rational n = (k * out.den).sign() < 0 ? -(k * out.den) : k * out.den;
    content = content.is_zero() ? n : content * n / Lcm(content, n);
  }
  out.content = terms.size() == 1 ? Rational(1) : content;
  for (const auto& [k, name] : terms) {
    Rational scaled = k * out.den / out.content;
    if (!out.text.empty()) out.text += scaled.sign() < 0 ? " - " : " + ";
    else if (scaled.sign() < 0) out.text += "-";
    if (scaled.sign() < 0) scaled = -scaled;
    out.text += (scaled == Rational(1) ? std::string() : scaled.to_string() + (style.latex ? "\\," : " ")) + name;
  }
  return out;
}

// One term: "-d11", "2 d11", "sqrt(3)/3 p1", "(1/2+sqrt(3)/2) d11".
std::string Term(const Quadratic& q, const std::string& name, bool first, const Style& style) {
  std::string c = q.to_string();
  if (style.latex) {
    std::string l;
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c.compare(i, 7, "sqrt(3)") == 0) l += "\\sqrt{3}", i += 6;
      else if (c[i] == '*') l += "\\,";
      else l += c[i];
    }
    c = l;
  } else {
    std::replace(c.begin(), c.end(), '*', ' ');
  }
  if (!q.rational_part().is_zero() && !q.sqrt3_part().is_zero()) c = "(" + c + ")";
  std::string text;
  if (c.front() == '-') text = first ? "-" : " - ", c.erase(0, 1);
  else if (!first) text = " + ";
  if (c == "1") c.clear();
  else c += style.latex ? "\\," : " ";
  return text + c + name;
}

std::string CombinationIn(const std::vector<TensorTerm>& terms, const TensorForm& form, const Style& style) {
  if (terms.empty()) return "0";
  const auto all = [&](auto pred) { return std::all_of(terms.begin(), terms.end(), pred); };
  const bool rational = all([](const TensorTerm& t) { return t.coefficient.is_rational(); });
  const bool root = all([](const TensorTerm& t) { return t.coefficient.rational_part().is_zero(); });
  if (rational || (root && terms.size() > 1)) {
    // (content root / den) (a d11 + b d12), root = 1 or sqrt(3)
    std::vector<std::pair<Rational, std::string>> parts;
    for (const TensorTerm& t : terms)
      parts.emplace_back(rational ? t.coefficient.rational_part() : t.coefficient.sqrt3_part(),
                         style.Name(form, FreeName(form, t)));
    const RationalSum sum = Sum(parts, style);
    const bool several = terms.size() > 1;
    const std::string space = style.latex ? "\\," : " ";
    const std::string body = several ? "(" + sum.text + ")" : sum.text;
    std::string factor = sum.content == Rational(1) ? "" : sum.content.to_string();
    if (!rational) factor += (factor.empty() ? "" : space) + style.Root();
    if (sum.den == Rational(1) && factor.empty()) return sum.text;
    if (style.latex) {
      if (sum.den != Rational(1)) {
        std::string text = body;
        const bool negative = !several && text.front() == '-';
        if (negative) text.erase(0, 1);
        return (negative ? "-" : "") + style.Fraction(factor.empty() ? "1" : factor, sum.den.to_string()) + text;
      }
      return factor + body;
    }
    const std::string over = sum.den == Rational(1) ? "" : "/" + sum.den.to_string();
    if (!several) return body + over;
    return (factor.empty() ? "" : factor + space) + body + over;
  }
  std::string text;
  for (const TensorTerm& t : terms) text += Term(t.coefficient, style.Name(form, FreeName(form, t)), text.empty(), style);
  return text;
}

// sign * combination, as text.
std::string Signed(const std::vector<TensorTerm>& terms, int sign, const TensorForm& form, const Style& style) {
  if (sign >= 0 || terms.empty()) return CombinationIn(terms, form, style);
  std::vector<TensorTerm> negated = terms;
  for (auto& t : negated) t.coefficient = -t.coefficient;
  return CombinationIn(negated, form, style);
}

std::string Example(const TensorForm& form, const std::vector<int>& values) {
  // values per block: a single index 1..3 or a pair number 1..6
  static const int kPairs[6][2] = {{1, 1}, {2, 2}, {3, 3}, {2, 3}, {3, 1}, {1, 2}};
  const std::string weights = form.table_factors ? form.type.preset->weights : "";
  std::string label, indices;
  int factor = 1;
  for (std::size_t b = 0; b < form.blocks.size(); ++b) {
    label += std::to_string(values[b]);
    if (form.blocks[b].size() == 1) {
      indices += std::to_string(values[b]);
      continue;
    }
    const int* p = kPairs[values[b] - 1];
    indices += std::to_string(p[0]) + std::to_string(p[1]);
    if (p[0] != p[1] && b < weights.size()) factor *= weights[b] - '0';
  }
  const std::string& s = form.type.symbol;
  return s + label + " = " + (factor == 1 ? "" : std::to_string(factor) + " ") + s + "_" + indices;
}

}  // namespace

std::string TypeHeading(const TensorType& type) {
  std::string head;
  if (type.preset)
    head = type.name + " tensor " + type.symbol + " (" + type.preset->title + "), Jahn symbol " + type.jahn;
  else if (!type.jahn.empty())
    head = "tensor " + type.symbol + ", Jahn symbol " + type.jahn;
  else
    head = type.name + " tensor " + type.symbol;
  return head + ": " + DescribeTensorType(type);
}

std::string DefinitionLine(const TensorType& type) {
  return type.preset ? std::string("defined by ") + type.preset->definition : "";
}

TensorType TypeBeforeGroup(const std::vector<std::string>& words) {
  try {
    return GetTensorType(words.at(0));
  } catch (const Error&) {
    // The group first and the type last: say so, rather than that the group
    // is no type.
    bool swapped = words.size() >= 2;
    try {
      if (swapped) GetTensorType(words.back()), ParseGroupArgument({words.begin(), words.end() - 1});
    } catch (const Error&) {
      swapped = false;
    }
    if (!swapped) throw;
    std::string group;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) group.append(i ? " " : "").append(words[i]);
    Fail(Quoted(group) + " is a group and " + Quoted(words.back()) +
         " a tensor type: give the type first, then the group (" + words.back() + " " + group + ")");
  }
}

std::string AliasText(const TensorAlias& alias) {
  const std::string note = alias.note;
  return Quoted(alias.name) + " is " + (note.empty() ? "another name of the preset " : "read as the preset ") + alias.preset +
         (note.empty() ? "" : ": " + note);
}

void WriteTypeHeading(const TensorType& type) {
  WriteLine(TypeHeading(type));
  if (type.preset) WriteLine(DefinitionLine(type));
  if (type.alias) WriteLine(AliasText(*type.alias));
}

namespace {

// Which rule picks the free components, and where tables quote another name.
std::string FreeComponentsLine(const TensorForm& form) {
  std::string line = "free components: the longitudinal ones first, then the earliest by name";
  if (const std::string rule = TableNameRule(form); !rule.empty())
    return line + ", but " + rule + " as the tables name it (--notation components keeps the rule).";
  if (form.type.name == "electro-optic" && form.type.preset) {
    // In components: r42 is the earlier name, the tables of BaTiO3 (4mm)
    // and LiNbO3 (3m) quote the equal r51.
    for (std::size_t i = 0; i < form.components.size(); ++i)
      if (form.components[i].name == "r51" && form.values[i].size() == 1 &&
          form.values[i][0].coefficient == Quadratic(1) && form.components[form.free[form.values[i][0].free]].name == "r42")
        return line + ": r42, where tables of BaTiO3 and LiNbO3 quote the equal r51.";
  }
  return line + " (tables may quote an equal one).";
}

}  // namespace

std::vector<std::string> NotationLines(const TensorForm& form) {
  if (!form.voigt()) return {};
  const std::string& s = form.type.symbol;
  const std::string letters = NotationIndices(form);
  std::string pair_letters;
  for (char c : letters)
    if (c >= 'L' && c <= 'Q') pair_letters += std::string(pair_letters.empty() ? "" : ", ") + c;
  std::vector<std::string> lines;
  lines.push_back("matrix notation " + s + "_" + letters + ", " + pair_letters +
                  " = 1 2 3 4 5 6 for the index pairs 11 22 33 23 31 12;");
  const TensorPreset* preset = form.type.preset;
  const std::string weights = preset ? preset->weights : "";
  const std::string tensor = s + "_" + TensorIndices(form.type.rank);
  std::vector<int> ones, fours;
  for (const auto& b : form.blocks) ones.push_back(1), fours.push_back(b.size() == 2 ? 4 : 1);
  if (form.table_factors && !weights.empty()) {
    std::string weighted;
    int count = 0, last = -1, unweighted = -1;
    std::size_t pair = 0;
    for (std::size_t b = 0; b < form.blocks.size(); ++b) {
      if (form.blocks[b].size() != 2) continue;
      const char letter = kPairLetters[pair++];
      if (weights[b] == '2') {
        weighted += std::string(weighted.empty() ? "" : ", ") + letter;
        ++count;
        last = int(b);
      } else {
        unweighted = int(b);
      }
    }
    std::vector<int> one_pair = ones;
    one_pair[std::size_t(last)] = 4;
    std::string examples = Example(form, one_pair);
    if (unweighted >= 0) {
      std::vector<int> other = ones;
      other[std::size_t(unweighted)] = 4;
      examples += ", " + Example(form, other);
    }
    if (count > 1) examples += ", " + Example(form, fours);
    lines.push_back(s + "_" + letters + " = " + tensor + " times 2 " +
                    (count > 1 ? "for each of " + weighted + " that is" : "when " + weighted + " is") + " 4, 5 or 6 (" +
                    examples + "),");
    lines.push_back("as in the standard tables (" + std::string(preset->source) + ")" +
                    (form.type.name == "electrostriction"
                         ? "; conventions for Q vary, this is the one of the compliances s"
                         : "") +
                    ";");
  } else {
    lines.push_back("each entry is the tensor component itself (" + Example(form, fours) + "), with no factors" +
                    (preset && *preset->weights ? "; the standard tables (" + std::string(preset->source) +
                                                      ") put factors of 2 on shear entries: --notation tables shows them"
                                                : preset ? ", as in " + std::string(preset->source) : "") +
                    ";");
  }
  lines.push_back(FreeComponentsLine(form));
  return lines;
}

std::string Combination(const std::vector<TensorTerm>& terms, const TensorForm& form) {
  return CombinationIn(terms, form, Style{});
}

void WriteGrid(const std::vector<std::vector<std::string>>& cells, const std::vector<std::string>& row_labels,
               const std::vector<std::string>& column_labels) {
  std::size_t width = 1;
  for (const auto& row : cells)
    for (const auto& c : row) width = std::max(width, c.size());
  const auto pad = [&](const std::string& s) { return std::string(width + 2 - std::min(width + 2, s.size()), ' ') + s; };
  std::string head = "   ";
  for (const auto& c : column_labels) head += pad(c);
  WriteLine(head);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    std::string line = "  " + row_labels[r];
    for (const auto& c : cells[r]) line += pad(c);
    WriteLine(line);
  }
}

std::vector<std::string> NumberLabels(std::size_t n) {
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
  return labels;
}

void WriteForm(const TensorForm& form) {
  const std::string& s = form.type.symbol;
  const auto grid = TensorMatrix(form);
  if (form.type.rank == 0) {
    const auto& terms = form.values[grid[0][0].component];
    WriteLine(terms.empty() ? s + " = 0" : "the scalar " + s + " is free");
    return;
  }
  if (form.components.empty()) {
    WriteLine("every component is 0: the index symmetry of this type leaves no tensor but 0, in any group");
    return;
  }
  bool starred = false;
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : grid) {
    cells.emplace_back();
    for (const TensorPlace& p : row) {
      std::string text = p.sign == 0 ? "0" : Signed(form.values[p.component], p.sign, form, Style{});
      if (text.size() > kCellWidth) {
        text = (p.sign < 0 ? "-" : "") + form.components[p.component].name + "*";
        starred = true;
      }
      cells.back().push_back(text);
    }
  }
  if (form.type.rank == 1) {
    WriteLine("vector " + s + "_i, i = 1 2 3:");
    WriteGrid(cells, {" "}, NumberLabels(3));
  } else if (form.type.rank == 2) {
    WriteLine("matrix " + s + "_ij, i down, j across:");
    WriteGrid(cells, NumberLabels(3), NumberLabels(3));
  } else if (!grid.empty()) {
    for (const auto& line : NotationLines(form)) WriteLine(line);
    WriteGrid(cells, NumberLabels(grid.size()), NumberLabels(grid[0].size()));
  } else {
    for (const auto& line : NotationLines(form)) WriteLine(line);
  }
  if (starred) WriteLine("(* too long for the matrix: given below)");
  // Every component that depends on the free ones; the zeros show in the
  // matrix, and without one they are summed up in a line.
  bool blank = !grid.empty(), heading = grid.empty();
  std::size_t zeros = 0;
  for (std::size_t j = 0; j < form.components.size(); ++j) {
    if (IsFree(form, j)) continue;
    if (form.values[j].empty()) {
      ++zeros;
      continue;
    }
    if (blank) WriteLine("");
    if (heading) WriteLine("the other components:");
    blank = heading = false;
    WriteLine(form.components[j].name + " = " + Combination(form.values[j], form));
  }
  if (grid.empty() && heading && zeros == 0) WriteLine("every component is free");
  if (grid.empty() && zeros > 0)
    WriteLine(zeros == form.components.size() ? "every component is 0"
                                              : std::string(heading ? "" : "and ") + "every other component is 0 (" +
                                                    std::to_string(zeros) + " of them)");
}

void WriteLatex(const TensorForm& form, const std::string& comment) {
  const Style latex{true};
  WriteLine("% " + comment);
  if (const std::string definition = DefinitionLine(form.type); !definition.empty()) WriteLine("% " + definition);
  if (form.components.empty()) {
    WriteLine("% every component is 0: the index symmetry of this type leaves no tensor but 0");
    WriteLine("0");
    return;
  }
  const auto grid = TensorMatrix(form);
  if (!grid.empty() && form.type.rank > 0) {
    WriteLine("\\begin{equation*}");
    WriteLine("\\begin{pmatrix}");
    for (std::size_t r = 0; r < grid.size(); ++r) {
      std::string line;
      for (std::size_t c = 0; c < grid[r].size(); ++c) {
        const TensorPlace& p = grid[r][c];
        line += (c ? " & " : "") + (p.sign == 0 ? std::string("0") : Signed(form.values[p.component], p.sign, form, latex));
      }
      WriteLine(line + (r + 1 < grid.size() ? " \\\\" : ""));
    }
    WriteLine("\\end{pmatrix}");
    WriteLine("\\end{equation*}");
    return;
  }
  // The relations: the free components, each dependent one that is not 0,
  // and a line for the zeros, in one align*.
  std::vector<std::string> lines;
  std::string free;
  for (std::size_t f : form.free) free += (free.empty() ? "" : ",\\ ") + latex.Name(form, form.components[f].name);
  lines.push_back(free.empty() ? "&\\text{no component is free}" : "&\\text{free: } " + free);
  std::size_t zeros = 0, dependent = 0;
  for (std::size_t j = 0; j < form.components.size(); ++j) {
    if (IsFree(form, j)) continue;
    ++dependent;
    if (form.values[j].empty()) ++zeros;
    else lines.push_back(latex.Name(form, form.components[j].name) + " &= " + CombinationIn(form.values[j], form, latex));
  }
  if (free.empty() && zeros == dependent) lines = {"&\\text{every component is } 0"};
  else if (dependent == 0) lines.push_back("&\\text{every component is free}");
  else if (zeros > 0) lines.push_back(std::string("&\\text{every ") + (zeros == dependent ? "" : "other ") + "component is } 0");
  WriteLine("\\begin{align*}");
  for (std::size_t i = 0; i < lines.size(); ++i) WriteLine(lines[i] + (i + 1 < lines.size() ? " \\\\" : ""));
  WriteLine("\\end{align*}");
}

}  // namespace ombrivax::commands
