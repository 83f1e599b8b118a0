#include "commands/command.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/error.hpp"
#include "core/filename.hpp"
#include "core/nearest.hpp"

namespace ombrivax::commands {

std::string OptionName(const Parameter& parameter) {
  return parameter.option ? parameter.option : std::string("--") + parameter.key;
}

namespace {

const Parameter* FindParameter(std::string_view key) {
  for (const Command* c : Commands())
    for (const Parameter& p : c->parameters)
      if (key == p.key) return &p;
  return nullptr;
}

}  // namespace

std::string OptionWording(std::string_view key) {
  const Parameter* p = FindParameter(key);
  return p ? OptionName(*p) : "--" + std::string(key);
}

std::string KeywordWording(std::string_view key) {
  const Parameter* p = FindParameter(key);
  return std::string(key) + (p && p->kind == ParameterKind::kFlag ? "=True" : "=");
}

const Command* FindCommand(std::string_view name) {
  for (const Command* c : Commands())
    if (name == c->name) return c;
  return nullptr;
}

Args ParseArgs(const Command& command, const std::vector<std::string>& given_words) {
  const std::vector<std::string> words = command.prepare ? command.prepare(given_words) : given_words;
  Args args;
  bool options_done = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool looks_like_option = w.size() > 1 && w[0] == '-' && !(w[1] >= '0' && w[1] <= '9');
    if (options_done || !looks_like_option) {
      args.positional.push_back(w);
      continue;
    }
    if (w == "--") {
      options_done = true;
      continue;
    }
    const Parameter* parameter = nullptr;
    for (const Parameter& p : command.parameters)
      if (w == OptionName(p)) parameter = &p;
    if (!parameter) {
      std::vector<std::string> names{"--help"};
      for (const Parameter& p : command.parameters) names.push_back(OptionName(p));
      const std::string hint = DidYouMean(w, names);
      throw UsageError("unknown option '" + Abbreviated(w) + "'" + (hint.empty() ? "" : " (" + hint + ")"));
    }
    std::string value;
    if (parameter->kind != ParameterKind::kFlag) {
      if (i + 1 >= words.size()) throw UsageError("option '" + Abbreviated(w) + "' needs a value");
      value = words[++i];
    }
    args.options[parameter->key] = value;
    args.given.emplace_back(parameter->key, value);
  }
  if (args.positional.size() < command.min_positional) throw UsageError("missing argument");
  if (args.positional.size() > command.max_positional)
    throw UsageError("unexpected argument '" + Abbreviated(args.positional[command.max_positional]) + "'");
  return args;
}

namespace {

std::string Head(const Parameter& p) {
  std::string head = OptionName(p);
  if (p.kind != ParameterKind::kFlag && p.value && *p.value) head.append(" ").append(p.value);
  return head;
}

}  // namespace

std::string HelpText(const Command& command) {
  std::string text = command.about;
  // The help of every option starts in one column, two spaces after the
  // longest option that is not much longer than the others.
  constexpr std::size_t kWidest = 18;
  std::size_t column = 0;
  for (const Parameter& p : command.parameters) {
    const std::size_t width = Head(p).size();
    if (width <= kWidest) column = std::max(column, width);
  }
  column += 4;
  for (const Parameter& p : command.parameters) {
    std::string line = "  " + Head(p);
    line += line.size() + 2 <= column ? std::string(column - line.size(), ' ') : std::string(2, ' ');
    std::string_view help = p.help;
    for (bool first = true; first || !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      if (!first) line = std::string(column, ' ');
      text.append(line).append(help.substr(0, end)).append("\n");
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  return text + command.after;
}

std::string DataFileMessage(const std::string& message, const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = PathOfName(path);
  if (path.empty() || std::filesystem::exists(file, ec) || ec) return message;
  // A name the shell would take apart is left out (a backslash only outside Windows).
#ifdef _WIN32
  const char* special = " \"'$`%";
#else
  const char* special = " \"'\\$`";
#endif
  return ErrorBoxText(message) + "\nGive another data file with -d FILE, or write the one computed from the definitions "
         "with: ombrivax-cli reference -o " + (path.find_first_of(special) == std::string::npos ? path : "b.txt");
}

void UseBinaryOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

namespace {

std::string* output_sink = nullptr;

}  // namespace

void SetOutputSink(std::string* sink) { output_sink = sink; }

void WriteOut(std::string_view bytes) {
  if (output_sink) {
    output_sink->append(bytes);
    return;
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Fail(WriteErrorText(errno));
}

void WriteLine(std::string_view line) {
  WriteOut(line);
  WriteOut("\n");
}

void WriteNote(std::string_view line) {
  std::fflush(stdout);
  std::string text = "note: ";
  text.append(line).append(1, '\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string FinishOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return WriteErrorText(errno);
  errno = 0;
  if (std::fclose(stdout) != 0) return WriteErrorText(errno);
  return {};
}

}  // namespace ombrivax::commands
