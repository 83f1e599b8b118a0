#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <clocale>
#include <csignal>
#include <thread>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogue.hpp"
#include "core/combination.hpp"
#include "core/error.hpp"
#include "core/matrixdata.hpp"
#include "core/readfile.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_platform.hpp"

using namespace ombrivax;
using ombrivax::test::Failure;
using ombrivax::test::ScopedLocale;
using ombrivax::test::SystemText;
using ombrivax::test::TempDir;

namespace {

const std::string kLabel = "主动操作矩阵:";  // this source is UTF-8

#define REQUIRE_LOCALE(scoped, name) \
  ScopedLocale scoped(name);         \
  if (!scoped.ok()) GTEST_SKIP() << "not in locale " << name << " (scripts/setup.sh makes it; Windows runs name it)"

class Recorder : public ProgressSink {
 public:
  void SetMaximum(std::size_t m) override { maximum = m; }
  void SetPosition(std::size_t p) override {
    positions.push_back(p);
  }
  std::size_t maximum = 12345;
  std::vector<std::size_t> positions;
};

std::vector<std::string> Lines(const LineList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Line(i));
  return lines;
}

LineList Data(const std::string& text) {
  LineList list;
  list.SetText(text);
  return list;
}

std::vector<std::string> Query(const std::string& key, const std::string& data_text, std::size_t* matches = nullptr) {
  LineList results;
  const std::size_t n = QueryMatrices(key, Data(data_text), kLabel, results);
  if (matches) *matches = n;
  return Lines(results);
}

}  // namespace

TEST(NormalizeLineBreaks, TurnsLoneBreaksIntoCrLfAndStopsAtNul) {
  const CodePage utf8 = MakeCodePage("UTF-8");
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\nb", "a\r\nb"},
      {"a\n\rb", "a\r\n\r\nb"},  // LF then CR: two breaks
      {"a\r\r\n", "a\r\n\r\n"},
      {std::string("a\r\nb\0c\r\nd", 9), "a\r\nb"},
      {std::string("\0abc", 4), ""},
      {"\xEF\xBB\xBF[000]=>1+\r\n", "\xEF\xBB\xBF[000]=>1+\r\n"},  // no byte-order mark is recognised
      {"\x81\n", "\x81\r\n"},  // UTF-8 is never double-byte
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeLineBreaks(c.in, utf8), c.out) << testing::PrintToString(c.in);
}

