#include <clocale>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "commands/driver.hpp"
#include "cli/completion.hpp"

using namespace ombrivax;
using namespace ombrivax::commands;

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  UseBinaryOutput();
  return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), cli::CliCommands(), OMBRIVAX_VERSION);
}
