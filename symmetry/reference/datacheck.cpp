#include "reference/datacheck.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>

#include "core/catalogue.hpp"
#include "core/error.hpp"
#include "groups/jones.hpp"
#include "core/matrixdata.hpp"
#include "reference/reference.hpp"

namespace ombrivax {

namespace {

constexpr std::size_t kElementCount = std::size(SymmetryElementList);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string CatalogueKey(std::size_t index) {
  return MakeQueryKey(AxisDirectionList[index / kElementCount].label, SymmetryElementList[index % kElementCount].label);
}

std::optional<Matrix3i> DefinedMatrix(std::size_t index) {
  return OperationMatrix(AxisDirectionList[index / kElementCount], SymmetryElementList[index % kElementCount]);
}

// A line that the query takes for a key, or one meant as a key.
bool IsKeyLike(std::string_view line) {
  return CombinationIndex(line).has_value() || line.find("]=>") != std::string_view::npos;
}

// "0 -1 0 / 1 -1 0 / 0 0 1 (-y,x-y,z)"
std::string MatrixText(const Matrix3i& m) {
  return FormatMatrixRow(m[0]) + " / " + FormatMatrixRow(m[1]) + " / " + FormatMatrixRow(m[2]) + " (" +
         JonesSymbol(m) + ")";
}

// Why a line meant as a key is none, when a reason is plain to see.
std::string UnknownKeyHint(std::string_view line) {
  if (line.starts_with("\xEF\xBB\xBF")) return " (the line starts with a byte-order mark; save the file without one)";
  std::string packed;
  for (char c : line)
    if (!IsBlank(c)) packed += c;
  if (CombinationIndex(packed)) return " (a key has no spaces or tabs)";
  const auto arrow = line.find("]=>");
  if (!line.starts_with('[') || arrow == std::string_view::npos) return "";
  const std::string direction(line.substr(1, arrow - 1));
  const std::string element = UpperAscii(line.substr(arrow + 3));
  if (!FindAxisDirection(direction)) return " (no axis direction " + Quoted(direction) + " in the catalogue)";
  for (const auto& e : SymmetryElementList)
    if (UpperAscii(e.label) == element) return "";
  return " (no symmetry element " + Quoted(line.substr(arrow + 3)) + " in the catalogue)";
}

// The lines of loaded text one after another, each read as a view reads it
// (at most kMaxLineBytes), with the next few lines in sight.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : cursor_(text) {}
  // The line `k` places after the current one (0: the current), or null past the end.
  const std::string_view* Ahead(std::size_t k) {
    while (ahead_.size() <= k) {
      std::string_view line;
      if (!cursor_.Next(line)) return nullptr;
      ahead_.push_back(line.substr(0, kMaxLineBytes));
    }
    return &ahead_[k];
  }
  void Skip(std::size_t n) {
    for (; n > 0 && Ahead(0); --n) {
      ahead_.pop_front();
      ++number_;
    }
  }
  std::size_t number() const { return number_; }  // of the current line, from 0

 private:
  LineCursor cursor_;
  std::deque<std::string_view> ahead_;
  std::size_t number_ = 0;
};

std::string StrayLine(std::string_view line) {
  if (line.empty()) return "empty line: neither a key nor one of the three rows under a key";
  return Quoted(line) + " is neither a key nor one of the three rows under a key";
}

}  // namespace

std::optional<Row3i> ReadMatrixRow(std::string_view line) {
  Row3i row{};
  std::size_t count = 0;
  int commas = 0;  // since the last number
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c) || c == '[' || c == ']' || c == '(' || c == ')') {
      ++i;
    } else if (c == ',') {
      if (++commas > 1) return std::nullopt;
      ++i;
    } else {
      // A number: an optional sign and digits, ended by a separator or the end.
      std::size_t start = i;
      if (c == '+') start = ++i;
      int value = 0;
      const auto r = std::from_chars(line.data() + start, line.data() + line.size(), value);
      if (r.ec != std::errc() || (c == '+' && line[start] == '-') || count == 3) return std::nullopt;
      i = static_cast<std::size_t>(r.ptr - line.data());
      if (i < line.size()) {
        const char next = line[i];
        if (!IsBlank(next) && next != ',' && next != '[' && next != ']' && next != '(' && next != ')')
          return std::nullopt;
      }
      row[count++] = value;
      commas = 0;
    }
  }
  if (count != 3) return std::nullopt;
  return row;
}

