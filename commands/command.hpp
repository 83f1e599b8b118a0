// The commands of the toolkit, each declared once: its name, synopsis and
// help, its parameters, and the function that makes its report and writes it
// as text, LaTeX or JSON. The command-line tool parses, helps and completes
// from these declarations; the Python module maps keywords onto the same
// parameter keys.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "magnetic/groupargument.hpp"
#include "json/json.hpp"
#include "tensors/tensor.hpp"
#include "magnetic/tensorreport.hpp"

namespace ombrivax::commands {

// A mistake in the command line: one line on stderr, then the usage, exit 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ParameterKind {
  kFlag,    // given or not
  kValue,   // one value; given again, the last counts
  kRepeat,  // a value that may be given again, each counting
};

// One option of a command. Its key names it everywhere: "cell" is --cell on
// the command line and cell= in Python; `option` is the command line's
// spelling when it is not "--" and the key ("-o" for output).
struct Parameter {
  const char* key;
  ParameterKind kind;
  const char* value;  // the placeholder of its value in the help ("A,B,C"), or words it takes ("tables|components")
  const char* help;   // its lines in the help, '\n' between them
  const char* choices = nullptr;  // the words its value takes, for completion: "tables|components"
  const char* option = nullptr;
};

// The data file of the lookup commands, -d FILE.
inline const Parameter kDataFileParameters[] = {
    {"data", ParameterKind::kValue, "FILE", "the data file (default b.txt in the current folder)", nullptr, "-d"},
};

// The command line's spelling of a parameter: -o, --cell.
std::string OptionName(const Parameter& parameter);

// What the parameters were given: positional words, and values by key.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // key to value; flags map to ""; a repeated one keeps its last value
  std::vector<std::pair<std::string, std::string>> given;  // every option by key in order, repeats included

  bool has(const std::string& key) const { return options.count(key) != 0; }
  std::string get(const std::string& key, std::string fallback) const {
    const auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
  }
  // Every value given to the parameter, in order.
  std::vector<std::string> all(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : given)
      if (name == key) values.push_back(value);
    return values;
  }
};

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct Command {
  const char* name;
  const char* synopsis;  // "query KEY [-d FILE]"
  const char* about;     // what the command does, before the options
  std::span<const Parameter> parameters;
  std::size_t min_positional;
  std::size_t max_positional;
  int (*run)(const Args& args);
  const char* after = "";         // help after the options
  void (*more_help)() = nullptr;  // help written from the libraries' tables, last
  // The words as the command reads them, before options are told from
  // arguments (a Jones symbol such as -x,y,z is an argument).
  std::vector<std::string> (*prepare)(const std::vector<std::string>& words) = nullptr;
};

// Every command, in the order the usage lists them.
std::span<const Command* const> Commands();
// The command of that name, nullptr for none.
const Command* FindCommand(std::string_view name);

// Options may stand anywhere; "--" ends them. A word that starts with "-"
// and a digit ("-111") is positional, so directions can be given as they are.
Args ParseArgs(const Command& command, const std::vector<std::string>& words);

// How each front end words a parameter that a message mentions by its key
// (ParameterMention): --cell and -o on the command line; cell= in Python,
// first=True for a flag.
std::string OptionWording(std::string_view key);
std::string KeywordWording(std::string_view key);

// The command's help: what it does, then one entry per option.
std::string HelpText(const Command& command);

// Standard output and error take bytes as they are, on every system: on
// Windows the C library would otherwise write each LF as CR LF, the bytes
// of data lines too.
void UseBinaryOutput();

// Standard output takes bytes as they are; every line ends with LF. A write
// that fails throws Error "Stream write error" with the reason.
void WriteOut(std::string_view bytes);
void WriteLine(std::string_view line);
// A note on standard error, after what standard output holds so far:
// "note: " and the line.
void WriteNote(std::string_view line);

// Where WriteOut and WriteLine write instead of standard output: the string
// given, for a program that runs commands in-process (the end-to-end fuzz
// harness); nullptr for standard output again.
void SetOutputSink(std::string* sink);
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

// The presets, one a line: name, letter, Jahn symbol, what it is.
void WriteTensorTypeHelp();

// notation: tables (the default) or components; throws UsageError for
// another value.
TensorNotation NotationOption(const Args& args);
// The form put into the notation of the notation parameter; true when the
// form follows its table.
bool ApplyNotationOption(const Args& args, TensorForm& form);

// The form under every operation of a named group (SolveTensorForm), in
// plain components.
TensorForm SolveForGroup(const TensorType& type, const GroupArgument& group);

// The exact form in the frame of new axes by directions ("z=1,1,1 x=1,-1,0"),
// as tensor --axes --json gives it, and written as text or that JSON.
Json TensorInAxesJson(const TensorForm& form, const GroupArgument& group, const std::string& axes);
void WriteTensorInAxes(const TensorForm& form, const GroupArgument& group, const std::string& axes, bool json);

}  // namespace ombrivax::commands
