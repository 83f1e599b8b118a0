// The loader: the file fed in pieces of any size gives the text of one pass,
// and the view counts and reads that text's lines as a cursor does.
#include <string>

#include "fuzz/fuzz.hpp"
#include "core/lines.hpp"
#include "core/matrixdata.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const CodePage page = fuzz::PageOf(data[0]);
  const std::size_t piece = 1 + data[1] % 64;
  const std::string_view bytes = fuzz::Bytes(data + 2, size - 2);

  const std::string whole = NormalizeLineBreaks(bytes, page);
  std::string pieces;
  auto append = [&](std::string_view line, bool ended_by_break) {
    pieces.append(line);
    if (ended_by_break) pieces.append("\r\n");
  };
  LoadingSplitter splitter(page);
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    if (!splitter.Feed(bytes.substr(at, piece), append)) break;
  splitter.Finish(append);
  OMBRIVAX_FUZZ_CHECK(pieces == whole);

  LineList view;
  view.SetText(std::string(bytes));  // any bytes, as appended text may be
  LineCursor cursor(view.Text());
  std::size_t count = 0;
  for (std::string_view line; cursor.Next(line); ++count)
    OMBRIVAX_FUZZ_CHECK(view.Line(count) == line.substr(0, kMaxLineBytes));
  OMBRIVAX_FUZZ_CHECK(count == view.Count());
  OMBRIVAX_FUZZ_CHECK(count == CountLines(view.Text()));

  // Lines appended to it count as they read back.
  LineList appended;
  appended.SetText(std::string(bytes.substr(0, bytes.size() / 2)));
  const std::size_t before = appended.Count();
  appended.Append("");
  appended.Append("x");
  OMBRIVAX_FUZZ_CHECK(appended.Count() == before + 2);
  OMBRIVAX_FUZZ_CHECK(appended.Count() == CountLines(appended.Text()));
  OMBRIVAX_FUZZ_CHECK(appended.Line(before) == "" && appended.Line(before + 1) == "x");
  return 0;
}
