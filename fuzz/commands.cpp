// Whole commands run in-process through the commands table, as the command
// line runs them: the first line is the words (split at spaces), "@" naming
// a file that holds the rest of the input. Only commands whose cost is
// bounded on small inputs run (the numeric ones, the pictures, tensor and
// group), and no word names another file or writes one. A command succeeds
// or fails with a message; what it prints (kept in memory) has no NaN or inf
// among its words.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "commands/command.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"

using namespace ombrivax;

namespace {

const char* const kCommands[] = {"rotate", "elastic", "directional", "symmetrize", "surface", "stereogram", "tensor", "group"};

// Parameters that name files or folders, or make a run slow.
bool Refused(const commands::Args& args) {
  for (const char* key : {"output", "data", "stereograms", "classes"})
    if (args.has(key)) return true;
  if (args.has("step")) {
    const std::string step = args.get("step", "");
    if (std::strtod(step.c_str(), nullptr) < 10) return true;
  }
  return false;
}

bool IsNumberWord(std::string_view w) {
  while (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  return w == "nan" || w == "inf" || w == "NaN" || w == "infinity";
}

void CheckFiniteWords(const std::string& out) {
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = std::min(out.find_first_of(" \n\t,;:()[]{}\"=<>", start), out.size());
    OMBRIVAX_FUZZ_CHECK(!IsNumberWord(std::string_view(out).substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::size_t line = bytes.find('\n');
  std::vector<std::string> words = fuzz::Words(bytes.substr(0, line));
  const std::string_view body = line == std::string_view::npos ? std::string_view() : bytes.substr(line + 1);
  if (words.empty() || words.size() > 64) return 0;
  const commands::Command* command = nullptr;
  for (const char* name : kCommands)
    if (words[0] == name) command = commands::FindCommand(name);
  if (!command) return 0;
  static const std::string path = std::filesystem::temp_directory_path().string() + "/ombrivax-fuzz-commands-" +
                                  std::to_string(getpid()) + ".txt";
  std::string out;
  try {
    commands::Args args = commands::ParseArgs(*command, {words.begin() + 1, words.end()});
    if (Refused(args)) return 0;
    for (std::string& w : args.positional) {
      if (w == "@") w = path;
      else if (w == "-" || w.find('/') != std::string::npos || std::filesystem::exists(w)) return 0;
    }
    std::ofstream(path, std::ios::binary) << body;
    commands::SetOutputSink(&out);
    command->run(args);
  } catch (const commands::UsageError& e) {
    OMBRIVAX_FUZZ_CHECK(*e.what() != '\0');
  } catch (const Error& e) {
    OMBRIVAX_FUZZ_CHECK(*e.what() != '\0');
  }
  commands::SetOutputSink(nullptr);
  CheckFiniteWords(out);
  return 0;
}
