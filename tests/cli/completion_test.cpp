// The bash completion script as bash runs it: the words it offers, put
// where readline puts them (after an opening quote, which it then closes),
// are read by the shell as names the tool takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Lines;
using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::TempDir;

namespace {

// Bash sources the script, completes the last of `words` (as typed, an
// opening quote included) and prints each reply as the command line then
// holds it, quote + reply + quote, and the word the shell reads from it.
const char* const kDriver = R"(source "$1"; quote=$2; shift 2
COMP_WORDS=(ombrivax-cli "$@"); COMP_CWORD=$#; _ombrivax_cli
for reply in "${COMPREPLY[@]}"; do
  line="$quote$reply$quote"; eval "set -- $line"; printf '%s\n%s\n' "$line" "$1"
done)";

struct Completed {
  std::string line;  // as typed after completion
  std::string word;  // as the shell passes it
};

std::vector<Completed> Complete(const std::string& script, const std::string& quote,
                                const std::vector<std::string>& words) {
  std::vector<std::string> args{"-c", kDriver, "_", script, quote};
  args.insert(args.end(), words.begin(), words.end());
  const ProcessResult r = RunProcess("/bin/bash", args);
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  std::vector<Completed> out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) out.push_back({lines[i], lines[i + 1]});
  return out;
}

}  // namespace

TEST(CliCompletion, WordsWorkInDoubleQuotesSingleQuotesAndUnquoted) {
  TempDir dir;
  const ProcessResult script = Cli({"completion", "bash"});
  ASSERT_EQ(script.status, 0) << script.err;
  dir.write("ombrivax-cli.bash", script.out);
  const struct {
    std::string quote;
    std::vector<std::string> words;
    std::string expected_line;  // one of the replies, as the line then reads
  } cases[] = {
      {"\"", {"group", "\"4/mm'"}, "\"4/mm'm'\""},
      {"'", {"group", "'4/mm"}, "'4/mm'\\''m'\\'''"},
      {"", {"group", "4/mm\\'"}, "4/mm\\'m\\'"},
      {"", {"key", "111", "3+"}, "3+\\(2\\)"},
      {"", {"species", "m-3m", "4m"}, "4mm"},
      {"\"", {"species", "\"m-3m1'\"", "\"4/mm'"}, "\"4/mm'm'\""},
      {"", {"species", "m-3"}, "m-3m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.back());
    const std::vector<Completed> replies = Complete(dir.file("ombrivax-cli.bash"), c.quote, c.words);
    bool found = false;
    for (const Completed& r : replies) found = found || r.line == c.expected_line;
    EXPECT_TRUE(found) << "no reply reads " << c.expected_line;
    ASSERT_FALSE(replies.empty());
    // Every group the shell then passes is one the tool takes.
    if (c.words[0] == "key") continue;
    for (const Completed& r : replies) {
      const ProcessResult group = Cli({"group", r.word});
      EXPECT_EQ(group.status, 0) << r.line << " passes " << r.word << ": " << group.err;
    }
  }
}
