#include "commands/terminal.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "core/codepage.hpp"
#include "commands/command.hpp"

namespace ombrivax::commands {

namespace {

// The code page of the locale, read once (main sets the locale before any
// output), and the spellings of the characters it lacks.
struct Terminal {
  CodePage page = CurrentCodePage();
  bool utf8 = true;
  std::vector<std::pair<std::string, std::string>> spellings;

  Terminal() {
    std::string name = page.name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    utf8 = name == "UTF-8" || name == "UTF8";
    if (utf8) return;
    static const char* const kSpellings[][2] = {
        {"²", "^2"}, {"³", "^3"}, {"⁵", "^5"}, {"⁻¹", "^-1"}, {"ε", "e"}, {"σ", "s"},
        {"√", "sqrt"}, {"×", "x"},  {"π", "pi"}, {"Å", "A"},
    };
    for (const auto& [character, ascii] : kSpellings)
      if (FromUtf8(character, page).find('?') != std::string::npos) spellings.push_back({character, ascii});
  }
};

const Terminal& TheTerminal() {
  static const Terminal terminal;
  return terminal;
}

}  // namespace

std::string TerminalCell(std::string text) {
  for (const auto& [character, ascii] : TheTerminal().spellings)
    for (std::size_t at = text.find(character); at != std::string::npos; at = text.find(character, at + ascii.size()))
      text.replace(at, character.size(), ascii);
  return text;
}

void WriteText(const std::string& utf8) {
  const Terminal& terminal = TheTerminal();
  const std::string text = TerminalCell(utf8);
  WriteLine(terminal.utf8 ? text : FromUtf8(text, terminal.page));
}

std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace ombrivax::commands
