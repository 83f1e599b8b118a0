// Representation labels as product names them (A1g, E', 1E, T2u, Gamma_3,
// with the spellings papers use), in one of the point groups, the two labels
// split at the first space: read or refused; a product read holds at least
// one representation, each a whole number of times, and so does the
// symmetric square.
#include <string>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "groups/pointgroup.hpp"
#include "representations/productreport.hpp"

using namespace ombrivax;

namespace {

bool Holds(const CharacterDecomposition& d) {
  int total = 0;
  for (int m : d.multiplicities) {
    if (m < 0) return false;
    total += m;
  }
  return total > 0 && d.multiplicities.size() == d.labels.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const PointGroupSymbol& symbol = PointGroupList[data[0] % std::size(PointGroupList)];
  const std::string_view text = fuzz::Bytes(data + 1, size - 1);
  const std::size_t space = text.find(' ');
  const std::string_view a = text.substr(0, space), b = space == text.npos ? a : text.substr(space + 1);
  try {
    const ProductReport report = MakeProductReport(ParseGroupArgument({symbol.symbol}), a, b);
    OMBRIVAX_FUZZ_CHECK(Holds(report.product));
    if (report.symmetric_square) OMBRIVAX_FUZZ_CHECK(Holds(*report.symmetric_square));
  } catch (const Error&) {
  }
  return 0;
}
