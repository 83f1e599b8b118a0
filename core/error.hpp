#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrivax {

// Every failure the user can see; what() is the exact message text, bytes in
// the process locale's code page.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string message);

// The text in double quotes, as messages name files, keys and labels.
std::string Quoted(std::string_view text);

// The operating system's text for errno `err`, without trailing characters of
// code 32 or below and trailing full stops; empty when that text (with a line
// break) would be longer than 255 bytes.
std::string SystemMessage(int err);

// The text an error box shows: "." appended unless the message is empty or
// ends in "." or an ASCII character below it. Bytes of multi-byte characters
// are all above ".", so a message ending in a Chinese full stop gets ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace ombrivax
