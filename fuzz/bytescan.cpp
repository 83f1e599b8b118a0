// The sixteen-bytes-at-a-time scans agree with plain loops.
#include <string>

#include "core/bytescan.hpp"
#include "fuzz/fuzz.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t k = data[0] % 8;
  const std::string_view all = fuzz::Bytes(data + 1, size - 1);
  const std::string needle(all.substr(0, k));
  const std::string text(all.substr(needle.size()));  // its own allocation, so reads past it are caught
  const char* p = text.data();
  const std::size_t n = text.size();

  std::size_t seen = 0;
  bytescan::ForEachBlock(p, n, [&](std::size_t base, std::size_t width, std::uint32_t cr, std::uint32_t lf) {
    OMBRIVAX_FUZZ_CHECK(base == seen && width >= 1 && width <= bytescan::kBlock);
    for (std::size_t i = 0; i < width; ++i) {
      OMBRIVAX_FUZZ_CHECK(((cr >> i) & 1) == (p[base + i] == '\r'));
      OMBRIVAX_FUZZ_CHECK(((lf >> i) & 1) == (p[base + i] == '\n'));
    }
    seen += width;
  });
  OMBRIVAX_FUZZ_CHECK(seen == n);
  for (std::size_t from = 0; from <= n; from += 1 + from / 4) {
    const std::size_t plain = text.find_first_of("\r\n", from);
    OMBRIVAX_FUZZ_CHECK(bytescan::FindBreak(p, n, from) == (plain == std::string::npos ? n : plain));
  }
  const std::size_t at = text.find(needle);
  OMBRIVAX_FUZZ_CHECK(bytescan::FindBytes(p, n, needle) == (at == std::string::npos ? n : at));
  return 0;
}
