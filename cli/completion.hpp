// What ombrivax-cli adds to the commands table: the completion command and
// its bash script, made from the table.
#pragma once

#include <string>
#include <vector>

#include "commands/command.hpp"

namespace ombrivax::cli {

// The commands of ombrivax-cli: the table's, then completion.
std::vector<const commands::Command*> CliCommands();

// The bash completion script: every command and option of CliCommands(),
// and the names that their arguments take.
std::string BashCompletionScript();

}  // namespace ombrivax::cli
