// Aizu's classification of a descent G > F by its ferroelectric and
// ferroelastic domain states (International Tables Vol. D, table 3.4.2.3).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "groups/finitegroup.hpp"
#include "transitions/magneticdescent.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax {

// The spontaneous polarization P (a polar vector), the spontaneous strain u
// (a symmetric rank 2 polar tensor) and the spontaneous magnetization M (an
// axial vector, odd under time reversal).
TensorType PolarizationType();
TensorType StrainType();
TensorType MagnetizationType();

// A type a descent report takes by name: "polarization" (P), "strain" (u),
// or anything GetTensorType takes. Throws Error as GetTensorType does.
TensorType GetDescentTensorType(std::string_view name);

// The tensors a descent report shows when none are asked for: P, u, the
// permittivity, the piezoelectric and the elastic tensors; for a magnetic
// descent M, P, u, the magnetoelectric and the piezomagnetic tensors.
std::vector<TensorType> DefaultDescentTensorTypes();
std::vector<TensorType> DefaultMagneticDescentTensorTypes();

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

// The degree of each property of the numbers.
struct FerroicDegrees {
  FerroicDegree ferroelectric = FerroicDegree::kNone;
  FerroicDegree ferroelastic = FerroicDegree::kNone;
  FerroicDegree ferromagnetic = FerroicDegree::kNone;
};

FerroicDegrees Degrees(const FerroicNumbers& numbers);

// "fully", "partially", "non", as the classification reads.
const char* DegreeWord(FerroicDegree degree);
// "full", "partial", "none", as names.
const char* DegreeName(FerroicDegree degree);

}  // namespace ombrivax
