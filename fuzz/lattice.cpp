// Cells (--cell a,b,c or a,b,c,alpha,beta,gamma) with directions and planes
// (--section, --poles, --form, --direction) in the axes of one of the
// lattice families: each a unit vector of finite components, the same for
// the lengths scaled by 1e-3 (only their ratio counts); or an error; and a
// direction or plane written as ReadWritten reads it, read back in the
// axes, has its own reduced indices. Lines: the family by the first byte,
// the cell, then one pole a line as ParsePole and ReadWritten read it.
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/frame.hpp"
#include "numerical/reading.hpp"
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

// A written direction or plane, read back in the lattice's axes: small
// integer indices come back reduced.
void CheckReadBack(const std::string& word, const Lattice& lattice) {
  const CrystalDirection d = ReadWritten(word);
  const bool plane = d.kind == Written::kPlane;
  const Vector3 v = plane ? CartesianPlaneNormal(d, lattice) : CartesianDirection(d, lattice);
  CheckUnit(v);
  const CrystalReading r = ReadInAxes(v, lattice, plane);
  if (d.kind == Written::kCartesian || r.state != CrystalReading::kIndices) return;
  std::vector<double> idx = d.indices;
  if (idx.size() == 4) idx = plane ? std::vector<double>{idx[0], idx[1], idx[3]}
                                   : std::vector<double>{idx[0] - idx[2], idx[1] - idx[2], idx[3]};
  long g = 0;
  for (double x : idx) {
    if (x != std::round(x) || std::abs(x) > 12) return;
    g = std::gcd(g, std::labs(long(x)));
  }
  for (std::size_t k = 0; k < 3; ++k) OMBRIVAX_FUZZ_CHECK(r.indices.indices[k] == long(idx[k]) / g);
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
      const std::vector<double> cell = commands::ParseNumbers(lines[1], 0, "the cell");
      if (cell.size() != 3 && cell.size() != 6) return 0;
      lattice.lengths = {cell[0], cell[1], cell[2]};
      if (cell.size() == 6) lattice.angles = {cell[3], cell[4], cell[5]};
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
    try {
      CheckReadBack(lines[i], lattice);
    } catch (const Error&) {
    }
  }
  return 0;
}
