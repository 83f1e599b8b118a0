// The command-line tool under a small address-space limit (prlimit): memory
// follows the input's size, never its shape, and running out ends in one
// line and exit status 2, never in an abort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.hpp"
#include "tests/support/sanitized.hpp"

using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::TempDir;
using ombrivax::test::kSanitized;

namespace {

// `shell` runs with $CLI naming the tool, under an address-space limit of
// `bytes` and LC_ALL=C.UTF-8.
ProcessResult Limited(std::size_t bytes, const std::string& shell, const std::string& cwd = {}) {
  return RunProcess("/bin/sh", {"-c", shell}, cwd,
                    {"LC_ALL=C.UTF-8", "CLI=prlimit --as=" + std::to_string(bytes) + " " + OMBRIVAX_CLI});
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

}  // namespace

class CliMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sanitizers reserve terabytes of address space for their shadow.
    if (kSanitized) GTEST_SKIP() << "an address-space limit does not fit the sanitizers";
    if (RunProcess("/bin/sh", {"-c", "command -v prlimit"}).status != 0) GTEST_SKIP() << "prlimit is missing";
  }
};

// A finding for every line break once took 260 bytes per byte of the file.
TEST_F(CliMemory, CheckStreamsItsFindings) {
  TempDir dir;
  dir.write("b.txt", std::string(2 * kMiB, '\n'));
  const auto r = Limited(60 * kMiB, "$CLI check | tail -n 2", dir.path());
  EXPECT_EQ(r.status, 0) << r.err;  // the status of tail: what counts is the output
  EXPECT_EQ(r.err, "");
  // Beyond the first 1000 findings of a kind, one line counts the rest.
  EXPECT_EQ(r.out, "b.txt: 2096152 more stray lines not shown (the first 1000 of each kind are)\n"
                   "b.txt: 2098140 findings: 988 missing keys, 2097152 stray lines\n");
  const auto bytes = Limited(60 * kMiB, "$CLI check | wc -c", dir.path());
  EXPECT_LT(std::stoul(bytes.out), 200000u) << bytes.out;
}

// A line that never ends, from a pipe: stopped at the capacity, not at the
// end of the machine's memory (every command reads through the same loader).
// Counting needs no byte of a line, so the line is not held at all.
TEST_F(CliMemory, AnEndlessLineStopsAtTheCapacity) {
  const auto r = Limited(64 * kMiB, "tr '\\0' x < /dev/zero | $CLI count -d /dev/stdin");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Text exceeds memo capacity.\n");
}

// Matches from a stream that turns out too large are held back: nothing is
// printed, as the window shows nothing of such a file.
TEST_F(CliMemory, AQueryOverAnEndlessStreamPrintsNothing) {
  // The stream is held as loaded, at most the capacity: never twice that.
  const auto r = Limited(400 * kMiB, "yes k | $CLI query k -d /dev/stdin; echo \"status $?\"");
  EXPECT_EQ(r.out, "status 2\n");
  EXPECT_EQ(r.err, "Text exceeds memo capacity.\n");
}

// A query over a file whose one line passes the capacity keeps only the
// first bytes of it (enough to tell it is no key).
TEST_F(CliMemory, AQueryHoldsNoLongLine) {
  TempDir dir;
  const auto r = Limited(64 * kMiB, "head -c 300000000 /dev/zero | tr '\\0' k > b.txt && $CLI query k", dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Text exceeds memo capacity.\n");
}

// A measurement is read only as far as it can fit the type.
TEST_F(CliMemory, AMeasurementStopsWhereItCannotFit) {
  TempDir dir;
  const auto numbers = Limited(64 * kMiB, "yes 1 | head -c 16000000 > m.txt && $CLI symmetrize V 1 m.txt", dir.path());
  EXPECT_EQ(numbers.status, 2);
  EXPECT_TRUE(numbers.err.starts_with("the measurement has more than 6 numbers")) << numbers.err;
  const auto named = Limited(64 * kMiB, "yes 'd11 1' | head -c 16000000 > m.txt && $CLI symmetrize piezoelectric 32 m.txt",
                             dir.path());
  EXPECT_EQ(named.status, 2);
  EXPECT_TRUE(named.err.starts_with("\"d11\" is given twice")) << named.err;
}

TEST_F(CliMemory, RunningOutOfMemoryEndsInOneLine) {
  TempDir dir;
  dir.write("b.txt", std::string(16 * kMiB, '\n'));
  const auto r = Limited(24 * kMiB, "$CLI check > /dev/null; echo \"status $?\"", dir.path());
  EXPECT_EQ(r.out, "status 2\n");
  EXPECT_EQ(r.err, "Out of memory.\n");
}

#if defined(OMBRIVAX_TEST_STRUCTURES)
// gemmi keeps each value of a CIF as a string of its own: 16 million values
// in 32 MB once took 564 MB. They are counted first and refused beyond two
// million; the worst file still read, 32 MiB of 16-character values (each
// one past the strings' inline capacity), peaks at about 165 MB.
TEST_F(CliMemory, ACifsValuesAreCountedBeforeTheyAreParsed) {
  TempDir dir;
  const auto many = Limited(96 * kMiB, "{ printf 'data_v\\nloop_\\n_x\\n'; yes 1 | head -c 32000000; } > v.cif && $CLI crystal v.cif",
                            dir.path());
  EXPECT_EQ(many.status, 2);
  EXPECT_EQ(many.err, "\"v.cif\", line 2000004: more than 2,000,000 values: a structure file is read up to that many "
                      "(a cell of 5,000 atoms needs under a hundred thousand)\n");
  const auto worst = Limited(224 * kMiB,
                             "{ printf 'data_v\\nloop_\\n_x\\n'; yes abcdefghijklmnop | head -n 1973000; } > w.cif && $CLI crystal w.cif",
                             dir.path());
  EXPECT_EQ(worst.status, 2);
  EXPECT_TRUE(worst.err.starts_with("\"w.cif\", line 2: no cell in data_v")) << worst.err;
  // Below that, the parser's bad_alloc is out of memory, not a fault of the file.
  const auto starved = Limited(120 * kMiB, "$CLI crystal w.cif", dir.path());
  EXPECT_EQ(starved.status, 2);
  EXPECT_EQ(starved.err, "Out of memory.\n");
}
#endif

// A PNG of 20000 pixels squared holds 1.6 GB of pixels; painted a band of
// rows at a time it needs a few tens of MB.
TEST_F(CliMemory, AHugePngIsPaintedInBands) {
  TempDir dir;
  const auto r = Limited(300 * kMiB, "$CLI stereogram m-3m --size 20000 -o big.png && od -A n -t x1 -j 16 -N 4 big.png",
                         dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, " 00 00 4e 20\n");  // the width in the header: 20000
}

