// key, template, count and query: the window's lookup work, for scripts.
#include <cstdio>

#include "core/catalogue.hpp"
#include "commands/command.hpp"
#include "core/codepage.hpp"
#include "core/combination.hpp"
#include "core/matrixdata.hpp"
#include "commands/key_spelling.hpp"

namespace ombrivax::commands {

namespace {

// The query's blocks as they are written, each a matching line and the
// three after it: counts the blocks whose three lines hold a key of the
// catalogue, which no row of a matrix is.
class StdoutSink : public LineSink {
 public:
  void Append(std::string_view line) override {
    WriteLine(line);
    if (at_++ % 4 == 0) {
      keys_in_block_ = false;
    } else if (!keys_in_block_ && CombinationIndex(line)) {
      keys_in_block_ = true;
      ++blocks_with_keys_;
    }
  }
  std::size_t blocks_with_keys() const { return blocks_with_keys_; }

 private:
  std::size_t at_ = 0;
  bool keys_in_block_ = false;
  std::size_t blocks_with_keys_ = 0;
};

}  // namespace

// The key as the window composes it, from the words as they are; an empty
// word is the window's empty choice. A word of neither catalogue is told,
// with the catalogue's spelling of an element in the Tables' spelling.
int RunKey(const Args& args) {
  const std::string& direction = args.positional[0];
  const std::string& element = args.positional[1];
  const std::string key = MakeQueryKey(direction, element);
  WriteLine(key);
  const std::string why = KeyOutsideCatalogue(
      MakeQueryKey(direction.empty() ? AxisDirectionList[0].label : direction, element.empty() ? "1+" : element));
  if (why.empty()) return 0;
  WriteNote(key + " is no key of the catalogue, and no query finds it in a data file made from the template: " + why);
  return 1;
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
  const std::string& key = args.positional[0];
  const std::size_t matches =
      ReadingDataFile(path, [&] { return QueryMatrixDataFile(key, path, page, QueryLabel(page), out); });
  // The output and its status are the window's; what they do not say goes
  // to standard error.
  if (out.blocks_with_keys() > 0)
    WriteNote(std::string(key) + " has no matrix in " + path +
              ": the lines printed after it are the keys that follow it in the file, not rows of a matrix");
  if (matches == 0) {
    const std::string why = KeyOutsideCatalogue(key);
    if (!why.empty()) WriteNote("no line of " + path + " is " + key + ": " + why);
  }
  return matches > 0 ? 0 : 1;
}

extern const Command kKeyCommand = {
    "key",
    "key DIRECTION ELEMENT",
    "Prints the query key of an axis direction and a symmetry element, as the window composes it:\n"
    "  ombrivax-cli key 110 '3+(2)'   prints   [110]=>3+(2)\n"
    "A direction or element of neither catalogue (as -3, the catalogue's 3-) is told on standard\n"
    "error, exit status 1; the key is printed as composed.\n",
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
    "Exit status 0 when something matched, 1 when nothing did. A note on standard error says when\n"
    "the lines after a match are keys (the key has no matrix in the file) and why a key that matched\n"
    "nothing is none of the catalogue (as [111]=>-3, the catalogue's [111]=>3-).\n",
    kDataFileParameters, 1, 1, RunQuery};

}  // namespace ombrivax::commands
