#include <clocale>
#include <string>
#include <vector>

#include "cli/completion.hpp"
#include "commands/command.hpp"
#include "commands/driver.hpp"
#include "core/atomicfile.hpp"

using namespace ombrivax;
using namespace ombrivax::commands;

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  UseBinaryOutput();
  // Ctrl-C or a kill during a save leaves no temporary file behind.
  RemoveTemporaryFilesOnInterrupt();
  return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), cli::CliCommands(), OMBRIVAX_VERSION);
}
