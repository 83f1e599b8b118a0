#include "commands/driver.hpp"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/error.hpp"
#include "core/nearest.hpp"

namespace ombrivax::commands {

namespace {

std::string Usage(std::span<const Command* const> commands) {
  std::string text =
      "usage: ombrivax-cli COMMAND [ARGS]\n       ombrivax-cli --help | --help-all | --version\ncommands:\n";
  for (const Command* c : commands) text.append("  ombrivax-cli ").append(c->synopsis).append("\n");
  return text + "ombrivax-cli COMMAND --help tells more about a command, --help-all about all of them.\n";
}

// After a mistake: the commands by name, wrapped, and where the rest is.
std::string ShortUsage(std::span<const Command* const> commands) {
  std::string text =
      "usage: ombrivax-cli COMMAND [ARGS]\n       ombrivax-cli --help | --help-all | --version\ncommands:";
  std::size_t column = text.size() - text.rfind('\n') - 1;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::string word = std::string(commands[i]->name) + (i + 1 < commands.size() ? "," : "");
    if (column + 1 + word.size() > 100) {
      text += "\n ";
      column = 1;
    }
    text.append(" ").append(word);
    column += 1 + word.size();
  }
  return text + "\nombrivax-cli --help lists them with their arguments; ombrivax-cli COMMAND --help tells more.\n";
}

// Every command's help, for the manual page (help2man makes it from this):
// the usage, what the tool is, then a section of commands with a heading
// for each ("NAME SYNOPSIS:", its help indented under it).
std::string FullHelp(std::span<const Command* const> commands) {
  std::string text =
      "Usage: ombrivax-cli COMMAND [ARGS]\n"
      "  or:  ombrivax-cli --help | --help-all | --version\n"
      "The lookup of the window for scripts (keys, the template, the matrix count, queries), the reference\n"
      "data file with explanations and checks of data files; the exact form of property tensors under the\n"
      "crystallographic point groups, magnetic ones included; groups, subgroups, character tables and\n"
      "representations; phase transitions with their domain states, pairs and walls; crystals from\n"
      "structure files; numeric tensors (frames, elastic and directional analysis); and pictures\n"
      "(stereograms, property surfaces). ombrivax-cli COMMAND --help tells about one command.\n";
  text += "\n*Commands*\n";
  for (const Command* c : commands) {
    text.append("ombrivax-cli ").append(c->synopsis).append(":\n");
    const std::string full = HelpText(*c);
    for (std::string_view help = full; !help.empty();) {
      const std::size_t end = help.find('\n') + 1;
      text.append("  ").append(help.substr(0, end));
      help.remove_prefix(end);
    }
    text += "\n";
  }
  return text;
}

void WriteError(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

int UsageFailure(const std::string& message, const Command* command, std::span<const Command* const> commands) {
  std::string text = "ombrivax-cli: " + message + "\n";
  text += command ? std::string("usage: ombrivax-cli ").append(command->synopsis).append("\n") : ShortUsage(commands);
  WriteError(text);
  return 2;
}

// The one line every failure ends in, after what standard output already holds.
int Failure(std::string_view message) {
  std::fflush(stdout);
  WriteError(ErrorBoxText(message) + "\n");
  return 2;
}

int Run(std::vector<std::string> words, std::span<const Command* const> commands, std::string_view version) {
  if (words.empty()) return UsageFailure("no command given", nullptr, commands);
  if (words[0] == "--help" || words[0] == "-h") {
    WriteOut(Usage(commands));
    return 0;
  }
  if (words[0] == "--help-all") {
    WriteOut(FullHelp(commands));
    return 0;
  }
  if (words[0] == "--version") {
    WriteLine(std::string("ombrivax-cli ").append(version));
    return 0;
  }
  const Command* command = nullptr;
  for (const Command* c : commands)
    if (words[0] == c->name) command = c;
  if (!command) {
    std::vector<std::string> names{"--help", "--help-all", "--version"};
    for (const Command* c : commands) names.emplace_back(c->name);
    const std::string hint = DidYouMean(words[0], names);
    return UsageFailure("unknown command '" + Abbreviated(words[0]) + "'" + (hint.empty() ? "" : " (" + hint + ")"),
                        nullptr, commands);
  }
  words.erase(words.begin());
  for (const auto& w : words) {
    if (w == "--") break;
    if (w == "--help") {
      WriteOut(std::string("usage: ombrivax-cli ").append(command->synopsis).append("\n").append(HelpText(*command)));
      if (command->more_help) command->more_help();
      return 0;
    }
  }
  try {
    return command->run(ParseArgs(*command, words));
  } catch (const UsageError& e) {
    return UsageFailure(WordParameters(e.what(), OptionWording), command, commands);
  }
}

}  // namespace

int RunCommandLine(std::vector<std::string> words, std::span<const Command* const> commands, std::string_view version) {
  // Every failure, running out of memory included, ends in one line and exit
  // status 2; so does a write to standard output that fails at any point.
  int status = 0;
  try {
    status = Run(std::move(words), commands, version);
  } catch (const Error& e) {
    return Failure(WordParameters(e.what(), OptionWording));
  } catch (const std::bad_alloc&) {
    return Failure("Out of memory");
  } catch (const std::length_error&) {
    return Failure("Out of memory");
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  const std::string write_error = FinishOutput();
  if (!write_error.empty()) {
    WriteError(ErrorBoxText(write_error) + "\n");
    return 2;
  }
  return status;
}

}  // namespace ombrivax::commands
