// species G F --pairs: the classes of domain pairs, their twin laws,
// distinctions and walls, as text.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/descent_text.hpp"
#include "commands/numeric_text.hpp"

namespace ombrivax::commands {

namespace {

std::string Degrees(double angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", angle);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + "\u00b0";
}

std::string Kinds(const DomainPairClass& c, bool magnetic) {
  std::vector<std::string> kinds;
  if (magnetic && c.ferromagnetic) kinds.push_back("ferromagnetic");
  if (c.ferroelectric) kinds.push_back("ferroelectric");
  if (c.ferroelastic) kinds.push_back("ferroelastic");
  kinds.insert(kinds.end(), c.secondary.begin(), c.secondary.end());
  return kinds.empty() ? "" : " (" + Joined(kinds) + ")";
}

std::string WallsText(const DomainWalls& w) {
  if (w.any) return "any orientation";
  std::vector<std::string> walls;
  for (const WallPlane& p : w.w) walls.push_back("W " + PlaneLabel(p.hkl, w.hexagonal));
  for (const StrainWall& s : w.s) walls.push_back("S normal to " + s.normal);
  if (w.s_pair) walls.push_back("two S walls, which " + w.s_pair->formula);
  if (w.s_unresolved) walls.push_back("two S walls, for values of the strain that allow them");
  return walls.empty() ? "none (no planar wall without stress)" : Joined(walls);
}

// The neutral walls for dP (electric) or dM (magnetic): every one where
// the vector is the same in both states.
std::string NeutralText(const DomainWalls& w, bool magnetic) {
  const bool same = magnetic ? w.magnetization_same : w.polarization_same;
  if (w.any) {
    const bool all = magnetic ? w.magnetic_neutral_any : w.neutral_any;
    return all ? "every wall" : "the walls that contain " + (magnetic ? w.magnetic_neutral_containing : w.neutral_containing);
  }
  if (w.w.empty() && w.s.empty() && !w.s_pair && !w.s_unresolved) return "";  // no wall
  if (same) return "every wall";
  std::vector<std::string> neutral;
  for (const WallPlane& p : w.w)
    if (magnetic ? p.magnetically_neutral : p.neutral) neutral.push_back(PlaneLabel(p.hkl, w.hexagonal));
  for (const StrainWall& s : w.s)
    if (magnetic ? s.magnetically_neutral : s.neutral) neutral.push_back("the S wall");
  if (w.w.empty() && w.s.empty()) return "";  // the neutral ones of a pair of S walls depend on the values
  return neutral.empty() ? "none" : Joined(neutral);
}

std::string VectorText(const std::array<double, 3>& v) {
  std::string s = "(";
  for (std::size_t k = 0; k < 3; ++k) {
    if (k) s += ", ";
    s += NumberText(std::abs(v[k]) < 1e-12 ? 0.0 : v[k]);
  }
  return s + ")";
}

// The walls at the strain given: unit normals, (hkl) where they are
// lattice planes, and the disorientation.
std::string AtStrainText(const WallsAtStrain& a, bool hexagonal) {
  if (a.any) return "the same strain: walls of any orientation, no turn";
  if (a.walls.empty()) return "no planar wall without stress";
  std::vector<std::string> walls;
  for (const ExplicitWall& w : a.walls) {
    std::string text = "normal to ";
    text += VectorText(w.normal);
    if (w.hkl) {
      text += ' ';
      text += PlaneLabel(*w.hkl, hexagonal);
    }
    walls.push_back(text);
  }
  std::string text = Joined(walls);
  if (a.disorientation > 0) {
    text += "; Sj turned against S1 by ";
    text += NumberText(a.disorientation);
    text += "\u00b0 about ";
    text += VectorText(a.axis);
    text += ", in opposite senses across the two walls";
  } else {
    text += "; no turn";
  }
  return text;
}

}  // namespace

void WriteDomainPairs(const DomainPairsReport& r, bool magnetic) {
  const bool hexagonal = !r.classes.empty() && r.classes.front().walls.hexagonal;
  WriteLine("");
  WriteWrapped("domain pairs: " + std::to_string(r.pairs) + (r.pairs == 1 ? " unordered pair" : " unordered pairs") +
                   " {Si, Sj} in " +
                   std::to_string(r.classes.size()) + (r.classes.size() == 1 ? " class" : " classes") +
                   " of pairs equivalent under G;",
               "each class shown by a pair {S1, Sj}: the twin law, one of the operations of G that map S1 onto Sj "
               "(twinning operations, the left coset of Sj), whether one exchanges S1 and Sj (transposable), "
               "the symmetry of the pair (a star on the parts that exchange the two states), the tensors that "
               "differ, and the walls along which the two states meet without stress (Sapriel 1975): W walls "
               "fixed by symmetry, as " + std::string(hexagonal ? "(hkil) in G's hexagonal axes" : "(hkl) in G's axes") +
                   ", S walls turning with the strain's values, their normal in "
                   "Cartesian components of state 1's strain; a neutral wall carries no bound charge (dP . n = 0)" +
                   std::string(magnetic ? ", a magnetically neutral one no magnetic charge (dM . n = 0)." : "."),
               2);
  if (!r.strain.empty()) {
    std::vector<std::string> values;
    for (const StrainValue& v : r.strain) values.push_back(v.name + " = " + NumberText(v.value));
    WriteWrapped("  at the strain", "of S1 " + Joined(values) + " (dimensionless, Cartesian; 0 where not given): "
                 "the walls as unit normals in Cartesian axes, with (hkl) where they are lattice planes, and the "
                 "disorientation, the angle by which the lattice of Sj is turned against that of S1 across a wall, "
                 "sqrt(-l1 l3) radians for the eigenvalues l1 < 0 = l2 < l3 of D = u(Sj) - u(S1), about the "
                 "eigenvector of l2, to first order in the strain (Sapriel 1975; International Tables Vol. D, ch. 3.4)",
                 4);
  }
  for (const DomainPairClass& c : r.classes) {
    std::string head = "  {S1, S" + std::to_string(c.state) + "}: " + std::to_string(c.pairs) +
                       (c.pairs == 1 ? " pair, " : " pairs, ") + (c.transposable ? "transposable" : "not transposable");
    if (c.polarization_angle) head += ", polarizations at " + Degrees(*c.polarization_angle);
    if (c.magnetization_angle) head += ", magnetizations at " + Degrees(*c.magnetization_angle);
    WriteText(head);
    WriteWrapped("    twin law:", c.twin_law + "; symmetry of the pair " + c.symmetry + " (each state kept: " +
                                     c.intersection + ")",
                 6);
    WriteItems("    twinning operations: ", c.twinning, ", ", 6);
    WriteWrapped("    differ in:", (c.distinct.empty() ? std::string("no tensor asked for") : Joined(c.distinct)) +
                                      Kinds(c, magnetic),
                 6);
    WriteWrapped("    walls:", WallsText(c.walls), 6);
    if (c.at_strain) WriteWrapped("    at the strain:", AtStrainText(*c.at_strain, hexagonal), 6);
    const std::string neutral = NeutralText(c.walls, false);
    if (!neutral.empty()) WriteWrapped("    neutral:", neutral, 6);
    const std::string magnetically = magnetic ? NeutralText(c.walls, true) : "";
    if (!magnetically.empty()) WriteWrapped("    magnetically neutral:", magnetically, 6);
  }
  if (!r.secondary.empty())
    WriteWrapped("  secondary ferroic:",
                 "no pair differs in polarization, magnetization or strain; the states differ as a " +
                     Joined(r.secondary) + " species (Aizu 1973; Newnham 1974)",
                 4);
}

}  // namespace ombrivax::commands
