// The report of a symmetry descent G > F, ordinary or magnetic: F named and
// placed among the subgroups of G, the domain states, Aizu's classification,
// the order parameter (ordinary descents) and property tensors across the
// domain states. What `species G F` prints and a script reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "domainpairs.hpp"
#include "ferroic.hpp"
#include "groupargument.hpp"
#include "landaureport.hpp"
#include "magneticlandau.hpp"
#include "spontaneous.hpp"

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

struct DescentReport {
  GroupArgument parent;      // G as it was named
  std::string parent_symbol;  // G's symbol, its class when its setting has none
  std::string parent_class;   // "m-3m"
  std::string subgroup_class;  // F's point-group class, "4mm"
  std::string species;        // Aizu's symbol, "m-3mF4mm"
  std::string orientation;    // F's oriented symbol in G's axes
  std::string understood;     // how the words naming F were read
  std::size_t parent_order = 0;
  std::size_t subgroup_order = 0;
  std::size_t subgroup_number = 0;  // 1-based, among the classes of subgroups of G (SubgroupClasses)
  std::size_t conjugates = 0;       // in F's class; 1 for a normal subgroup
  // The other classes of subgroups of F's point-group class, when the words
  // named F by its class alone.
  std::vector<SubgroupClassName> other_classes;
  std::vector<DescentDomainState> states;
  FerroicNumbers numbers;
  FerroicDegrees degrees;
  LandauReport landau;
  std::vector<SpontaneousTensor> tensors;
  std::optional<DomainPairsReport> pairs;  // when asked for
  std::string note;  // what a point-group analysis leaves out
};

// What to do when F is named by a symbol that G's subgroups of several
// classes have (m-3m > mm2: the 2-fold axis along a cube edge, or along a
// face diagonal): refuse, listing them, or take the one GetNamedSubgroup
// takes (the setting the symbol names), saying so in other_classes.
enum class SubgroupChoice { kAsk, kFirst };

// The descent from an ordinary group G to the subgroup F the words name
// (GetNamedSubgroup), with the tensors of `types` (DefaultDescentTensorTypes
// when empty). Throws Error for a limit or magnetic G, for words with time
// reversal, for F = G, as GetNamedSubgroup does, and with kAsk for a symbol
// of several classes, listing each class's number and orientation. With
// `pairs`, the domain pairs too (MakeDomainPairs, the tensors of `types`
// told apart).
DescentReport MakeDescentReport(const GroupArgument& g, const std::vector<std::string>& f_words,
                                std::vector<TensorType> types, SubgroupChoice choice = SubgroupChoice::kFirst,
                                bool pairs = false);

struct MagneticDescentReport {
  GroupArgument parent;
  std::string parent_symbol;  // the symbol of G's type, "m-3m1'"
  std::string subgroup_type;  // the symbol of F's type, "4/mm'm'"; empty when it has none
  std::string species;        // "m-3m1'F4/mm'm'"
  std::string orientation;    // F's oriented symbol with primes, in G's axes
  std::string understood;
  std::size_t parent_order = 0;  // operations with and without time reversal counted
  std::size_t subgroup_order = 0;
  std::size_t subgroup_number = 0;  // 1-based, among the classes of magnetic subgroups of G
  std::size_t conjugates = 0;
  std::vector<DescentDomainState> states;
  FerroicNumbers numbers;  // ferromagnetic ones counted too
  FerroicDegrees degrees;
  MagneticLandauReport landau;
  std::vector<SpontaneousTensor> tensors;
  std::optional<DomainPairsReport> pairs;  // when asked for
  std::string not_given;  // what the ordinary report gives and this one does not
  std::string note;
};

// The descent from a grey group G1' to the magnetic subgroup the words name
// (GetNamedMagneticSubgroup), with the tensors of `types`
// (DefaultMagneticDescentTensorTypes when empty). Throws Error when G is not
// grey, for F = G and as GetNamedMagneticSubgroup does.
MagneticDescentReport MakeMagneticDescentReport(const GroupArgument& g, const std::vector<std::string>& f_words,
                                                std::vector<TensorType> types, bool pairs = false);

}  // namespace ombrivax
