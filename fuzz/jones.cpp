// Jones symbols: what reads as a symbol writes back as the same matrix, and
// describing it names it or refuses it, never more.
#include "groups/describe.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "groups/jones.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Matrix3i m;
  try {
    m = ParseJonesSymbol(fuzz::Bytes(data, size));
  } catch (const Error&) {
    return 0;
  }
  OMBRIVAX_FUZZ_CHECK(ParseJonesSymbol(JonesSymbol(m)) == m);
  for (const bool hexagonal : {false, true}) {
    KeysOfMatrix(m, hexagonal);
    try {
      const OperationDescription d = DescribeOperation(m, hexagonal);
      OMBRIVAX_FUZZ_CHECK(d.determinant * d.determinant == 1 && d.order >= 1 && d.order <= 6);
    } catch (const Error&) {
    }
  }
  return 0;
}
