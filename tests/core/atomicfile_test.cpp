#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atomicfile.hpp"
#include "tests/support/errors.hpp"
#include "core/error.hpp"
#include "tests/support/test_platform.hpp"
#include "tests/support/process.hpp"

using namespace ombrivax;
using ombrivax::test::ErrorOf;
using ombrivax::test::Failure;
using ombrivax::test::SystemText;
using ombrivax::test::TempDir;

namespace {

// Text longer than one block of the file system (4096 bytes), so that a
// write of it can stop part of the way.
std::string LongText() {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::string SaveError(std::string_view bytes, const std::string& path) {
  return ErrorOf([&] { WriteFileAtomically(path, bytes); });
}

#ifndef _WIN32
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
#endif

std::vector<std::string> DirEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WriteFileAtomically, WritesTheWholeTextAndReplacesAnExistingFile) {
  TempDir dir;
  dir.write("a.txt", std::string(20000, 'x'));
#ifndef _WIN32
  chmod(dir.file("a.txt").c_str(), 0640);
#endif
  WriteFileAtomically(dir.file("a.txt"), LongText());
  EXPECT_EQ(dir.read("a.txt"), LongText());
#ifndef _WIN32
  struct stat st {};
  stat(dir.file("a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions stay
#endif

  WriteFileAtomically(dir.file("a.txt"), "");  // no bytes: an empty file
  EXPECT_EQ(dir.read("a.txt"), "");
  EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(WriteFileAtomically, ResolvesARelativeNameAgainstTheCurrentFolder) {
  TempDir dir;
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  WriteFileAtomically("a.txt", "k\r\n");
  std::filesystem::current_path(old_cwd);
  EXPECT_EQ(dir.read("a.txt"), "k\r\n");
}

TEST(WriteFileAtomically, FailsToCreateAndChangesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("a.txt"));
  EXPECT_EQ(SaveError("new", dir.file("missing/a.txt")),
            "Cannot create file \"" + dir.file("missing/a.txt") + "\". " + SystemText(Failure::kNoFolder));
  EXPECT_EQ(SaveError("new", dir.file("a.txt")),
            "Cannot create file \"" + dir.file("a.txt") + "\". " + SystemText(Failure::kIsFolder));

  std::filesystem::create_directory(dir.file("readonly"));
  dir.write("readonly/a.txt", "old");
  std::filesystem::permissions(dir.file("readonly/a.txt"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
#ifdef _WIN32
  // A read-only file stops every user on Windows; under Wine run by root the
  // file is writable all the same, and there is nothing to see.
  if (std::FILE* writable = std::fopen(dir.file("readonly/a.txt").c_str(), "ab")) {
    std::fclose(writable);
  } else {
    EXPECT_EQ(SaveError("new", dir.file("readonly/a.txt")),
              "Cannot create file \"" + dir.file("readonly/a.txt") + "\". " + SystemText(Failure::kDenied));
    EXPECT_EQ(dir.read("readonly/a.txt"), "old");
    EXPECT_EQ(DirEntries(dir.file("readonly")), std::vector<std::string>{"a.txt"});
  }
  std::filesystem::permissions(dir.file("readonly/a.txt"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);  // so that the folder can go
#else
  std::filesystem::create_directory(dir.file("locked"));
  chmod(dir.file("locked").c_str(), 0555);
  // A writable file in a folder that takes no new file: the save needs a
  // temporary copy beside it, and says that the folder stopped it.
  std::filesystem::create_directory(dir.file("shut"));
  dir.write("shut/a.txt", "old");
  chmod(dir.file("shut/a.txt").c_str(), 0666);
  chmod(dir.file("shut").c_str(), 0555);
  chmod(dir.path().c_str(), 0755);  // reachable by the user the saves run as
  const bool dropped = AsUnprivileged([&] {
    EXPECT_EQ(SaveError("new", dir.file("shut/a.txt")),
              "Cannot create file \"" + dir.file("shut/a.txt") + "\". The folder \"" + dir.file("shut") +
                  "\" does not allow a new file, which saving needs for its temporary copy (Permission denied); "
                  "the file was not changed");
    EXPECT_EQ(SaveError("new", dir.file("readonly/a.txt")),
              "Cannot create file \"" + dir.file("readonly/a.txt") + "\". Permission denied");
    EXPECT_EQ(SaveError("new", dir.file("locked/a.txt")),
              "Cannot create file \"" + dir.file("locked/a.txt") + "\". Permission denied");
  });
  if (!dropped) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(dir.read("readonly/a.txt"), "old");
  EXPECT_EQ(DirEntries(dir.file("readonly")), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(DirEntries(dir.file("locked")).empty());
  EXPECT_EQ(dir.read("shut/a.txt"), "old");
  chmod(dir.file("shut").c_str(), 0755);  // so that the folder can go
#endif
}

TEST(WriteFileAtomically, AHardLinkedFileGetsANewInodeAsEditorsDo) {
  TempDir dir;
  dir.write("a.txt", "old");
  std::filesystem::create_hard_link(dir.file("a.txt"), dir.file("twin.txt"));
  WriteFileAtomically(dir.file("a.txt"), "new");
  EXPECT_EQ(dir.read("a.txt"), "new");
  EXPECT_EQ(dir.read("twin.txt"), "old");  // the atomic save replaces the name, not the inode
}

TEST(WriteFileAtomically, NamesAnEmptyFileName) {
  EXPECT_EQ(SaveError("x", ""), "Cannot create file \"\". The file name is empty");
}

#ifdef _WIN32
// A file that another program holds open: one that shares nothing cannot be
// opened to be replaced; one that shares reading and writing but not its
// deletion is opened, but cannot be replaced. Either way it stays as it was.
TEST(WriteFileAtomically, LeavesAFileAnotherProgramHoldsAsItWas) {
  TempDir dir;
  dir.write("a.txt", "old");
  struct Case {
    DWORD share;
    std::string message;
  } cases[] = {
      {0, "Cannot create file \"" + dir.file("a.txt") + "\". " + SystemText(Failure::kInUse)},
      {FILE_SHARE_READ | FILE_SHARE_WRITE, "Stream write error. " + SystemText(Failure::kDenied)},
  };
  for (const auto& c : cases) {
    const HANDLE held = CreateFileA(dir.file("a.txt").c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SaveError("new", dir.file("a.txt")), c.message);
    CloseHandle(held);
    EXPECT_EQ(dir.read("a.txt"), "old");
    EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"a.txt"});
  }
}
#else
TEST(WriteFileAtomically, AFailedWriteLeavesThePreviousFileIntact) {
  TempDir dir;
  const std::string old = "line 0\r\nkept\r\n";
  dir.write("a.txt", old);
  // A real short write: the file-size limit stops write() after 4096 bytes,
  // as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = SaveError(LongText(), dir.file("a.txt"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(message, "Stream write error. File too large");
  EXPECT_EQ(dir.read("a.txt"), old);
  EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(WriteFileAtomically, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  dir.write("real/b.txt", "old");
  std::filesystem::create_symlink("real/b.txt", dir.file("link.txt"));       // relative
  std::filesystem::create_symlink(dir.file("link.txt"), dir.file("chain"));  // a link to a link
  std::filesystem::create_symlink("real/new.txt", dir.file("dangling"));

  WriteFileAtomically(dir.file("link.txt"), "one");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
  EXPECT_EQ(dir.read("real/b.txt"), "one");
  WriteFileAtomically(dir.file("chain"), "two");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("chain")));
  EXPECT_EQ(dir.read("real/b.txt"), "two");
  // A link to a file not made yet: the file is made where the link points.
  WriteFileAtomically(dir.file("dangling"), "three");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dangling")));
  EXPECT_EQ(dir.read("real/new.txt"), "three");
  EXPECT_EQ(DirEntries(dir.file("real")), (std::vector<std::string>{"b.txt", "new.txt"}));

  std::filesystem::create_symlink("loop2", dir.file("loop1"));
  std::filesystem::create_symlink("loop1", dir.file("loop2"));
  EXPECT_EQ(SaveError("x", dir.file("loop1")),
            "Cannot create file \"" + dir.file("loop1") + "\". Too many levels of symbolic links");
}

TEST(WriteFileAtomically, KeepsOwnerAndModeOfTheReplacedFile) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  TempDir dir;
  dir.write("a.txt", "old");
  ASSERT_EQ(chown(dir.file("a.txt").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(dir.file("a.txt").c_str(), 0604), 0);
  WriteFileAtomically(dir.file("a.txt"), "new");
  struct stat st {};
  ASSERT_EQ(stat(dir.file("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(dir.read("a.txt"), "new");
}

TEST(WriteFileAtomically, WritesIntoAPipeAsItIs) {
  TempDir dir;
  ombrivax::test::PipeReader pipe(dir.file("fifo"));
  WriteFileAtomically(dir.file("fifo"), LongText());
  EXPECT_EQ(pipe.Join(), LongText());
  struct stat st {};
  ASSERT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(DirEntries(dir.path()), std::vector<std::string>{"fifo"});
}

TEST(WriteFileAtomically, WritesIntoADeviceAndNeverReplacesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "making device nodes takes root";
  TempDir dir;
  // Copies of the system's null (1, 3) and full (1, 7) devices.
  if (mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      mknod(dir.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "this system does not let root make device nodes here";
  std::filesystem::create_symlink("full", dir.file("full-link"));

  WriteFileAtomically(dir.file("null"), LongText());
  EXPECT_EQ(SaveError(LongText(), dir.file("full")), "Stream write error. No space left on device");
  EXPECT_EQ(SaveError(LongText(), dir.file("full-link")), "Stream write error. No space left on device");
  for (const char* name : {"null", "full"}) {
    struct stat st {};
    ASSERT_EQ(lstat(dir.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << name << " is no longer a device";
  }
  EXPECT_EQ(DirEntries(dir.path()), (std::vector<std::string>{"full", "full-link", "null"}));
}

#endif

namespace {

std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WriteFileAtomically, RefusesANulInTheName) {
  TempDir dir;
  const std::string path = dir.file("x") + std::string(1, '\0') + ".svg";
  const std::string e = SaveError("text", path);
  EXPECT_TRUE(e.starts_with("Cannot create file ")) << e;
  EXPECT_TRUE(e.ends_with("The file name holds a NUL character, which no file name has")) << e;
  EXPECT_TRUE(Names(dir).empty());
}

TEST(WriteFilesAtomically, WritesTheWholeSetOrNothingOfIt) {
  TempDir dir;
  dir.write("old.txt", "old");
  WriteFilesAtomically({{dir.file("a.txt"), "a"}, {dir.file("old.txt"), "new"}});
  EXPECT_EQ(dir.read("a.txt"), "a");
  EXPECT_EQ(dir.read("old.txt"), "new");
  // The third name is a folder: none of the set stays, no temporary file either.
  std::filesystem::create_directory(dir.file("c.txt"));
  const std::string e = ErrorOf([&] {
    WriteFilesAtomically({{dir.file("b.txt"), "b"}, {dir.file("d.txt"), "d"}, {dir.file("c.txt"), "c"}});
  });
  EXPECT_TRUE(e.starts_with("Cannot create file ")) << e;
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.txt", "c.txt", "old.txt"}));
}

#ifndef _WIN32
// A save that SIGINT ends part of the way leaves neither the file nor its
// temporary copy: the child stops while its temporary file is being
// written, and is interrupted there.
TEST(WriteFileAtomically, AnInterruptedSaveLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string big(256u << 20, 'x');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RemoveTemporaryFilesOnInterrupt();
    WriteFileAtomically(dir.file("big.svg"), big);
    _exit(0);
  }
  bool seen = false;
  for (int i = 0; i < 2000000 && !seen; ++i) {
    for (const std::string& name : Names(dir)) seen = seen || name.starts_with("big.svg.tmp");
    if (seen) kill(child, SIGSTOP);
  }
  const std::vector<std::string> stopped = Names(dir);
  kill(child, SIGINT);
  kill(child, SIGCONT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(seen) << "the temporary file never appeared";
  ASSERT_EQ(stopped.size(), 1u) << "the save was over before the child stopped";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(Names(dir).empty());
}
#endif
