// Command-line options and their values, as the commands read them: the
// words split at spaces, options anywhere, "--" ending them, then each
// value through the reader of its option (numbers, directions, axes, tensor
// types). Read or refused with a message of at most a few hundred bytes,
// whatever the words' length.
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "frame.hpp"
#include "fuzz.hpp"
#include "numeric_text.hpp"
#include "tensortype.hpp"

using namespace ombrivax;

namespace {

void ReadValue(const std::string& option, const std::string& value) {
  if (option == "--angle" || option == "--density" || option == "--tolerance") cli::ParseNumbers(value, 1, option);
  if (option == "--euler" || option == "--cell") cli::ParseNumbers(value, 3, option);
  if (option == "--rotation") cli::ParseNumbers(value, 9, option);
  if (option == "--axis") ParseDirection(value);
  if (option == "--axes") ParseAxes(value);
  if (option == "--tensor") GetTensorType(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = fuzz::Words(fuzz::Bytes(data, size));
  try {
    const cli::Args args = cli::ParseArgs(words,
                                          {{"--json", false}, {"--latex", false}, {"--list", false},
                                           {"--angle", true}, {"--density", true}, {"--tolerance", true},
                                           {"--euler", true}, {"--cell", true}, {"--rotation", true},
                                           {"--axis", true}, {"--axes", true}, {"--tensor", true}},
                                          0, std::numeric_limits<std::size_t>::max());
    for (const auto& [option, value] : args.given) ReadValue(option, value);
  } catch (const cli::UsageError& e) {
    OMBRIVAX_FUZZ_CHECK(std::string_view(e.what()).size() < 1024);
  } catch (const Error& e) {
    OMBRIVAX_FUZZ_CHECK(std::string_view(e.what()).size() < 1024);
  }
  return 0;
}
