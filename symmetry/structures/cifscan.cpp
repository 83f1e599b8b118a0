#include "structures/cifscan.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/error.hpp"
#include "structures/cifinput.hpp"
#include "structures/crystal.hpp"

namespace ombrivax {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

std::string Count(std::size_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// CIF is text: printable characters, tab and the line breaks (CIF 2.0 adds
// UTF-8 above 127). A NUL or another control character is no CIF.
void CheckText(std::string_view text, const std::string& source) {
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') ++line;
    if ((c < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", c);
      Fail(Where(source, line) + "the byte " + hex + " is no text: this is a binary file, not a CIF" +
           (c == 127 ? "" : " (CIF holds only text)"));
    }
  }
}

}  // namespace

// The tokens of CIF 1.1: a text field from a line that starts with ';' to
// the next such line, a quoted string to its quote before a blank, a comment
// from '#' to the end of the line, otherwise a run of non-blank characters.
void ScanCif(std::string_view text, const std::string& source) {
  CheckText(text, source);
  std::size_t blocks = 0, values = 0, i = 0;
  int line = 1;
  const std::size_t n = text.size();
  const auto value = [&]() {
    if (++values > kMaxCifValues)
      Fail(Where(source, line) + "more than " + Count(kMaxCifValues) +
           " values: a structure file is read up to that many (a cell of " + Count(kMaxCellAtoms) +
           " atoms needs under a hundred thousand)");
  };
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (Blank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == ';' && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r')) {
      // To the next line that starts with ';'.
      for (++i; i < n; ++i) {
        if (text[i] != '\n') continue;
        ++line;
        if (i + 1 < n && text[i + 1] == ';') break;
      }
      i += 2;
      value();
    } else if (c == '\'' || c == '"') {
      std::size_t j = i + 1;
      while (j < n && text[j] != '\n' && !(text[j] == c && (j + 1 == n || Blank(text[j + 1])))) ++j;
      i = j + 1;
      value();
    } else {
      std::size_t j = i;
      while (j < n && !Blank(text[j])) ++j;
      const std::string_view token = text.substr(i, j - i);
      if (StartsWithNoCase(token, "data_")) {
        if (token.size() == 5)
          Fail(Where(source, line) + "data_ without a name: a data block is named, data_NAME");
        if (++blocks > kMaxDataBlocks)
          Fail(Where(source, line) + "more than " + Count(kMaxDataBlocks) +
               " data blocks: a structure file is read up to that many");
      } else if (token[0] != '_' && !StartsWithNoCase(token, "loop_") && !StartsWithNoCase(token, "save_") &&
                 !StartsWithNoCase(token, "global_") && !StartsWithNoCase(token, "stop_")) {
        value();
      }
      i = j;
    }
  }
}

}  // namespace ombrivax
