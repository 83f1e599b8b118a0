#include "terminal.hpp"

#include <algorithm>
#include <cctype>

#include "command.hpp"

namespace ombrivax::commands {

Terminal::Terminal() : page_(CurrentCodePage()) {
  std::string name = page_.name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  utf8_ = name == "UTF-8" || name == "UTF8";
  if (utf8_) return;
  static const char* const kSpellings[][2] = {
      {"²", "^2"}, {"³", "^3"}, {"⁵", "^5"}, {"ε", "e"}, {"σ", "s"}, {"√", "sqrt"}, {"×", "x"}, {"π", "pi"},
  };
  for (const auto& [character, ascii] : kSpellings)
    if (FromUtf8(character, page_).find('?') != std::string::npos) spellings_.push_back({character, ascii});
}

std::string Terminal::Cell(std::string text) const {
  for (const auto& [character, ascii] : spellings_)
    for (std::size_t at = text.find(character); at != std::string::npos; at = text.find(character, at + ascii.size()))
      text.replace(at, character.size(), ascii);
  return text;
}

void Terminal::Line(const std::string& utf8) const {
  const std::string text = Cell(utf8);
  WriteLine(utf8_ ? text : FromUtf8(text, page_));
}

std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace ombrivax::commands
