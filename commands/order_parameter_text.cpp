#include "commands/order_parameter_text.hpp"

#include <optional>
#include <string>
#include <vector>

#include "commands/descent_text.hpp"

namespace ombrivax::commands {

namespace {

// "(0, 0, 1)"
std::string VectorText(const std::vector<Quadratic>& v) {
  std::string text = "(";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) text += ", ";
    text += v[i].to_string();
  }
  return text + ")";
}

// "B1 + B2"
std::string SumText(const std::vector<std::string>& labels) {
  std::string sum;
  for (const std::string& p : labels) sum += (sum.empty() ? "" : " + ") + p;
  return sum;
}

std::string EtaText(std::size_t d) {
  std::string components;
  for (std::size_t i = 1; d > 1 && i <= d; ++i) components += (i > 1 ? ", eta" : " = (eta") + std::to_string(i);
  return d > 1 ? "eta" + components + ")" : "eta";
}

std::string WhereText(const std::vector<std::vector<Quadratic>>& fixed) {
  if (fixed.size() == 1) return "eta = c " + VectorText(fixed.front()) + " with c not 0";
  std::vector<std::string> span;
  for (const auto& v : fixed) span.push_back(VectorText(v));
  return "a general eta of the span of " + Joined(span);
}

// The order parameter of each domain state, when F fixes one direction.
void WriteStateVectors(const std::optional<std::vector<std::vector<Quadratic>>>& states) {
  if (!states) return;
  std::vector<std::string> items;
  for (std::size_t s = 0; s < states->size(); ++s)
    items.push_back(std::to_string(s + 1) + " " + VectorText((*states)[s]));
  WriteItems("    in the domain states, eta = c times: ", items, "; ", 6);
}

void WriteInvariants(const std::string& head, const Invariants& inv, bool allowed_in_f, int max_degree) {
  if (inv.invariants.empty()) {
    WriteText(head + (allowed_in_f ? "none up to degree " + std::to_string(max_degree)
                                   : std::string("none: F allows none, so it couples at no degree")));
    return;
  }
  const std::string first = head + "degree " + std::to_string(inv.degree) + ": ";
  for (std::size_t i = 0; i < inv.invariants.size(); ++i)
    WriteWrapped(i == 0 ? first : std::string(first.size(), ' '), InvariantText(inv, i), first.size() + 2);
}

void WriteReducible(const LandauReport& report) {
  WriteWrapped("  reducible:",
               "no single one has F as the stabilizer of a vector; F is the stabilizer of a general vector of " +
                   SumText(report.reducible) +
                   ", whose stabilizers meet in F. A transition to F needs two instabilities at once "
                   "(or passes through a phase between); couplings and the Landau condition are given for an "
                   "irreducible order parameter only.",
               4);
}

void WriteActive(const LandauReport& report, const ActiveRepresentation& a) {
  WriteWrapped("  " + a.label + " (dimension " + std::to_string(a.dimension) + ", " + EtaText(a.dimension) +
                   " in the basis " + a.basis + "):",
               "F is the stabilizer of " + WhereText(a.fixed), 4);
  WriteStateVectors(a.states);
  WriteText("    couplings, the invariants of G of lowest degree in eta and linear in P or in u:");
  WriteInvariants("      polarization, ", a.polarization, report.polar, report.max_coupling_degree);
  WriteInvariants("      strain, ", a.strain, true, report.max_coupling_degree);
  if (a.ContinuousAllowed())
    WriteWrapped("    Landau condition:",
                 "[" + a.label + "^3] does not contain " + report.identity +
                     ": no invariant of degree 3 in eta, so symmetry allows a continuous transition",
                 6);
  else
    WriteWrapped("    Landau condition:",
                 "[" + a.label + "^3] contains " + report.identity + ": the invariant " + InvariantText(a.cubic, 0) +
                     " of degree 3 makes the transition discontinuous (first order); symmetry forbids a "
                     "continuous one",
                 6);
}

void WriteMagneticActive(const MagneticLandauReport& report, const MagneticActiveRepresentation& a, bool polar,
                         bool magnetic) {
  WriteWrapped("  " + a.label + ":",
               "the co-representation " + a.corepresentation + " of G1', " + (a.time_odd ? "odd" : "even") +
                   " under time reversal, of dimension " + std::to_string(a.dimension) + ", " +
                   EtaText(a.dimension) + " in the basis " + a.basis + "; F is the stabilizer of " +
                   WhereText(a.fixed),
               4);
  WriteStateVectors(a.states);
  WriteText("    couplings, the invariants of G1' of lowest degree in eta and linear in M, P or u:");
  WriteInvariants("      magnetization, ", a.magnetization, magnetic, report.max_coupling_degree);
  WriteInvariants("      polarization, ", a.polarization, polar, report.max_coupling_degree);
  WriteInvariants("      strain, ", a.strain, true, report.max_coupling_degree);
  if (a.ContinuousAllowed())
    WriteWrapped("    Landau condition:",
                 std::string(a.time_odd ? "time reversal takes eta to -eta, so no invariant has an odd degree"
                                        : "no invariant of degree 3 in eta") +
                     ": symmetry allows a continuous transition",
                 6);
  else
    WriteWrapped("    Landau condition:",
                 "the invariant " + InvariantText(a.cubic, 0) +
                     " of degree 3 makes the transition discontinuous (first order); symmetry forbids a "
                     "continuous one",
                 6);
}

}  // namespace

void WriteMagneticLandauReport(const MagneticLandauReport& report, bool polar, bool magnetic) {
  WriteText("");
  WriteWrapped("order parameter:",
               "the physically irreducible co-representation of G1' in whose space F is the stabilizer of a vector "
               "(the active one; m marks one odd under time reversal), from the real matrices of G's "
               "representation, time reversal acting as -1 or 1:",
               2);
  if (report.active.empty()) {
    WriteWrapped("  reducible:",
                 "no single one has F as the stabilizer of a vector; F is the stabilizer of a general vector of " +
                     SumText(report.reducible) +
                     ", whose stabilizers meet in F; couplings and the Landau condition are given for an "
                     "irreducible order parameter only.",
                 4);
  }
  for (const MagneticActiveRepresentation& a : report.active) WriteMagneticActive(report, a, polar, magnetic);
}

void WriteLandauReport(const LandauReport& report) {
  WriteText("");
  WriteWrapped("order parameter:",
               "the physically irreducible representation of G in whose space F is the stabilizer of a vector "
               "(the active representation), from its real matrices:",
               2);
  if (report.active.empty()) WriteReducible(report);
  for (const ActiveRepresentation& a : report.active) WriteActive(report, a);
  WriteText("");
  std::vector<std::string> items;
  for (const CorrelationEntry& c : report.correlation) items.push_back(c.representation + " -> " + c.restricted);
  WriteItems("correlation (each representation of G restricted to F): ", items, "; ", 2);
}

}  // namespace ombrivax::commands
