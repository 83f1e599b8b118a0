// Command-line options and their values, as the commands read them: the
// words split at spaces, the first naming a command, whose declaration reads
// the others (options anywhere, "--" ending them), then each value through
// the reader of its option (numbers, directions, axes, tensor types,
// pressures with their units). Read or refused with a message of at most a
// few hundred bytes, whatever the words' length.
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "numerical/frame.hpp"
#include "fuzz/fuzz.hpp"
#include "commands/numeric_text.hpp"
#include "commands/elastic_scalars_text.hpp"
#include "tensors/tensortype.hpp"

using namespace ombrivax;

namespace {

void ReadValue(const std::string& option, const std::string& value) {
  if (option == "--angle" || option == "--density" || option == "--tolerance") commands::ParseNumbers(value, 1, option);
  if (option == "--euler" || option == "--cell") commands::ParseNumbers(value, 3, option);
  if (option == "--rotation") commands::ParseNumbers(value, 9, option);
  if (option == "--axis") ReadWritten(value);
  if (option == "--axes") ParseAxes(value);
  if (option == "--tensor") GetTensorType(value);
  if (option == "--pressure" || (option == "--atoms" && value.find_first_not_of("0123456789.,+-eE \t") == std::string::npos)) {
    // The numbers of --atoms only: another value names a file.
    commands::Args args;
    args.options[option.substr(2)] = value;
    args.options["density"] = "1";
    ElasticOptions options;
    commands::ReadElasticScalarOptions(args, 1, options);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = fuzz::Words(fuzz::Bytes(data, size));
  if (words.empty()) return 0;
  // The first word picks the command whose declared parameters read the rest.
  const auto table = commands::Commands();
  const commands::Command* command = commands::FindCommand(words[0]);
  if (!command) command = table[words[0].size() % table.size()];
  try {
    const commands::Args args = commands::ParseArgs(*command, {words.begin() + 1, words.end()});
    for (const auto& [key, value] : args.given) ReadValue("--" + key, value);
  } catch (const commands::UsageError& e) {
    OMBRIVAX_FUZZ_CHECK(std::string_view(e.what()).size() < 1024);
  } catch (const Error& e) {
    OMBRIVAX_FUZZ_CHECK(std::string_view(e.what()).size() < 1024);
  }
  return 0;
}
