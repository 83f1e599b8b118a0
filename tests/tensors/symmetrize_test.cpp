#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "tensors/measurement.hpp"
#include "tensors/symmetrize.hpp"

using namespace ombrivax;

namespace {

PointGroup Named(const std::string& symbol) { return GeneratePointGroup(GetPointGroup(symbol)); }

TensorForm InTables(const std::string& type, const PointGroup& group) {
  TensorForm form = SolveTensorForm(GetTensorType(type), group);
  ApplyTableFactors(form);
  return form;
}

// A fixed, irregular measurement: every tuple gets a value.
std::vector<double> Measurement(std::size_t n) {
  std::vector<double> t(n);
  for (std::size_t i = 0; i < n; ++i) t[i] = std::sin(1.7 * double(i) + 0.3) + 0.1 * double(i % 5);
  return t;
}

// The group average computed apart from the library: the index symmetry's
// average, then (1/|G|) sum over g of g.T, one index at a time, in doubles.
std::vector<double> GroupAverage(const TensorType& type, const PointGroup& group, const std::vector<double>& t) {
  const auto perms = IndexSymmetryGroup(type);
  std::vector<double> symmetric(t.size(), 0);
  for (std::size_t i = 0; i < t.size(); ++i) {
    std::vector<int> digits(std::size_t(type.rank));
    for (std::size_t k = digits.size(), r = i; k-- > 0; r /= 3) digits[k] = int(r % 3);
    for (const auto& p : perms) {
      std::vector<int> moved(digits.size());
      for (std::size_t k = 0; k < digits.size(); ++k) moved[k] = digits[std::size_t(p.image[k])];
      symmetric[i] += p.sign * t[TupleIndex(moved)] / double(perms.size());
    }
  }
  std::vector<double> average(t.size(), 0);
  for (const Matrix3i& m : group.operations) {
    const QuadraticMatrix3 c = CartesianMatrix(m, group.hexagonal);
    std::vector<double> x = symmetric;
    std::size_t stride = x.size();
    for (int k = 0; k < type.rank; ++k) {
      stride /= 3;
      std::vector<double> out(x.size(), 0);
      for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t ik = i / stride % 3, base = i - ik * stride;
        for (std::size_t j = 0; j < 3; ++j) out[i] += c[ik][j].to_double() * x[base + j * stride];
      }
      x = std::move(out);
    }
    const double sign = type.axial && Determinant(m) < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < x.size(); ++i) average[i] += sign * x[i] / double(group.operations.size());
  }
  return average;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

}  // namespace

