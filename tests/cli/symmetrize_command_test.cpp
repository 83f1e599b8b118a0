#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::ProcessResult;
using ombrivax::test::TempDir;

// A measured quartz tensor (Nye's notation, d26 = -2 d11) with a d31 that 32
// forbids: the nearest tensor of 32, its two parameters, and the forbidden
// part in the norm of the full tensor (d31 = d_311 alone: 0.02).
TEST(CliSymmetrize, FitsAMeasuredTensorToTheGroup) {
  const std::string measured =
      "# quartz, pC/N\n"
      "[2.31, -2.29, 0, 0.72, 0, 0]\n"
      "[0, 0, 0, 0, -0.72, -4.6]\n"
      "[0.02, 0, 0, 0, 0, 0]\n";
  const ProcessResult r = Cli({"symmetrize", "piezoelectric", "32", "-"}, {}, {"LC_ALL=C"}, measured);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {
           "piezoelectric tensor d (piezoelectric strain coefficients), Jahn symbol V[V2]: rank 3, polar, d_ijk = d_ikj\n",
           "d_iL = d_ijk times 2 when L is 4, 5 or 6 (d14 = 2 d_123),\n",
           "norm: |T|^2 = the sum of d_ijk^2 over all 27 index tuples (the full tensor, not its matrix entries)\n",
           "the group average, the orthogonal projection in that norm\n",
           "  1    2.3   -2.3      0   0.72      0      0\n",
           "  2      0      0      0      0  -0.72   -4.6\n",
           "free parameters: 2 (d11 = 2.3, d14 = 0.72)\n",
       })
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  // d_111 and d_122 miss 2.3 and -2.3 by 0.01 each, d_212 = d_221 = -2.3
  // fit, and d_311 = 0.02: sqrt(2 * 0.01^2 + 0.02^2).
  EXPECT_TRUE(Contains(r.out, "|T - nearest|, the part the symmetry forbids: 0.0244949 (0.526 % of |T|)\n")) << r.out;

  TempDir dir;
  dir.write("c.txt", "c11 = 100\nc22 = 104\nc12 60 c13 55 c33 102\nc44 30 c55 31 c66 29\nc23 55\n");
  const ProcessResult c = Cli({"symmetrize", "elastic", "m-3m", dir.file("c.txt")});
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_TRUE(Contains(c.out, "free parameters: 3 (c11 = 102, c12 = 56.6667, c44 = 30)\n")) << c.out;

  // A stiffness that is not symmetric: the part that breaks c_ijkl = c_klij.
  std::string matrix;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col)
      matrix += (row == col ? (row < 3 ? "100 " : "30 ") : (row < 3 && col < 3 ? (row < col ? "60 " : "50 ") : "0 "));
    matrix += "\n";
  }
  const ProcessResult a = Cli({"symmetrize", "elastic", "m-3m", "-"}, {}, {"LC_ALL=C"}, matrix);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_TRUE(Contains(a.out, "  of which 12.2474 breaks the index symmetry of the type (rank 4, polar, c_ijkl = "))
      << a.out;
}

// Values whose squares leave the range of doubles: diag(1e200, 1, 1) in
// m-3m has the isotropic part (1e200 + 2)/3 and the forbidden part
// 1e200 sqrt((2/3)^2 + 2 (1/3)^2) = 1e200 sqrt(6)/3; 1e-200 on the diagonal
// of a triclinic tensor is all allowed, |T| = sqrt(3) 1e-200. A result
// beyond the largest double is refused: s66 = 2 (s11 - s12) in 6/mmm.
TEST(CliSymmetrize, HugeAndTinyMeasurementsKeepTheirSize) {
  const struct {
    std::vector<std::string> args;
    std::string input, norm, off;
  } cases[] = {
      {{"symmetrize", "rank=2", "m-3m", "-"}, "1e200 0 0 0 1 0 0 0 1", "1e+200", "8.16497e+199 (81.6 % of |T|)"},
      {{"symmetrize", "rank=2", "1", "-"}, "1e300 0 0 0 1e300 0 0 0 0", "1.41421e+300", "0 (0 % of |T|)"},
      {{"symmetrize", "rank=2", "1", "-"}, "1e-200 0 0 0 1e-200 0 0 0 1e-200", "1.73205e-200", "0 (0 % of |T|)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const ProcessResult r = Cli(c.args, {}, {"LC_ALL=C"}, c.input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "|T| of the measurement: " + c.norm + "\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "|T - nearest|, the part the symmetry forbids: " + c.off + "\n")) << r.out;
    EXPECT_FALSE(Contains(r.out, "inf") || Contains(r.out, "nan")) << r.out;
  }
  const std::string big = ErrorOf(
      Cli({"symmetrize", "compliance", "6/mmm", "-"}, {}, {"LC_ALL=C"}, "s11 1.5e308 s12 -1.5e308 s13 0 s33 0 s44 0"));
  EXPECT_TRUE(Contains(big, "the measurement is too large to compute with")) << big;
}

