#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.hpp"
#include "core/bytescan.hpp"
#include "core/lines.hpp"

using namespace ombrivax;

namespace {

std::vector<std::string> AllLines(const LineList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

}  // namespace

TEST(LineList, CountsAndReadsLinesByTheViewRules) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"x", {"x"}},
      {"x\r\n", {"x"}},
      {"x\r\n\r\n", {"x", ""}},
      {"\r\n", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      // Only CR LF breaks a line; a lone CR or LF stays inside it.
      {"a\rb\nc\r\n", {"a\rb\nc"}},
      {"a\r\r\n", {"a\r"}},
  };
  for (const auto& c : cases) {
    LineList list;
    list.SetText(c.text);
    EXPECT_EQ(AllLines(list), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(LineList, ReadsAtOrPastTheEndAsEmpty) {
  LineList list;
  EXPECT_EQ(list.Line(0), "");
  list.SetText("a\r\nb\r\n");
  EXPECT_EQ(list.Line(2), "");
  EXPECT_EQ(list.Line(static_cast<std::size_t>(-1)), "");
}

TEST(LineList, ReadsAtMost4096BytesOfALineAndShowsItWhole) {
  const std::string long_line(5000, 'k');
  LineList list;
  list.SetText(long_line + "\r\nnext");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.Line(0), long_line.substr(0, kMaxLineBytes));
  EXPECT_EQ(list.Line(1), "next");
  // A view draws the whole line.
  EXPECT_EQ(list.ShownLine(0), long_line);
  EXPECT_EQ(list.ShownLine(1), "next");
  EXPECT_EQ(list.ShownLine(2), "");
}

TEST(LineList, AppendsByTheAppendingRule) {
  struct Case {
    std::string before;
    std::string after;  // after appending "n"
  } cases[] = {
      {"", "n\r\n"},
      {"a\r\n", "a\r\nn\r\n"},
      {"a", "a\r\nn"},             // no line break at the end: break first, none after
      {"a\r\nb", "a\r\nb\r\nn"},
      {"a\n", "a\n\r\nn"},         // a lone LF is no line break
  };
  for (const auto& c : cases) {
    LineList list;
    list.SetText(c.before);
    list.Append("n");
    EXPECT_EQ(list.Text(), c.after) << testing::PrintToString(c.before);
    // The index stays right: a list loaded from the same text reads the same lines.
    LineList reloaded;
    reloaded.SetText(list.Text());
    EXPECT_EQ(AllLines(list), AllLines(reloaded)) << testing::PrintToString(c.before);
  }
}

TEST(LineList, AppendingRepeatedlyKeepsOneLinePerAppend) {
  LineList list;
  for (int i = 0; i < 1000; ++i) list.Append(std::to_string(i));
  ASSERT_EQ(list.Count(), 1000u);
  EXPECT_EQ(list.Line(999), "999");
  list.Append("");
  EXPECT_EQ(list.Count(), 1001u);
  EXPECT_EQ(list.Line(1000), "");
}

// After text without a final break, an empty line takes a break of its own:
// the count, the lines and a reload of the text agree.
TEST(LineList, AnEmptyLineAfterAnOpenLineCounts) {
  for (const char* start : {"a", "a\r\nb", "\r"}) {
    LineList list;
    list.SetText(start);
    const std::size_t before = list.Count();
    list.Line(0);  // indexed before the appends: the index must follow them
    list.Append("");
    list.Append("b");
    ASSERT_EQ(list.Count(), before + 2) << testing::PrintToString(start);
    EXPECT_EQ(list.Line(before), "") << testing::PrintToString(start);
    EXPECT_EQ(list.Line(before + 1), "b") << testing::PrintToString(start);
    LineList reloaded;
    reloaded.SetText(list.Text());
    EXPECT_EQ(AllLines(list), AllLines(reloaded)) << testing::PrintToString(start);
  }
  LineList tight(5);  // "a" CR LF CR LF takes five bytes
  tight.SetText("a");
  tight.Append("");
  EXPECT_EQ(tight.Text(), "a\r\n\r\n");
  EXPECT_THROW(tight.Append(""), Error);
}

TEST(LineList, RefusesTextBeyondItsCapacity) {
  LineList list(10);
  list.SetText("0123456789");
  try {
    list.SetText("0123456789A");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
  }
  EXPECT_EQ(list.Text(), "0123456789");  // unchanged
  LineList growing(8);
  growing.Append("abc");
  growing.Append("d");  // exactly 8 bytes
  EXPECT_THROW(growing.Append(""), Error);
  EXPECT_EQ(growing.Text(), "abc\r\nd\r\n");
}

// The block scanner against the plain rule, on texts of CR, LF and letters
// of every length across several 16-byte blocks.
TEST(LineList, BlockScanAgreesWithThePlainRuleOnEveryShortText) {
  auto plain_lines = [](const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
      lines.push_back(text.substr(start, pos - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
  };
  const char alphabet[] = {'\r', '\n', 'x'};
  unsigned seed = 12345;
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    seed = seed * 1103515245 + 12345;
    const std::size_t length = (seed >> 8) % 50;
    for (std::size_t k = 0; k < length; ++k) {
      seed = seed * 1103515245 + 12345;
      text += alphabet[(seed >> 16) % 3];
    }
    const auto expected = plain_lines(text);
    EXPECT_EQ(CountLines(text), expected.size()) << testing::PrintToString(text);
    LineCursor cursor(text);
    std::vector<std::string> read;
    for (std::string_view line; cursor.Next(line);) read.emplace_back(line);
    EXPECT_EQ(read, expected) << testing::PrintToString(text);
    LineList list;
    list.SetText(text);
    EXPECT_EQ(AllLines(list), expected) << testing::PrintToString(text);
    if (HasFailure()) break;
  }
}

// The block search against std::string_view::find, for needles of 1 to 5
// bytes at every place across several 16-byte blocks.
TEST(FindBytes, AgreesWithFind) {
  unsigned seed = 99;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string hay, needle;
    for (unsigned k = next(70); k > 0; --k) hay += "ab["[next(3)];
    for (unsigned k = 1 + next(5); k > 0; --k) needle += "ab["[next(3)];
    const std::size_t found = std::string_view(hay).find(needle);
    EXPECT_EQ(bytescan::FindBytes(hay.data(), hay.size(), needle), found == std::string_view::npos ? hay.size() : found)
        << hay << " / " << needle;
    if (HasFailure()) break;
  }
}
