// Aizu's classification of a descent G > F by its ferroelectric and
// ferroelastic domain states (International Tables Vol. D, table 3.4.2.3).
#pragma once

#include <cstddef>

#include "finitegroup.hpp"
#include "magneticdescent.hpp"
#include "tensor.hpp"

namespace ombrivax {

// The spontaneous polarization P (a polar vector), the spontaneous strain u
// (a symmetric rank 2 polar tensor) and the spontaneous magnetization M (an
// axial vector, odd under time reversal).
TensorType PolarizationType();
TensorType StrainType();
TensorType MagnetizationType();

struct FerroicNumbers {
  std::size_t states = 0;  // n = |G| / |F|
  // The numbers of domain states that differ in spontaneous polarization and
  // in spontaneous strain, counted as the domain-structure tables count them:
  // 0 when F allows no polarization, 1 when every domain state has the same
  // one (the strain is always allowed, so at least 1).
  std::size_t ferroelectric = 0;
  std::size_t ferroelastic = 0;
  // Magnetic descents: the domain states that differ in spontaneous
  // magnetization, counted as the ferroelectric ones are.
  std::size_t ferromagnetic = 0;
};

FerroicNumbers CountFerroicStates(const GroupTable& table, OperationSet f);
// A magnetic descent from g to f (sets of the table's operations).
FerroicNumbers CountMagneticFerroicStates(const GroupTable& table, const MagneticSet& g, const MagneticSet& f);

// Full when every domain state differs from the others (distinct = n),
// partial when some do (1 < distinct < n), none when all agree or the
// property is absent (distinct 0 or 1).
enum class FerroicDegree { kNone, kPartial, kFull };

FerroicDegree Degree(std::size_t distinct, std::size_t states);

// "fully", "partially", "non", as the classification reads.
const char* DegreeWord(FerroicDegree degree);
// "full", "partial", "none", as names.
const char* DegreeName(FerroicDegree degree);

}  // namespace ombrivax
