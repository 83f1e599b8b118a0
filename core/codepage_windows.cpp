#include "core/codepage.hpp"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace ombrivax {

namespace {

struct NamedCodePage {
  const char* name;
  unsigned number;
};

// Codesets as POSIX systems name them, with the Windows code page of each.
const NamedCodePage kNamed[] = {
    {"UTF-8",      CP_UTF8},
    {"UTF8",       CP_UTF8},
    {"GBK",        936},
    {"GB2312",     936},
    {"GB18030",    54936},
    {"BIG5",       950},
    {"SHIFT_JIS",  932},
    {"SJIS",       932},
    {"EUC-KR",     51949},
    {"ISO-8859-1", 28591},
};

constexpr unsigned kGb18030 = 54936;

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// "936", "CP936": the number; 0 for anything else.
unsigned NumberOf(std::string_view upper) {
  if (upper.starts_with("CP")) upper.remove_prefix(2);
  unsigned number = 0;
  const auto r = std::from_chars(upper.data(), upper.data() + upper.size(), number);
  return r.ec == std::errc() && r.ptr == upper.data() + upper.size() ? number : 0;
}

std::wstring Widen(std::string_view text, unsigned code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

CodePage MakeCodePage(std::string_view codeset) {
  CodePage page;
  page.name = std::string(codeset);
  const std::string upper = Upper(codeset);
  unsigned number = NumberOf(upper);
  for (const auto& named : kNamed)
    if (upper == named.name) number = named.number;
  if (number == 0 || !IsValidCodePage(number)) return page;
  page.number = number;
  // GB18030 starts its two- and four-byte characters alike with 0x81..0xFE;
  // the system counts it as no double-byte code page.
  for (unsigned b = 0x80; b <= 0xFF; ++b)
    if (number == kGb18030 ? b >= 0x81 && b <= 0xFE : IsDBCSLeadByteEx(number, static_cast<BYTE>(b)) != 0)
      page.lead_bytes.set(b);
  return page;
}

CodePage CurrentCodePage() {
  const unsigned acp = GetACP();
  CodePage page = MakeCodePage(std::to_string(acp));
  page.name = acp == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(acp);
  return page;
}

std::string FromUtf8(std::string_view utf8, const CodePage& page) {
  if (page.number == 0 || page.number == CP_UTF8 ||
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  const std::wstring wide = Widen(utf8, CP_UTF8);
  const int size = static_cast<int>(wide.size());
  // No best fit: a character the code page lacks becomes "?", never a look-alike ("α" as "a").
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  const char* fallback = "?";
  int n = WideCharToMultiByte(page.number, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
  if (n == 0 && (GetLastError() == ERROR_INVALID_FLAGS || GetLastError() == ERROR_INVALID_PARAMETER)) {
    // Code pages such as GB18030 take neither (and reach every character).
    flags = 0;
    fallback = nullptr;
    n = WideCharToMultiByte(page.number, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
  }
  std::string out(static_cast<std::size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(page.number, flags, wide.data(), size, out.data(), n, fallback, nullptr);
  return out;
}

char LocaleDecimalSeparator() {
  wchar_t separator[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) != 2) return '.';
  if (separator[0] < 0x80) return static_cast<char>(separator[0]);
  if (GetACP() == CP_UTF8) return '.';
  char byte[4] = {};
  BOOL lacked = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, separator, 1, byte, sizeof byte, nullptr, &lacked);
  return n == 1 && !lacked ? byte[0] : '.';
}

}  // namespace ombrivax
