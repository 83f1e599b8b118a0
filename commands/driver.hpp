// The command line as ombrivax-cli runs it, for each front end that takes
// one (the tool, the web page): the usage and help, the command's run, a
// mistake's usage and a failure's one line, and the exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.hpp"

namespace ombrivax::commands {

// Runs the words after the program's name with the commands the program
// has, writing to standard output and error; returns the exit status (0,
// or 2 for a mistake or a failure). Standard output is closed at the end
// of a run that did not fail (FinishOutput), so that a write error that only
// the close reports fails the run too.
int RunCommandLine(std::vector<std::string> words, std::span<const Command* const> commands, std::string_view version);

}  // namespace ombrivax::commands
