#include "tests/support/cli_runner.hpp"

namespace ombrivax::test {

ProcessResult Cli(const std::vector<std::string>& args, const std::string& cwd, const std::vector<std::string>& env,
                  const std::string& input) {
  return RunProcess(OMBRIVAX_CLI, args, cwd, env, input);
}

ProcessResult CliWithInput(const std::vector<std::string>& args, const std::string& input) {
  return Cli(args, {}, {"LC_ALL=C"}, input);
}

std::string ErrorOf(const ProcessResult& result) {
  if (result.status == 2 && result.out.empty()) return result.err;
  return "(no failure of status 2 without output: exit status " + std::to_string(result.status) + ", " +
         std::to_string(result.out.size()) + " bytes of output)";
}

}  // namespace ombrivax::test
