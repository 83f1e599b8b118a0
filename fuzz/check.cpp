// The data-file check: findings come in line order, within the file, and
// add up to the summary; the stored matrix of any key is found.
#include <string>

#include "reference/datacheck.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "core/matrixdata.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = NormalizeLineBreaks(fuzz::Bytes(data, size), MakeCodePage("UTF-8"));
  const std::size_t lines = CountLines(text);
  std::size_t last = 0, reported = 0;
  const DataCheck check = CheckMatrixData(text, [&](const Finding& f) {
    OMBRIVAX_FUZZ_CHECK(f.line >= 1 && f.line <= lines + 1);
    OMBRIVAX_FUZZ_CHECK(f.line >= last);
    OMBRIVAX_FUZZ_CHECK(!f.message.empty());
    last = f.line;
    ++reported;
  });
  std::size_t by_kind = 0;
  for (const std::size_t n : check.by_kind) by_kind += n;
  OMBRIVAX_FUZZ_CHECK(reported == check.findings && by_kind == check.findings);
  OMBRIVAX_FUZZ_CHECK(check.keys <= CombinationCount() && check.matrices <= check.keys);

  const std::string key(text.substr(0, text.find('\r')));
  const StoredMatrix stored = FindStoredMatrix(text, key);
  OMBRIVAX_FUZZ_CHECK(stored.rows.size() <= 3 && stored.line <= lines);
  ReadMatrixRow(key);
  return 0;
}
