// The command-line tool on odd output targets: devices, pipes, links, a full
// disk, standard output that fails.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::PipeReader;
using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::TempDir;

namespace {

const std::vector<std::string> kEnv = {"LC_ALL=C.UTF-8"};


// The tool with its standard output sent to `target` by the shell.
ProcessResult CliInto(const std::string& target, const std::vector<std::string>& args, const std::string& cwd = {}) {
  std::vector<std::string> sh = {"-c", "exec \"$0\" \"$@\" > \"$OUT\"", OMBRIVAX_CLI};
  sh.insert(sh.end(), args.begin(), args.end());
  std::vector<std::string> env = kEnv;
  env.push_back("OUT=" + target);
  return RunProcess("/bin/sh", sh, cwd, env);
}

std::string Reference() { return Cli({"reference"}, {}, kEnv).out; }

// A tmpfs of a few pages mounted in `dir`; unmounted with the object.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& dir) : dir_(dir) {
    mounted_ = geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  // Takes up every free byte.
  void Fill() const {
    std::ofstream fill(dir_ + "/fill", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) {
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

}  // namespace

TEST(CliOutput, EveryCommandReportsAStandardOutputThatFails) {
  TempDir dir;
  dir.write("b.txt", Reference());
  const std::vector<std::vector<std::string>> commands = {
      {"--help"},       {"--version"},        {"key", "110", "3+"},
      {"count"},        {"query", "[001]=>4+"}, {"reference"},
      {"check"},        {"explain", "[111]=>3-"}, {"tensor", "elastic", "m-3m"},
      {"group", "6/mmm"}, {"template", "-o", "/dev/stdout"}, {"query", "--help"},
  };
  for (const auto& args : commands) {
    const auto r = CliInto("/dev/full", args, dir.path());
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err, "Stream write error. No space left on device.\n") << args[0];
  }
}

TEST(CliOutput, WritesIntoStandardOutputThroughItsName) {
  TempDir dir;
  const auto r = Cli({"template", "-o", "/dev/stdout"}, dir.path(), kEnv);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.size(), 14019u);
  EXPECT_TRUE(r.out.starts_with("[000]=>1+\r\n"));

  // Standard output in a file: the file takes the bytes and stays the shell's.
  const auto file = CliInto(dir.file("out.txt"), {"reference", "-o", "/dev/stdout"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(dir.read("out.txt"), Reference());
  EXPECT_TRUE(std::filesystem::exists("/dev/stdout"));
  EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
}

TEST(CliOutput, AFullDeviceFailsAndStaysADevice) {
  TempDir dir;
  std::string full = "/dev/full";
  if (geteuid() == 0) {
    // As root a save must never replace a device node: a copy, to be safe.
    ASSERT_EQ(mknod(dir.file("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    full = dir.file("full");
  }
  for (const char* command : {"template", "reference"}) {
    const auto r = Cli({command, "-o", full}, {}, kEnv);
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_EQ(r.err, "Stream write error. No space left on device.\n") << command;
    struct stat st {};
    ASSERT_EQ(lstat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << full << " was replaced";
  }
}

TEST(CliOutput, WritesIntoAPipeAndThroughALink) {
  TempDir dir;
  PipeReader pipe(dir.file("fifo"));
  const auto piped = Cli({"reference", "-o", dir.file("fifo")}, {}, kEnv);
  EXPECT_EQ(pipe.Join(), Reference());
  EXPECT_EQ(piped.status, 0) << piped.err;

  dir.write("real.txt", "old");
  std::filesystem::create_symlink("real.txt", dir.file("a.txt"));
  const auto linked = Cli({"template"}, dir.path(), kEnv);
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("a.txt")));
  EXPECT_EQ(dir.read("real.txt").size(), 14019u);
}

TEST(CliOutput, AFullDiskFailsWithoutLosingTheOldFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("disk"));
  SmallDisk disk(dir.file("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs takes root and a system that allows it";
  dir.write("disk/a.txt", "old");
  disk.Fill();
  const auto saved = Cli({"template", "-o", dir.file("disk/a.txt")}, {}, kEnv);
  EXPECT_EQ(saved.status, 2);
  EXPECT_EQ(saved.err, "Stream write error. No space left on device.\n");
  EXPECT_EQ(dir.read("disk/a.txt"), "old");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.file("disk"))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "fill"}));

  const auto redirected = CliInto(dir.file("disk/b.txt"), {"reference"});
  EXPECT_EQ(redirected.status, 2);
  EXPECT_EQ(redirected.err, "Stream write error. No space left on device.\n");
}

// The head of a quoted text cut short: "HEAD..."
std::string CutQuote(const std::string& head) {
  std::string quoted = "\"";
  quoted += head;
  quoted += "...\"";
  return quoted;
}

TEST(CliOutput, MessagesQuoteLongArgumentsShortened) {
  const std::string huge(100 << 10, 'k');  // one argument takes at most 128 KiB
  const auto key = Cli({"explain", huge}, {}, kEnv);
  EXPECT_EQ(key.status, 2);
  EXPECT_LT(key.err.size(), 1000u);
  EXPECT_TRUE(key.err.starts_with(CutQuote(std::string(80, 'k')) + " is not a query key")) << key.err.substr(0, 200);

  const auto option = Cli({"count", "-" + huge}, {}, kEnv);
  EXPECT_EQ(option.status, 2);
  EXPECT_LT(option.err.size(), 1000u);
  EXPECT_TRUE(option.err.starts_with("ombrivax-cli: unknown option '-" + std::string(79, 'k') + "...'"));

  // Characters, not bytes: a Chinese argument is cut between characters.
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "轴";
  const auto hanzi = Cli({"tensor", chinese, "1"}, {}, kEnv);
  EXPECT_EQ(hanzi.status, 2);
  std::string cut;
  for (int i = 0; i < 80; ++i) cut += "轴";
  EXPECT_TRUE(hanzi.err.starts_with(CutQuote(cut) + " is not a tensor type")) << hanzi.err.substr(0, 400);

  const auto empty = Cli({"count", "-d", ""}, {}, kEnv);
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "Cannot open file \"\". The file name is empty.\n");
}

