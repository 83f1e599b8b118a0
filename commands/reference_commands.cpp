// reference, explain and check: the computed data file, what an operation
// is, and the check of a data file made by hand.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <numeric>

#include "core/atomicfile.hpp"
#include "core/catalogue.hpp"
#include "commands/command.hpp"
#include "commands/key_spelling.hpp"
#include "core/codepage.hpp"
#include "core/lines.hpp"
#include "core/error.hpp"
#include "core/filename.hpp"
#include "core/matrixdata.hpp"
#include "reference/datacheck.hpp"
#include "groups/describe.hpp"
#include "groups/jones.hpp"
#include "reference/reference.hpp"

namespace ombrivax::commands {

namespace {

constexpr std::size_t kLabelWidth = 15;
constexpr std::size_t kColumnWidth = 14;

void Field(std::string_view label, std::string_view value) {
  std::string line(label);
  line.resize(std::max(kLabelWidth, line.size() + 1), ' ');
  line += value;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  WriteLine(line);
}

void Warning(std::string_view text) { WriteLine("WARNING: " + std::string(text)); }

std::string AxesText(bool hexagonal) {
  return hexagonal ? "hexagonal: |a| = |b|, 120 degrees between a and b, c normal to both"
                   : "cubic: a, b, c orthonormal";
}

std::string DefinitionText(const AxisDirection& d, const SymmetryElement& e) {
  const std::string axis = std::string("[").append(d.label).append("]");
  const std::string n = std::to_string(e.order);
  std::string text;
  if (e.order == 1) {
    text = e.sign > 0 ? "identity 1: every point stays where it is" : "inversion -1 (i): r' = -r";
  } else {
    const std::string turn = "rotation by +" + std::to_string(360 / e.order) + " degrees about " + axis +
                             ", counter-clockwise seen from the tip of " + axis;
    if (e.sign > 0)
      text = turn;
    else if (e.order == 2)
      text = "mirror m (-2) normal to " + axis + ": " + turn + ", then the inversion";
    else
      text = "rotoinversion -" + n + " about " + axis + ": " + turn + ", then the inversion";
  }
  if (e.times > 1) text += "; performed " + std::to_string(e.times) + " times";
  return text;
}

// Determinant, trace and order of k times (rotation by 360/n degrees, times
// -1 for "-"): they do not depend on the axes, nor on whether the lattice is kept.
struct ElementFigures {
  int determinant, trace, order;
};
ElementFigures FiguresOf(const SymmetryElement& e) {
  const int turns = e.order / std::gcd(e.order, e.times);  // order of the rotation part
  const int determinant = e.sign < 0 && e.times % 2 == 1 ? -1 : 1;
  const double angle = 2 * std::numbers::pi * e.times / e.order;
  const int trace = determinant * static_cast<int>(std::lround(1 + 2 * std::cos(angle)));
  const int order = determinant < 0 && turns % 2 == 1 ? 2 * turns : turns;
  return {determinant, trace, order};
}

std::string KindText(int determinant, const std::string& symbol) {
  if (determinant > 0) return symbol == "1" ? "proper (the identity)" : "proper (a rotation)";
  if (symbol == "-1") return "improper (the inversion)";
  if (symbol == "m") return "improper (a mirror)";
  return "improper (a rotoinversion)";
}

std::string TablesNameText(const OperationDescription& d) {
  std::string text = d.name + "  (as International Tables, Vol. A, write it";
  if (d.symbol == "m") text += "; [" + DirectionLabel(*d.axis) + "] is the normal of the mirror";
  return text + ")";
}

void WriteFigures(int determinant, int trace, int order, const std::string& symbol) {
  Field("kind:", KindText(determinant, symbol));
  Field("order:", std::to_string(order));
  Field("determinant:", std::to_string(determinant));
  Field("trace:", std::to_string(trace));
}

// Rows side by side; a column may be shorter or missing.
void WriteMatrixColumns(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& columns) {
  auto line_of = [&](auto cell) {
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::string text = cell(c);
      if (c + 1 < columns.size()) text.resize(std::max(kColumnWidth, text.size() + 2), ' ');
      line += text;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  };
  Field("matrix R:", line_of([&](std::size_t c) { return headers[c]; }));
  for (std::size_t r = 0; r < 3; ++r) {
    const std::string line = line_of([&](std::size_t c) { return r < columns[c].size() ? columns[c][r] : std::string(); });
    if (!line.empty()) Field("", line);
  }
}

std::vector<std::string> RowsOf(const Matrix3i& m) {
  return {FormatMatrixRow(m[0]), FormatMatrixRow(m[1]), FormatMatrixRow(m[2])};
}

void WriteSenseNote(const SymmetryElement* e, const std::string& symbol) {
  const bool key_minus = e && e->sign < 0 && e->order > 1;
  if (!key_minus && symbol.find('-') == std::string::npos) return;
  Field("note:", "in a key, \"-\" after the digit marks the rotoinversion (\"3-\" is -3); International Tables");
  Field("", "write a rotoinversion with a leading \"-\" (a bar) and use \"+\" or \"-\" after the digit for");
  Field("", "the sense of rotation (their 3- is 3+ performed twice)");
}

struct DataSource {
  std::string path;
  bool present = false;
  LineList lines;
};

// The data file as the query reads it; the default b.txt may be absent.
DataSource OpenDataFile(const Args& args) {
  DataSource source;
  source.path = args.get("data", kMatrixDataFileName);
  std::error_code ec;
  if (!args.has("data") && !std::filesystem::exists(PathOfName(source.path), ec)) return source;
  source.lines.SetText(ReadingDataFile(source.path, [&] { return LoadMatrixData(source.path, CurrentCodePage()); }));
  source.present = true;
  return source;
}

int ExplainKey(const std::string& text, const DataSource& data) {
  // ASCII letters without case, as the query compares ("[110]=>h3+").
  const auto index = CombinationIndex(text);
  // A key outside the catalogue: why, with its spelling when the element is
  // written as the International Tables write it ([111]=>-3).
  if (!index) Fail(KeyOutsideCatalogue(text));
  const QueryKeyParts parts =
      index ? QueryKeyParts{&AxisDirectionList[*index / SymmetryElementCount()],
                            &SymmetryElementList[*index % SymmetryElementCount()]}
            : GetQueryKey(text);
  const AxisDirection& d = *parts.direction;
  const SymmetryElement& e = *parts.element;
  const std::string key = MakeQueryKey(d.label, e.label);
  const bool no_axis = e.order > 1 && d.u == 0 && d.v == 0 && d.w == 0;
  const auto computed = OperationMatrix(d, e);

  Field("key:", key);
  Field("axes:", AxesText(e.hexagonal));
  Field("definition:", DefinitionText(d, e));
  std::string symbol;
  if (computed) {
    const OperationDescription description = DescribeOperation(*computed, e.hexagonal);
    symbol = description.symbol;
    Field("Tables name:", TablesNameText(description));
    Field("Jones symbol:", JonesSymbol(*computed));
    WriteFigures(description.determinant, description.trace, description.order, description.symbol);
  } else if (!no_axis) {
    const ElementFigures f = FiguresOf(e);
    WriteFigures(f.determinant, f.trace, f.order, e.sign < 0 && e.order == 2 ? "m" : "");
  }

  std::vector<std::string> headers = {"computed"};
  std::vector<std::vector<std::string>> columns = {computed ? RowsOf(*computed) : std::vector<std::string>{"none"}};
  std::vector<std::string> notes, warnings;
  if (!data.present) {
    notes.push_back("no data file " + data.path + " in the current folder; explained from the definition alone");
  } else {
    const StoredMatrix stored = FindStoredMatrix(data.lines, key);
    const std::string where = data.path + ", line " + std::to_string(stored.line);
    if (stored.occurrences == 0) {
      warnings.push_back(data.path + " has no line " + key + "; a data file holds every key of the template");
    } else {
      headers.push_back("stored (" + where + ")");
      columns.push_back(stored.rows.empty() ? std::vector<std::string>{"none"} : stored.rows);
      if (stored.occurrences > 1)
        warnings.push_back(key + " occurs " + std::to_string(stored.occurrences) + " times in " + data.path +
                           "; shown is the first, and a query shows every one");
      if (stored.rows.empty() && computed)
        warnings.push_back(data.path + " has no matrix under " + key + "; by definition it has the one computed");
      else if (stored.rows.empty())
        notes.push_back("neither the definition nor " + data.path + " gives a matrix");
      else if (!stored.matrix)
        warnings.push_back("the lines under " + key + " in " + data.path + " are not three rows of three integers");
      else if (!computed)
        warnings.push_back(data.path + " gives a matrix under " + key + ", but by definition the key has none");
      else if (*stored.matrix != *computed)
        warnings.push_back("the matrix stored in " + data.path + " differs from the definition (stored " +
                           JonesSymbol(*stored.matrix) + ", computed " + JonesSymbol(*computed) + ")");
      else
        notes.push_back("the matrix stored in " + data.path + " agrees with the definition");
    }
  }
  WriteMatrixColumns(headers, columns);
  if (!computed) {
    if (no_axis)
      Field("no matrix:", "[000] is no direction; only 1+ and 1- have a matrix under it");
    else
      Field("no matrix:", std::string("the operation does not map the lattice of ") + (e.hexagonal ? "hexagonal" : "cubic") +
                    " axes onto itself (R would not be an integer matrix)");
  }
  for (const auto& n : notes) Field("stored:", n);
  for (const auto& w : warnings) Warning(w);
  WriteSenseNote(&e, symbol);
  return 0;
}

int ExplainSymbol(const std::string& text, const std::string& axes) {
  const bool hexagonal = axes == "hexagonal";
  const Matrix3i m = ParseJonesSymbol(text);
  const auto keys = KeysOfMatrix(m, hexagonal);
  if (keys.empty())
    Fail(Quoted(text) + " is not a point operation of " + axes + " axes: one of the " + (hexagonal ? "24" : "48") +
         " operations of " + (hexagonal ? "6/mmm" : "m-3m") + " is meant, as " +
         (hexagonal ? "-y,x-y,z (3+ [001])" : "z,x,y (3+ [111])"));
  const OperationDescription description = DescribeOperation(m, hexagonal);
  Field("Jones symbol:", JonesSymbol(m));
  Field("axes:", AxesText(hexagonal));
  Field("Tables name:", TablesNameText(description));
  WriteFigures(description.determinant, description.trace, description.order, description.symbol);
  WriteMatrixColumns({"(r' = R r)"}, {RowsOf(m)});
  Field("keys:", std::to_string(keys.size()) + (keys.size() == 1 ? " key has" : " keys have") + " this matrix");
  for (const auto& k : keys) Field("", MakeQueryKey(k.direction->label, k.element->label));
  WriteSenseNote(nullptr, description.symbol);
  return 0;
}

struct KindName {
  FindingKind kind;
  const char* one;
  const char* many;
};

constexpr KindName kKindNames[] = {
    {FindingKind::kUnknownKey,       "unknown key",       "unknown keys"},
    {FindingKind::kKeyOutOfOrder,    "key out of order",  "keys out of order"},
    {FindingKind::kRepeatedKey,      "repeated key",      "repeated keys"},
    {FindingKind::kMissingKey,       "missing key",       "missing keys"},
    {FindingKind::kStrayLine,        "stray line",        "stray lines"},
    {FindingKind::kIncompleteMatrix, "incomplete matrix", "incomplete matrices"},
    {FindingKind::kUnreadableRow,    "unreadable row",    "unreadable rows"},
    {FindingKind::kWrongMatrix,      "wrong matrix",      "wrong matrices"},
    {FindingKind::kNeedlessMatrix,   "needless matrix",   "needless matrices"},
    {FindingKind::kMissingMatrix,    "missing matrix",    "missing matrices"},
};

// "3 findings: 1 unknown key, 2 missing matrices"
std::string FindingSummary(const DataCheck& check) {
  std::string text = std::to_string(check.findings) + (check.findings == 1 ? " finding:" : " findings:");
  const char* separator = " ";
  for (const auto& k : kKindNames) {
    const std::size_t n = check.by_kind[static_cast<std::size_t>(k.kind)];
    if (n == 0) continue;
    text.append(separator).append(std::to_string(n)).append(" ").append(n == 1 ? k.one : k.many);
    separator = ", ";
  }
  return text;
}

// A Jones symbol may start with "-" ("-y,x-y,z"): a word with a comma is
// never an option, so it goes after "--".
std::vector<std::string> SymbolsAsPositional(const std::vector<std::string>& words) {
  if (std::find(words.begin(), words.end(), "--") != words.end()) return words;
  std::vector<std::string> options, symbols;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool takes_value = (words[i] == "-d" || words[i] == "--axes") && i + 1 < words.size();
    if (takes_value) {
      options.push_back(words[i]);
      options.push_back(words[++i]);
    } else if (words[i].starts_with('-') && words[i].find(',') != std::string::npos) {
      symbols.push_back(words[i]);
    } else {
      options.push_back(words[i]);
    }
  }
  if (symbols.empty()) return words;
  options.push_back("--");
  options.insert(options.end(), symbols.begin(), symbols.end());
  return options;
}

}  // namespace

