#include "cli.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "error.hpp"
#include "filename.hpp"
#include "nearest.hpp"

namespace ombrivax::cli {

Args ParseArgs(const std::vector<std::string>& words, std::initializer_list<OptionSpec> specs,
               std::size_t min_positional, std::size_t max_positional) {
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
    const OptionSpec* option = nullptr;
    for (const auto& s : specs)
      if (w == s.name) option = &s;
    if (!option) {
      std::vector<std::string> names{"--help"};
      for (const auto& s : specs) names.emplace_back(s.name);
      const std::string hint = DidYouMean(w, names);
      throw UsageError("unknown option '" + Abbreviated(w) + "'" + (hint.empty() ? "" : " (" + hint + ")"));
    }
    if (option->takes_value) {
      if (i + 1 >= words.size()) throw UsageError("option '" + Abbreviated(w) + "' needs a value");
      args.options[w] = words[++i];
    } else {
      args.options[w] = "";
    }
    args.given.emplace_back(w, args.options[w]);
  }
  if (args.positional.size() < min_positional) throw UsageError("missing argument");
  if (args.positional.size() > max_positional)
    throw UsageError("unexpected argument '" + Abbreviated(args.positional[max_positional]) + "'");
  return args;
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

void WriteOut(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) Fail(WriteErrorText(errno));
}

void WriteLine(std::string_view line) {
  WriteOut(line);
  errno = 0;
  if (std::fputc('\n', stdout) == EOF) Fail(WriteErrorText(errno));
}

std::string FinishOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return WriteErrorText(errno);
  errno = 0;
  if (std::fclose(stdout) != 0) return WriteErrorText(errno);
  return {};
}

}  // namespace ombrivax::cli
