#include "groups/jones.hpp"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/error.hpp"

namespace ombrivax {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string JonesSymbol(const Matrix3i& m) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += ',';
    std::string part;
    for (int j = 0; j < 3; ++j) {
      const int c = m[i][j];
      if (c == 0) continue;
      if (c < 0)
        part += '-';
      else if (!part.empty())
        part += '+';
      const long long size = c < 0 ? -static_cast<long long>(c) : c;
      if (size != 1) part += std::to_string(size);
      part += "xyz"[j];
    }
    text += part.empty() ? "0" : part;
  }
  return text;
}

Matrix3i ParseJonesSymbol(std::string_view text) {
  static const std::string kForm =
      ": a Jones symbol is three comma-separated rows made of x, y and z without a translation, as -y,x-y,z";
  static const std::string kTooLarge = " has coefficients too large for a matrix entry";
  constexpr long long kLargest = std::numeric_limits<int>::max();
  const std::string quoted = Quoted(text);
  std::string s;
  for (char c : text)
    if (!IsBlank(c)) s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto comma = s.find(',', start);
    parts.push_back(std::string_view(s).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) Fail(quoted + " is not a Jones symbol" + kForm);
  Matrix3i m{};
  for (int i = 0; i < 3; ++i) {
    const std::string_view part = parts[i];
    if (part.empty()) Fail(quoted + " is not a Jones symbol: row " + std::to_string(i + 1) + " is empty" + kForm);
    std::size_t pos = 0;
    while (pos < part.size()) {
      int sign = 1;
      if (part[pos] == '+' || part[pos] == '-') {
        sign = part[pos] == '-' ? -1 : 1;
        ++pos;
      } else if (pos > 0) {
        Fail(quoted + " is not a Jones symbol" + kForm);
      }
      long long coefficient = 1;
      const std::size_t digits = pos;
      while (pos < part.size() && part[pos] >= '0' && part[pos] <= '9') ++pos;
      if (pos > digits) {
        // Any entry of a matrix reads back, as JonesSymbol writes it; sums
        // stay within the entries' range.
        const auto r = std::from_chars(part.data() + digits, part.data() + pos, coefficient);
        if (r.ec != std::errc() || coefficient > kLargest + 1) Fail(quoted + kTooLarge + kForm);
        if (pos < part.size() && part[pos] == '*') ++pos;
      }
      const auto letter = pos < part.size() ? std::string_view("xyz").find(part[pos]) : std::string_view::npos;
      if (letter == std::string_view::npos) {
        if (pos == digits) Fail(quoted + " is not a Jones symbol" + kForm);
        if (coefficient != 0) Fail(quoted + " has a translation part, which a point operation has not" + kForm);
        continue;  // "0", as the row of a matrix without entries
      }
      const long long entry = m[i][letter] + sign * coefficient;
      if (entry > kLargest || entry < -kLargest - 1) Fail(quoted + kTooLarge + kForm);
      m[i][letter] = static_cast<int>(entry);
      ++pos;
    }
  }
  return m;
}

}  // namespace ombrivax