StoredMatrix FindStoredMatrix(std::string_view data, std::string_view key) {
  StoredMatrix stored;
  LineReader lines(data);
  for (; lines.Ahead(0); lines.Skip(1)) {
    if (!SameText(*lines.Ahead(0), key)) continue;
    if (stored.occurrences++ > 0) continue;
    stored.line = lines.number() + 1;
    for (std::size_t k = 1; k <= 3 && lines.Ahead(k) && !IsKeyLike(*lines.Ahead(k)); ++k)
      stored.rows.emplace_back(*lines.Ahead(k));
  }
  if (stored.rows.size() == 3) {
    Matrix3i m{};
    for (int r = 0; r < 3; ++r) {
      const auto row = ReadMatrixRow(stored.rows[r]);
      if (!row) return stored;
      m[r] = *row;
    }
    stored.matrix = m;
  }
  return stored;
}

namespace {

// What the first pass over the file learns: the line of each key's first
// occurrence, and the findings that only the whole file tells (keys out of
// order, keys missing), in line order.
struct Survey {
  std::size_t lines = 0;
  std::vector<std::size_t> first_line;  // by catalogue index; 0 when absent
  std::size_t keys = 0;
  std::vector<Finding> placed;
};

Survey SurveyKeys(std::string_view text) {
  Survey survey;
  survey.first_line.assign(CombinationCount(), 0);
  struct Present {
    std::size_t index, line;
  };
  std::vector<Present> present;  // first occurrences, in file order
  LineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) {
    ++survey.lines;
    const auto index = CombinationIndex(line.substr(0, kMaxLineBytes));
    if (!index || survey.first_line[*index] != 0) continue;
    survey.first_line[*index] = survey.lines;
    present.push_back({*index, survey.lines});
  }
  survey.keys = present.size();

  // Keys out of order: those outside one longest run in catalogue order,
  // the fewest that moving puts the rest in order.
  std::vector<std::size_t> tails;                          // positions in `present`
  std::vector<std::size_t> previous(present.size(), SIZE_MAX);
  for (std::size_t p = 0; p < present.size(); ++p) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), present[p].index,
                                     [&](std::size_t t, std::size_t index) { return present[t].index < index; });
    if (at != tails.begin()) previous[p] = *(at - 1);
    if (at == tails.end())
      tails.push_back(p);
    else
      *at = p;
  }
  std::vector<bool> in_order(present.size(), false);
  for (std::size_t p = tails.empty() ? SIZE_MAX : tails.back(); p != SIZE_MAX; p = previous[p]) in_order[p] = true;
  std::vector<std::size_t> ordered_line(CombinationCount(), 0);
  std::vector<Finding> out_of_order;
  for (std::size_t p = 0; p < present.size(); ++p) {
    const std::size_t index = present[p].index;
    if (in_order[p]) {
      ordered_line[index] = present[p].line;
      continue;
    }
    out_of_order.push_back(
        {present[p].line, FindingKind::kKeyOutOfOrder,
         "key " + CatalogueKey(index) + " is out of catalogue order; its place is " +
             (index == 0 ? std::string("at the start of the file") : "right after " + CatalogueKey(index - 1))});
  }
  // A missing key belongs before the next key in catalogue order that stands in order.
  const std::size_t count = survey.lines;
  std::size_t place = count + 1;
  for (std::size_t k = CombinationCount(); k-- > 0;) {
    if (ordered_line[k] != 0) place = ordered_line[k];
    if (survey.first_line[k] != 0) continue;
    survey.placed.push_back({place, FindingKind::kMissingKey,
                             "key " + CatalogueKey(k) + " is missing; its place is " +
                                 (place > count ? std::string("at the end of the file")
                                                : "before line " + std::to_string(place))});
  }
  std::reverse(survey.placed.begin(), survey.placed.end());
  survey.placed.insert(survey.placed.end(), out_of_order.begin(), out_of_order.end());
  // On one line a missing key's finding comes first, a key out of order last.
  std::stable_sort(survey.placed.begin(), survey.placed.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return survey;
}

}  // namespace