int RunReference(const Args& args) {
  const std::string bytes = BuildReferenceData();
  if (args.has("output"))
    WriteFileAtomically(args.get("output", ""), bytes);
  else
    WriteOut(bytes);
  return 0;
}

int RunExplain(const Args& args) {
  const std::string& what = args.positional[0];
  // A Jones symbol has commas, a key none; a word without commas is taken as a
  // key, so that a mistake in it is told in terms of keys.
  if (what.find(',') == std::string::npos || what.find("]=>") != std::string::npos) {
    if (args.has("axes")) throw UsageError(ParameterMention("axes") + " goes with a Jones symbol; a key names its own axes");
    return ExplainKey(what, OpenDataFile(args));
  }
  if (args.has("data")) throw UsageError("-d goes with a key; a Jones symbol is explained from the definition");
  const std::string axes = args.get("axes", "");
  if (axes != "cubic" && axes != "hexagonal")
    throw UsageError(args.has("axes") ? ParameterMention("axes") + " is cubic or hexagonal, not '" + Abbreviated(axes) + "'"
                                        : "a Jones symbol needs " + ParameterMention("axes") + " cubic or " + ParameterMention("axes") + " hexagonal");
  return ExplainSymbol(what, axes);
}

// The findings of one kind that check writes out; beyond them one line
// tells how many more there are, so that the output stays within about 1 MB
// whatever the file (100 MiB of line breaks are 50 million stray lines).
constexpr std::size_t kFindingsShown = 1000;