TEST(Symmetrize, IsTheGroupAverageInTheNormOfTheFullTensor) {
  struct Case {
    const char* type;
    const char* group;
  };
  const Case cases[] = {{"piezoelectric", "32"},  {"elastic", "6/mmm"}, {"compliance", "-3m"}, {"piezo-optic", "4/m"},
                        {"permittivity", "2/m"},  {"hall", "6mm"},      {"third-order-elastic", "-3m"},
                        {"second-harmonic-kleinman", "-42m"}, {"rank=3", "-6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.group);
    const PointGroup group = Named(c.group);
    const TensorForm form = InTables(c.type, group);
    const std::vector<double> t = Measurement(form.places.size());
    const Symmetrized s = Symmetrize(form, t);
    const std::vector<double> average = GroupAverage(form.type, group, t);
    // The nearest tensor, rebuilt from the named entries.
    std::vector<double> nearest(t.size(), 0);
    for (std::size_t i = 0; i < t.size(); ++i) {
      const TensorPlace& p = form.places[i];
      if (p.sign != 0) nearest[i] = p.sign * s.entries[p.component] / form.components[p.component].factor.to_double();
    }
    EXPECT_LT(Distance(nearest, average), 1e-12);
    EXPECT_NEAR(std::hypot(s.asymmetric, s.forbidden), Distance(t, average), 1e-12);
    EXPECT_NEAR(s.norm, Distance(t, std::vector<double>(t.size(), 0)), 1e-12);
    for (std::size_t f = 0; f < form.free.size(); ++f) EXPECT_NEAR(s.free[f], s.entries[form.free[f]], 1e-12);
  }
}

TEST(Symmetrize, ReadsTheMatrixAsPrintedWithItsFactors) {
  // Quartz-like d in the tables' notation: d26 = -2 d11 is allowed, so the
  // measurement fits 32 exactly; then a d31 that 32 forbids.
  const TensorForm form = InTables("piezoelectric", Named("32"));
  std::vector<double> matrix = {2.3, -2.3, 0, 0.7, 0, 0,  //
                                0, 0, 0, 0, -0.7, -4.6,   //
                                0, 0, 0, 0, 0, 0};
  Symmetrized s = Symmetrize(form, MeasuredFromNumbers(form, matrix));
  EXPECT_NEAR(s.forbidden, 0, 1e-12);
  EXPECT_NEAR(s.asymmetric, 0, 1e-12);
  ASSERT_EQ(s.free.size(), 2u);
  EXPECT_NEAR(s.free[0], 2.3, 1e-12);
  EXPECT_NEAR(s.free[1], 0.7, 1e-12);
  // |T|^2: d11^2 (d_111), d12 (d_122), d14 = 2 d_123 counted as d_123 and d_132, ...
  EXPECT_NEAR(s.norm, std::sqrt(2.3 * 2.3 * 2 + 0.35 * 0.35 * 4 + 2.3 * 2.3 * 2), 1e-12);
  matrix[12] = 0.1;  // d31
  s = Symmetrize(form, MeasuredFromNumbers(form, matrix));
  EXPECT_NEAR(s.forbidden, 0.1, 1e-12);
  // The same numbers without the factors mean another tensor: d26 = -4.6 is
  // then -4.6 = 2 (-2.3), off the form of 32.
  TensorForm plain = SolveTensorForm(GetTensorType("piezoelectric"), Named("32"));
  EXPECT_GT(Symmetrize(plain, MeasuredFromNumbers(plain, matrix)).forbidden, 1);
  // A stiffness matrix that is not symmetric breaks the index symmetry.
  const TensorForm c = InTables("elastic", Named("m-3m"));
  std::vector<double> stiffness(36, 0);
  for (int i = 0; i < 3; ++i) stiffness[std::size_t(i * 7)] = 100, stiffness[std::size_t(21 + i * 7)] = 30;
  stiffness[1] = 60, stiffness[6] = 50;  // c12 != c21
  stiffness[2] = stiffness[12] = stiffness[7 + 1] = stiffness[13] = 55;
  const Symmetrized sc = Symmetrize(c, MeasuredFromNumbers(c, stiffness));
  EXPECT_NEAR(sc.asymmetric, std::sqrt(2 * 5.0 * 5.0), 1e-9);  // c_1122 = 60 and c_2211 = 50 around 55
}

TEST(Symmetrize, ReadsFlatArraysAndNamedEntries) {
  const TensorForm form = InTables("compliance", Named("6/mmm"));
  std::vector<double> flat(81, 0);
  flat[TupleIndex({0, 0, 0, 0})] = 1;
  EXPECT_EQ(MeasuredFromNumbers(form, flat), flat);
  // s44 = 4 s_2323: the named entry 8 is 2 in each of its four tuples.
  // The independent entries fix their partners: s22 = s11, s55 = s44, and
  // s66 = 2 (s11 - s12) = 2, which is 4 s_1212, so 1/2 in its tuples.
  const std::vector<double> t =
      MeasuredFromEntries(form, {{"s44", 8}, {"s11", 1}, {"s12", 0}, {"s13", 0}, {"s33", 0}});
  EXPECT_EQ(t[TupleIndex({1, 2, 1, 2})], 2);
  EXPECT_EQ(t[TupleIndex({2, 1, 2, 1})], 2);
  EXPECT_EQ(t[TupleIndex({0, 2, 0, 2})], 2);
  EXPECT_EQ(t[TupleIndex({0, 0, 0, 0})], 1);
  EXPECT_EQ(t[TupleIndex({1, 1, 1, 1})], 1);
  EXPECT_EQ(t[TupleIndex({0, 1, 1, 0})], 0.5);
  EXPECT_NEAR(Symmetrize(form, t).forbidden, 0, 1e-15);
  // The average of x^4 over the turns about z: 3/8 (cos^4 averages to 3/8).
  const Symmetrized s = Symmetrize(form, flat);
  EXPECT_NEAR(s.entries[0], 0.375, 1e-12);
  struct Bad {
    std::vector<std::pair<std::string, double>> entries;
    const char* message;
  };
  const Bad bad[] = {{{{"s77", 1}}, "\"s77\" is no component of compliance"},
                     {{{"s11", 1}, {"s11", 2}}, "\"s11\" is given twice"},
                     {{{"s44", 8}, {"s11", 1}},
                      "the entries by name leave 3 of the 5 independent components unset: s12, s13, s33 (name each"}};
  for (const auto& b : bad) {
    try {
      MeasuredFromEntries(form, b.entries);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
  }
  try {
    MeasuredFromNumbers(form, std::vector<double>(35, 0));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "the measurement has 35 numbers; this type takes 21 (the upper triangle of the 6 x 6 matrix, row by row), "
              "36 (the 6 x 6 matrix, row by row) or 81 (every "
              "component s_ijkl in index order), or entries by name (s11 0.5)");
  }
}

// The matrix as symmetrize prints it, its column numbers above and row
// numbers before each row, reads as the bare matrix; 27 numbers of a
// piezoelectric tensor laid out otherwise are its 27 components.
TEST(Symmetrize, ReadsItsPrintedMatrixBackWithoutTheLabels) {
  const TensorForm d = InTables("piezoelectric", Named("1"));
  const std::string bare = "2.3 -2.3 0 0.7 0 0\n0 0 0 0 -0.7 -4.6\n0 0 0 0 0 0\n";
  const std::string labelled =
      "         1      2      3      4      5      6\n"
      "  1    2.3   -2.3      0    0.7      0      0\n"
      "  2      0      0      0      0   -0.7   -4.6\n"
      "  3      0      0      0      0      0      0\n";
  const std::vector<double> expected = ReadMeasurement(d, bare, "bare");
  EXPECT_EQ(ReadMeasurement(d, labelled, "labelled"), expected);
  EXPECT_DOUBLE_EQ(expected[TupleIndex({1, 0, 1})], -2.3);  // d26 = 2 d_212
  std::string flat;
  for (int i = 0; i < 27; ++i) flat += std::to_string(i) + (i % 9 == 8 ? "\n" : " ");
  const std::vector<double> components = ReadMeasurement(d, flat, "flat");
  EXPECT_EQ(components[26], 26);
  EXPECT_EQ(components[1], 1);
  // A vector's one row has no number before it.
  const TensorForm p = InTables("pyroelectric", Named("1"));
  EXPECT_EQ(ReadMeasurement(p, "   1  2  3\n   0.5  0  -1\n", "v"), (std::vector<double>{0.5, 0, -1}));
  // Labels that do not count 1, 2, 3 are numbers, and the count is wrong.
  EXPECT_THROW(ReadMeasurement(p, "   1  3  2\n   0.5  0  -1\n", "v"), Error);
}
