// key, template, count and query: the window's lookup work, for scripts.
#include <cstdio>

#include "core/catalogue.hpp"
#include "commands/command.hpp"
#include "core/codepage.hpp"
#include "core/combination.hpp"
#include "core/matrixdata.hpp"

namespace ombrivax::commands {

namespace {

class StdoutSink : public LineSink {
 public:
  void Append(std::string_view line) override { WriteLine(line); }
};

}  // namespace

int RunKey(const Args& args) {
  WriteLine(MakeQueryKey(args.positional[0], args.positional[1]));
  return 0;
}

int RunTemplate(const Args& args) {
  SaveCombinationList(BuildCombinationList(), args.get("output", kCombinationFileName));
  return 0;
}

int RunCount(const Args& args) {
  const std::string path = args.get("data", kMatrixDataFileName);
  const std::size_t lines = ReadingDataFile(path, [&] { return CountMatrixDataLines(path, CurrentCodePage()); });
  WriteLine(ComputeActualMatrixCount(lines, std::to_string(CombinationCount()), LocaleDecimalSeparator()));
  return 0;
}

int RunQuery(const Args& args) {
  StdoutSink out;
  const CodePage page = CurrentCodePage();
  const std::string path = args.get("data", kMatrixDataFileName);
  const std::size_t matches = ReadingDataFile(
      path, [&] { return QueryMatrixDataFile(args.positional[0], path, page, QueryLabel(page), out); });
  return matches > 0 ? 0 : 1;
}

extern const Command kKeyCommand = {
    "key",
    "key DIRECTION ELEMENT",
    "Prints the query key of an axis direction and a symmetry element, as the window composes it:\n"
    "  ombrivax-cli key 110 '3+(2)'   prints   [110]=>3+(2)\n",
    {}, 2, 2, RunKey};

namespace {

const Parameter kTemplateParameters[] = {
    {"output", ParameterKind::kValue, "FILE",
     "where to write it (default a.txt in the current folder); an existing file is replaced", nullptr, "-o"},
};

}  // namespace

extern const Command kTemplateCommand = {
    "template",
    "template [-o FILE]",
    "Writes the combination list (all 988 keys, CR LF line ends), the template of a data file.\n",
    kTemplateParameters, 0, 0, RunTemplate};

extern const Command kCountCommand = {
    "count",
    "count [-d FILE]",
    "Prints the actual matrix count, (lines - 988) / 3, as the window shows it.\n",
    kDataFileParameters, 0, 0, RunCount};

extern const Command kQueryCommand = {
    "query",
    "query KEY [-d FILE]",
    "Prints what the window appends for KEY: for every matching line of the data file (ASCII letters\n"
    "compared without case), that line with the label, then the three lines after it.\n"
    "Exit status 0 when something matched, 1 when nothing did.\n",
    kDataFileParameters, 1, 1, RunQuery};

}  // namespace ombrivax::commands