int RunCheck(const Args& args) {
  const std::string path = args.get("data", kMatrixDataFileName);
  // The text as loaded, and nothing per finding: each is written as it is found.
  const std::string text = ReadingDataFile(path, [&] { return LoadMatrixData(path, CurrentCodePage()); });
  std::array<std::size_t, kFindingKinds> written{};
  const DataCheck check = CheckMatrixData(text, [&](const Finding& f) {
    if (++written[static_cast<std::size_t>(f.kind)] <= kFindingsShown)
      WriteLine(path + ":" + std::to_string(f.line) + ": " + f.message);
  });
  for (const auto& k : kKindNames) {
    const std::size_t n = check.by_kind[static_cast<std::size_t>(k.kind)];
    if (n > kFindingsShown)
      WriteLine(path + ": " + std::to_string(n - kFindingsShown) + " more " + (n - kFindingsShown == 1 ? k.one : k.many) +
                " not shown (the first " + std::to_string(kFindingsShown) + " of each kind are)");
  }
  if (check.findings == 0) {
    WriteLine(path + ": no findings: " + std::to_string(check.keys) + " keys in catalogue order, " +
              std::to_string(check.matrices) + " matrices, each as defined");
    return 0;
  }
  WriteLine(path + ": " + FindingSummary(check));
  return 1;
}

