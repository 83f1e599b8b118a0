#include "transitions/ferroic.hpp"

#include <string_view>
#include <utility>

#include "transitions/domainstates.hpp"
#include "transitions/spontaneous.hpp"

namespace ombrivax {

namespace {

TensorType Named(std::string_view form, std::string name, std::string symbol) {
  TensorType t = ParseTensorForm(form);
  t.name = std::move(name);
  t.symbol = std::move(symbol);
  return t;
}

struct DegreeText {
  FerroicDegree degree;
  const char* word;
  const char* name;
};

constexpr DegreeText kDegreeTexts[] = {
    {FerroicDegree::kNone,    "non",       "none"},
    {FerroicDegree::kPartial, "partially", "partial"},
    {FerroicDegree::kFull,    "fully",     "full"},
};

const DegreeText& TextOf(FerroicDegree degree) {
  for (const DegreeText& t : kDegreeTexts)
    if (t.degree == degree) return t;
  return kDegreeTexts[0];
}

}  // namespace

TensorType PolarizationType() { return Named("rank=1,polar", "polarization", "P"); }

TensorType StrainType() { return Named("rank=2,polar,sym=12", "strain", "u"); }

TensorType MagnetizationType() { return GetTensorType("magnetization"); }

TensorType GetDescentTensorType(std::string_view name) {
  if (name == "polarization") return PolarizationType();
  if (name == "strain") return StrainType();
  return GetTensorType(name);
}

std::vector<TensorType> DefaultDescentTensorTypes() {
  return {PolarizationType(), StrainType(), GetTensorType("permittivity"), GetTensorType("piezoelectric"),
          GetTensorType("elastic")};
}

std::vector<TensorType> DefaultMagneticDescentTensorTypes() {
  return {MagnetizationType(), PolarizationType(), StrainType(), GetTensorType("magnetoelectric"),
          GetTensorType("piezomagnetic")};
}

FerroicNumbers CountFerroicStates(const GroupTable& table, OperationSet f) {
  const std::vector<DomainState> states = DomainStates(table, f);
  const SpontaneousTensor p = SolveSpontaneousTensor(PolarizationType(), table, states);
  const SpontaneousTensor u = SolveSpontaneousTensor(StrainType(), table, states);
  return {states.size(), p.state.free.empty() ? 0 : p.distinct, u.distinct};
}

FerroicNumbers CountMagneticFerroicStates(const GroupTable& table, const MagneticSet& g, const MagneticSet& f) {
  const std::vector<MagneticDomainState> states = MagneticDomainStates(table, g, f);
  const SpontaneousTensor p = SolveMagneticSpontaneousTensor(PolarizationType(), table, g, states);
  const SpontaneousTensor u = SolveMagneticSpontaneousTensor(StrainType(), table, g, states);
  const SpontaneousTensor m = SolveMagneticSpontaneousTensor(MagnetizationType(), table, g, states);
  return {states.size(), p.state.free.empty() ? 0 : p.distinct, u.distinct, m.state.free.empty() ? 0 : m.distinct};
}

FerroicDegree Degree(std::size_t distinct, std::size_t states) {
  if (distinct <= 1) return FerroicDegree::kNone;
  return distinct == states ? FerroicDegree::kFull : FerroicDegree::kPartial;
}

FerroicDegrees Degrees(const FerroicNumbers& numbers) {
  return {Degree(numbers.ferroelectric, numbers.states), Degree(numbers.ferroelastic, numbers.states),
          Degree(numbers.ferromagnetic, numbers.states)};
}

const char* DegreeWord(FerroicDegree degree) { return TextOf(degree).word; }

const char* DegreeName(FerroicDegree degree) { return TextOf(degree).name; }

}  // namespace ombrivax