DataCheck CheckMatrixData(std::string_view text, const std::function<void(const Finding&)>& report) {
  DataCheck check;
  const Survey survey = SurveyKeys(text);
  check.keys = survey.keys;

  std::size_t placed = 0;  // findings of the survey reported so far
  const auto report_one = [&](const Finding& f) {
    ++check.findings;
    ++check.by_kind[static_cast<std::size_t>(f.kind)];
    report(f);
  };
  // The survey's findings before `line`, and its missing keys on it.
  const auto report_placed_before = [&](std::size_t line) {
    for (; placed < survey.placed.size(); ++placed) {
      const Finding& f = survey.placed[placed];
      if (f.line > line || (f.line == line && f.kind != FindingKind::kMissingKey)) break;
      report_one(f);
    }
  };
  // The findings of one key and the lines under it, in line order.
  std::vector<Finding> group;
  const auto add = [&](std::size_t line, FindingKind kind, std::string message) {
    group.push_back({line, kind, std::move(message)});
  };
  const auto report_group = [&] {
    std::stable_sort(group.begin(), group.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& f : group) {
      report_placed_before(f.line);
      report_one(f);
    }
    group.clear();
  };

  LineReader lines(text);
  while (const std::string_view* current = lines.Ahead(0)) {
    const std::string_view line = *current;
    const std::size_t i = lines.number();
    // The lines under the current one up to the next key, at most three.
    std::size_t under = 0;
    while (under < 3 && lines.Ahead(under + 1) && !IsKeyLike(*lines.Ahead(under + 1))) ++under;

    const auto index = CombinationIndex(line);
    if (!index) {
      if (IsKeyLike(line)) {
        add(i + 1, FindingKind::kUnknownKey, Quoted(line) + " is not a key of the catalogue" + UnknownKeyHint(line));
        lines.Skip(1 + under);  // its rows, if any, go with it
      } else {
        add(i + 1, FindingKind::kStrayLine, StrayLine(line));
        lines.Skip(1);
      }
      report_group();
      continue;
    }
    const std::string key = CatalogueKey(*index);
    const bool duplicate = survey.first_line[*index] != i + 1;
    if (duplicate)
      add(i + 1, FindingKind::kRepeatedKey,
          "key " + key + " occurs again (first on line " + std::to_string(survey.first_line[*index]) +
              "); a query shows both entries");

    std::size_t rows = under;
    if (rows < 3) {
      // Empty lines are no rows: a key without a matrix and an empty line after it.
      bool empty = true;
      for (std::size_t r = 1; r <= under; ++r) empty = empty && lines.Ahead(r)->empty();
      if (empty) {
        for (std::size_t r = 1; r <= under; ++r) add(i + r + 1, FindingKind::kStrayLine, StrayLine(""));
        rows = 0;
      }
    }
    const auto defined = DefinedMatrix(*index);
    if (rows == 0) {
      if (defined && !duplicate)
        add(i + 1, FindingKind::kMissingMatrix,
            "the matrix of " + key + " is missing: by definition it is " + MatrixText(*defined));
    } else if (rows < 3) {
      add(i + 1, FindingKind::kIncompleteMatrix,
          key + " has " + std::to_string(rows) + (rows == 1 ? " line" : " lines") +
              " under it; a key with a matrix takes three rows, a key without one stands alone");
    } else {
      Matrix3i stored{};
      bool readable = true;
      for (std::size_t r = 0; r < 3; ++r) {
        const std::string_view row_text = *lines.Ahead(r + 1);
        if (const auto row = ReadMatrixRow(row_text)) {
          stored[r] = *row;
        } else {
          readable = false;
          add(i + 2 + r, FindingKind::kUnreadableRow,
              "row " + Quoted(row_text) + " of " + key + " does not read as three integers");
        }
      }
      if (readable) {
        if (!duplicate) ++check.matrices;
        if (!defined)
          add(i + 1, FindingKind::kNeedlessMatrix,
              key + " has no matrix by definition, but the file gives " + MatrixText(stored) +
                  "; remove its three rows");
        else if (stored != *defined)
          add(i + 1, FindingKind::kWrongMatrix,
              "the matrix of " + key + " differs from its definition: the file has " + MatrixText(stored) +
                  ", the definition " + MatrixText(*defined));
      }
    }
    lines.Skip(1 + under);
    report_group();
  }
  report_placed_before(SIZE_MAX);
  return check;
}

}  // namespace ombrivax
