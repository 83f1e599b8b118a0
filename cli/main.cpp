#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"

using namespace ombrivax;
using namespace ombrivax::cli;

namespace {

const Command kCommands[] = {
    {"key", "key DIRECTION ELEMENT",
     "Prints the query key of an axis direction and a symmetry element, as the window composes it:\n"
     "  ombrivax-cli key 110 '3+(2)'   prints   [110]=>3+(2)\n", RunKey},
    {"template", "template [-o FILE]",
     "Writes the combination list (all 988 keys, CR LF line ends), the template of a data file.\n"
     "  -o FILE   where to write it (default a.txt in the current folder); an existing file is replaced\n", RunTemplate},
    {"count", "count [-d FILE]",
     "Prints the actual matrix count, (lines - 988) / 3, as the window shows it.\n"
     "  -d FILE   the data file (default b.txt in the current folder)\n", RunCount},
    {"query", "query KEY [-d FILE]",
     "Prints what the window appends for KEY: for every matching line of the data file (ASCII letters\n"
     "compared without case), that line with the label, then the three lines after it.\n"
     "Exit status 0 when something matched, 1 when nothing did.\n"
     "  -d FILE   the data file (default b.txt in the current folder)\n", RunQuery},
};

void PrintUsage(std::FILE* to) {
  std::fputs("usage: ombrivax-cli COMMAND [ARGS]\n       ombrivax-cli --help | --version\ncommands:\n", to);
  for (const auto& c : kCommands) std::fprintf(to, "  ombrivax-cli %s\n", c.synopsis);
  std::fputs("ombrivax-cli COMMAND --help tells more about a command.\n", to);
}

int UsageFailure(const std::string& message, const Command* command) {
  std::fprintf(stderr, "ombrivax-cli: %s\n", message.c_str());
  if (command)
    std::fprintf(stderr, "usage: ombrivax-cli %s\n", command->synopsis);
  else
    PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return UsageFailure("no command given", nullptr);
  if (words[0] == "--help" || words[0] == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  if (words[0] == "--version") {
    std::puts("ombrivax-cli " OMBRIVAX_VERSION);
    return 0;
  }
  const Command* command = nullptr;
  for (const auto& c : kCommands)
    if (words[0] == c.name) command = &c;
  if (!command) return UsageFailure("unknown command '" + words[0] + "'", nullptr);
  words.erase(words.begin());
  for (const auto& w : words) {
    if (w == "--") break;
    if (w == "--help") {
      std::printf("usage: ombrivax-cli %s\n%s", command->synopsis, command->help);
      return 0;
    }
  }
  try {
    const int status = command->run(words);
    if (std::fflush(stdout) != 0) {
      std::fputs("Stream write error.\n", stderr);
      return 2;
    }
    return status;
  } catch (const UsageError& e) {
    return UsageFailure(e.what(), command);
  } catch (const Error& e) {
    std::fflush(stdout);
    const std::string text = ErrorBoxText(e.what()) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return 2;
  }
}
