// The process locale's 8-bit code page, as the data file and all texts use it.
#pragma once

#include <string>
#include <string_view>

namespace ombrivax {

struct CodePage {
  std::string name;             // the locale's codeset, "GBK", "UTF-8" ...
  unsigned char lead_min = 0;   // lead bytes of a double-byte code page;
  unsigned char lead_max = 0;   // 0..0 on single-byte code pages and UTF-8
  unsigned char lead_min2 = 0;  // Shift_JIS has a second range
  unsigned char lead_max2 = 0;

  bool double_byte() const { return lead_max != 0; }
  bool is_lead_byte(unsigned char b) const {
    return (b >= lead_min && b <= lead_max && lead_max != 0) ||
           (b >= lead_min2 && b <= lead_max2 && lead_max2 != 0);
  }
};

// The code page named by a codeset; an unknown name is single-byte.
CodePage MakeCodePage(std::string_view codeset);
// The code page of the current LC_CTYPE (call setlocale(LC_ALL, "") first).
CodePage CurrentCodePage();

// UTF-8 text converted into the code page; characters it lacks become "?".
std::string FromUtf8(std::string_view utf8, const CodePage& page);

// The decimal separator of the current LC_NUMERIC.
char LocaleDecimalSeparator();

}  // namespace ombrivax
