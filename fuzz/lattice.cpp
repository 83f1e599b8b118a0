// Cell lengths (--cell) with directions and planes (--section, --poles,
// --form, --direction) in the axes of one of the lattice families: each a
// unit vector of finite components, the same for the lengths scaled by
// 1e-3 (only their ratio counts); or an error. Lines: the family by the
// first byte, the cell a,b,c, then one pole a line as ParsePole reads it.
#include <cmath>
#include <string>
#include <vector>

#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/frame.hpp"
#include "numerical/stereogram.hpp"

using namespace ombrivax;

namespace {

void CheckUnit(const Vector3& v) {
  for (double x : v) OMBRIVAX_FUZZ_CHECK(std::isfinite(x));
  OMBRIVAX_FUZZ_CHECK(std::abs(Norm(v) - 1) < 1e-12);
}

void CheckSame(const Vector3& a, const Vector3& b) {
  for (int k = 0; k < 3; ++k) OMBRIVAX_FUZZ_CHECK(std::abs(a[k] - b[k]) < 1e-9);
}

// The pole's unit vector: the plane's normal or the direction.
Vector3 Pole(const std::string& word, const Lattice& lattice) {
  const PoleRequest p = ParsePole(word, false, lattice);
  CrystalDirection d;
  d.indices = {p.indices[0], p.indices[1], p.indices[2]};
  d.text = word;
  return p.plane ? CartesianPlaneNormal(d, lattice) : CartesianDirection(d, lattice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (const char c : fuzz::Bytes(data, size)) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  if (lines.size() < 2 || lines.size() > 40 || lines[0].empty()) return 0;
  Lattice lattice;
  lattice.family = LatticeFamily(static_cast<unsigned char>(lines[0][0]) % 7);
  try {
    if (!lines[1].empty()) {
      const std::vector<double> cell = commands::ParseNumbers(lines[1], 3, "the cell");
      lattice.lengths = {cell[0], cell[1], cell[2]};
      CheckLattice(lattice);
    }
  } catch (const Error&) {
    return 0;
  }
  Lattice scaled = lattice;
  for (double& x : scaled.lengths) x *= 1e-3;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    try {
      const Vector3 v = Pole(lines[i], lattice);
      CheckUnit(v);
      CheckSame(v, Pole(lines[i], scaled));
      CheckUnit(Project(v).direction);
    } catch (const Error&) {
    }
  }
  return 0;
}
