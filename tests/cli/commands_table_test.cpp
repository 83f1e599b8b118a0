// Every parameter of every command, as the commands table declares it, is
// what ombrivax-cli documents and completes: its help names it, and the
// completion script offers it after the command.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cli_runner.hpp"
#include "commands/command.hpp"

using ombrivax::commands::Command;
using ombrivax::commands::Commands;
using ombrivax::commands::OptionName;
using ombrivax::commands::Parameter;
using ombrivax::commands::ParameterKind;
using ombrivax::test::Cli;
using ombrivax::test::ProcessResult;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The completion script's branch of the command's options: the words it
// offers after "COMMAND -".
std::string OptionsOffered(const std::string& script, const std::string& command) {
  const std::string head = std::string("    '").append(command).append("') _ombrivax_cli_reply '");
  const std::size_t at = script.find(head);
  if (at == std::string::npos) return {};
  const std::size_t start = at + head.size();
  return std::string(" ").append(script.substr(start, script.find('\'', start) - start)).append(" ");
}

TEST(CommandsTable, EveryParameterIsInTheHelpAndTheCompletion) {
  const ProcessResult completion = Cli({"completion", "bash"});
  ASSERT_EQ(completion.status, 0) << completion.err;
  ASSERT_GT(Commands().size(), 15u);
  for (const Command* command : Commands()) {
    const ProcessResult help = Cli({command->name, "--help"});
    ASSERT_EQ(help.status, 0) << command->name << ": " << help.err;
    const std::string offered = OptionsOffered(completion.out, command->name);
    EXPECT_FALSE(offered.empty()) << command->name;
    for (const Parameter& p : command->parameters) {
      const std::string option = OptionName(p);
      std::string entry = std::string("\n  ").append(option).append(" ");
      if (p.kind != ParameterKind::kFlag) entry.append(p.value).append(" ");
      EXPECT_TRUE(Contains(help.out, entry)) << command->name << " --help lacks " << option << "\n" << help.out;
      EXPECT_TRUE(Contains(offered, std::string(" ").append(option).append(" ")))
          << command->name << " completes no " << option << offered;
      // An option that takes a value says which, and its value is skipped
      // when the script counts arguments.
      if (p.kind != ParameterKind::kFlag) {
        EXPECT_TRUE(p.value && *p.value) << command->name << " " << option;
        EXPECT_TRUE(Contains(completion.out, std::string("'").append(command->name).append(" ").append(option).append("') ((i++))")))
            << command->name << " " << option;
      }
    }
  }
}

// Each option is what the command takes: a word the table does not declare
// is refused with the nearest declared one.
TEST(CommandsTable, TheParserTakesWhatTheTableDeclares) {
  const ProcessResult r = Cli({"tensor", "piezoelectric", "32", "--axis", "z=1,1,1 x=1,-1,0"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.err, "unknown option '--axis' (did you mean --axes?)")) << r.err;
  const ProcessResult axes = Cli({"tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,-1,0"});
  EXPECT_EQ(axes.status, 0) << axes.err;
}

// The library names a parameter by its key; the command line words it as
// the option of that key, and only where the command has it.
TEST(CommandsTable, MessagesNameParametersAsOptions) {
  const ProcessResult species = Cli({"species", "m-3m", "mm2"});
  EXPECT_TRUE(Contains(species.err, "or give --first for no.22.\n")) << species.err;
  const ProcessResult rotate = Cli({"directional", "permittivity", "-", "--group", "4/mmm", "--direction", "[101]"}, {},
                                   {"LC_ALL=C"}, "1 0 0\n0 1 0\n0 0 2\n");
  EXPECT_TRUE(Contains(rotate.err, "depends on the ratio of its cell lengths: give them with --cell a,b,c.")) << rotate.err;
  // tensor has no --cell: an exact form takes no lengths.
  const ProcessResult tensor = Cli({"tensor", "piezoelectric", "4mm", "--axes", "z=[101] y=[010]"});
  EXPECT_EQ(tensor.status, 2);
  EXPECT_TRUE(Contains(tensor.err, "which an exact form does not take")) << tensor.err;
  EXPECT_FALSE(Contains(tensor.err, "give them with --cell")) << tensor.err;
}

}  // namespace
