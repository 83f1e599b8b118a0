// The text written to the terminal: UTF-8 in a UTF-8 locale (and the C
// locale); in another code page each character it lacks is spelt in ASCII
// ("x^2" for x², "e" for ε) rather than lost as "?". Every line of text that
// may hold characters beyond ASCII goes through WriteText.
#pragma once

#include <cstddef>
#include <string>

namespace ombrivax::commands {

// The text as it will be shown, still UTF-8: its width is its count of
// characters.
std::string TerminalCell(std::string utf8);

// A line of UTF-8 text, in the code page of the terminal.
void WriteText(const std::string& utf8);

// The count of characters of UTF-8 text.
std::size_t Width(const std::string& utf8);

}  // namespace ombrivax::commands
