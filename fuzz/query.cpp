// The query: the data file read in pieces, with lines passed over, gives
// what the query over the loaded text gives.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz/fuzz.hpp"
#include "core/matrixdata.hpp"

using namespace ombrivax;

namespace {

struct Collect : LineSink {
  std::string text;
  void Append(std::string_view line) override { text.append(line).append("\n"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const CodePage page = fuzz::PageOf(data[0]);
  // The key is the first line of the rest, the data file what follows it.
  const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return 0;
  const std::string_view key = rest.substr(0, end), file = rest.substr(end + 1);

  static const std::string path = "/tmp/ombrivax-fuzz-query-" + std::to_string(getpid());
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);

  Collect streamed, loaded;
  const std::size_t n = QueryMatrixDataFile(key, path, page, "|", streamed);
  const std::size_t m = QueryMatrices(key, NormalizeLineBreaks(file, page), "|", loaded);
  OMBRIVAX_FUZZ_CHECK(n == m);
  OMBRIVAX_FUZZ_CHECK(streamed.text == loaded.text);
  return 0;
}
