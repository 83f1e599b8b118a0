#include "core/filename.hpp"

#include "core/error.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ombrivax {

#ifdef _WIN32

std::filesystem::path PathOfName(const std::string& name) {
  const int size = static_cast<int>(name.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), n);
  return wide;
}

// Characters the code page lacks (a folder named in another script) show as "?".
std::string NameOfPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  const int size = static_cast<int>(wide.size());
  const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* fallback = GetACP() == CP_UTF8 ? nullptr : "?";
  const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
  std::string name(static_cast<std::size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, flags, wide.data(), size, name.data(), n, fallback, nullptr);
  return name;
}

#else

std::filesystem::path PathOfName(const std::string& name) { return name; }
std::string NameOfPath(const std::filesystem::path& path) { return path.string(); }

#endif

void RequireNoNul(const std::string& name) {
  if (name.find('\0') != std::string::npos)
    Fail("Cannot open file " + QuotedPath(name) + ". The file name holds a NUL character, which no file name has");
}

std::string AbsoluteName(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(PathOfName(name), ec);
  return ec ? name : NameOfPath(absolute.lexically_normal());
}

}  // namespace ombrivax
