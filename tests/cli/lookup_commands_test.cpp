#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_platform.hpp"

using ombrivax::test::Cli;
using ombrivax::test::DefaultEnvironment;
using ombrivax::test::DefaultLabel;
using ombrivax::test::ErrorOf;
using ombrivax::test::Failure;
using ombrivax::test::LocaleEnvironment;
using ombrivax::test::SystemText;
using ombrivax::test::TempDir;

namespace {

// The locale the tool runs in here: C.UTF-8 (on Windows the run's own).
const std::vector<std::string> kEnv = DefaultEnvironment();

std::string Template(const TempDir& dir) {
  EXPECT_EQ(Cli({"template"}, dir.path(), kEnv).status, 0);
  return dir.read("a.txt");
}

}  // namespace

TEST(CliKey, PrintsTheKeyAsGiven) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"key", "110", "3+(2)"}, "[110]=>3+(2)\n"},
      {{"key", "-1-11", "H6-(4)"}, "[-1-11]=>H6-(4)\n"},
      {{"key", "", "1-"}, "[]=>1-\n"},
  };
  for (const auto& c : cases) {
    const auto r = Cli(c.args, {}, kEnv);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliKey, TellsAWordOfNeitherCatalogue) {
  const std::string sign =
      "in a key the sign after the digit is + for a rotation and - for a rotoinversion (\"3-\" is the Tables' -3), "
      "and (k) counts how often it is performed (\"3+(2)\" is 3+ twice, the Tables' 3-)\n";
  struct Case {
    std::vector<std::string> args;
    std::string err_end;
  } cases[] = {
      {{"key", "111", "-3"}, "\"-3\" is the International Tables' spelling: the catalogue writes it 3-, [111]=>3-; " + sign},
      // -4 has the order 4: its inverse, the Tables' -4-, is -4 performed three times.
      {{"key", "001", "-4-"}, "the catalogue writes it 4-(3), [001]=>4-(3); " + sign},
      // The Tables' 6- turns clockwise: 6+ performed five times.
      {{"key", "001", "6-"}, "(no error)"},
      {{"key", "210", "m"}, "the catalogue writes it 2-(m), [210]=>2-(m); " + sign},
      {{"key", "211", "3+"}, "\"211\" is not an axis direction of the catalogue: a key is [DIRECTION]=>ELEMENT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const auto r = Cli(c.args, {}, kEnv);
    EXPECT_EQ(r.out, "[" + c.args[1] + "]=>" + c.args[2] + "\n");
    if (c.err_end == "(no error)") {
      EXPECT_EQ(r.status, 0);  // 6- is the catalogue's rotoinversion -6: a key, whatever its writer meant
      EXPECT_EQ(r.err, "");
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("note: [" + c.args[1] + "]=>" + c.args[2] + " is no key of the catalogue")) << r.err;
    EXPECT_NE(r.err.find(c.err_end), std::string::npos) << r.err;
  }
}

TEST(CliTemplate, WritesTheCombinationListAtomically) {
  TempDir dir;
  const std::string text = Template(dir);
  EXPECT_EQ(text.size(), 14019u);
  EXPECT_TRUE(text.starts_with("[000]=>1+\r\n[000]=>1-\r\n"));
  EXPECT_TRUE(text.ends_with("[120]=>H3+(5)\r\n"));

  const auto other = Cli({"template", "-o", dir.file("t.txt")}, {}, kEnv);
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(dir.read("t.txt"), text);

  const std::string missing = ErrorOf(Cli({"template", "-o", dir.file("no/a.txt")}, {}, kEnv));
  EXPECT_EQ(missing, "Cannot create file \"" + dir.file("no/a.txt") + "\". " + SystemText(Failure::kNoFolder) + ".\n");
}

TEST(CliCount, PrintsTheCountAsTheWindowShowsIt) {
  TempDir dir;
  const std::string text = Template(dir);
  struct Case {
    std::string data;
    std::string out;
  } cases[] = {
      {text, "0\n"},
      {text + "\r\n", "0.333333333333333\n"},
      {"", "-329.333333333333\n"},
  };
  for (const auto& c : cases) {
    dir.write("b.txt", c.data);
    const auto r = Cli({"count"}, dir.path(), kEnv);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(CliCount, WritesTheLocaleDecimalSeparator) {
  const auto de = LocaleEnvironment("de_DE.UTF-8");
  if (!de) GTEST_SKIP() << "no German number format here (scripts/setup.sh makes de_DE.UTF-8; on Windows run with it)";
  TempDir dir;
  dir.write("b.txt", Template(dir) + "\n\n");
  const auto r = Cli({"count"}, dir.path(), *de);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0,666666666666667\n");
}

TEST(CliQuery, PrintsResultBlocksAndExitsLikeGrep) {
  TempDir dir;
  dir.write("data.txt", "[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n0 0 1\r\n[001]=>4+\r\nx\n");
  const auto hit = Cli({"query", "[001]=>4+", "-d", dir.file("data.txt")}, {}, kEnv);
  EXPECT_EQ(hit.status, 0);
  const std::string label = DefaultLabel();
  EXPECT_EQ(hit.out, "[001]=>4+" + label + "\n0 -1 0\n1 0 0\n0 0 1\n[001]=>4+" + label + "\nx\n\n\n");

  const auto miss = Cli({"query", "[001]=>4-", "-d", dir.file("data.txt")}, {}, kEnv);
  EXPECT_EQ(miss.status, 1);
  EXPECT_EQ(miss.out, "");
}

TEST(CliQuery, SaysOnStandardErrorWhatTheOutputDoesNot) {
  TempDir dir;
  dir.write("data.txt", "[001]=>4+\r\n[001]=>4-\r\n[001]=>4-(2)\r\n[001]=>4-(3)\r\n[111]=>3-\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n");
  // A key with no matrix: the window's output and status, and a note.
  const auto keys = Cli({"query", "[001]=>4+", "-d", dir.file("data.txt")}, {}, kEnv);
  EXPECT_EQ(keys.status, 0);
  EXPECT_EQ(keys.out, "[001]=>4+" + DefaultLabel() + "\n[001]=>4-\n[001]=>4-(2)\n[001]=>4-(3)\n");
  EXPECT_EQ(keys.err, "note: [001]=>4+ has no matrix in " + dir.file("data.txt") +
                          ": the lines printed after it are the keys that follow it in the file, not rows of a matrix\n");
  // The Tables' spelling matches nothing: status 1, and the catalogue's spelling.
  const auto tables = Cli({"query", "[111]=>-3", "-d", dir.file("data.txt")}, {}, kEnv);
  EXPECT_EQ(tables.status, 1);
  EXPECT_EQ(tables.out, "");
  EXPECT_TRUE(tables.err.starts_with("note: no line of " + dir.file("data.txt") + " is [111]=>-3: \"-3\" is the "
                                     "International Tables' spelling: the catalogue writes it 3-, [111]=>3-;")) << tables.err;
  const auto rows = Cli({"query", "[111]=>3-", "-d", dir.file("data.txt")}, {}, kEnv);
  EXPECT_EQ(rows.status, 0);
  EXPECT_EQ(rows.err, "");
}

TEST(CliQuery, KeepsDataBytesAndWritesTheLabelInTheLocaleCodePage) {
  TempDir dir;
  // GBK bytes, and a byte that is no character in UTF-8: both pass through.
  const std::string row = "\xB5\xDA\xD2\xBB\xD0\xD0 \xFF";
  dir.write("b.txt", "k\r\n" + row + "\r\n");
  const auto plain = Cli({"query", "K"}, dir.path(), kEnv);
  const std::string label = DefaultLabel();
  EXPECT_EQ(plain.out, "k" + label + "\n" + row + "\n\n\n");

  const auto gbk_env = LocaleEnvironment("zh_CN.GBK");
  if (!gbk_env) GTEST_SKIP() << "no GBK locale here (scripts/setup.sh makes zh_CN.GBK; on Windows run with it)";
  const auto gbk = Cli({"query", "K"}, dir.path(), *gbk_env);
  EXPECT_EQ(gbk.status, 0) << gbk.err;
  EXPECT_EQ(gbk.out, "k\xD6\xF7\xB6\xAF\xB2\xD9\xD7\xF7\xBE\xD8\xD5\xF3:\n" + row + "\n\n\n");
}

TEST(CliQuery, ReportsAMissingOrUnreadableDataFile) {
  TempDir dir;
  const std::string missing = ErrorOf(Cli({"query", "[000]=>1+"}, dir.path(), kEnv));
  // The window's message, and a second line on what to do.
  EXPECT_EQ(missing, "Cannot open file \"" + dir.file("b.txt") + "\". " + SystemText(Failure::kNoFile) + ".\n" +
                         "Give another data file with -d FILE, or write the one computed from the definitions with: ombrivax-cli reference -o b.txt.\n");
  EXPECT_EQ(ErrorOf(Cli({"count"}, dir.path(), kEnv)), missing);

  const auto folder = Cli({"count", "-d", dir.path()}, {}, kEnv);
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err, "Cannot open file \"" + dir.path() + "\". " + SystemText(Failure::kIsFolder) + ".\n");
}

TEST(CliUsage, HelpVersionAndMistakes) {
  const auto help = Cli({"--help"}, {}, kEnv);
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"key", "template", "count", "query"})
    EXPECT_NE(help.out.find(std::string("ombrivax-cli ") + command), std::string::npos) << command;

  const auto query_help = Cli({"query", "--help"}, {}, kEnv);
  EXPECT_EQ(query_help.status, 0);
  EXPECT_TRUE(query_help.out.starts_with("usage: ombrivax-cli query KEY [-d FILE]\n"));

  EXPECT_EQ(Cli({"--version"}, {}, kEnv).out, "ombrivax-cli 1.0.0.0\n");

  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  } mistakes[] = {
      {{}, "ombrivax-cli: no command given"},
      {{"frobnicate"}, "ombrivax-cli: unknown command 'frobnicate'"},
      {{"count", "-x"}, "ombrivax-cli: unknown option '-x'"},
      {{"query"}, "ombrivax-cli: missing argument"},
      {{"query", "a", "b"}, "ombrivax-cli: unexpected argument 'b'"},
      {{"template", "-o"}, "ombrivax-cli: option '-o' needs a value"},
      {{"key", "110"}, "ombrivax-cli: missing argument"},
  };
  for (const auto& m : mistakes) {
    const std::string err = ErrorOf(Cli(m.args, {}, kEnv));
    EXPECT_EQ(err.substr(0, err.find('\n')), m.first_line);
    EXPECT_NE(err.find("usage: ombrivax-cli"), std::string::npos);
  }
}
