#include "commands/elastic_scalars_text.hpp"

#include <algorithm>
#include <cmath>

#include "core/error.hpp"
#include "core/floatchars.hpp"
#include "commands/numeric_text.hpp"
#include "tensors/units.hpp"

#if OMBRIVAX_HAVE_STRUCTURES
#include "structures/crystal.hpp"
#endif

namespace ombrivax::commands {

namespace {

double ReadPressure(std::string_view text, double unit_gpa) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  const auto [ptr, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
  std::string_view unit_text = text.substr(std::size_t(ptr - text.data()));
  while (!unit_text.empty() && unit_text.front() == ' ') unit_text.remove_prefix(1);
  while (!unit_text.empty() && unit_text.back() == ' ') unit_text.remove_suffix(1);
  if (ec != std::errc() || !std::isfinite(value))
    Fail(ParameterMention("pressure") + " takes a pressure: " + Quoted(text) +
         " is no number (a number in the unit of the stiffness, or with its unit after it, as in 10GPa)");
  if (unit_text.empty()) return value;
  const StressUnit* unit = FindStressUnit(unit_text);
  if (!unit)
    Fail(ParameterMention("pressure") + ": " + Quoted(unit_text) +
         " is no unit of pressure (Pa, kPa, MPa, GPa, TPa, kbar or Mbar)");
  return value * unit->gpa / unit_gpa;
}

// "N,V" is numbers; anything else names a structure file.
bool AreNumbers(std::string_view text) {
  return text.find_first_not_of("0123456789.,+-eE \t") == std::string_view::npos;
}

// The atoms per cubic angstrom of a structure file's cell: the atoms of the
// cell (weighted by occupancy) over its volume.
double AtomsOfStructure(const std::string& path) {
#if OMBRIVAX_HAVE_STRUCTURES
  CrystalOptions options;
  options.modes = false;
  const CrystalReport c = ReadCrystal(path, options);
  double atoms = 0;
  for (const CrystalAtom& a : c.atoms) atoms += a.multiplicity * a.occupancy;
  return atoms / c.cell.volume;
#else
  Fail(ParameterMention("atoms") + " " + Quoted(path) +
       ": this build reads no structure files (it was configured without gemmi and spglib); give the number of atoms "
       "in a cell and its volume, as in 8,160.2");
#endif
}

std::string Named(const std::string& text, double value, const std::string& unit) {
  return text + " = " + NumberText(value) + unit;
}

void WriteInstability(const Instability& in, const std::string& unit) {
  WriteLine("why C is not stable (Cartesian axes of C):");
  for (const UnstableStrain& u : in.strains) {
    std::string voigt;
    for (double x : u.voigt) voigt += (voigt.empty() ? "" : ", ") + NumberText(x);
    WriteLine("  unstable strain, the eigenvector of C in Mandel's orthonormal form with eigenvalue " +
              NumberText(u.eigenvalue) + " " + unit + " (= 2 W/|eps|^2, the energy density W negative along it):");
    WriteLine("    as a Voigt strain (e1 .. e6, e4 = 2 eps23, e5 = 2 eps31, e6 = 2 eps12; |eps| = 1): [" + voigt + "]");
    for (std::size_t k = 0; k < 3; ++k)
      WriteLine("    principal strain " + NumberText(u.principal[k]) + " along " + UnitVectorText(u.axes[k]));
  }
  const SoftAcousticDirection& s = in.soft;
  WriteLine("  softest acoustic direction, where the lowest eigenvalue of Christoffel's matrix C_ijkl n_j n_l is least: "
            "along " + UnitVectorText(s.direction) + ", rho v^2 = " + NumberText(s.rho_v2) + " " + unit + ", polarized along " +
            UnitVectorText(s.polarization) +
            (s.rho_v2 < 0 ? " (negative: a wave along it grows instead of propagating)"
                          : " (positive: every plane wave propagates; the instability is not acoustic)"));
}

}  // namespace

void ReadElasticScalarOptions(const Args& args, double unit_gpa, ElasticOptions& options) {
  if (args.has("pressure")) options.pressure = ReadPressure(args.get("pressure", ""), unit_gpa);
  if (args.has("atoms")) {
    const std::string text = args.get("atoms", "");
    if (AreNumbers(text)) {
      const std::vector<double> a = ParseNumbers(text, 2, ParameterMention("atoms"));
      if (!(a[0] > 0 && a[1] > 0))
        Fail(ParameterMention("atoms") + " takes the number of atoms in a cell and its volume in cubic angstroms, both "
             "positive (8,160.2 for silicon's cubic cell), or a structure file");
      options.atoms_per_volume = a[0] / a[1];
    } else {
      options.atoms_per_volume = AtomsOfStructure(text);
    }
    if (!args.has("density"))
      throw UsageError(ParameterMention("atoms") + " goes with " + ParameterMention("density") +
                       " (the sound velocities, which the Debye temperature and the conductivities come from)");
  }
}

std::string PaddedText(std::string s, std::size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

void WriteConditions(const std::vector<StabilityCondition>& conditions) {
  std::size_t width = 0;
  for (const StabilityCondition& c : conditions) width = std::max(width, c.text.size());
  for (const StabilityCondition& c : conditions)
    WriteLine("  " + PaddedText(c.text, width) + "   " + NumberText(c.left) + (c.less ? " < " : " > ") +
              NumberText(c.right) + (c.holds ? "   holds" : "   FAILS"));
}

void WriteElasticScalars(const ElasticReport& r, const std::string& unit) {
  const std::string u = " " + unit;
  if (!r.hashin_shtrikman) {
    WriteLine("Hashin-Shtrikman bounds, derived quantities and further anisotropy indices: not given, as C is not "
              "positive definite");
    WriteLine("");
    if (r.instability) WriteInstability(*r.instability, unit);
    return;
  }
  const HashinShtrikmanBounds& h = *r.hashin_shtrikman;
  WriteLine("Hashin-Shtrikman bounds (" + unit +
            "; Walpole's form for any symmetry, the comparison media searched; for an untextured aggregate of "
            "randomly oriented grains):");
  WriteLine("         bulk K       shear G");
  WriteLine("  lower  " + PaddedText(NumberText(h.bulk_lower), 13) + NumberText(h.shear_lower));
  WriteLine("  upper  " + PaddedText(NumberText(h.bulk_upper), 13) + NumberText(h.shear_upper));
  const DerivedElastic& d = *r.derived;
  WriteLine(Named("Pugh's ratio K_H/G_H", d.pugh, "") + " (above 1.75 ductile, below brittle; Pugh 1954)");
  std::string cauchy;
  for (const CauchyPressure& c : d.cauchy) cauchy += (cauchy.empty() ? "" : ", ") + Named(c.name, c.value, u);
  WriteLine("Cauchy pressure" + std::string(d.cauchy.size() > 1 ? "s " : " ") + cauchy +
            " (0 for central forces; negative: directional bonding, positive: metallic; Pettifor 1992)");
  if (d.kleinman)
    WriteLine(Named("Kleinman's parameter zeta = (C11 + 8 C12)/(7 C11 - 2 C12)", *d.kleinman, "") +
              " (0: bond bending only, 1: bond stretching only; Kleinman 1962)");
  WriteLine("Lame constants of Hill's isotropic solid: " + Named("lambda = K_H - 2 G_H/3", d.lame_lambda, u) + ", " +
            Named("mu = G_H", d.lame_mu, u));
  const AnisotropyIndices& a = *r.anisotropy;
  WriteLine("anisotropy indices (0 for an isotropic crystal):");
  WriteLine("  " + Named("Chung-Buessem A^C = (G_V - G_R)/(G_V + G_R)", a.chung_buessem, "") +
            " (Chung and Buessem 1967)");
  WriteLine("  " + Named("log-Euclidean A^L = sqrt(ln^2(K_V/K_R) + 5 ln^2(G_V/G_R))", a.log_euclidean, "") +
            " (Kube 2016)");
  WriteLine("  percentage " + Named("A_B = (K_V - K_R)/(K_V + K_R)", a.percent_bulk, " %") + ", " +
            Named("A_G = (G_V - G_R)/(G_V + G_R)", a.percent_shear, " %"));
  if (a.shear_factors) {
    const auto& f = *a.shear_factors;
    WriteLine("  shear anisotropy factors (1 for an isotropic crystal; Ravindran et al. 1998): " +
              Named("A1 = 4 C44/(C11 + C33 - 2 C13)", f[0], "") + ", " + Named("A2 = 4 C55/(C22 + C33 - 2 C23)", f[1], "") +
              ", " + Named("A3 = 4 C66/(C11 + C22 - 2 C12)", f[2], ""));
  }
}

void WritePressureStability(const ElasticReport& r, const std::string& unit) {
  if (!r.pressure) return;
  const PressureStability& p = *r.pressure;
  std::string eigen;
  for (double x : p.eigenvalues) eigen += (eigen.empty() ? "" : ", ") + NumberText(x);
  WriteLine("");
  WriteLine("under a hydrostatic pressure P = " + NumberText(p.pressure) + " " + unit +
            " (positive in compression; C taken as the stiffness at P): Born's conditions on Wallace's coefficients "
            "B_ijkl = C_ijkl - P (d_ik d_jl + d_il d_jk - d_ij d_kl), B11 = C11 - P, B12 = C12 + P, B44 = C44 - P "
            "(Wallace 1972; Sinko and Smirnov 2002):");
  WriteLine("  eigenvalues of B: " + eigen);
  WriteLine(p.stable ? "  stable under P (B positive definite)" : "  NOT stable under P (an eigenvalue of B is not positive)");
  WriteLine("  the conditions of the class, each C_IJ in them read as B_IJ:");
  WriteConditions(p.conditions);
}

void WriteAcousticAverages(const ElasticReport& r) {
  if (!r.acoustic) return;
  const AcousticAverages& a = *r.acoustic;
  WriteLine("  averaged over directions, from Hill's moduli (Anderson 1963): " +
            Named("longitudinal v_l = sqrt((K + 4 G/3)/rho)", a.longitudinal, " km/s") + ", " +
            Named("transverse v_t = sqrt(G/rho)", a.transverse, " km/s") + ", " +
            Named("mean v_m = [(2/v_t^3 + 1/v_l^3)/3]^(-1/3)", a.mean, " km/s"));
  if (!a.debye) {
    WriteLine("  the Debye temperature and the minimum thermal conductivities need the number of atoms in a cell and its "
              "volume");
    return;
  }
  WriteLine("  " + Named("atoms per volume n", *a.atoms_per_volume, " per A^3") + ", " +
            Named("mean atomic mass rho/n", *a.atomic_mass, " g/mol"));
  WriteLine("  " + Named("Debye temperature theta_D = (h/k_B) (3 n/(4 pi))^(1/3) v_m", *a.debye, " K") + " (Anderson 1963)");
  WriteLine("  minimum thermal conductivity: " + Named("Clarke's 0.87 k_B n^(2/3) (E_H/rho)^(1/2)", *a.clarke, " W/(m K)") +
            " (Clarke 2003), " + Named("Cahill's (pi/6)^(1/3) k_B n^(2/3) (v_l + 2 v_t)", *a.cahill, " W/(m K)") +
            " (Cahill, Watson and Pohl 1992)");
}

}  // namespace ombrivax::commands
