// key, template, count and query: the window's lookup work, for scripts.
#include <cstdio>

#include "catalogue.hpp"
#include "cli.hpp"
#include "codepage.hpp"
#include "combination.hpp"
#include "error.hpp"
#include "matrixdata.hpp"

namespace ombrivax::cli {

namespace {

// Reads the data file in pieces, giving each line as the window's data view
// would hold it, and fails as loading it into the view would.
template <typename OnLine>
void ReadDataLines(const Args& args, OnLine on_line) {
  std::size_t loaded_bytes = 0;
  ReadMatrixDataLines(args.get("-d", kMatrixDataFileName), CurrentCodePage(),
                      [&](std::string_view line, bool ended_by_break) {
                        loaded_bytes += line.size() + (ended_by_break ? 2 : 0);
                        if (loaded_bytes > kMemoCapacity) Fail("Text exceeds memo capacity");
                        on_line(line);
                      });
}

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
  std::size_t lines = 0;
  ReadDataLines(args, [&](std::string_view) { ++lines; });
  WriteLine(ComputeActualMatrixCount(lines, std::to_string(CombinationCount()), LocaleDecimalSeparator()));
  return 0;
}

int RunQuery(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"-d", true}}, 1, 1);
  StdoutSink out;
  MatrixQuery query(args.positional[0], QueryLabel(CurrentCodePage()), out, nullptr);
  ReadDataLines(args, [&](std::string_view line) { query.Line(line); });
  query.Finish();
  return query.matches() > 0 ? 0 : 1;
}

}  // namespace ombrivax::cli
