// The text written to the terminal: UTF-8 in a UTF-8 locale (and the C
// locale); in another code page each character it lacks is spelt in ASCII
// ("x^2" for x², "e" for ε) rather than lost as "?".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "codepage.hpp"

namespace ombrivax::commands {

class Terminal {
 public:
  Terminal();

  // The cell as it will be shown, still UTF-8: its width is its count of
  // characters.
  std::string Cell(std::string text) const;

  void Line(const std::string& utf8) const;

 private:
  CodePage page_;
  bool utf8_ = true;
  std::vector<std::pair<std::string, std::string>> spellings_;
};

// The count of characters of UTF-8 text.
std::size_t Width(const std::string& utf8);

}  // namespace ombrivax::commands
