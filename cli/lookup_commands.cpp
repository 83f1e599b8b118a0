// key, template, count and query: the window's lookup work, for scripts.
#include <cstdio>

#include "catalogue.hpp"
#include "cli.hpp"
#include "codepage.hpp"
#include "combination.hpp"
#include "matrixdata.hpp"

namespace ombrivax::cli {

namespace {

class StdoutSink : public LineSink {
 public:
  void Append(std::string_view line) override { WriteLine(line); }
};

}  // namespace

int RunKey(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, 2, 2);
  WriteLine(MakeQueryKey(args.positional[0], args.positional[1]));
  return 0;
}

int RunTemplate(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"-o", true}}, 0, 0);
  SaveCombinationList(BuildCombinationList(), args.get("-o", kCombinationFileName));
  return 0;
}

int RunCount(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"-d", true}}, 0, 0);
  const std::string path = args.get("-d", kMatrixDataFileName);
  const std::size_t lines = ReadingDataFile(path, [&] { return CountMatrixDataLines(path, CurrentCodePage()); });
  WriteLine(ComputeActualMatrixCount(lines, std::to_string(CombinationCount()), LocaleDecimalSeparator()));
  return 0;
}

int RunQuery(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"-d", true}}, 1, 1);
  StdoutSink out;
  const CodePage page = CurrentCodePage();
  const std::string path = args.get("-d", kMatrixDataFileName);
  const std::size_t matches = ReadingDataFile(
      path, [&] { return QueryMatrixDataFile(args.positional[0], path, page, QueryLabel(page), out); });
  return matches > 0 ? 0 : 1;
}

}  // namespace ombrivax::cli
