// The small frame every command of ombrivax-cli is written in.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error.hpp"
#include "groupargument.hpp"
#include "tensor.hpp"
#include "tensorreport.hpp"

namespace ombrivax::cli {

// A mistake in the command line: one line on stderr, then the usage, exit 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct OptionSpec {
  const char* name;  // "-d", "--json"
  bool takes_value;
};

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // flags map to ""; a repeated option keeps its last value
  std::vector<std::pair<std::string, std::string>> given;  // every option in order, repeats included

  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string get(const std::string& name, std::string fallback) const {
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
  // Every value given to the option, in order.
  std::vector<std::string> all(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [option, value] : given)
      if (option == name) values.push_back(value);
    return values;
  }
};

// Options may stand anywhere; "--" ends them. A word that starts with "-"
// and a digit ("-111") is positional, so directions can be given as they are.
Args ParseArgs(const std::vector<std::string>& words, std::initializer_list<OptionSpec> specs,
               std::size_t min_positional, std::size_t max_positional);

// Standard output and error take bytes as they are, on every system: on
// Windows the C library would otherwise write each LF as CR LF, the bytes
// of data lines too.
void UseBinaryOutput();

// Standard output takes bytes as they are; every line ends with LF. A write
// that fails throws Error "Stream write error" with the reason.
void WriteOut(std::string_view bytes);
void WriteLine(std::string_view line);
// Flushes and closes standard output: the write error's text when any write
// failed (even one that only the flush or the close reports), else "".
std::string FinishOutput();

// The message of a data file that could not be read, with a second line
// when the file is not there: how to give another one (-d FILE) or write
// the one computed from the definitions (reference -o). The window's
// message stays one line.
std::string DataFileMessage(const std::string& message, const std::string& path);

// The result of `read`, which reads the data file `path`; its failure is
// rethrown with DataFileMessage.
template <class Read>
auto ReadingDataFile(const std::string& path, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const Error& e) {
    throw Error(DataFileMessage(e.what(), path));
  }
}

struct Command {
  const char* name;
  const char* synopsis;  // "query KEY [-d FILE]"
  const char* help;      // what the command does, its options
  int (*run)(const std::vector<std::string>& words);
  void (*more_help)() = nullptr;  // help written from the libraries' tables
};

int RunKey(const std::vector<std::string>& words);
int RunTemplate(const std::vector<std::string>& words);
int RunCount(const std::vector<std::string>& words);
int RunQuery(const std::vector<std::string>& words);
int RunReference(const std::vector<std::string>& words);
int RunExplain(const std::vector<std::string>& words);
int RunCheck(const std::vector<std::string>& words);
int RunTensor(const std::vector<std::string>& words);
int RunGroup(const std::vector<std::string>& words);
int RunSubgroups(const std::vector<std::string>& words);
int RunSpecies(const std::vector<std::string>& words);
int RunSymmetrize(const std::vector<std::string>& words);
int RunCrystal(const std::vector<std::string>& words);
int RunRotate(const std::vector<std::string>& words);
int RunElastic(const std::vector<std::string>& words);
int RunDirectional(const std::vector<std::string>& words);

// The presets, one a line: name, letter, Jahn symbol, what it is.
void WriteTensorTypeHelp();

// --notation tables (the default) or components; throws UsageError for
// another value.
TensorNotation NotationOption(const Args& args);
// The form put into the notation of --notation; true when the form follows
// its table.
bool ApplyNotationOption(const Args& args, TensorForm& form);

// The form under every operation of a named group (SolveTensorForm), in
// plain components.
TensorForm SolveForGroup(const TensorType& type, const GroupArgument& group);

// The exact form in the frame of new axes by directions ("z=1,1,1 x=1,-1,0").
void WriteTensorInAxes(const TensorForm& form, const GroupArgument& group, const std::string& axes, bool json);

int RunCompletion(const std::vector<std::string>& words);

// The command table of ombrivax-cli.
std::span<const Command> Commands();

// The bash completion script: every command and option of Commands(), and
// the names that their arguments take.
std::string BashCompletionScript();

int RunCharacters(const std::vector<std::string>& words);
#ifdef OMBRIVAX_PICTURES
int RunStereogram(const std::vector<std::string>& words);
int RunSurface(const std::vector<std::string>& words);
#endif
int RunProduct(const std::vector<std::string>& words);
int RunDecompose(const std::vector<std::string>& words);

}  // namespace ombrivax::cli
