// What the harnesses that call the commands' readers share: an input of
// lines "KEY VALUE" (or "KEY" for a flag) read as the parameters a front
// end gives, up to a line "--"; what follows is a body (a measurement).
#pragma once

#include <string>
#include <string_view>

#include "commands/command.hpp"

namespace ombrivax::fuzz {

struct LinesInput {
  commands::Args args;
  std::string body;
};

inline LinesInput ReadLines(std::string_view text) {
  LinesInput in;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line == "--") {
      in.body = std::string(text);
      break;
    }
    const std::size_t space = line.find(' ');
    const std::string key(line.substr(0, space));
    const std::string value(space == std::string_view::npos ? "" : line.substr(space + 1));
    in.args.options[key] = value;
    in.args.given.emplace_back(key, value);
  }
  return in;
}

}  // namespace ombrivax::fuzz
