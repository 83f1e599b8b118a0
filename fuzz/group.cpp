// Group names from words: generator keys closed into a group, or one name
// (a symbol, old, full or Schoenflies, a limit group, a space group, with
// the spellings papers use), read or refused; and the same words as the
// setting of a space group whose Wyckoff positions are asked for.
#include <string>
#include <vector>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "groups/groupname.hpp"
#include "groups/wyckoff.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = fuzz::Words(fuzz::Bytes(data, size));
  try {
    const GroupName name = ParseGroupWords(words);
    OMBRIVAX_FUZZ_CHECK(name.limit || (!name.group.operations.empty() && name.group.operations.size() <= 48));
    GroupHeading(name, true);
  } catch (const Error&) {
  }
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  try {
    const int hall = GetHallNumber(text);
    OMBRIVAX_FUZZ_CHECK(hall >= 1 && hall <= 530);
  } catch (const Error&) {
  }
  return 0;
}
