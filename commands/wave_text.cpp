#include "commands/wave_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/command.hpp"

namespace ombrivax::commands {

namespace {

const char* const kBranchNames[3] = {"quasi-longitudinal", "fast quasi-shear", "slow quasi-shear"};

std::string Padded(std::string s, std::size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// A Cartesian vector (km/s, C/m^2) as directions are written, x,y,z
// (brackets are the crystal's axes), its rounding noise (below 1e-9 of its
// length) as 0.
std::string VectorText(const Vector3& v) {
  const double length = Norm(v);
  std::string s;
  for (int k = 0; k < 3; ++k) s.append(k ? "," : "").append(NumberText(std::abs(v[k]) <= 1e-9 * length ? 0.0 : v[k]));
  return s;
}

std::string EnergyText(const BranchEnergy& e, double modulus) {
  if (!(modulus > 0)) return "no group velocity (the phase velocity is imaginary)";
  const std::string partner = e.degenerate_with < 0 ? "" : kBranchNames[e.degenerate_with];
  if (!e.defined)
    return "group velocity undefined: degenerate with the " + partner +
           " branch at a conical point (an acoustic axis), where it depends on the polarization chosen";
  std::string s = "v_g " + VectorText(e.group_velocity) + " km/s, |v_g| " + NumberText(e.group_speed) +
                  " km/s, power-flow angle " + NumberText(e.power_flow_angle < 1e-7 ? 0.0 : e.power_flow_angle) + " degrees";
  if (!partner.empty()) s += " (degenerate with the " + partner + " branch: the polarization is any in their plane)";
  return s;
}

}  // namespace

void WriteWaveHeading(bool stiffened) {
  WriteLine("  under each direction, each branch's polarization p (unit vector) and energy (group) velocity v_g,i = "
            "C_ijkl p_j p_k n_l / (rho v) (Auld, Acoustic Fields and Waves in Solids, vol. I, ch. 7), Cartesian axes, "
            "with the power-flow angle between v_g and n");
  if (stiffened)
    WriteLine("  and the branches stiffened by the field the wave carries: Gamma_jl + gamma_j gamma_l / (n.eps.n), gamma_j = "
              "e_kij n_k n_i (Auld, vol. I, ch. 8); k^2 = (v_stiff^2 - v^2) / v_stiff^2 pairs each with the unstiffened "
              "branch of the same rank in speed, k_n^2 = (gamma.p)^2 / (n.eps.n rho v_stiff^2) is the coupling to a "
              "field along n (the thickness mode of a plate normal to n)");
}

void WriteWaveDetails(const WaveVelocities& w) {
  const Vector3 polarizations[3] = {w.longitudinal_polarization, w.fast_polarization, w.slow_polarization};
  const double moduli[3] = {w.longitudinal_modulus, w.fast_modulus, w.slow_modulus};
  for (std::size_t k = 0; k < 3; ++k)
    WriteLine("    " + Padded(std::string(kBranchNames[k]) + ":", 20) + "p " + UnitVectorText(polarizations[k]) + "; " +
              EnergyText(w.energy[k], moduli[k]));
  if (!w.stiffened) return;
  const StiffenedWaves& s = *w.stiffened;
  WriteLine("    stiffened (gamma = " + VectorText(s.piezoelectric_vector) + " C/m^2, n.eps.n = " +
            NumberText(s.permittivity_along) + " eps0):");
  for (std::size_t k = 0; k < 3; ++k) {
    const StiffenedBranch& b = s.branches[k];
    const std::string name = Padded(std::string(kBranchNames[k]) + ":", 20);
    if (!(b.modulus > 0)) {
      WriteLine("      " + name + "imaginary (rho v^2 = " + NumberText(b.modulus) + " GPa)");
      continue;
    }
    WriteLine("      " + name + NumberText(b.velocity) + " km/s (rho v^2 " + NumberText(b.modulus) + " GPa, unstiffened " +
              NumberText(b.unstiffened) + "), p " + UnitVectorText(b.polarization) + ", k^2 = " +
              NumberText(b.coupling_squared) + " (k = " + NumberText(std::sqrt(b.coupling_squared)) + "), k_n^2 = " +
              NumberText(b.field_coupling_squared) + " (k_n = " + NumberText(std::sqrt(b.field_coupling_squared)) + ")");
  }
}

std::optional<PiezoelectricMedium> ReadPiezoelectricOptions(const Args& args, const FrameOptions& frame) {
  const bool e_given = args.has("piezoelectric"), eps_given = args.has("dielectric");
  if (!e_given && !eps_given) return std::nullopt;
  if (e_given != eps_given)
    throw UsageError(ParameterMention(e_given ? "piezoelectric" : "dielectric") + " goes with " +
                     ParameterMention(e_given ? "dielectric" : "piezoelectric") +
                     " (the stiffening needs both e and the permittivity)");
  if (!args.has("density") || !args.has("direction"))
    throw UsageError(ParameterMention("piezoelectric") + " stiffens the velocities along each " +
                     ParameterMention("direction") + ": give " + ParameterMention("density") + " and directions");
  const auto read = [&](const char* type_name, const std::string& path) {
    const TensorType type = GetTensorType(type_name);
    TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
    ApplyTableFactors(form);
    return ReadMeasuredFile(form, path, frame.group.has_value());
  };
  PiezoelectricMedium m;
  m.e = read("piezoelectric-stress", args.get("piezoelectric", ""));
  const std::vector<double> eps = read("permittivity", args.get("dielectric", ""));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) m.permittivity[i][j] = eps[i * 3 + j];
  return m;
}

}  // namespace ombrivax::commands
