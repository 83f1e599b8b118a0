#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/floatchars.hpp"

using namespace ombrivax;

namespace {

// The fallbacks read and write '.', as the C library does in the C locale
// (the web build's C library, musl, in every locale).
class FloatChars : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

 private:
  std::string saved_;
};

}  // namespace

// The fallback takes the same prefix as std::from_chars (its grammar: no
// leading space or '+', no hexadecimal, an exponent only with digits) and
// gives the same value and error.
TEST_F(FloatChars, ReadingByStrtodAgreesWithFromChars) {
  const char* const cases[] = {
      "1.5",  "-2e-3", "+1",      " 1",     "0x1p3",     "1e",     "1e+",  "1E5x", "inf",    "-Infinity",
      "INFx", "nan",   "NaN(1)",  "nan(",   "nan(x y)",  "nan(_9)", "1e400", "-1e400", ".5", "5.",
      ".",    "-",     "",        "12abc",  "1.5e3x",    "-.e1",   "0",    "-0",   "007.25e-2", "e5",
      "1..2", "1e-300", "3.14159265358979323846",
  };
  for (std::string_view text : cases) {
    double expected = -7, actual = -7;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = FloatFromCharsByStrtod(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    if (want.ec != std::errc()) continue;
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual)) << '"' << text << '"';
    } else {
      EXPECT_EQ(actual, expected) << '"' << text << '"';
    }
  }
}

// std::to_chars in the general format with a precision is printf's %.*g.
TEST_F(FloatChars, WritingByPrintfAgreesWithToChars) {
  const double values[] = {0.1, 1.0 / 3, 1e21, 1e-7, 123456789, -0.0, 2.5, 1e100, -6.02214076e23,
                           std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
  for (double x : values)
    for (int precision : {1, 6, 15, 17}) {
      char want[64], got[64];
      const auto w = std::to_chars(want, want + sizeof want, x, std::chars_format::general, precision);
      const auto g = FloatToCharsByPrintf(got, got + sizeof got, x, precision);
      EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << x << " " << precision;
    }
}