TEST(NormalizeLineBreaks, KeepsABreakByteAfterALeadByteOnDoubleByteCodePages) {
  struct Case {
    const char* codeset;
    std::string in, out;
  } cases[] = {
      {"GBK", "\xD6\n\xD6\xF7\r", "\xD6\n\xD6\xF7\r\n"},
      {"GBK", "\xD6\r\n", "\xD6\r\r\n"},  // the CR is the trail byte, the LF breaks
      {"GBK", "ab\xD6", "ab\xD6"},        // a lead byte at the very end
      {"BIG5", "\xA4\n", "\xA4\n"},
      {"CP949", "\xB0\r", "\xB0\r"},
      {"SHIFT_JIS", "\x82\n\xA0\n", "\x82\n\xA0\r\n"},  // 0xA0 is no lead byte in Shift_JIS
      {"ISO-8859-1", "\xD6\n", "\xD6\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeLineBreaks(c.in, MakeCodePage(c.codeset)), c.out) << c.codeset << " " << testing::PrintToString(c.in);
}

TEST(LoadMatrixData, AppliesTheLeadByteRuleUnderAGbkLocaleOnly) {
  TempDir dir;
  dir.write("b.txt", "\xD6\n[000]=>1+\n");
  bool ran = false;
  if (ScopedLocale gbk("zh_CN.GBK"); gbk.ok()) {
#ifdef _WIN32
    EXPECT_EQ(CurrentCodePage().name, "CP936");
#else
    EXPECT_EQ(CurrentCodePage().name, "GBK");
#endif
    EXPECT_EQ(LoadMatrixData(dir.file("b.txt"), CurrentCodePage()), "\xD6\n[000]=>1+\r\n");
    ran = true;
  }
  if (ScopedLocale utf8("zh_CN.UTF-8"); utf8.ok()) {
    EXPECT_EQ(LoadMatrixData(dir.file("b.txt"), CurrentCodePage()), "\xD6\r\n[000]=>1+\r\n");
    ran = true;
  }
  if (!ran) GTEST_SKIP() << "in neither zh_CN.GBK nor zh_CN.UTF-8 (scripts/setup.sh makes them; Windows runs name them)";
}

TEST(LoadMatrixData, FailsWithTheFullPathAndTheSystemMessage) {
  TempDir dir;
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::filesystem::create_directory("folder");
  struct Case {
    std::string name;
    std::string expected;
  } cases[] = {
      {"b.txt", "Cannot open file \"" + dir.file("b.txt") + "\". " + SystemText(Failure::kNoFile)},
      {"sub/../b.txt", "Cannot open file \"" + dir.file("b.txt") + "\". " + SystemText(Failure::kNoFile)},
      {"folder", "Cannot open file \"" + dir.file("folder") + "\". " + SystemText(Failure::kIsFolder)},
  };
  for (const auto& c : cases) {
    try {
      LoadMatrixData(c.name, MakeCodePage("UTF-8"));
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.expected);
      EXPECT_EQ(ErrorBoxText(e.what()), c.expected + ".");
    }
  }
  std::filesystem::current_path(old_cwd);
}

#ifdef _WIN32
TEST(LoadMatrixData, FailsOnAFileAnotherProgramHolds) {
  TempDir dir;
  dir.write("b.txt", "[000]=>1+\r\n");
  const HANDLE held = CreateFileA(dir.file("b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string message;
  try {
    LoadMatrixData(dir.file("b.txt"), MakeCodePage("UTF-8"));
  } catch (const Error& e) {
    message = e.what();
  }
  CloseHandle(held);
  EXPECT_EQ(message, "Cannot open file \"" + dir.file("b.txt") + "\". " + SystemText(Failure::kInUse));
}
#else
TEST(LoadMatrixData, FailsOnAFileItMayNotRead) {
  TempDir dir;
  dir.write("b.txt", "[000]=>1+\r\n");
  chmod(dir.file("b.txt").c_str(), 0200);
  // Permission bits do not stop root: read as another user for this case.
  const uid_t old_euid = geteuid();
  if (old_euid == 0 && seteuid(65534) != 0) GTEST_SKIP() << "cannot drop privileges";
  std::string message;
  try {
    LoadMatrixData(dir.file("b.txt"), MakeCodePage("UTF-8"));
  } catch (const Error& e) {
    message = e.what();
  }
  if (old_euid == 0) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(message, "Cannot open file \"" + dir.file("b.txt") + "\". " + SystemText(Failure::kDenied));
}
#endif

TEST(SystemMessage, DropsTrailingBlanksAndFullStops) {
  EXPECT_EQ(SystemMessage(ENOENT), SystemText(Failure::kNoFile));
  EXPECT_EQ(ErrorBoxText(""), "");
  EXPECT_EQ(ErrorBoxText("done."), "done.");
  EXPECT_EQ(ErrorBoxText("list -"), "list -");  // "-" is below "."
  EXPECT_EQ(ErrorBoxText("x/"), "x/.");
  EXPECT_EQ(ErrorBoxText("完成。"), "完成。.");
  EXPECT_EQ(ErrorBoxText("\xCD\xEA\xB3\xC9\xA1\xA3"), "\xCD\xEA\xB3\xC9\xA1\xA3.");  // the same in GBK
}

TEST(ComputeActualMatrixCount, WritesTheGeneralFloatFormat) {
  struct Case {
    std::size_t lines;
    const char* shown;
  } cases[] = {
      {988, "0"},       {989, "0.333333333333333"}, {990, "0.666666666666667"}, {1000, "4"},
      {1001, "4.33333333333333"}, {3952, "988"}, {0, "-329.333333333333"},
      {987, "-0.333333333333333"}, {1000000, "333004"}, {1000001, "333004.333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComputeActualMatrixCount(c.lines, "988", '.'), c.shown) << c.lines;
  EXPECT_EQ(ComputeActualMatrixCount(989, "988", ','), "0,333333333333333");
  EXPECT_THROW(ComputeActualMatrixCount(989, "Edit3", '.'), Error);
  EXPECT_THROW(ComputeActualMatrixCount(989, "", '.'), Error);
}

TEST(ComputeActualMatrixCount, UsesTheLocaleDecimalSeparator) {
  REQUIRE_LOCALE(de, "de_DE.UTF-8");
  EXPECT_EQ(ComputeActualMatrixCount(990, "988", LocaleDecimalSeparator()), "0,666666666666667");
}

TEST(SameText, FoldsAsciiLettersOnly) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"[110]=>h3+", "[110]=>H3+", true},
      {"[110]=>H3+ ", "[110]=>H3+", false},
      {"abc", "ABD", false},
      {"\xE4", "\xC4", false},           // no folding of non-ASCII letters
      {"\xD6\x61", "\xD6\x41", true},    // the fold works on single bytes, trail bytes too
      {"[", "{", false},
      {"@", "`", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(QueryLabel, IsInTheLocaleCodePage) {
  EXPECT_EQ(QueryLabel(MakeCodePage("UTF-8")), kLabel);
  EXPECT_EQ(QueryLabel(MakeCodePage("GBK")), "\xD6\xF7\xB6\xAF\xB2\xD9\xD7\xF7\xBE\xD8\xD5\xF3:");
  EXPECT_EQ(QueryLabel(MakeCodePage("ISO-8859-1")), "??????:");
}

TEST(QueryMatrices, AppendsFourLinesPerMatchInDataOrder) {
  const std::string data =
      "[001]=>4+\r\n0 -1 0\r\n1 0 0\r\n0 0 1\r\n"
      "[001]=>4+ \r\n"
      "[001]=>4+\r\na\r\nb\r\nc\r\n";
  std::size_t matches = 0;
  EXPECT_EQ(Query("[001]=>4+", data, &matches),
            (std::vector<std::string>{"[001]=>4+" + kLabel, "0 -1 0", "1 0 0", "0 0 1", "[001]=>4+" + kLabel, "a", "b",
                                      "c"}));
  EXPECT_EQ(matches, 2u);
  // Case folded on ASCII letters; the key line is copied as stored.
  EXPECT_EQ(Query("[110]=>h3+", "[110]=>H3+\r\n1\r\n2\r\n3\r\n")[0], "[110]=>H3+" + kLabel);
  EXPECT_TRUE(Query("[001]=>4+", "x\r\n").empty());
}

TEST(QueryMatrices, FillsMissingRowsWithEmptyLines) {
  const std::string templ = BuildCombinationList();
  EXPECT_EQ(Query("[000]=>1+", templ),
            (std::vector<std::string>{"[000]=>1+" + kLabel, "[000]=>1-", "[000]=>2+", "[000]=>2-(m)"}));
  EXPECT_EQ(Query("[120]=>H3+(4)", templ), (std::vector<std::string>{"[120]=>H3+(4)" + kLabel, "[120]=>H3+(5)", "", ""}));
  EXPECT_EQ(Query("[120]=>H3+(5)", templ), (std::vector<std::string>{"[120]=>H3+(5)" + kLabel, "", "", ""}));
}

TEST(QueryMatrices, EmptyKeyMatchesEveryEmptyLine) {
  EXPECT_EQ(Query("", "a\r\n\r\nb\r\n\r\n"),
            (std::vector<std::string>{kLabel, "b", "", "", kLabel, "", "", ""}));
}

TEST(QueryMatrices, ComparesLongLinesAsTheirFirst4096Bytes) {
  const std::string key(4096, 'k');
  LineList results;
  QueryMatrices(key, Data(key + "tail\r\nrow\r\n"), kLabel, results);
  EXPECT_TRUE(results.Text() == key + kLabel + "\r\nrow\r\n\r\n\r\n") << results.Text().size();
  EXPECT_TRUE(Query(key + "tail", key + "tail\r\n").empty());
}

TEST(QueryMatrices, ALineWithAByteOrderMarkMatchesNoKey) {
  EXPECT_TRUE(Query("[000]=>1+", "\xEF\xBB\xBF[000]=>1+\r\n1 0 0\r\n").empty());
}

TEST(QueryMatrices, AccumulatesUnderWhatTheResultsAlreadyHold) {
  LineList results;
  results.SetText("typed by hand");  // no line break at the end
  const LineList data = Data("k\r\n1\r\n2\r\n3\r\n");
  QueryMatrices("k", data, kLabel, results);
  QueryMatrices("k", data, kLabel, results);
  EXPECT_EQ(results.Text(), "typed by hand\r\nk" + kLabel + "\r\n1\r\n2\r\n3\r\nk" + kLabel + "\r\n1\r\n2\r\n3");
}

TEST(QueryMatrices, MovesProgressToOneShortOfTheLineCount) {
  Recorder progress;
  LineList results;
  QueryMatrices("x", Data("a\r\nb\r\nx\r\n"), kLabel, results, &progress);
  EXPECT_EQ(progress.maximum, 3u);
  EXPECT_EQ(progress.positions, (std::vector<std::size_t>{0, 1, 2}));

  Recorder empty;
  QueryMatrices("x", Data(""), kLabel, results, &empty);
  EXPECT_EQ(empty.maximum, 0u);
  EXPECT_TRUE(empty.positions.empty());
}

namespace {

// The loading rule written plainly, byte by byte, as the reference.
std::string PlainNormalize(const std::string& bytes, const CodePage& page) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
    const char c = bytes[i];
    if (page.is_lead_byte(static_cast<unsigned char>(c))) {
      out += c;
      if (i + 1 < bytes.size() && bytes[i + 1] != '\0') out += bytes[++i];
    } else if (c == '\r') {
      out += "\r\n";
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The query written plainly over numbered lines, as the reference.
std::vector<std::string> PlainQuery(const std::string& key, const std::string& text, const std::string& label) {
  LineList data;
  data.SetText(text);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < data.Count(); ++i)
    if (SameText(data.Line(i), key)) {
      out.push_back(std::string(data.Line(i)) + label);
      for (std::size_t k = 1; k <= 3; ++k) out.emplace_back(data.Line(i + k));
    }
  return out;
}

class Collect : public LineSink {
 public:
  void Append(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace

// Random texts of line-break, NUL, lead and plain bytes, fed whole and in
// random pieces, loaded and queried: all must agree with the plain rules.
TEST(LoadingSplitter, AgreesWithThePlainRulesInAnyPieces) {
  const char alphabet[] = {'\r', '\n', 'k', 'K', '\xD6', '\0', 'x'};
  unsigned seed = 2024;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % bound;
  };
  for (const char* codeset : {"UTF-8", "GBK"}) {
    const CodePage page = MakeCodePage(codeset);
    for (int round = 0; round < 3000; ++round) {
      std::string bytes;
      const unsigned length = next(60);
      for (unsigned k = 0; k < length; ++k) bytes += alphabet[next(round % 3 == 0 ? 7 : 5)];
      const std::string expected = PlainNormalize(bytes, page);

      std::string pieced;
      std::size_t lines = 0;
      auto append = [&](std::string_view line, bool ended_by_break) {
        pieced.append(line);
        if (ended_by_break) pieced.append("\r\n");
        ++lines;
      };
      LoadingSplitter splitter(page);
      for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t size = 1 + next(20);
        if (!splitter.Feed(std::string_view(bytes).substr(pos, size), append)) break;
        pos += size;
      }
      splitter.Finish(append);

      // Holding 3 bytes of a line that spans pieces: the lines' starts, and
      // the capacity still counted on whole lines.
      std::string starts;
      auto start_of = [&](std::string_view line, bool) { starts.append(line.substr(0, 3)).append("|"); };
      std::string expected_starts;
      LineCursor cursor(expected);
      for (std::string_view line; cursor.Next(line);) expected_starts.append(line.substr(0, 3)).append("|");
      for (const std::size_t capacity : {expected.size(), expected.size() - 1}) {
        if (capacity > expected.size()) continue;
        starts.clear();
        LoadingSplitter held(page, capacity, 3);
        try {
          for (std::size_t pos = 0; pos < bytes.size(); pos += 7)
            if (!held.Feed(std::string_view(bytes).substr(pos, 7), start_of)) break;
          held.Finish(start_of);
          EXPECT_EQ(capacity, expected.size()) << "passed the capacity " << testing::PrintToString(bytes);
          EXPECT_EQ(starts, expected_starts) << codeset << " " << testing::PrintToString(bytes);
        } catch (const Error&) {
          EXPECT_LT(capacity, expected.size()) << "failed within the capacity " << testing::PrintToString(bytes);
        }
      }

      EXPECT_EQ(NormalizeLineBreaks(bytes, page), expected) << codeset << " " << testing::PrintToString(bytes);
      EXPECT_EQ(pieced, expected) << codeset << " " << testing::PrintToString(bytes);
      EXPECT_EQ(lines, CountLines(expected)) << codeset << " " << testing::PrintToString(bytes);
      Collect results;
      QueryMatrices("k", expected, "!", results);
      EXPECT_EQ(results.lines, PlainQuery("k", expected, "!")) << testing::PrintToString(expected);
      if (HasFailure()) return;
    }
  }
}

TEST(ReadMatrixDataLines, ReadsAFileLargerThanOnePieceAsLoadingItWhole) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; bytes.size() < (300u << 10); ++i) bytes += "[001]=>4+\r0 -1 0\n1 0 0\r\n0 0 1\n\r" + std::string(i % 50, 'x');
  dir.write("b.txt", bytes);
  std::size_t lines = 0;
  ReadMatrixDataLines(dir.file("b.txt"), MakeCodePage("UTF-8"), [&](std::string_view, bool) { ++lines; });
  const std::string loaded = LoadMatrixData(dir.file("b.txt"), MakeCodePage("UTF-8"));
  EXPECT_EQ(loaded, NormalizeLineBreaks(bytes, MakeCodePage("UTF-8")));
  EXPECT_EQ(lines, CountLines(loaded));
  EXPECT_THROW(LoadMatrixData(dir.file("b.txt"), MakeCodePage("UTF-8"), 1000), Error);
}

// The file query passes over lines with a search; whatever the key and the
// data, it must give what the query over the loaded text gives.
#ifndef _WIN32  // a named pipe
// Loading stops as soon as the loaded lines and the open one pass the
// capacity: a line without end is never held whole.
TEST(ReadMatrixDataLines, StopsALineThatPassesTheCapacity) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    const int fd = open(dir.file("fifo").c_str(), O_WRONLY);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {  // until the reader stops
    }
    close(fd);
  });
  try {
    LoadMatrixData(dir.file("fifo"), MakeCodePage("UTF-8"), std::size_t{1} << 20);
    ADD_FAILURE() << "an endless line was loaded";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
  }
  writer.join();
  std::signal(SIGPIPE, SIG_DFL);
}
#endif

struct Results : LineSink {
  std::vector<std::string> lines;
  void Append(std::string_view line) override { lines.emplace_back(line); }
};

// A file or a stream that turns out larger than the capacity gives no result.
TEST(QueryMatrixDataFile, GivesNothingFromAFileOverTheCapacity) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "k\nrow\n";  // 1,200 bytes, loaded as 1,600
  dir.write("b.txt", bytes);
  const CodePage page = MakeCodePage("UTF-8");
  Results fits, over;
  EXPECT_EQ(QueryMatrixDataFile("k", dir.file("b.txt"), page, ":", fits, 1600), 200u);
  EXPECT_EQ(fits.lines.size(), 800u);
  EXPECT_THROW(QueryMatrixDataFile("k", dir.file("b.txt"), page, ":", over, 1599), Error);
  EXPECT_TRUE(over.lines.empty());

#ifndef _WIN32
  // The same bytes from a pipe, as standard input.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));  // fits the pipe
  close(fds[1]);
  const int saved = dup(0);
  dup2(fds[0], 0);
  close(fds[0]);
  Results streamed;
  EXPECT_THROW(QueryMatrixDataFile("k", "/dev/stdin", page, ":", streamed, 1599), Error);
  dup2(saved, 0);
  close(saved);
  EXPECT_TRUE(streamed.lines.empty());
#endif
}

