#include "core/error.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/codepage.hpp"

namespace ombrivax {

void Fail(std::string message) { throw Error(std::move(message)); }

namespace {

// Bytes that no message holds otherwise: control bytes in quoted input are
// shown escaped (Abbreviated).
constexpr char kMentionStart = '\x1e';
constexpr char kMentionEnd = '\x1f';

}  // namespace

std::string ParameterMention(std::string_view key) {
  return std::string(1, kMentionStart).append(key).append(1, kMentionEnd);
}

std::string WordParameters(std::string_view message, std::string (*word)(std::string_view key)) {
  std::string out;
  for (;;) {
    const std::size_t start = message.find(kMentionStart);
    const std::size_t end = message.find(kMentionEnd, start);
    if (start == std::string_view::npos || end == std::string_view::npos) break;
    out.append(message.substr(0, start)).append(word(message.substr(start + 1, end - start - 1)));
    message.remove_prefix(end + 1);
  }
  return out.append(message);
}

namespace {

bool IsControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// A control byte as messages show it, so that none reaches a terminal raw.
std::string EscapedControl(unsigned char b) {
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
}

}  // namespace

std::string Abbreviated(std::string_view text) {
  const bool control = std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
  if (text.size() <= kQuotedCharacters && !control) return std::string(text);
  const CodePage page = CurrentCodePage();
  const bool utf8 = !page.double_byte() && page.name == "UTF-8";
  std::string out;
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kQuotedCharacters; ++characters) {
    const std::size_t start = end;
    const auto b = static_cast<unsigned char>(text[end++]);
    if (IsControl(b)) {
      out += EscapedControl(b);
      continue;
    }
    if (page.is_lead_byte(b) && end < text.size()) {
      ++end;
    } else if (utf8 && b >= 0xC0) {
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    out.append(text.substr(start, end - start));
  }
  if (end < text.size()) out += "...";
  return out;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += Abbreviated(text);
  quoted += '"';
  return quoted;
}

std::string QuotedPath(std::string_view path) {
  if (path.size() > 4096) return Quoted(path);
  std::string quoted = "\"";
  for (const char c : path) {
    if (IsControl(static_cast<unsigned char>(c))) quoted += EscapedControl(static_cast<unsigned char>(c));
    else quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string WriteErrorText(int err) {
  std::string text = "Stream write error";
  const std::string reason = err != 0 ? SystemMessage(err) : std::string();
  if (!reason.empty()) text += ". " + reason;
  return text;
}

namespace {

std::string Trimmed(std::string text) {
  if (text.size() + 2 > 255) return {};
  while (!text.empty() &&
         (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.'))
    text.pop_back();
  return text;
}

#ifdef _WIN32

struct WindowsCode {
  int err;
  DWORD code;
};

// The Windows error each errno value our code sets or meets stands for.
const WindowsCode kWindowsCodes[] = {
    {ENOENT,       ERROR_FILE_NOT_FOUND},
    {EACCES,       ERROR_ACCESS_DENIED},
    {EISDIR,       ERROR_ACCESS_DENIED},  // what Windows says to a folder opened as a file
    {EEXIST,       ERROR_FILE_EXISTS},
    {ENOSPC,       ERROR_DISK_FULL},
    {EROFS,        ERROR_WRITE_PROTECT},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ENOTDIR,      ERROR_DIRECTORY},
    {EMFILE,       ERROR_TOO_MANY_OPEN_FILES},
    {EINVAL,       ERROR_INVALID_PARAMETER},
    {EBADF,        ERROR_INVALID_HANDLE},
    {ENOMEM,       ERROR_NOT_ENOUGH_MEMORY},
    {EPIPE,        ERROR_BROKEN_PIPE},
    {EXDEV,        ERROR_NOT_SAME_DEVICE},
};

// The system's text of a Windows error, in the user's language; "" when it has none.
std::string WindowsMessage(DWORD code) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message(text ? text : "", n);
  LocalFree(text);
  return Trimmed(message);
}

#endif

}  // namespace

std::string SystemMessage(int err) {
#ifdef _WIN32
  for (const auto& w : kWindowsCodes)
    if (w.err == err) return WindowsMessage(w.code);
#endif
  return Trimmed(std::strerror(err));
}

void ClearSystemError() {
  errno = 0;
#ifdef _WIN32
  _doserrno = 0;
#endif
}

std::string LastSystemMessage(int fallback) {
  if (errno == 0) return SystemMessage(fallback);
#ifdef _WIN32
  if (_doserrno != 0) return WindowsMessage(_doserrno);
#endif
  return SystemMessage(errno);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace ombrivax
