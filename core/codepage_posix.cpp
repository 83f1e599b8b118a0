#include "core/codepage.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>

namespace ombrivax {

namespace {

struct DoubleByteCodePage {
  const char* name;
  unsigned char lead_min, lead_max, lead_min2, lead_max2;
};

// Lead-byte ranges of the East Asian double-byte code pages (936, 950, 932, 949).
const DoubleByteCodePage kDoubleByte[] = {
    {"GBK",       0x81, 0xFE, 0, 0},
    {"CP936",     0x81, 0xFE, 0, 0},
    {"GB2312",    0x81, 0xFE, 0, 0},
    {"GB18030",   0x81, 0xFE, 0, 0},
    {"BIG5",      0x81, 0xFE, 0, 0},
    {"BIG5-HKSCS", 0x81, 0xFE, 0, 0},
    {"CP950",     0x81, 0xFE, 0, 0},
    {"SHIFT_JIS", 0x81, 0x9F, 0xE0, 0xFC},
    {"SJIS",      0x81, 0x9F, 0xE0, 0xFC},
    {"CP932",     0x81, 0x9F, 0xE0, 0xFC},
    {"EUC-KR",    0x81, 0xFE, 0, 0},
    {"CP949",     0x81, 0xFE, 0, 0},
};

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

CodePage MakeCodePage(std::string_view codeset) {
  CodePage page;
  page.name = std::string(codeset);
  const std::string upper = Upper(codeset);
  for (const auto& d : kDoubleByte) {
    if (upper != d.name) continue;
    for (unsigned b = d.lead_min; b <= d.lead_max; ++b) page.lead_bytes.set(b);
    for (unsigned b = d.lead_min2; b <= d.lead_max2 && d.lead_max2 != 0; ++b) page.lead_bytes.set(b);
  }
  return page;
}

// The plain C locale names ASCII; its 8-bit text is taken as UTF-8, as on
// any current system where no locale is set.
CodePage CurrentCodePage() {
  const std::string codeset = nl_langinfo(CODESET);
  return MakeCodePage(codeset == "ANSI_X3.4-1968" ? "UTF-8" : codeset);
}

std::string FromUtf8(std::string_view utf8, const CodePage& page) {
  if (Upper(page.name) == "UTF-8" ||
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  iconv_t cd = iconv_open(page.name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char buf[256];
  while (in_left > 0) {
    char* o = buf;
    size_t o_left = sizeof buf;
    size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character the code page lacks: write "?" and skip its UTF-8 bytes.
      out += '?';
      do {
        ++in;
        --in_left;
      } while (in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

char LocaleDecimalSeparator() {
  const char* point = nl_langinfo(RADIXCHAR);
  return (point && point[0] && !point[1]) ? point[0] : '.';
}

}  // namespace ombrivax
