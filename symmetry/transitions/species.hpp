// The ferroic species of Aizu: every descent G > F over the 32 classes, one
// per class of F under the symmetries of G's axes frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/domainpairs.hpp"
#include "transitions/ferroic.hpp"
#include "transitions/orderparameter.hpp"
#include "groups/subgroups.hpp"

namespace ombrivax {

struct Species {
  const char* parent;          // the class of G, in its first setting of PointGroupList
  std::string subgroup_class;  // the class of F
  std::string orientation;     // F's oriented symbol, in G's axes
  std::size_t subgroup_number;  // the 1-based number of F's class among the subgroup classes of G (SubgroupClasses)
  // The classes of subgroups conjugate under G that the frame joins into
  // this species, F's first: their 1-based numbers and oriented symbols.
  struct Joined {
    std::size_t number;
    std::string orientation;
  };
  std::vector<Joined> joined;
  FerroicNumbers numbers;
  // The active representations of G (FindOrderParameter), by label; when
  // there is none, the representations whose sum F is an isotropy subgroup of.
  std::vector<std::string> active;
  std::vector<std::string> reducible;
};

// Two subgroups are one species when an automorphism of G induced by a
// rotation or reflection of space that maps G onto itself (FrameAutomorphisms)
// maps one onto a conjugate of the other. G runs over the 32 classes in the
// order of PointGroupList, F over its subgroup classes in their order.
std::vector<Species> ListSpecies();

// The list with Aizu's symbols and classification, and its totals.
struct SpeciesEntry {
  Species species;
  std::string name;  // Aizu's symbol, "m-3mF4mm"
  FerroicDegree ferroelectric = FerroicDegree::kNone;
  FerroicDegree ferroelastic = FerroicDegree::kNone;
  std::optional<DomainPairsReport> pairs;  // when asked for
};

struct SpeciesListReport {
  std::vector<SpeciesEntry> species;  // in the order of ListSpecies
  std::size_t subgroup_classes = 0;   // the classes of subgroups conjugate under G that the species join
  std::size_t fully_ferroelectric = 0;
  std::size_t partially_ferroelectric = 0;
  std::size_t fully_ferroelastic = 0;
  std::size_t partially_ferroelastic = 0;
};

// With `pairs`, the domain pairs of every species (MakeDomainPairs).
SpeciesListReport MakeSpeciesListReport(bool pairs = false);

}  // namespace ombrivax