namespace {

const Parameter kReferenceParameters[] = {
    {"output", ParameterKind::kValue, "FILE",
     "where to write it (default standard output); an existing file is replaced", nullptr, "-o"},
};

}  // namespace

extern const Command kReferenceCommand = {
    "reference",
    "reference [-o FILE]",
    "Writes the reference data file, computed from the definitions: the 988 keys in catalogue order,\n"
    "each key that has a matrix followed by its three rows (\"0 -1 0\"), ASCII, CR LF line ends.\n"
    "data/b.txt is this file.\n",
    kReferenceParameters, 0, 0, RunReference};

namespace {

const Parameter kExplainParameters[] = {
    {"data", ParameterKind::kValue, "FILE",
     "the data file (default b.txt in the current folder, if there is one)", nullptr, "-d"},
    {"axes", ParameterKind::kValue, "AXES",
     "cubic or hexagonal: the axes of a Jones symbol",
     "cubic|hexagonal"},
};

}  // namespace

extern const Command kExplainCommand = {
    "explain",
    "explain (KEY [-d FILE] | SYMBOL --axes cubic|hexagonal)",
    "Explains an operation. For a KEY ([111]=>3-): its definition, its name as International Tables\n"
    "write it (-3+ [111]), Jones symbol, kind, order, determinant and trace, and the matrix computed\n"
    "from the definition next to the one stored in the data file, with a warning when they differ or\n"
    "the file has none. Without the default data file it explains from the definition alone.\n"
    "For a Jones SYMBOL (-y,x-y,z) in the given axes: the same, and every key whose matrix it is.\n"
    "Exit status 0 when explained (warnings included), 2 for input it cannot explain.\n",
    kExplainParameters, 1, 1, RunExplain, "", nullptr, SymbolsAsPositional};

extern const Command kCheckCommand = {
    "check",
    "check [-d FILE]",
    "Checks a data file made by hand from the template against the definitions: keys unknown, out\n"
    "of order, repeated or missing, rows from which three integers cannot be read (spaces, tabs,\n"
    "commas and brackets around them are fine), matrices that differ from the definition, matrices\n"
    "missing or given to a key that has none. One line per finding, FILE:LINE: message.\n"
    "Exit status 0 when clean, 1 with findings, 2 when the file cannot be read.\n",
    kDataFileParameters, 0, 0, RunCheck};

}  // namespace ombrivax::commands
