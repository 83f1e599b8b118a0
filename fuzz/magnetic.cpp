// Magnetic groups as users name them: one symbol with primes (4/mm'm',
// m-3m1', -3'm'), read by GetMagneticGroupName, or generator keys with
// primes and 1' closed into a group, through ParseGroupArgument as every
// command reads a group. A group read has at most 96 operations, half or
// none of them primed, and its heading can be written.
#include <string>
#include <vector>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "magnetic/groupargument.hpp"
#include "magnetic/groupheading.hpp"
#include "magnetic/magneticsymbol.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  try {
    const MagneticGroupName name = GetMagneticGroupName(text);
    OMBRIVAX_FUZZ_CHECK(!name.group.group.operations.empty() && name.group.group.operations.size() <= 48);
  } catch (const Error&) {
  }
  const std::vector<std::string> words = fuzz::Words(text);
  try {
    const GroupArgument group = ParseGroupArgument(words);
    if (!group.name.limit) {
      const std::size_t order = MagneticOperations(group.group).size();
      OMBRIVAX_FUZZ_CHECK(order >= 1 && order <= 96);
    }
    GroupHeading(group, true);
  } catch (const Error&) {
  }
  return 0;
}
