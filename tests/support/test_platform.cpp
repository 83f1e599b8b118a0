#include "tests/support/test_platform.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

#include <clocale>

#include "core/codepage.hpp"

namespace ombrivax::test {

namespace {

const std::string kUtf8Label = "主动操作矩阵:";  // this source is UTF-8
const std::string kGbkLabel = "\xD6\xF7\xB6\xAF\xB2\xD9\xD7\xF7\xBE\xD8\xD5\xF3:";

#ifdef _WIN32

struct WindowsLocale {
  const char* name;
  unsigned code_page;  // 0: any
  wchar_t decimal;
};

// What the test locales are on Windows (Wine makes them so from LANG).
const WindowsLocale kWindowsLocales[] = {
    {"zh_CN.GBK",   936,     L'.'},
    {"de_DE.UTF-8", 0,       L','},
    {"C.UTF-8",     CP_UTF8, L'.'},
};

std::string Trimmed(std::string text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.')) text.pop_back();
  return text;
}

#endif

}  // namespace

std::string SystemText(Failure failure) {
#ifdef _WIN32
  DWORD code = ERROR_FILE_NOT_FOUND;
  if (failure == Failure::kNoFolder) code = ERROR_PATH_NOT_FOUND;
  if (failure == Failure::kIsFolder || failure == Failure::kDenied) code = ERROR_ACCESS_DENIED;
  if (failure == Failure::kInUse) code = ERROR_SHARING_VIOLATION;
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  return Trimmed(text);
#else
  switch (failure) {
    case Failure::kIsFolder: return "Is a directory";
    case Failure::kDenied: return "Permission denied";
    default: return "No such file or directory";
  }
#endif
}

std::optional<std::vector<std::string>> LocaleEnvironment(const std::string& locale) {
#ifdef _WIN32
  wchar_t decimal[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  for (const auto& l : kWindowsLocales)
    if (locale == l.name && (l.code_page == 0 || l.code_page == GetACP()) && decimal[0] == l.decimal && !decimal[1])
      return std::vector<std::string>{};
  return std::nullopt;
#else
  const std::string old = std::setlocale(LC_ALL, nullptr);
  const bool installed = std::setlocale(LC_ALL, locale.c_str()) != nullptr;
  std::setlocale(LC_ALL, old.c_str());
  if (!installed) return std::nullopt;
  return std::vector<std::string>{"LC_ALL=" + locale};
#endif
}

ScopedLocale::ScopedLocale(const std::string& locale) {
#ifdef _WIN32
  ok_ = LocaleEnvironment(locale).has_value();
#else
  old_ = std::setlocale(LC_ALL, nullptr);
  ok_ = std::setlocale(LC_ALL, locale.c_str()) != nullptr;
#endif
}

ScopedLocale::~ScopedLocale() {
#ifndef _WIN32
  std::setlocale(LC_ALL, old_.c_str());
#endif
}

std::vector<std::string> DefaultEnvironment() {
#ifdef _WIN32
  return {};
#else
  return {"LC_ALL=C.UTF-8"};
#endif
}

std::string DefaultLabel() {
#ifdef _WIN32
  if (GetACP() == 936) return kGbkLabel;
  if (GetACP() != CP_UTF8) return "??????:";
#endif
  return kUtf8Label;
}

std::string InDefaultCodePage(const std::string& utf8) {
#ifdef _WIN32
  return FromUtf8(utf8, CurrentCodePage());
#else
  return utf8;
#endif
}

}  // namespace ombrivax::test
