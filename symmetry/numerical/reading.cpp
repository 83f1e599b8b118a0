#include "numerical/reading.hpp"

#include "core/error.hpp"

namespace ombrivax {

CrystalReading ReadInAxes(const Vector3& n, const Lattice& lattice, bool plane) {
  CrystalReading r;
  r.plane = plane;
  if (!HasCrystalAxes(lattice)) return r;
  std::vector<RealMatrix3> bases;
  try {
    bases = LatticeBases(lattice);
  } catch (const Error&) {
    return r;  // a group in none of its family's cell axes: Cartesian only
  }
  const bool hexagonal = HexagonalAxes(lattice);
  r.indices = IndicesOf(n, bases[0], plane, hexagonal);
  for (std::size_t i = 1; i < bases.size(); ++i) {
    const CellIndices other = IndicesOf(n, bases[i], plane, hexagonal);
    if (!r.indices.rational || !other.rational || other.indices != r.indices.indices) {
      r.state = CrystalReading::kNeedsCell;
      return r;
    }
  }
  r.state = r.indices.rational ? CrystalReading::kIndices : CrystalReading::kIrrational;
  return r;
}

}  // namespace ombrivax
