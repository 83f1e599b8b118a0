#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <utility>
#include <vector>

#include "core/codepage.hpp"

using namespace ombrivax;

namespace {

using Ranges = std::vector<std::pair<unsigned, unsigned>>;

Ranges LeadRanges(const CodePage& page) {
  Ranges ranges;
  for (unsigned b = 0; b < 256; ++b) {
    if (!page.is_lead_byte(static_cast<unsigned char>(b))) continue;
    if (!ranges.empty() && ranges.back().second + 1 == b)
      ranges.back().second = b;
    else
      ranges.emplace_back(b, b);
  }
  return ranges;
}

}  // namespace

// Lead bytes as the code pages define them (Microsoft's tables of the code
// pages 936, 950, 932 and 949); on Windows they come from the system.
TEST(MakeCodePage, KnowsTheLeadBytesOfDoubleByteCodePages) {
  struct Case {
    const char* codeset;
    Ranges leads;
  } cases[] = {
      {"GBK", {{0x81, 0xFE}}},
      {"CP936", {{0x81, 0xFE}}},
      {"gb2312", {{0x81, 0xFE}}},
      {"BIG5", {{0x81, 0xFE}}},
      {"SHIFT_JIS", {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {"CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {"CP949", {{0x81, 0xFE}}},
      {"UTF-8", {}},
      {"CP1252", {}},
      {"ISO-8859-1", {}},
      {"no such code page", {}},
  };
  for (const auto& c : cases) {
    const CodePage page = MakeCodePage(c.codeset);
    EXPECT_EQ(LeadRanges(page), c.leads) << c.codeset;
    EXPECT_EQ(page.double_byte(), !c.leads.empty()) << c.codeset;
    EXPECT_EQ(page.name, c.codeset);
  }
}

TEST(FromUtf8, WritesWhatTheCodePageLacksAsAQuestionMark) {
  struct Case {
    const char* codeset;
    std::string utf8, out;
  } cases[] = {
      {"GBK", "矩阵 α:", "\xBE\xD8\xD5\xF3 \xA6\xC1:"},
      {"CP1252", "é α ✓", "\xE9 ? ?"},  // "?", never a look-alike ("a" for alpha)
      {"ISO-8859-1", "ü矩", "\xFC?"},
      {"UTF-8", "矩阵", "矩阵"},
      {"CP1252", "plain", "plain"},
      {"no such code page", "矩阵", "矩阵"},  // nothing to convert into: the text as it is
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8, MakeCodePage(c.codeset)), c.out) << c.codeset << " " << c.utf8;
}

#ifdef _WIN32
// A Windows process reads and writes 8-bit text in the system's ANSI code
// page; the Windows test runs set it (under Wine by LANG: zh_CN.GBK gives
// 936, en_US.UTF-8 1252).
TEST(CurrentCodePage, IsTheAnsiCodePageOfTheSystem) {
  struct Case {
    unsigned acp;
    const char* name;
    Ranges leads;
  } cases[] = {
      {936, "CP936", {{0x81, 0xFE}}},
      {1252, "CP1252", {}},
      {65001, "UTF-8", {}},
  };
  for (const auto& c : cases) {
    if (GetACP() != c.acp) continue;
    const CodePage page = CurrentCodePage();
    EXPECT_EQ(page.name, c.name);
    EXPECT_EQ(page.number, c.acp);
    EXPECT_EQ(LeadRanges(page), c.leads);
    return;
  }
  GTEST_SKIP() << "code page " << GetACP() << " is none of the test runs'";
}

TEST(MakeCodePage, TakesWindowsCodePageNumbers) {
  EXPECT_EQ(MakeCodePage("936").number, 936u);
  EXPECT_EQ(MakeCodePage("cp936").number, 936u);
  EXPECT_EQ(MakeCodePage("GBK").number, 936u);
  EXPECT_EQ(MakeCodePage("UTF-8").number, 65001u);
  EXPECT_EQ(MakeCodePage("CP99999").number, 0u);  // no code page of the system
  // Johab: three ranges of lead bytes.
  EXPECT_EQ(LeadRanges(MakeCodePage("CP1361")), (Ranges{{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}));
}
#endif
