// The character table of a point group: its classes named as the printed
// tables name them, its irreducible characters computed exactly and labelled
// by Mulliken's rules, and the arithmetic of characters (decompositions,
// products, symmetric and antisymmetric powers, restriction to a subgroup).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/classnames.hpp"
#include "exact/cyclotomic.hpp"
#include "groups/finitegroup.hpp"

namespace ombrivax {

// A class function: one value per class, in the order of the table's classes.
using Character = std::vector<Cyclotomic>;

struct Irrep {
  std::string label;  // "A1g", "1E" (one row of a complex-conjugate pair)
  int dimension = 1;
  Character characters;
  std::size_t physical = 0;  // the physically irreducible representation it belongs to
};

// Irreducible over the real numbers: a real irreducible representation, or a
// complex-conjugate pair of one-dimensional ones taken together (E = 1E + 2E),
// which real matrices of dimension 2 carry.
struct PhysicalIrrep {
  std::string label;  // "A1g", "E"
  int dimension = 1;
  Character characters;              // real
  std::vector<std::size_t> irreps;   // its irreducible parts: itself, or the pair
  bool IsComplexPair() const { return irreps.size() == 2; }
};

struct CharacterTable {
  GroupTable group;
  ClassNaming naming;                 // the classes, in the order of the columns
  std::vector<std::size_t> class_of;  // per operation of the group
  std::vector<Irrep> irreps;          // in the order of the rows
  std::vector<PhysicalIrrep> physical;
  // ε = exp(2πi/6) where the group has a proper 6-fold rotation (6, 6/m, as
  // most printed tables write C6 and C6h), exp(2πi/3) elsewhere.
  Epsilon epsilon = Epsilon::kCubeRoot;

  const std::vector<NamedClass>& Classes() const { return naming.classes; }
  std::size_t Order() const { return group.Order(); }
};

// Built once per process for each group, on first use (thread-safe).
CharacterTable MakeCharacterTable(const PointGroup& group);

// The class function of a representation given by its character on each
// operation (positions in the group's operations).
Character ClassFunction(const CharacterTable& table, const std::function<Cyclotomic(std::size_t)>& of_operation);

// (1/|G|) sum over g of a(g) b(g)*.
Cyclotomic InnerProduct(const CharacterTable& table, const Character& a, const Character& b);

// How often each irreducible representation occurs in the character; throws
// Error when it is no character of a representation (a multiplicity that is
// not a whole number of at least 0).
std::vector<int> IrrepMultiplicities(const CharacterTable& table, const Character& chi);
// The same over the physically irreducible representations, for a real
// character.
std::vector<int> PhysicalMultiplicities(const CharacterTable& table, const Character& chi);

// "3 A1g + 3 Eg + T1g + 3 T2g", "0" when nothing occurs; the labels of the
// irreps or of the physically irreducible representations.
std::string DecompositionText(const std::vector<std::string>& labels, const std::vector<int>& multiplicities);

Character ProductCharacter(const Character& a, const Character& b);
// g -> chi(g^k).
Character PowerCharacter(const CharacterTable& table, const Character& chi, int k);
// The characters of the n-th symmetric power [chi^n] and antisymmetric power
// {chi^n} (Newton's identities over chi(g^k)).
Character SymmetricPower(const CharacterTable& table, const Character& chi, int n);
Character AntisymmetricPower(const CharacterTable& table, const Character& chi, int n);

// A representation named by its label.
struct NamedRepresentation {
  std::string label;
  int dimension = 1;
  Character characters;
  bool physical = true;  // physically irreducible (real), else one row of a complex pair
};
// The label of a physically irreducible representation ("E", "A1g") or of one
// row of a complex-conjugate pair ("1E"), letter case ignored, with " read as
// ''. Throws Error listing the labels.
NamedRepresentation GetRepresentation(const CharacterTable& table, std::string_view label);

// The table of a subgroup (a set of the group's operations), and a character
// of the group restricted to it: the correlation of representations.
CharacterTable SubgroupTable(const CharacterTable& table, OperationSet subgroup);
Character Restrict(const CharacterTable& table, const Character& chi, const CharacterTable& subgroup);

}  // namespace ombrivax
