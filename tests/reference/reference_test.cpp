/*
 * Compares the text of BuildReferenceData, and the code that reads, names and checks such text,
 * with the matrices OperationMatrix computes from the catalogue. The keys stand in the text with
 * directions in the outer loop and elements in the inner one, and a key that has a matrix is
 * followed by its three rows. Reference() builds the text once for the tests to share; tests that
 * need mistakes copy it into lines, edit these, join them again and pass the result to Check,
 * which gathers the findings beside the summary. Vector indexes count from 0 and reported lines
 * from 1, hence the many "+ 1" in expected values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue.hpp"
#include "core/error.hpp"
#include "core/lines.hpp"
#include "groups/operation.hpp"
#include "reference/datacheck.hpp"
#include "groups/describe.hpp"
#include "groups/jones.hpp"
#include "reference/reference.hpp"

using namespace ombrivax;

namespace {

// Built on the first call and kept for the rest of the run, so the reference returned stays valid
// from test to test.
const std::string& Reference() {
  static const std::string text = BuildReferenceData();
  return text;
}

// Binary mode keeps each CR LF as it is in the file, which a byte-for-byte comparison needs. A
// file that cannot be opened reads as an empty string, so the comparison fails instead of
// throwing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The check's findings as they are reported, and its summary.
struct Checked : DataCheck {
  // Kept in the order the callback received them; the tests on line order depend on it.
  std::vector<Finding> found;
};
Checked Check(const std::string& text) {
  Checked checked;
  // The cast assigns the returned summary to the base part alone, so the findings that the
  // callback has pushed into found during the call stay there.
  static_cast<DataCheck&>(checked) = CheckMatrixData(text, [&](const Finding& f) { checked.found.push_back(f); });
  return checked;
}

LineList Lines(std::string text) {
  LineList lines;
  lines.SetText(std::move(text));
  return lines;
}

// The reference as separate lines, to change before joining them again.
std::vector<std::string> ReferenceLines() {
  // Each line is copied into a string of its own, so the result outlives this local LineList and
  // can be edited freely.
  const LineList lines = Lines(Reference());
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i));
  return out;
}

// The last line gets its CR LF too, as in the reference, so joining unchanged lines gives the
// reference text again. No lines give an empty text.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// Gives the 0-based index of the first exact match; the line number in the file is one more. A
// missing line is recorded as a failure and the test goes on with index 0.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << line << " not found";
  return 0;
}

// Counts from the definitions, not from the text, so that it can serve as an independent check on
// the text. Each has_value() adds 0 or 1.
std::size_t MatrixCount() {
  std::size_t count = 0;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) count += OperationMatrix(d, e).has_value();
  return count;
}

std::string KeyOf(const char* direction, const char* element) { return MakeQueryKey(direction, element); }

// For labels of the catalogue whose combination has a matrix: both lookups and the optional are
// dereferenced unchecked, so a pair such as 001 with 6+ must not be passed.
Matrix3i Defined(const char* direction, const char* element) {
  return *OperationMatrix(*FindAxisDirection(direction), *FindSymmetryElement(element));
}

}  // namespace

TEST(ReferenceData, TheShippedDataFileIsTheReference) {
  // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure down to the hint below instead
  // of printing both texts in full.
  EXPECT_TRUE(ReadFile(OMBRIVAX_DATA_FILE) == Reference())
      << OMBRIVAX_DATA_FILE << " differs from the computed reference; write it anew with "
      << "ombrivax-cli reference -o data/b.txt";
}

TEST(ReferenceData, IsAsciiWithCrLfKeysInOrderAndSingleSpacedRows) {
  const std::string& text = Reference();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // ASSERT ends the test at the first bad byte, so one wrong encoding does not give a failure
    // for each byte that follows.
    ASSERT_TRUE((c >= 32 && c < 127) || c == '\r' || c == '\n') << "byte " << i;
    if (c == '\r') {
      // With the check on LF below, this admits line breaks only as CR LF pairs. For a CR as the
      // last byte, text[i + 1] is the string's terminating null, which fails the comparison.
      ASSERT_EQ(text[i + 1], '\n') << "byte " << i;
    }
    if (c == '\n') {
      ASSERT_EQ(text[i - 1], '\r') << "byte " << i;
    }
  }
  // The last key has no matrix, so the text ends with the key itself and not with a row.
  EXPECT_TRUE(text.ends_with("[120]=>H3+(5)\r\n"));

  const std::vector<std::string> lines = ReferenceLines();
  // Index of the next unread line. It moves one step for a key and three more when the key has a
  // matrix, so a surplus or lost row shows up as a mismatch at the next key.
  std::size_t i = 0;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) {
      ASSERT_LT(i, lines.size());
      ASSERT_EQ(lines[i++], MakeQueryKey(d.label, e.label));
      const auto r = OperationMatrix(d, e);
      if (!r) continue;
      for (int row = 0; row < 3; ++row, ++i) {
        // The row is checked both ways: reading it must give the defined numbers, and formatting
        // these must give exactly this line. Reading alone would also accept tabs or brackets.
        ASSERT_EQ(ReadMatrixRow(lines[i]), (*r)[row]) << lines[i];
        EXPECT_EQ(FormatMatrixRow((*r)[row]), lines[i]);
        EXPECT_EQ(lines[i].find("  "), std::string::npos);
      }
    }
  // Nothing may follow the rows or key of the last combination.
  EXPECT_EQ(i, lines.size());
  // The window's actual matrix count, (lines - 988) / 3, is the number of matrices.
  EXPECT_EQ(lines.size(), 988 + 3 * MatrixCount());
}

// Blanks, tabs, single commas and surrounding brackets may separate or enclose the numbers. A
// second comma in a row, a decimal point, a doubled or detached sign, a letter O for a zero and a
// number beyond int make the whole line unreadable, not just one entry.
TEST(ReadMatrixRow, ReadsThreeIntegersAsUsersTypeThem) {
  struct Case {
    const char* line;
    // std::nullopt where the line must not be read as a row.
    std::optional<Row3i> row;
  } cases[] = {
      {"0 -1 0", Row3i{0, -1, 0}},
      {"0\t-1\t0", Row3i{0, -1, 0}},
      {"  1   0  0  ", Row3i{1, 0, 0}},
      {"[0, -1, 0]", Row3i{0, -1, 0}},
      {"(1,0,0)", Row3i{1, 0, 0}},
      {"[[1, 0, 0],", Row3i{1, 0, 0}},
      {"+1 -0 0", Row3i{1, 0, 0}},
      {"1 ,0 ,-1", Row3i{1, 0, -1}},
      {"0 -1", std::nullopt},
      {"0 -1 0 0", std::nullopt},
      {"0 -1 O", std::nullopt},
      {"1,,0,0", std::nullopt},
      {"1.0 0 0", std::nullopt},
      {"1-1 0", std::nullopt},
      {"+-1 0 0", std::nullopt},
      {"- 1 0 0", std::nullopt},
      {"1;0;0", std::nullopt},
      {"99999999999 0 0", std::nullopt},
      {"", std::nullopt},
      {"[001]=>4+", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadMatrixRow(c.line), c.row) << '"' << c.line << '"';
}

TEST(JonesSymbol, WritesAndReadsBackEveryOperationOfBothHolohedries) {
  std::set<Matrix3i> all;
  // The set folds together keys that give the same matrix, both within one set of axes and across
  // the two, which leaves 48 + 24 - 8 = 64 distinct operations.
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList)
      if (const auto r = OperationMatrix(d, e)) all.insert(*r);
  EXPECT_EQ(all.size(), 48u + 24u - 8u);  // 1, -1, 2 [001], m [001], 2 and m along [110] and [1-10] are shared
  for (const auto& m : all) EXPECT_EQ(ParseJonesSymbol(JonesSymbol(m)), m) << JonesSymbol(m);

  const Matrix3i three = {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
  // Letter case, blanks, a leading plus and a term with factor 0 make no difference: "x-y+0z"
  // gives the row 1 -1 0, just as "x-y" does.
  for (const char* text : {"-y,x-y,z", "-Y, X-Y, Z", " - y ,+x - y, +z", "-y,x-y+0z,z"})
    EXPECT_EQ(ParseJonesSymbol(text), three) << text;
  // A factor of 1 is not written, terms with factor 0 are left out, and a row of zeros becomes
  // "0", since an empty row could not be read back.
  EXPECT_EQ(JonesSymbol({{{2, -1, 0}, {0, 0, 0}, {0, 0, -3}}}), "2x-y,0,-3z");
  // Reading also takes a "*" between factor and letter, which writing does not produce.
  EXPECT_EQ(ParseJonesSymbol("2x-y,0,-3*z"), (Matrix3i{{{2, -1, 0}, {0, 0, 0}, {0, 0, -3}}}));
  EXPECT_EQ(ParseJonesSymbol("x+0,y,z"), IdentityMatrix());  // a translation of zero is none

  // Every entry an int holds writes and reads back; sums of terms too.
  const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
  const Matrix3i extreme = {{{most, least, 0}, {least, 1, -1}, {0, 0, most}}};
  EXPECT_EQ(ParseJonesSymbol(JonesSymbol(extreme)), extreme) << JonesSymbol(extreme);
  EXPECT_EQ(JonesSymbol(extreme), "2147483647x-2147483648y,-2147483648x+y-z,2147483647z");
  // Terms on the same letter add up: 3 * 999 = 2997, and -2147483647 - 1 is exactly the least int,
  // which still fits.
  EXPECT_EQ(ParseJonesSymbol("999x+999x+999x,1000y,-2147483647z-z"),
            (Matrix3i{{{2997, 0, 0}, {0, 1000, 0}, {0, 0, least}}}));
}

TEST(JonesSymbol, RejectsWhatIsNoSymbolNamingTheValidForm) {
  struct Case {
    const char* text;
    // Text that must occur in the message. The range cases include a sum, 2147483647 + 1, whose
    // terms fit one by one; 2147483648 is refused here without a minus, though with one it is a
    // valid entry.
    const char* reason;
  } cases[] = {
      {"x,y", "is not a Jones symbol"},
      {"x,y,z,x", "is not a Jones symbol"},
      {"", "is not a Jones symbol"},
      {"x,,z", "row 2 is empty"},
      {"x,y,w", "is not a Jones symbol"},
      {"xy,y,z", "is not a Jones symbol"},
      {"x,y,z-", "is not a Jones symbol"},
      {"x+1/2,y,z", "has a translation part"},
      {"x,y,z+1", "has a translation part"},
      {"[001]=>4+", "is not a Jones symbol"},
      {"2147483648x,y,z", "too large for a matrix entry"},
      {"99999999999999999999999x,y,z", "too large for a matrix entry"},
      {"2147483647x+x,y,z", "too large for a matrix entry"},
  };
  for (const auto& c : cases) {
    try {
      ParseJonesSymbol(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const Error& e) {
      const std::string message = e.what();
      // Whatever the reason, the message starts with the rejected text in quotes and ends with an
      // example of the valid form, so users see both what was read and what to type.
      EXPECT_TRUE(message.starts_with("\"" + std::string(c.text) + "\"")) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_TRUE(message.ends_with("as -y,x-y,z")) << message;
    }
  }
}

// The name depends on the operation, not on the key. 3+ about [-111] is named by the opposite
// direction [1-1-1], and its sense turns with it to 3-. 3-(2) performs the inversion twice, which
// cancels, and turns by 240 degrees, hence 3- with determinant 1.
TEST(DescribeOperation, NamesOperationsAsInternationalTables) {
  struct Case {
    const char* direction;
    const char* element;
    const char* name;
    // The order is the least power that gives the identity. For -3+ it is 6, because three steps
    // complete the turn but leave (-1)^3 = -1. The trace is the determinant times 1 + 2
    // cos(angle): for -6+ that is -(1 + 1) = -2.
    int order, determinant, trace;
  } cases[] = {
      {"111", "3-", "-3+ [111]", 6, -1, 0},
      {"111", "3-(2)", "3- [111]", 3, 1, 0},
      {"-111", "3+", "3- [1-1-1]", 3, 1, 0},
      {"111", "3+", "3+ [111]", 3, 1, 0},
      {"-1-11", "3+", "3+ [-1-11]", 3, 1, 0},
      {"11-1", "3+", "3- [-1-11]", 3, 1, 0},
      {"1-11", "3-", "-3- [-11-1]", 6, -1, 0},
      {"100", "2-(m)", "m [100]", 2, -1, 1},
      {"01-1", "2-(m)", "m [01-1]", 2, -1, 1},
      {"-101", "2+", "2 [-101]", 2, 1, -1},
      {"1-10", "2+", "2 [1-10]", 2, 1, -1},
      {"110", "4+(2)", "2 [110]", 2, 1, -1},
      {"001", "4+", "4+ [001]", 4, 1, 1},
      {"001", "4-", "-4+ [001]", 4, -1, -1},
      {"001", "4-(3)", "-4- [001]", 4, -1, -1},
      {"000", "1-", "-1", 2, -1, -3},
      {"010", "1+", "1", 1, 1, 3},
      {"100", "3+(3)", "1", 1, 1, 3},
      {"001", "H6+", "6+ [001]", 6, 1, 2},
      {"001", "H6+(5)", "6- [001]", 6, 1, 2},
      {"001", "H6-", "-6+ [001]", 6, -1, -2},
      {"001", "H3-(5)", "-3- [001]", 6, -1, 0},
      {"120", "H2-", "m [120]", 2, -1, 1},
      {"210", "H2+", "2 [210]", 2, 1, -1},
  };
  for (const auto& c : cases) {
    // The matrix alone does not tell which axes it refers to, so the flag comes from the element.
    // -y,x-y,z, for example, is a 3-fold rotation in hexagonal axes but no operation of the cubic
    // ones.
    const auto d = DescribeOperation(Defined(c.direction, c.element), FindSymmetryElement(c.element)->hexagonal);
    EXPECT_EQ(d.name, c.name) << KeyOf(c.direction, c.element);
    EXPECT_EQ(d.order, c.order) << KeyOf(c.direction, c.element);
    EXPECT_EQ(d.determinant, c.determinant) << KeyOf(c.direction, c.element);
    EXPECT_EQ(d.trace, c.trace) << KeyOf(c.direction, c.element);
  }
}

TEST(DescribeOperation, TheAxisLiesAlongTheKeysDirectionForEveryKey) {
  for (const auto& dir : AxisDirectionList)
    for (const auto& e : SymmetryElementList) {
      const auto r = OperationMatrix(dir, e);
      if (!r) continue;
      const auto d = DescribeOperation(*r, e.hexagonal);
      const std::string key = MakeQueryKey(dir.label, e.label);
      // The identity and the inversion leave no direction distinguished, so they are the only
      // names allowed without an axis. This also covers direction 000, which has matrices for
      // these two alone.
      if (!d.axis) {
        EXPECT_TRUE(d.name == "1" || d.name == "-1") << key;
        continue;
      }
      const Row3i& a = *d.axis;
      // A zero cross product means that the two directions are parallel, in the same or the
      // opposite sense. It tests proportional indices, so it holds in hexagonal axes as well.
      const Row3i cross = {a[1] * dir.w - a[2] * dir.v, a[2] * dir.u - a[0] * dir.w, a[0] * dir.v - a[1] * dir.u};
      EXPECT_EQ(cross, (Row3i{0, 0, 0})) << key << " named " << d.name;
      // A rotation performed once, along a direction of the Tables, keeps its sense.
      if (e.sign > 0 && e.times == 1 && e.order > 2 && a == Row3i{dir.u, dir.v, dir.w}) {
        EXPECT_EQ(d.symbol, std::to_string(e.order) + "+") << key;
      }
    }
}

// Determinant and trace alone do not settle the matter. x+y,y,z has determinant 1 and trace 3 like
// the identity, but its powers x+2y, x+3y and so on never return to it. y,x,z+x has determinant -1
// and trace 1 like a mirror plane, yet the last row of its square is 1 1 1 instead of 0 0 1.
TEST(DescribeOperation, RejectsMatricesThatAreNoPointOperation) {
  // Large entries too: their determinant and powers would overflow an int.
  for (const char* jones : {"x+y,y,z", "2x,y,z", "x,y,0", "y,x,z+x", "-x+y,y,-x",
                            "999x+999x+999x,999y+999y+999y,999z+999z+999z", "65x,y,z",
                            "x+64y,y,z", "-2147483648x,-2147483648y,-2147483648z"}) {
    try {
      DescribeOperation(ParseJonesSymbol(jones), false);
      ADD_FAILURE() << jones << " was described";
    } catch (const Error& e) {
      // The parser throws Error as well and would land in this catch, so the wording shows that
      // the symbol was read and the matrix itself was refused.
      EXPECT_NE(std::string(e.what()).find("is not a crystallographic point operation"), std::string::npos) << e.what();
    }
  }
}

// The index is 52 times the position of the direction plus that of the element: [100] is the
// second direction and 1- the second element, so 52 + 1 = 53, and 19 directions end at 987. The
// case of the letter H does not matter, but a trailing space does.
TEST(CombinationIndex, FindsKeysAsTheQueryDoes) {
  EXPECT_EQ(CombinationIndex("[000]=>1+"), 0u);
  EXPECT_EQ(CombinationIndex("[120]=>H3+(5)"), 987u);
  EXPECT_EQ(CombinationIndex("[120]=>h3+(5)"), 987u);
  EXPECT_EQ(CombinationIndex("[100]=>1-"), 53u);
  for (const char* none : {"", "[120]=>H3+(5) ", "[001]=>H1+", "[]=>1+", "0 -1 0"}) EXPECT_FALSE(CombinationIndex(none));
}

TEST(FindStoredMatrix, TakesTheRowsUpToTheNextKey) {
  const LineList reference = Lines(Reference());
  const auto four = FindStoredMatrix(reference, "[001]=>4+");
  const auto lines = ReferenceLines();
  // IndexOf counts from 0 and FindStoredMatrix from 1.
  EXPECT_EQ(four.line, IndexOf(lines, "[001]=>4+") + 1);
  EXPECT_EQ(four.occurrences, 1u);
  EXPECT_EQ(four.rows, (std::vector<std::string>{"0 -1 0", "1 0 0", "0 0 1"}));
  EXPECT_EQ(four.matrix, Defined("001", "4+"));

  const auto none = FindStoredMatrix(reference, "[001]=>6+");  // no matrix: the next key follows
  EXPECT_EQ(none.occurrences, 1u);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_FALSE(none.matrix);

  // The second entry lacks a row but is only counted: rows and matrix come from the first one. The
  // rows keep their text as typed, brackets included, while the matrix is read from it.
  const LineList typed = Lines("[001]=>4+\r\n[0, -1, 0]\r\n1\t0\t0\r\n(0,0,1)\r\n[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n");
  const auto twice = FindStoredMatrix(typed, "[001]=>4+");
  EXPECT_EQ(twice.line, 1u);
  EXPECT_EQ(twice.occurrences, 2u);
  EXPECT_EQ(twice.rows[0], "[0, -1, 0]");
  EXPECT_EQ(twice.matrix, Defined("001", "4+"));

  // The next key ends the entry after two rows, so these are returned without a matrix.
  const LineList short_rows = Lines("[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n[001]=>4+(2)\r\n");
  EXPECT_EQ(FindStoredMatrix(short_rows, "[001]=>4+").rows.size(), 2u);
  EXPECT_FALSE(FindStoredMatrix(short_rows, "[001]=>4+").matrix);
  // The letter O in the second row makes it unreadable. The three rows are still returned as text,
  // but there is no matrix.
  const LineList typo = Lines("[001]=>4+\r\n0 -1 0\r\n1 O 0\r\n0 0 1\r\n");
  EXPECT_EQ(FindStoredMatrix(typo, "[001]=>4+").rows.size(), 3u);
  EXPECT_FALSE(FindStoredMatrix(typo, "[001]=>4+").matrix);
  EXPECT_EQ(FindStoredMatrix(typo, "[001]=>4-").line, 0u);
}

TEST(CheckMatrixData, TheReferenceIsClean) {
  const Checked check = Check(Reference());
  // Lists each finding with its line, so a failure shows what is wrong and not only how many
  // findings there are.
  for (const auto& f : check.found) ADD_FAILURE() << f.line << ": " << f.message;
  EXPECT_EQ(check.keys, 988u);
  EXPECT_EQ(check.matrices, MatrixCount());
}

TEST(CheckMatrixData, ReportsEachMistakeOnItsLine) {
  const std::vector<std::string> ref = ReferenceLines();
  const std::size_t four = IndexOf(ref, "[001]=>4+");  // with a matrix: -y,x,z
  const std::size_t six = IndexOf(ref, "[001]=>6+");   // without one
  // The expected lines below take for granted that [001]=>6+ has no rows and that its successor
  // follows at once.
  ASSERT_EQ(ref[six + 1], "[001]=>6+(2)");
  const std::string bom = "\xEF\xBB\xBF";
  using Edit = void (*)(std::vector<std::string>&, std::size_t four, std::size_t six);
  struct Expected {
    // With the key at index four, four + 1 is the line of the key itself and four + 2 to four + 4
    // are those of its rows.
    std::size_t line;  // 1-based
    FindingKind kind;
    std::string message;
  };
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing and get the 0-based indexes of the two
    // keys as arguments.
    Edit edit;
    std::vector<Expected> findings;
  } cases[] = {
      {"a typo in a row", [](auto& l, auto f, auto) { l[f + 3] = "0 0 l"; },
       {{four + 4, FindingKind::kUnreadableRow, "row \"0 0 l\" of [001]=>4+ does not read as three integers"}}},
      {"a wrong sign", [](auto& l, auto f, auto) { l[f + 1] = "0 1 0"; },
       {{four + 1, FindingKind::kWrongMatrix, "the matrix of [001]=>4+ differs from its definition: the file has 0 1 0 / 1 0 0 / 0 0 1 (y,x,z), "
                   "the definition 0 -1 0 / 1 0 0 / 0 0 1 (-y,x,z)"}}},
      {"rows typed with brackets, commas and tabs",
       [](auto& l, auto f, auto) { l[f + 1] = "[0,\t-1, 0]", l[f + 2] = "(1,0,0)", l[f + 3] = "\t0 0 1 "; }, {}},
      {"a key in lower case",
       [](auto& l, auto, auto) {
         // Found by its text because four and six point to other keys. The check accepts the
         // lower-case h, so no finding is expected.
         for (auto& line : l)
           if (line == "[110]=>H3+") line = "[110]=>h3+";
       },
       {}},
      {"a missing matrix", [](auto& l, auto f, auto) { l.erase(l.begin() + f + 1, l.begin() + f + 4); },
       {{four + 1, FindingKind::kMissingMatrix, "the matrix of [001]=>4+ is missing: by definition it is 0 -1 0 / 1 0 0 / 0 0 1 (-y,x,z)"}}},
      {"two rows only", [](auto& l, auto f, auto) { l.erase(l.begin() + f + 3); },
       {{four + 1, FindingKind::kIncompleteMatrix, "[001]=>4+ has 2 lines under it; a key with a matrix takes three rows, a key without one stands "
                   "alone"}}},
      {"a fourth row", [](auto& l, auto f, auto) { l.insert(l.begin() + f + 4, "0 0 0"); },
       {{four + 5, FindingKind::kStrayLine, "\"0 0 0\" is neither a key nor one of the three rows under a key"}}},
      {"rows under a key without a matrix",
       [](auto& l, auto, auto s) { l.insert(l.begin() + s + 1, {"1 0 0", "0 1 0", "0 0 1"}); },
       {{six + 1, FindingKind::kNeedlessMatrix, "[001]=>6+ has no matrix by definition, but the file gives 1 0 0 / 0 1 0 / 0 0 1 (x,y,z); remove "
                  "its three rows"}}},
      {"a missing key", [](auto& l, auto, auto s) { l.erase(l.begin() + s); },
       {{six + 1, FindingKind::kMissingKey, "key [001]=>6+ is missing; its place is before line " + std::to_string(six + 1)}}},
      {"a key with a typo", [](auto& l, auto, auto s) { l[s] = "[OO1]=>6+"; },
       {{six + 1, FindingKind::kUnknownKey, "\"[OO1]=>6+\" is not a key of the catalogue (no axis direction \"OO1\" in the catalogue)"},
        {six + 2, FindingKind::kMissingKey, "key [001]=>6+ is missing; its place is before line " + std::to_string(six + 2)}}},
      {"an element that does not exist", [](auto& l, auto, auto s) { l[s] = "[001]=>6+(6)"; },
       {{six + 1, FindingKind::kUnknownKey, "\"[001]=>6+(6)\" is not a key of the catalogue (no symmetry element \"6+(6)\" in the catalogue)"},
        {six + 2, FindingKind::kMissingKey, "key [001]=>6+ is missing; its place is before line " + std::to_string(six + 2)}}},
      {"a space after a key", [](auto& l, auto, auto s) { l[s] += " "; },
       {{six + 1, FindingKind::kUnknownKey, "\"[001]=>6+ \" is not a key of the catalogue (a key has no spaces or tabs)"},
        {six + 2, FindingKind::kMissingKey, "key [001]=>6+ is missing; its place is before line " + std::to_string(six + 2)}}},
      {"a key moved to the end",
       [](auto& l, auto, auto s) {
         // Appended before it is erased; the other way round, l[s] would already be the next key.
         // The number of lines stays the same, so the moved key stands on line ref.size().
         l.push_back(l[s]);
         l.erase(l.begin() + s);
       },
       {{ref.size(), FindingKind::kKeyOutOfOrder, "key [001]=>6+ is out of catalogue order; its place is right after [001]=>4-(3)"}}},
      {"a matrix entered twice",
       [](auto& l, auto f, auto) {
         // Copied first, because insert must not be given a range of the vector it changes. The
         // second entry then starts at index four + 4, which is line four + 5.
         const std::vector<std::string> entry(l.begin() + f, l.begin() + f + 4);
         l.insert(l.begin() + f + 4, entry.begin(), entry.end());
       },
       {{four + 5, FindingKind::kRepeatedKey, "key [001]=>4+ occurs again (first on line " + std::to_string(four + 1) + "); a query shows both entries"}}},
      {"an empty line at the end", [](auto& l, auto, auto) { l.push_back(""); },
       {{ref.size() + 1, FindingKind::kStrayLine, "empty line: neither a key nor one of the three rows under a key"}}},
  };
  for (const auto& c : cases) {
    // Each case starts from the unchanged reference, so mistakes do not add up from one case to
    // the next.
    std::vector<std::string> lines = ref;
    c.edit(lines, four, six);
    const Checked check = Check(Join(lines));
    // Line, kind and message go into one string per finding, so a single comparison covers number,
    // order and content, and a failure prints them readably.
    std::vector<std::string> got, want;
    for (const auto& f : check.found)
      got.push_back(std::to_string(f.line) + " (" + std::to_string(static_cast<int>(f.kind)) + "): " + f.message);
    for (const auto& f : c.findings)
      want.push_back(std::to_string(f.line) + " (" + std::to_string(static_cast<int>(f.kind)) + "): " + f.message);
    EXPECT_EQ(got, want) << c.what;
  }

  std::vector<std::string> lines = ref;
  lines[0] = bom + lines[0];
  const Checked marked = Check(Join(lines));
  ASSERT_EQ(marked.found.size(), 2u);
  EXPECT_EQ(marked.found[0].line, 1u);
  EXPECT_TRUE(marked.found[0].message.ends_with(
      "is not a key of the catalogue (the line starts with a byte-order mark; save the file without one)"));
  EXPECT_EQ(marked.found[1].message, "key [000]=>1+ is missing; its place is before line 5");
}

// Many mistakes at once: the findings the whole file tells (keys out of
// order, keys missing) fall in line order among those of each line, and the
// summary counts what was reported.
TEST(CheckMatrixData, FindingsComeInLineOrderAndAddUpToTheSummary) {
  std::vector<std::string> lines = ReferenceLines();
  const std::size_t four = IndexOf(lines, "[001]=>4+");
  lines[four + 2] = "1 0 x";                       // unreadable row
  // From here on the index four is out of date, as later lines have moved down by one. That is why
  // the row is edited before this step and [001]=>6+ is searched for anew after it.
  lines.insert(lines.begin() + 1, lines[four]);    // a key early: out of order
  lines.erase(lines.begin() + IndexOf(lines, "[001]=>6+"));  // missing key
  lines.insert(lines.begin() + 10, "");            // stray line
  lines.push_back(lines[0]);                       // a repeated key at the end
  const Checked check = Check(Join(lines));
  std::size_t last = 0;
  std::vector<std::size_t> kinds(kFindingKinds, 0);
  for (const auto& f : check.found) {
    // Not strictly greater, since several findings may fall on the same line.
    EXPECT_GE(f.line, last) << f.message;
    last = f.line;
    ++kinds[static_cast<std::size_t>(f.kind)];
  }
  // The total and the count of each kind in the summary must match what the callback received, so
  // that neither can drift from the report.
  EXPECT_EQ(check.findings, check.found.size());
  for (std::size_t k = 0; k < kFindingKinds; ++k) EXPECT_EQ(check.by_kind[k], kinds[k]) << k;
  EXPECT_EQ(check.by_kind[static_cast<std::size_t>(FindingKind::kKeyOutOfOrder)], 1u);
  EXPECT_EQ(check.by_kind[static_cast<std::size_t>(FindingKind::kMissingKey)], 1u);
  EXPECT_EQ(check.by_kind[static_cast<std::size_t>(FindingKind::kUnreadableRow)], 1u);
  EXPECT_EQ(check.by_kind[static_cast<std::size_t>(FindingKind::kRepeatedKey)], 2u);  // the key moved early comes first
  EXPECT_GE(check.by_kind[static_cast<std::size_t>(FindingKind::kStrayLine)], 1u);
}

TEST(CheckMatrixData, TheTemplateLacksEveryMatrixAndAnEmptyFileEveryKey) {
  std::string keys;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) keys += MakeQueryKey(d.label, e.label) + "\r\n";
  const Checked blank = Check(keys);
  EXPECT_EQ(blank.keys, 988u);
  EXPECT_EQ(blank.matrices, 0u);
  // One finding for each defined matrix and no other: keys without a matrix are complete as they
  // stand.
  ASSERT_EQ(blank.found.size(), MatrixCount());
  for (const auto& f : blank.found) EXPECT_EQ(f.kind, FindingKind::kMissingMatrix) << f.message;
  EXPECT_EQ(blank.found.front().line, 1u);
  EXPECT_EQ(blank.found.front().message, "the matrix of [000]=>1+ is missing: by definition it is 1 0 0 / 0 1 0 / 0 0 1 (x,y,z)");

  const Checked empty = Check("");
  EXPECT_EQ(empty.keys, 0u);
  ASSERT_EQ(empty.found.size(), 988u);
  // With no later key in the file there is no line to name, so the message gives the end of the
  // file as the place.
  EXPECT_EQ(empty.found.front().message, "key [000]=>1+ is missing; its place is at the end of the file");
  EXPECT_EQ(empty.found.back().message, "key [120]=>H3+(5) is missing; its place is at the end of the file");
}