// What editors and typesetting put in text: a byte-order mark at the start
// and the minus sign U+2212.
TEST(CliSymmetrize, ReadsAByteOrderMarkAndTypesetMinusSigns) {
  const std::string plain = Cli({"symmetrize", "V", "1", "-"}, {}, {"LC_ALL=C"}, "1 -2 3.5e-1\n").out;
  ASSERT_TRUE(Contains(plain, "-2")) << plain;
  EXPECT_EQ(Cli({"symmetrize", "V", "1", "-"}, {}, {"LC_ALL=C"}, "\xEF\xBB\xBF" "1 \xE2\x88\x92" "2 3.5e\xE2\x88\x92" "1\n").out, plain);
  const std::string named = Cli({"symmetrize", "V", "1", "-"}, {}, {"LC_ALL=C"}, "\xEF\xBB\xBF" "T1 1 T2 -2 T3 0.35").out;
  EXPECT_EQ(named, plain);
}

TEST(CliSymmetrize, RefusesMeasurementsItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    std::string input, err_part;
  };
  const Case cases[] = {
      {{"symmetrize", "piezoelectric", "32", "-"}, "1 2 3\n", "the measurement has 3 numbers; this type takes 18 (the 3 x 6"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "1 2 x3\n", "standard input, line 1: \"x3\" is not a number"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 1\nd99 2\n", "\"d99\" is no component of piezoelectric"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 1\nd14\n", "standard input, line 2: \"d14\" needs a number after it"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "", "the measurement in standard input has no numbers"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "1 nan 3", "\"nan\" is not a number"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "1e400 0 0", "line 1: \"1e400\" is out of range: numbers are 0 or"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "0\ninf 0", "line 2: \"inf\" is not a finite number"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 1\nd14\n-1e999", "line 3: the value of \"d14\", \"-1e999\" is out of range"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 Infinity", "the value of \"d11\", \"Infinity\" is not a finite number"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 nan", "line 1: the value of \"d11\", \"nan\" is not a number"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "d11 1\nd14 -NaN", "line 2: the value of \"d14\", \"-NaN\" is not a number"},
      {{"symmetrize", "elastic", "m-3m", "-"}, "1 2 3", "or entries by name (c11 0.5)"},
      {{"symmetrize", "rank=2", "1", "-"}, "1e300",
       "the measurement has 1 number; this type takes 9 (the 3 x 3 matrix, row by row), or entries by name (T11 0.5)"},
      {{"symmetrize", "piezoelectric", "32", "/nonexistent/d.txt"}, "", "Cannot open file \"/nonexistent/d.txt\"."},
      {{"symmetrize", "piezoelectric", "-"}, "", "missing argument"},
      // A type with no components is zero: there is nothing to read.
      {{"symmetrize", "{V4}", "1", "-"}, "0\n", "\"{V4}\" has no components: every tensor of this type is zero"},
      {{"symmetrize", "{V3}", "1", "-"}, "T111 1", "is no component of {V3} (its one component is named T123)"},
      // Reading stops once the words cannot fit the type (a vector takes 3,
      // or 6 with its column numbers) or a name repeats.
      {{"symmetrize", "V", "1", "-"}, [] {
         std::string s = "1";
         for (int i = 0; i < 500000; ++i) s += " 1";
         return s;
       }(),
       "the measurement has more than 6 numbers; this type takes 3 (the 1 x 3 matrix, row by row)"},
      {{"symmetrize", "piezoelectric", "32", "-"}, [] {
         std::string s;
         for (int i = 0; i < 200000; ++i) s += "d11 1\n";
         return s;
       }(),
       "\"d11\" is given twice"},
      {{"symmetrize", "piezoelectric", "32", "-"}, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 "
       "25 26 27 28 29 30 31 32", "the measurement has more than 27 numbers; this type takes 18"},
      // 4.9e-324 is the smallest number there is; below it is out of range.
      {{"symmetrize", "V", "1", "-"}, "1e-400 0 0", "numbers are 0 or of a size between about 4.9e-324 and 1.8e308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string err = ErrorOf(Cli(c.args, {}, {"LC_ALL=C"}, c.input));
    EXPECT_TRUE(Contains(err, c.err_part)) << err;
  }
}
