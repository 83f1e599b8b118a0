// Strain values (species --strain) and the walls at them: the text parsed
// as ParseStrainValues reads it, then the values applied to a pair of
// 2/m > -1 (the free components u11 .. u33 of S1) and, read as the six
// entries of D, given to WallsForDifference. Every normal is a unit vector
// in which D vanishes, every figure finite; or an error.
#include <cmath>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/wallstrain.hpp"

using namespace ombrivax;

namespace {

void CheckWalls(const WallsAtStrain& w) {
  double size = 0;
  for (const auto& row : w.difference)
    for (double x : row) size = std::max(size, std::abs(x));
  OMBRIVAX_FUZZ_CHECK(std::isfinite(w.disorientation) && w.disorientation >= 0);
  for (const ExplicitWall& e : w.walls) {
    const Vector3 n{e.normal[0], e.normal[1], e.normal[2]};
    OMBRIVAX_FUZZ_CHECK(std::abs(Norm(n) - 1) < 1e-12);
    // D n is along n's own part only: x . D x = 0 for x in the wall.
    const Vector3 helper = std::abs(n[0]) < 0.6 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 x = Normalized(Cross(n, helper));
    double q = 0;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) q += x[i] * w.difference[i][j] * x[j];
    OMBRIVAX_FUZZ_CHECK(std::abs(q) <= 1e-8 * size + 1e-300);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  if (text.size() > 4096) return 0;
  std::vector<StrainValue> values;
  try {
    values = ParseStrainValues(text);
  } catch (const Error&) {
    return 0;
  }
  DomainPairsReport r;
  r.strain_names = {"u11", "u12", "u13", "u22", "u23", "u33"};
  DomainPairClass c;
  for (auto& row : c.strain_change)
    for (auto& f : row) f.assign(6, Quadratic());
  c.strain_change[0][1][1] = c.strain_change[1][0][1] = Quadratic(-2);
  c.strain_change[1][2][4] = c.strain_change[2][1][4] = Quadratic(-2);
  r.classes.push_back(c);
  try {
    ApplyStrainValues(r, values);
    CheckWalls(*r.classes[0].at_strain);
  } catch (const Error&) {
  }
  if (values.size() >= 6) {
    RealMatrix3 d{};
    const int at[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int k = 0; k < 6; ++k) {
      const double x = std::abs(values[std::size_t(k)].value) < 1e100 ? values[std::size_t(k)].value : 0;
      d[std::size_t(at[k][0])][std::size_t(at[k][1])] = d[std::size_t(at[k][1])][std::size_t(at[k][0])] = x;
    }
    CheckWalls(WallsForDifference(d, values[0].value > 0));
  }
  return 0;
}
