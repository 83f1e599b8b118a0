// Exact arithmetic: numbers a + b sqrt(3) from the input, and the field laws
// on them, each result exact or an overflow refused.
#include <cstring>

#include "core/error.hpp"
#include "exact/exact.hpp"
#include "fuzz/fuzz.hpp"

using namespace ombrivax;

namespace {

std::int64_t Take(const std::uint8_t*& data, std::size_t& size) {
  std::int64_t v = 0;
  const std::size_t n = size < sizeof v ? size : sizeof v;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

Quadratic TakeNumber(const std::uint8_t*& data, std::size_t& size) {
  const std::int64_t a = Take(data, size), b = Take(data, size), d = Take(data, size);
  return Quadratic(Rational(a, d == 0 ? 1 : d), Rational(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Quadratic x = TakeNumber(data, size), y = TakeNumber(data, size);
    const Quadratic sum = x + y;
    OMBRIVAX_FUZZ_CHECK(sum - y == x);
    const Quadratic product = x * y;
    if (!y.is_zero()) OMBRIVAX_FUZZ_CHECK(product / y == x);
    OMBRIVAX_FUZZ_CHECK(x - x == Quadratic(0));
    x.to_string();
  } catch (const Error&) {
  }
  return 0;
}
