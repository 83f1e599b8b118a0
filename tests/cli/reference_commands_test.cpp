/*
 * Runs the command-line tool through Cli and checks the exit status, output and error text of its
 * reference, explain and check commands. The shipped data file is the common yardstick: tests
 * compare output with it, or write it, whole or with a planted mistake, into a temporary folder
 * and run the tool there. Expected line numbers are computed from the shipped text, so they follow
 * the data when it grows or shrinks. Messages are compared word for word, at least in part, so a
 * change of wording in the tool needs the same change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_platform.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::DefaultEnvironment;
using ombrivax::test::ErrorOf;
using ombrivax::test::Failure;
using ombrivax::test::SystemText;
using ombrivax::test::TempDir;

namespace {

// The locale the tool runs in here: C.UTF-8 (on Windows the run's own).
const std::vector<std::string> kEnv = DefaultEnvironment();

// Binary mode keeps the CR LF line ends, which text mode would turn into LF on Windows; the
// searches below look for "\r\n". A file that does not open gives an empty string.
std::string Shipped() {
  std::ifstream in(OMBRIVAX_DATA_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the first occurrence only. When `from` is absent the test is marked failed but goes on
// with the text unchanged, so a planted mistake cannot silently go unplanted.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The 1-based line on which `line` stands in CR LF `text`.
std::size_t LineNumber(const std::string& text, const std::string& line) {
  // The line ends on both sides make this a whole-line match: "[001]=>6+" does not stop at
  // "[001]=>6+(2)". The first line of the text has no line end before it and so cannot be found.
  const auto at = text.find("\r\n" + line + "\r\n");
  EXPECT_NE(at, std::string::npos) << line;
  // The match starts at the end of the previous line, so the count begins at 2. In "a\r\nb\r\n"
  // the line "b" matches at offset 1, no '\n' comes before that, and the result is 2.
  std::size_t n = 2;
  for (std::size_t i = 0; i < at; ++i) n += text[i] == '\n';
  return n;
}

}  // namespace

TEST(CliReference, WritesTheShippedDataFile) {
  const auto out = Cli({"reference"}, {}, kEnv);
  EXPECT_EQ(out.status, 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both texts in full.
  EXPECT_TRUE(out.out == Shipped()) << "data/b.txt differs from `ombrivax-cli reference`";
  EXPECT_TRUE(out.out.starts_with("[000]=>1+\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n[000]=>1-\r\n-1 0 0\r\n"));

  TempDir dir;
  EXPECT_EQ(Cli({"reference", "-o", dir.file("r.txt")}, {}, kEnv).status, 0);
  EXPECT_TRUE(dir.read("r.txt") == out.out);
  // The folder "no" was never made, so the file cannot be created. That ends with status 2, unlike
  // the status 1 that check gives for findings.
  const auto missing = Cli({"reference", "-o", dir.file("no/r.txt")}, {}, kEnv);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "Cannot create file \"" + dir.file("no/r.txt") + "\". " + SystemText(Failure::kNoFolder) + ".\n");
}

TEST(CliExplain, NamesKeysAsInternationalTablesAndComparesWithTheDataFile) {
  TempDir dir;
  dir.write("b.txt", Shipped());
  // Each row pairs a key with its name, whose signs can differ. After a 3 in a key, "-" marks the
  // rotoinversion, while in the name it gives the sense of the turn. A bracketed number is a
  // power: applying -z,-x,-y twice gives y,z,x, the row for 3-(2). For [-111] the name uses the
  // opposite direction [1-1-1], which turns 3+ into 3-.
  struct Case {
    const char* key;
    const char* name;
    const char* jones;
    const char* kind;
    const char* order;
  } cases[] = {
      {"[111]=>3-", "-3+ [111]", "-z,-x,-y", "improper (a rotoinversion)", "6"},
      {"[111]=>3-(2)", "3- [111]", "y,z,x", "proper (a rotation)", "3"},
      {"[-111]=>3+", "3- [1-1-1]", "-y,z,-x", "proper (a rotation)", "3"},
      {"[1-10]=>2+", "2 [1-10]", "-y,-x,-z", "proper (a rotation)", "2"},
      {"[100]=>2-(m)", "m [100]", "-x,y,z", "improper (a mirror)", "2"},
      {"[210]=>H2+", "2 [210]", "x,x-y,-z", "proper (a rotation)", "2"},
      {"[000]=>1-", "-1", "-x,-y,-z", "improper (the inversion)", "2"},
  };
  for (const auto& c : cases) {
    const auto r = Cli({"explain", c.key}, dir.path(), kEnv);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with(std::string("key:           ") + c.key + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, std::string("\nTables name:   ") + c.name + "  (")) << r.out;
    EXPECT_TRUE(Contains(r.out, std::string("\nJones symbol:  ") + c.jones + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, std::string("\nkind:          ") + c.kind + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, std::string("\norder:         ") + c.order + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "stored:        the matrix stored in b.txt agrees with the definition\n")) << r.out;
    EXPECT_FALSE(Contains(r.out, "WARNING")) << r.out;
  }

  // A lower-case h is accepted, and the answer shows the key in its catalogue spelling.
  const auto lower = Cli({"explain", "[001]=>h6+"}, dir.path(), kEnv);
  EXPECT_TRUE(lower.out.starts_with("key:           [001]=>H6+\n")) << lower.out;

  const auto three = Cli({"explain", "[111]=>3-"}, dir.path(), kEnv);
  // The line reported is that of the key, not of the first matrix row below it.
  const std::string line = std::to_string(LineNumber(Shipped(), "[111]=>3-"));
  EXPECT_TRUE(Contains(three.out,
                  "matrix R:      computed      stored (b.txt, line " + line + ")\n"
                  "               0 0 -1        0 0 -1\n"
                  "               -1 0 0        -1 0 0\n"
                  "               0 -1 0        0 -1 0\n"))
      << three.out;
  EXPECT_TRUE(Contains(three.out, "\ndefinition:    rotoinversion -3 about [111]: rotation by +120 degrees about [111], "
                             "counter-clockwise seen from the tip of [111], then the inversion\n"))
      << three.out;
  EXPECT_TRUE(Contains(three.out, "\nnote:          in a key, \"-\" after the digit marks the rotoinversion")) << three.out;
}

TEST(CliExplain, WarnsWhenTheStoredMatrixDiffersOrIsMissing) {
  TempDir dir;
  // The key line with its three rows, as they stand in the shipped file. The rows read as -y,x,z:
  // each row holds the coefficients of x, y and z for one coordinate.
  const std::string four = "[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n0 0 1\r\n";
  // Each row damages the shipped data in one way and names the warning it must cause. The "\r\n"
  // after a key in the search text keeps a longer key, such as one ending in "(2)", from matching
  // instead.
  struct Case {
    const char* what;
    std::string data;
    const char* key;
    const char* expected;
  } cases[] = {
      {"a wrong sign", Replaced(Shipped(), four, "[001]=>4+\r\n0 1 0\r\n1 0 0\r\n0 0 1\r\n"), "[001]=>4+",
       "WARNING: the matrix stored in b.txt differs from the definition (stored y,x,z, computed -y,x,z)\n"},
      {"no rows", Replaced(Shipped(), four, "[001]=>4+\r\n"), "[001]=>4+",
       "WARNING: b.txt has no matrix under [001]=>4+; by definition it has the one computed\n"},
      {"a typo", Replaced(Shipped(), four, "[001]=>4+\r\n0 -1 0\r\n1 O 0\r\n0 0 1\r\n"), "[001]=>4+",
       "WARNING: the lines under [001]=>4+ in b.txt are not three rows of three integers\n"},
      {"rows where none belong", Replaced(Shipped(), "[001]=>6+\r\n", "[001]=>6+\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n"),
       "[001]=>6+", "WARNING: b.txt gives a matrix under [001]=>6+, but by definition the key has none\n"},
      {"the key twice", Shipped() + four, "[001]=>4+",
       "WARNING: [001]=>4+ occurs 2 times in b.txt; shown is the first, and a query shows every one\n"},
      {"no such line", Replaced(Shipped(), four, ""), "[001]=>4+",
       "WARNING: b.txt has no line [001]=>4+; a data file holds every key of the template\n"},
  };
  for (const auto& c : cases) {
    dir.write("b.txt", c.data);
    const auto r = Cli({"explain", c.key}, dir.path(), kEnv);
    // A disagreement with the data file is only a warning: explain still succeeds, since the
    // definition gives the answer.
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_TRUE(Contains(r.out, c.expected)) << c.what << "\n" << r.out;
  }
}

TEST(CliExplain, KeysWithoutAMatrixAndWithoutADataFile) {
  TempDir dir;
  // The folder is still empty here, which the default b.txt may be: explain then works from the
  // definition alone and exits with 0.
  const auto lone = Cli({"explain", "[111]=>4+"}, dir.path(), kEnv);
  EXPECT_EQ(lone.status, 0) << lone.err;
  EXPECT_TRUE(Contains(lone.out, "matrix R:      computed\n               none\nno matrix:     the operation does not "
                            "map the lattice of cubic axes onto itself (R would not be an integer matrix)\n"))
      << lone.out;
  EXPECT_TRUE(Contains(lone.out, "stored:        no data file b.txt in the current folder; explained from the "
                            "definition alone\n"))
      << lone.out;
  // Its figures still follow from the definition.
  EXPECT_TRUE(Contains(lone.out, "\norder:         4\ndeterminant:   1\ntrace:         1\n")) << lone.out;
  // The name is left out when there is no matrix, though order, determinant and trace are given.
  // The trace of a quarter turn is 1 + 2 cos 90° = 1 about any axis.
  EXPECT_FALSE(Contains(lone.out, "Tables name:")) << lone.out;

  const auto origin = Cli({"explain", "[000]=>2+"}, dir.path(), kEnv);
  EXPECT_EQ(origin.status, 0);
  EXPECT_TRUE(Contains(origin.out, "\nno matrix:     [000] is no direction; only 1+ and 1- have a matrix under it\n")) << origin.out;

  // From here on the folder has a data file. It agrees with the definition that [001]=>6+ has no
  // matrix, so nothing is to be warned about.
  dir.write("b.txt", Shipped());
  const auto both = Cli({"explain", "[001]=>6+"}, dir.path(), kEnv);
  EXPECT_TRUE(Contains(both.out, "stored:        neither the definition nor b.txt gives a matrix\n")) << both.out;
  EXPECT_FALSE(Contains(both.out, "WARNING")) << both.out;

  // A data file named with -d must exist; only the absence of the default one is tolerated.
  const std::string named = ErrorOf(Cli({"explain", "[001]=>4+", "-d", dir.file("other.txt")}, {}, kEnv));
  EXPECT_EQ(named, "Cannot open file \"" + dir.file("other.txt") + "\". " + SystemText(Failure::kNoFile) + ".\n" +
                       "Give another data file with -d FILE, or write the one computed from the definitions with: ombrivax-cli reference -o " + dir.file("other.txt") + ".\n");
}

TEST(CliExplain, ListsTheKeysOfAJonesSymbol) {
  const auto r = Cli({"explain", "-y,x-y,z", "--axes", "hexagonal"}, {}, kEnv);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("Jones symbol:  -y,x-y,z\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "\nTables name:   3+ [001]  (")) << r.out;
  // Five spellings lead to one turn by 120 degrees. H6+(2) is 2 × 60, and H3+(4) is 4 × 120 = 480,
  // a full turn plus 120. In the two "-" keys the power is even, so the inversions cancel.
  EXPECT_TRUE(Contains(r.out, "\nkeys:          5 keys have this matrix\n               [001]=>H6+(2)\n"
                         "               [001]=>H6-(2)\n               [001]=>H3-(4)\n               [001]=>H3+\n"
                         "               [001]=>H3+(4)\n"))
      << r.out;

  // The option may come before the symbol, and capitals and spaces are accepted. The symbol's
  // leading "-" must not be taken for an option.
  const auto spaced = Cli({"explain", "--axes", "cubic", "-Z, -X, -Y"}, {}, kEnv);
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_TRUE(Contains(spaced.out, "\nTables name:   -3+ [111]  (")) << spaced.out;
  EXPECT_TRUE(Contains(spaced.out, "\n               [111]=>3-\n")) << spaced.out;
}

TEST(CliExplain, RefusesWhatItCannotExplainNamingTheValidForm) {
  // Only the start of each message is compared. The row -y,x,z with hexagonal axes shows why a
  // symbol needs --axes: the same text is a quarter turn in cubic axes and no operation in
  // hexagonal ones.
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  } cases[] = {
      {{"explain", "[112]=>3+"}, "\"112\" is not an axis direction of the catalogue: a key is [DIRECTION]=>ELEMENT"},
      {{"explain", "[111]=>3+(6)"}, "\"3+(6)\" is not a symmetry element of the catalogue: a key is"},
      {{"explain", "[111]=>-3"}, "\"-3\" is the International Tables' spelling: the catalogue writes it 3-, [111]=>3-; in a key the sign"},
      {{"explain", "-y,x,z", "--axes", "hexagonal"},
       "\"-y,x,z\" is not a point operation of hexagonal axes: one of the 24 operations of 6/mmm is meant"},
      {{"explain", "x+y,y,z", "--axes", "cubic"}, "\"x+y,y,z\" is not a point operation of cubic axes"},
      {{"explain", "x+1/2,y,z", "--axes", "cubic"}, "\"x+1/2,y,z\" has a translation part"},
      {{"explain", "x,y", "--axes", "cubic"}, "\"x,y\" is not a Jones symbol: a Jones symbol is three"},
      {{"explain", "-y,x,z"}, "ombrivax-cli: a Jones symbol needs --axes cubic or --axes hexagonal"},
      {{"explain", "110"}, "\"110\" is not a query key: a key is [DIRECTION]=>ELEMENT"},
      {{"explain", "x,y,z", "--axes", "tetragonal"}, "ombrivax-cli: --axes is cubic or hexagonal, not 'tetragonal'"},
      {{"explain", "[001]=>4+", "--axes", "cubic"}, "ombrivax-cli: --axes goes with a Jones symbol"},
  };
  for (const auto& c : cases) {
    const std::string err = ErrorOf(Cli(c.args, {}, kEnv));
    SCOPED_TRACE(c.args.back());
    EXPECT_TRUE(err.starts_with(c.err_start)) << err;
  }
}

TEST(CliCheck, PassesTheShippedFileAndReportsMistakesByLine) {
  TempDir dir;
  dir.write("b.txt", Shipped());
  const auto clean = Cli({"check"}, dir.path(), kEnv);
  EXPECT_EQ(clean.status, 0);
  EXPECT_TRUE(clean.out.starts_with("b.txt: no findings: 988 keys in catalogue order, ")) << clean.out;
  // A file without findings gets exactly one line of output.
  EXPECT_EQ(std::count(clean.out.begin(), clean.out.end(), '\n'), 1);

  // Typed on a system with LF line ends: the window reads it alike.
  std::string unix_text = Shipped();
  std::erase(unix_text, '\r');
  dir.write("unix.txt", unix_text);
  EXPECT_EQ(Cli({"check", "-d", "unix.txt"}, dir.path(), kEnv).status, 0);

  const std::string four = "[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n0 0 1\r\n";
  const std::size_t at = LineNumber(Shipped(), "[001]=>4+");
  // Two mistakes at once: the last row of 4+ ends in the letter l instead of the digit 1, and the
  // key 6+ gets a trailing space. Neither adds or removes a line, so line numbers taken from the
  // shipped text hold for this file too.
  dir.write("typo.txt", Replaced(Replaced(Shipped(), four, "[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n0 0 l\r\n"),
                                 "[001]=>6+\r\n", "[001]=>6+ \r\n"));
  const auto typo = Cli({"check", "-d", "typo.txt"}, dir.path(), kEnv);
  EXPECT_EQ(typo.status, 1);
  // The bad row is the third below its key, hence at + 3. The one trailing space causes two
  // findings: the line is no known key, and the real key is then missing, reported at the next
  // key, before which it belongs. With the row that makes 3.
  EXPECT_EQ(typo.out, "typo.txt:" + std::to_string(at + 3) + ": row \"0 0 l\" of [001]=>4+ does not read as three integers\n"
                      "typo.txt:" + std::to_string(LineNumber(Shipped(), "[001]=>6+")) +
                      ": \"[001]=>6+ \" is not a key of the catalogue (a key has no spaces or tabs)\n"
                      "typo.txt:" + std::to_string(LineNumber(Shipped(), "[001]=>6+(2)")) +
                      ": key [001]=>6+ is missing; its place is before line " +
                      std::to_string(LineNumber(Shipped(), "[001]=>6+(2)")) + "\n"
                      "typo.txt: 3 findings: 1 unknown key, 1 missing key, 1 unreadable row\n");

  const std::string missing = ErrorOf(Cli({"check", "-d", "none.txt"}, dir.path(), kEnv));
  EXPECT_EQ(missing, "Cannot open file \"" + dir.file("none.txt") + "\". " + SystemText(Failure::kNoFile) + ".\n" +
                         "Give another data file with -d FILE, or write the one computed from the definitions with: ombrivax-cli reference -o none.txt.\n");
}

TEST(CliCheck, TheTemplateLacksEveryMatrix) {
  TempDir dir;
  // The template command writes a.txt into the current folder. Without that file the rest means
  // nothing, so a failure stops the test here.
  ASSERT_EQ(Cli({"template"}, dir.path(), kEnv).status, 0);
  const auto r = Cli({"check", "-d", "a.txt"}, dir.path(), kEnv);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("a.txt:1: the matrix of [000]=>1+ is missing: by definition it is 1 0 0 / 0 1 0 / "
                                "0 0 1 (x,y,z)\n"))
      << r.out.substr(0, 200);
  // One finding for each matrix of the reference: (lines - 988) / 3 of them.
  const std::string shipped = Shipped();
  // Each key takes one line and each matrix three more, so what remains after the 988 key lines,
  // divided by 3, is the number of matrices. This holds only while the data file has no other
  // lines.
  const auto lines = static_cast<std::size_t>(std::count(shipped.begin(), shipped.end(), '\n'));
  const std::string matrices = std::to_string((lines - 988) / 3);
  EXPECT_TRUE(r.out.ends_with("a.txt: " + matrices + " findings: " + matrices + " missing matrices\n")) << r.out;
}

TEST(CliCheck, WritesAThousandFindingsOfAKindAndCountsTheRest) {
  TempDir dir;
  std::string blank;
  for (int i = 0; i < 3000; ++i) blank += "\r\n";
  dir.write("blank.txt", blank);
  const auto r = Cli({"check", "-d", "blank.txt"}, dir.path(), kEnv);
  EXPECT_EQ(r.status, 1);
  // 3000 stray lines and 988 missing keys: 1000 of each written, then the rest counted.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1000 + 988 + 2);
  // The limit applies to each kind by itself: 3000 - 1000 leaves 2000 stray lines unshown, while
  // the 988 missing keys stay below it and are all written. The summary counts everything, 3000 +
  // 988 = 3988.
  EXPECT_TRUE(r.out.ends_with("blank.txt: 2000 more stray lines not shown (the first 1000 of each kind are)\n"
                              "blank.txt: 3988 findings: 988 missing keys, 3000 stray lines\n"))
      << r.out.substr(r.out.size() - std::min<std::size_t>(r.out.size(), 300));
}

TEST(CliReferenceCommands, AreListedInTheHelp) {
  const auto help = Cli({"--help"}, {}, kEnv);
  for (const char* synopsis : {"ombrivax-cli reference [-o FILE]",
                               "ombrivax-cli explain (KEY [-d FILE] | SYMBOL --axes cubic|hexagonal)",
                               "ombrivax-cli check [-d FILE]"})
    EXPECT_TRUE(Contains(help.out, synopsis)) << synopsis;
  // Each command also answers --help by itself, with status 0 and without needing its other
  // arguments.
  for (const char* command : {"reference", "explain", "check"})
    EXPECT_EQ(Cli({command, "--help"}, {}, kEnv).status, 0) << command;
}