TEST(QueryMatrixDataFile, GivesWhatTheQueryOverTheLoadedTextGives) {
  TempDir dir;
  const char* pieces[] = {"[110]=>H3+", "[110]=>h3+", "[110]=>3+", "x[110]=>3+", "0 -1 0", "", "\r", "\n", "\r\n",
                          "[110]=>3+ ", "[1", "10]=>3+"};
  const std::string long_line(5000, 'k');
  unsigned seed = 7;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const unsigned parts = next(200);
    for (unsigned k = 0; k < parts; ++k) {
      const unsigned pick = next(13);
      bytes += pick == 12 ? long_line : pieces[pick];
      if (next(2)) bytes += "\r\n";
    }
    if (round % 3 == 0) bytes += std::string(next(300000), 'z');  // across reading pieces
    bytes += "\r\n[110]=>3+";
    dir.write("b.txt", bytes);
    const std::string loaded = NormalizeLineBreaks(bytes, MakeCodePage("UTF-8"));
    for (const char* key : {"[110]=>3+", "[110]=>H3+", "", "kkk"}) {
      Collect from_file, from_text;
      const std::size_t n = QueryMatrixDataFile(key, dir.file("b.txt"), MakeCodePage("UTF-8"), "!", from_file);
      QueryMatrices(key, loaded, "!", from_text);
      EXPECT_EQ(from_file.lines, from_text.lines) << key << " round " << round;
      EXPECT_EQ(n * 4, from_file.lines.size());
    }
    if (HasFailure()) return;
  }
}

// The system would cut a name at a NUL byte and open another file than the
// one named ("b.txt\0ignored" is b.txt): every reader refuses it.
TEST(FileNames, ANulInANameIsRefusedByEveryReader) {
  ombrivax::test::TempDir dir;
  dir.write("b.txt", "[001]=>2\r\n");
  const std::string name = dir.file("b.txt") + std::string(1, '\0') + "ignored";
  const std::string expected = "The file name holds a NUL character, which no file name has";
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { ReadBoundedFile(name, 100, [](std::uintmax_t) { return std::string("too large"); }); },
           [&] { DataFileReader reader(name); }}) {
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(expected)) << e.what();
    }
  }
}