// Whatever an argument holds (120 KB, 50,000 words, an escape sequence),
// every message stays a few lines: quotes are cut to 80 characters, long
// lists are counted rather than listed, and control bytes are escaped.
TEST(CliOutput, EveryMessageStaysShortAndPrintable) {
  const std::vector<std::string> values = {std::string(120 << 10, 'x'), "\x1b[31mred\x1b[0m",
                                           std::string(120 << 10, 'x') + "'", "[[[" + std::string(60000, '[')};
  const std::vector<std::vector<std::string>> templates = {
      {"group", "X"},           {"group", "[001]=>4+", "X"}, {"tensor", "X", "4mm"},
      {"tensor", "elastic", "X"}, {"tensor", "elastic", "4mm", "--notation", "X"},
      {"tensor", "elastic", "4mm", "--axes", "X"}, {"decompose", "m-3m", "X"},
      {"product", "m-3m", "X", "A1g"}, {"characters", "X"}, {"subgroups", "X"}, {"species", "m-3m", "X"},
      {"species", "X", "4mm"}, {"species", "m-3m", "4mm", "--tensor", "X"}, {"group", "m-3m", "--allows", "X"},
      {"explain", "X"}, {"elastic", "X"}, {"directional", "X"}, {"X"}, {"tensor", "--X"}};
  for (const auto& value : values) {
    for (const auto& t : templates) {
      std::vector<std::string> args = t;
      for (auto& a : args)
        if (a == "X") a = value;
        else if (a == "--X") a = "--" + value;
      SCOPED_TRACE(t[0] + " " + (t.size() > 1 ? t[1] : "") + " with " + value.substr(0, 12));
      const auto r = Cli(args, {}, kEnv);
      EXPECT_EQ(r.status, 2) << r.err.substr(0, 300);  // refused, never a crash
      EXPECT_LT(r.err.size(), 2000u) << r.err.substr(0, 300);
      EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err.substr(0, 300);
    }
  }
  std::vector<std::string> words = {"group"};
  for (int i = 0; i < 50000; ++i) words.push_back("m");
  const auto many = Cli(words, {}, kEnv);
  EXPECT_EQ(many.err, "\"m\", \"m\", \"m\" and 49997 more are 50000 groups: give one.\n");
}
