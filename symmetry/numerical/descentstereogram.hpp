// The stereogram of a descent G > F: G's elements with F's highlighted, and
// the walls between two domain states: each W wall, whose orientation
// symmetry fixes, as the great circle of its plane; walls of any orientation
// and S walls, which turn with the values of the strain, in words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "transitions/domainpairs.hpp"
#include "numerical/frame.hpp"
#include "numerical/stereogram.hpp"

namespace ombrivax {

// The class of domain pairs that the pair {S1, Sj} shows (j from 1). Throws
// Error naming the j of every class when j shows none.
const DomainPairClass& GetDomainPairClass(const DomainPairsReport& pairs, std::size_t j);

// Adds the walls of the class to the report, the normals of W walls in the
// lattice's Cartesian axes.
void AddDomainWalls(StereogramReport& report, const DomainPairClass& pair, const Lattice& lattice);

// The stereogram of an ordinary G with the elements of the subgroup F the
// words name highlighted (as species names F; a symbol of several classes
// takes the setting it names), and for pair j > 0 the walls of the pair
// {S1, Sj} and the elements of Sj's symmetry that S1's lacks; the same for
// a grey G1' with a magnetic F. Throws Error for a limit or black-and-white
// G, for F as GetNamedSubgroup does, and for a j that shows no class of
// pairs.
StereogramReport MakeDescentStereogram(const GroupArgument& g, const std::vector<std::string>& f_words,
                                       std::size_t pair = 0);

// The most poles and forms a stereogram takes as written, and the most
// poles it draws when the forms are expanded (each to at most 48).
inline constexpr std::size_t kMostPoleWords = 100, kMostPoles = 1000;

// What a front end asks of the stereogram of one group.
struct StereogramRequest {
  std::vector<std::string> subgroup;  // the words naming F; empty for G alone
  std::size_t pair = 0;               // j of the pair {S1, Sj} whose walls are drawn; 0 for none
  Vector3 lengths{0, 0, 0};           // the cell lengths a, b, c; zero when not given
  Vector3 angles{0, 0, 0};            // alpha, beta, gamma; zero when not given (the family's)
  std::vector<std::string> poles;     // each as ParsePole reads it
  std::vector<std::string> forms;     // each a pole and its images
};

// The stereogram the request asks for: MakeDescentStereogram with a
// subgroup, else MakeStereogram; then the poles and the forms, in the axes of
// G's lattice family with the lengths given. Throws Error as those do, for
// lengths CheckLattice refuses, and beyond kMostPoleWords or kMostPoles.
StereogramReport AssembleStereogram(const GroupArgument& g, const StereogramRequest& request);

}  // namespace ombrivax
