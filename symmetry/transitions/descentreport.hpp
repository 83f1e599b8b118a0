// The report of a symmetry descent G > F, ordinary or magnetic: F named and
// placed among the subgroups of G, the domain states, Aizu's classification,
// the order parameter and property tensors across the domain states. What `species G F` prints and a script reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "transitions/domainpairs.hpp"
#include "transitions/ferroic.hpp"
#include "magnetic/groupargument.hpp"
#include "transitions/landaureport.hpp"
#include "transitions/magneticlandau.hpp"
#include "transitions/spontaneous.hpp"

namespace ombrivax {

// An operation g of G that maps domain state 1 onto another one.
struct DescentOperation {
  std::string name;  // "4+ [001]"; magnetic descents prime it: "4+' [001]", "1'"
  Matrix3i matrix;
  bool time_reversal = false;
};

struct DescentDomainState {
  std::string symmetry;                 // the oriented symbol of g F g^-1 (primed for a magnetic one)
  std::vector<DescentOperation> coset;  // the left coset g F, the representative first
};

// A class of subgroups of G, by its 1-based number and its oriented symbol.
struct SubgroupClassName {
  std::size_t number = 0;
  std::string orientation;
};

// What only a magnetic descent (a grey group G1' to a magnetic subgroup) has.
struct MagneticDescentParts {
  MagneticLandauReport landau;  // the order parameter, a co-representation of G1'
  std::string not_given;        // what an ordinary descent's report gives and this one does not
};

// An ordinary descent is that of a magnetic group of kind ordinary: the
// same report, without the magnetic parts.
struct DescentReport {
  GroupArgument parent;      // G as it was named
  std::string parent_symbol;  // G's symbol, its class when its setting has none; a magnetic G's type
  std::string parent_class;   // "m-3m"; a magnetic G's type, "m-3m1'"
  std::string subgroup_class;  // F's point-group class, "4mm"; a magnetic F's type, "4/mm'm'" ("" when it has none)
  std::string species;        // Aizu's symbol, "m-3mF4mm", "m-3m1'F4/mm'm'"
  std::string orientation;    // F's oriented symbol in G's axes, primed in a magnetic descent
  std::string understood;     // how the words naming F were read
  std::size_t parent_order = 0;  // a magnetic G's operations with and without time reversal counted
  std::size_t subgroup_order = 0;
  // 1-based, among the classes of subgroups of G (SubgroupClasses), of
  // magnetic subgroups in a magnetic descent (MagneticSubgroupClasses).
  std::size_t subgroup_number = 0;
  std::size_t conjugates = 0;       // in F's class; 1 for a normal subgroup
  // The other classes of subgroups of F's point-group class, when the words
  // named F by its class alone (ordinary descents).
  std::vector<SubgroupClassName> other_classes;
  std::vector<DescentDomainState> states;
  FerroicNumbers numbers;  // ferromagnetic ones counted in a magnetic descent
  FerroicDegrees degrees;
  LandauReport landau;  // the order parameter of an ordinary descent (empty in a magnetic one)
  std::vector<SpontaneousTensor> tensors;
  std::optional<DomainPairsReport> pairs;  // when asked for
  std::optional<MagneticDescentParts> magnetic;  // in a magnetic descent
  std::string note;  // what a point-group analysis leaves out
};

// What to do when F is named by a symbol that G's subgroups of several
// classes have (m-3m > mm2: the 2-fold axis along a cube edge, or along a
// face diagonal): refuse, listing them, or take the one GetNamedSubgroup
// takes (the setting the symbol names), saying so in other_classes. A
// magnetic symbol names one class (GetNamedMagneticSubgroup): no choice.
enum class SubgroupChoice { kAsk, kFirst };

// The descent from G to the subgroup F the words name, with the tensors of
// `types` (DefaultDescentTensorTypes, DefaultMagneticDescentTensorTypes for
// a magnetic G, when empty); with `pairs`, the domain pairs too
// (MakeDomainPairs, MakeMagneticDomainPairs, the tensors of `types` told
// apart). An ordinary G: F as GetNamedSubgroup names it, without time
// reversal. A magnetic G: a grey group G1', F as GetNamedMagneticSubgroup
// names it. Throws Error for a limit G, for words with time reversal after
// an ordinary G, for a magnetic G that is not grey, for F = G, as the
// naming functions do, and with kAsk for a symbol of several classes,
// listing each class's number and orientation.
DescentReport MakeDescentReport(const GroupArgument& g, const std::vector<std::string>& f_words,
                                std::vector<TensorType> types, SubgroupChoice choice = SubgroupChoice::kFirst,
                                bool pairs = false);

}  // namespace ombrivax
