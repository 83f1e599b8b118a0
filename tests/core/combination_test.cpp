#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "catalogue.hpp"
#include "combination.hpp"
#include "error.hpp"
#include "process.hpp"

using namespace ombrivax;
using ombrivax::test::TempDir;

namespace {

std::string SaveError(std::string_view bytes, const std::string& path) {
  try {
    SaveCombinationList(bytes, path);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// Runs `body` with the effective user "nobody", for cases that permission
// bits decide (root is not stopped by them).
template <typename F>
bool AsUnprivileged(F body) {
  const uid_t old = geteuid();
  if (old == 0 && seteuid(65534) != 0) return false;
  body();
  if (old == 0 && seteuid(0) != 0) std::abort();
  return true;
}

std::vector<std::string> DirEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(BuildCombinationList, ListsEveryKeyDirectionMajor) {
  const std::string text = BuildCombinationList();
  EXPECT_EQ(text.size(), 14019u);
  LineList view;
  view.SetText(text);
  ASSERT_EQ(view.Count(), 988u);
  EXPECT_EQ(view.Line(0), "[000]=>1+");
  EXPECT_EQ(view.Line(1), "[000]=>1-");
  EXPECT_EQ(view.Line(51), "[000]=>H3+(5)");
  EXPECT_EQ(view.Line(52), "[100]=>1+");
  EXPECT_EQ(view.Line(987), "[120]=>H3+(5)");
  EXPECT_TRUE(text.ends_with("[120]=>H3+(5)\r\n"));
}

TEST(BuildCombinationList, EmptiesTheViewFirst) {
  LineList view;
  view.SetText("Memo1\r\n");
  BuildCombinationList({"1", "2"}, {"a", "b"}, view);
  BuildCombinationList({"1", "2"}, {"a", "b"}, view);
  EXPECT_EQ(view.Text(), "[1]=>a\r\n[1]=>b\r\n[2]=>a\r\n[2]=>b\r\n");
}

TEST(SaveCombinationList, WritesTheWholeTextAndReplacesAnExistingFile) {
  TempDir dir;
  dir.write("a.txt", std::string(20000, 'x'));
  chmod(dir.file("a.txt").c_str(), 0640);
  SaveCombinationList(BuildCombinationList(), dir.file("a.txt"));
  EXPECT_EQ(dir.read("a.txt"), BuildCombinationList());
  struct stat st {};
  stat(dir.file("a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions stay

  SaveCombinationList("", dir.file("a.txt"));  // nothing generated yet: an empty file
  EXPECT_EQ(dir.read("a.txt"), "");
  EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(SaveCombinationList, ResolvesARelativeNameAgainstTheCurrentFolder) {
  TempDir dir;
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  SaveCombinationList("k\r\n", kCombinationFileName);
  std::filesystem::current_path(old_cwd);
  EXPECT_EQ(dir.read("a.txt"), "k\r\n");
}

TEST(SaveCombinationList, FailsToCreateAndChangesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("locked"));
  std::filesystem::create_directory(dir.file("readonly"));
  dir.write("readonly/a.txt", "old");
  chmod(dir.file("readonly/a.txt").c_str(), 0444);
  chmod(dir.file("locked").c_str(), 0555);
  std::filesystem::create_directory(dir.file("a.txt"));

  EXPECT_EQ(SaveError("new", dir.file("missing/a.txt")),
            "Cannot create file \"" + dir.file("missing/a.txt") + "\". No such file or directory");
  EXPECT_EQ(SaveError("new", dir.file("a.txt")), "Cannot create file \"" + dir.file("a.txt") + "\". Is a directory");
  const bool dropped = AsUnprivileged([&] {
    EXPECT_EQ(SaveError("new", dir.file("readonly/a.txt")),
              "Cannot create file \"" + dir.file("readonly/a.txt") + "\". Permission denied");
    EXPECT_EQ(SaveError("new", dir.file("locked/a.txt")),
              "Cannot create file \"" + dir.file("locked/a.txt") + "\". Permission denied");
  });
  if (!dropped) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(dir.read("readonly/a.txt"), "old");
  EXPECT_EQ(DirEntries(dir.file("readonly")), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(DirEntries(dir.file("locked")).empty());
}

TEST(SaveCombinationList, AFailedWriteLeavesThePreviousFileIntact) {
  TempDir dir;
  const std::string old = "[000]=>1+\r\nkept\r\n";
  dir.write("a.txt", old);
  // A real short write: the file-size limit stops write() after 4096 bytes,
  // as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = SaveError(BuildCombinationList(), dir.file("a.txt"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(message, "Stream write error");
  EXPECT_EQ(dir.read("a.txt"), old);
  EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"a.txt"});
}
