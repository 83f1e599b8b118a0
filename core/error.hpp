#pragma once

#include <cstddef>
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

// A parameter named in a message by its key ("cell"), which each front end
// words its own way (--cell on the command line, cell= in Python): the
// library's messages name no front end's spelling.
std::string ParameterMention(std::string_view key);

// The message with every parameter mention worded by `word`, which takes the
// key.
std::string WordParameters(std::string_view message, std::string (*word)(std::string_view key));

// Messages show at most this many characters of what they quote.
inline constexpr std::size_t kQuotedCharacters = 80;

// The text cut to its first kQuotedCharacters characters (in the locale's
// code page) and "..." when it is longer; whole otherwise. Control bytes
// are shown escaped (an escape as \x1B), so that none reaches a terminal.
std::string Abbreviated(std::string_view text);

// The text in double quotes, as messages name keys, labels and arguments;
// abbreviated, so that a message stays one readable line.
std::string Quoted(std::string_view text);

// A file name in double quotes: whole up to 4096 bytes (the longest path the
// system takes), abbreviated beyond; control bytes escaped as Abbreviated
// shows them.
std::string QuotedPath(std::string_view path);

// "Stream write error", and the system's reason for errno `err` when it has one.
std::string WriteErrorText(int err);

// The operating system's text for errno `err`, without trailing characters of
// code 32 or below and trailing full stops; empty when that text (with a line
// break) would be longer than 255 bytes. On Windows it is the system's own
// text (in the user's language, in the code page) of the Windows error that
// `err` stands for.
std::string SystemMessage(int err);

// Clears the error of the last call of the C library.
void ClearSystemError();
// SystemMessage for the error of the last failed call of the C library
// (fopen, fwrite ...), `fallback` when it set none. On Windows the text of
// the Windows error behind errno (_doserrno), which tells what errno does
// not: a missing folder from a missing file, a file in use by another program.
std::string LastSystemMessage(int fallback);

// The text an error box shows: "." appended unless the message is empty or
// ends in "." or an ASCII character below it. Bytes of multi-byte characters
// are all above ".", so a message ending in a Chinese full stop gets ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace ombrivax
