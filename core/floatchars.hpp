// std::to_chars and std::from_chars for double, where the C++ library has
// them; otherwise (libc++ 13, the web build's) the same results from the C
// library: to_chars with a precision is printf's %.*g by definition, and
// from_chars takes the longest prefix of the same grammar (no leading space,
// no '+', no hexadecimal), read by strtod. The fallback's C library must
// write and read '.' as the decimal point whatever the locale (musl does).
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace ombrivax {

// The fallbacks, compiled everywhere so that the tests can hold them to the
// standard library's results.
inline std::to_chars_result FloatToCharsByPrintf(char* first, char* last, double value, int precision) {
  const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", precision, value);
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  return {first + n, std::errc()};
}

inline std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, double& value) {
  const auto digits = [&](const char* p) {
    while (p != last && *p >= '0' && *p <= '9') ++p;
    return p;
  };
  const auto word = [&](const char* p, const char* w) {
    const std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    return true;
  };
  const char* p = first != last && *first == '-' ? first + 1 : first;
  if (word(p, "inf")) {
    p += word(p, "infinity") ? 8 : 3;
  } else if (word(p, "nan")) {
    p += 3;
    // nan(n-char-sequence)
    const char* q = p != last && *p == '(' ? p + 1 : last;
    while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
    if (q != last && *q == ')') p = q + 1;
  } else {
    const char* whole = digits(p);
    const char* end = whole;
    if (end != last && *end == '.') end = digits(end + 1);
    if (whole == p && end - whole <= 1) return {first, std::errc::invalid_argument};
    if (end != last && (*end == 'e' || *end == 'E')) {
      const char* exponent = end + 1;
      if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
      if (digits(exponent) != exponent) end = digits(exponent);
    }
    p = end;
  }
  const std::string text(first, p);
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

// The general format with that many significant digits.
inline std::to_chars_result FloatToChars(char* first, char* last, double value, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::general, precision);
#else
  return FloatToCharsByPrintf(first, last, value, precision);
#endif
}

inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return FloatFromCharsByStrtod(first, last, value);
#endif
}

}  // namespace ombrivax
