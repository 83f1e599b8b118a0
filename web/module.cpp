// The web page's module: the command line of ombrivax-cli run on words the
// page gives, its standard output and error written to files of the
// module's file system for the page to read, and the commands table as
// JSON for the page's forms.
#include <emscripten/emscripten.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "commands/driver.hpp"
#include "json/json.hpp"

using namespace ombrivax;
using namespace ombrivax::commands;

namespace {

const char* KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kFlag: return "flag";
    case ParameterKind::kValue: return "value";
    case ParameterKind::kRepeat: return "repeat";
  }
  return "";
}

Json ParameterJson(const Parameter& p) {
  return {{"key", p.key},         {"option", OptionName(p)},
          {"kind", KindName(p.kind)}, {"value", p.value ? p.value : ""},
          {"help", p.help ? p.help : ""}, {"choices", p.choices ? p.choices : ""}};
}

Json TableJson() {
  Json table = Json::array();
  for (const Command* c : Commands()) {
    Json parameters = Json::array();
    for (const Parameter& p : c->parameters) parameters.push_back(ParameterJson(p));
    table.push_back({{"name", c->name},
                     {"synopsis", c->synopsis},
                     {"help", HelpText(*c)},
                     {"min_positional", c->min_positional},
                     {"max_positional", c->max_positional == kAnyNumber ? -1 : static_cast<long>(c->max_positional)},
                     {"parameters", parameters}});
  }
  return table;
}

}  // namespace

extern "C" {

// The table of commands, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* ombrivax_table() {
  static const std::string text = TableJson().dump();
  return text.c_str();
}

// Runs the words (a JSON array of strings) as ombrivax-cli would, in the
// locale of the page (UTF-8); standard output goes to `out`, standard error
// to `err`. Returns the exit status.
EMSCRIPTEN_KEEPALIVE int ombrivax_run(const char* words_json, const char* out, const char* err) {
  static const bool locale_set = std::setlocale(LC_ALL, "") != nullptr;
  (void)locale_set;
  if (!std::freopen(out, "w", stdout) || !std::freopen(err, "w", stderr)) return 2;
  std::vector<std::string> words;
  for (const auto& word : Json::parse(words_json)) words.push_back(word.get<std::string>());
  const int status = RunCommandLine(words, Commands(), OMBRIVAX_VERSION);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}
