// elastic: the analysis of a stiffness (or compliance) matrix.
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "numerical/elastic.hpp"
#include "core/error.hpp"
#include "json/json.hpp"
#include "tensors/measurement.hpp"
#include "json/numeric_json.hpp"
#include "commands/numeric_text.hpp"
#include "numerical/rotate.hpp"
#include "commands/tensor_text.hpp"

namespace ombrivax::commands {

namespace {

void WriteMatrix6(const Matrix6& m) {
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : m) {
    cells.emplace_back();
    for (double x : row) cells.back().push_back(NumberText(x));
  }
  WriteGrid(cells, NumberLabels(6), NumberLabels(6));
}

std::string Padded(std::string s, std::size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

void WriteExtremes(const std::string& name, const DirectionalExtremes& e, const std::string& unit, const Lattice& lattice) {
  const auto where = [&](const Vector3& n, const Vector3& m) {
    return e.has_second ? "n = " + UnitVectorText(n, lattice) + ", m = " + UnitVectorText(m, lattice)
                        : "along " + UnitVectorText(n, lattice);
  };
  WriteLine("  " + name + ":");
  if (e.isotropic) {
    WriteLine("    isotropic: " + NumberText(e.max) + unit + " along every direction");
    return;
  }
  WriteLine("    min " + NumberText(e.min) + unit + "  " + where(e.min_direction, e.min_second));
  WriteLine("    max " + NumberText(e.max) + unit + "  " + where(e.max_direction, e.max_second));
  WriteLine("    max/min " + (e.anisotropy ? NumberText(*e.anisotropy) : std::string("undefined (min <= 0)")));
}

std::string EigenvaluesText(const std::array<double, 6>& values) {
  std::string eigen;
  for (double x : values) eigen += (eigen.empty() ? "" : ", ") + NumberText(x);
  return eigen;
}

// Where the numbers cannot tell two Laue classes apart: the elastic form of
// m-3 is that of m-3m, 6/m's that of 6/mmm, so the higher class is found.
std::string SharedFormNote(std::string_view laue) {
  if (laue == "m-3m") return "; m-3 has the same elastic form, so the numbers cannot tell the two apart";
  if (laue == "6/mmm") return "; 6/m has the same elastic form, so the numbers cannot tell the two apart";
  return "";
}

std::string VelocityText(double velocity, double modulus) {
  if (modulus >= 0) return NumberText(velocity);
  return "imaginary (rho v^2 = " + NumberText(modulus) + " GPa: the crystal is unstable along this direction)";
}

void WriteVelocities(const ElasticReport& r, const Lattice& lattice) {
  if (!r.density) return;
  WriteLine("");
  WriteLine("sound velocities (km/s), density " + NumberText(*r.density) +
            " g/cm^3; Christoffel's equation, the branches named by polarization (quasi-longitudinal: polarized most "
            "nearly along n; the quasi-shear ones fast and slow by speed); " + DirectionsHeading(lattice) + ":");
  for (const WaveVelocities& w : r.waves)
    WriteLine("  along " + UnitVectorText(w.direction, lattice) + ": quasi-longitudinal " +
              VelocityText(w.longitudinal, w.longitudinal_modulus) + ", fast quasi-shear " +
              VelocityText(w.shear_fast, w.fast_modulus) + ", slow quasi-shear " + VelocityText(w.shear_slow, w.slow_modulus));
  if (!r.velocity_extremes) {
    WriteLine("  over all directions: not given, as C is not positive definite (a branch is imaginary somewhere)");
    return;
  }
  const auto& v = *r.velocity_extremes;
  const char* names[3] = {"quasi-longitudinal branch", "fast quasi-shear branch", "slow quasi-shear branch"};
  for (std::size_t k = 0; k < 3; ++k) WriteExtremes(names[k], v[k], " km/s", lattice);
}

void WriteReport(const ElasticReport& r, const std::string& unit, bool compliance_given, const Lattice& lattice) {
  const std::string inverse = " 1/" + unit;
  WriteLine("elastic stiffness C_IJ (" + unit + "), I, J = 1 2 3 4 5 6 for the index pairs 11 22 33 23 31 12" +
            (compliance_given ? ", the inverse of the compliance given:" : ":"));
  WriteMatrix6(r.stiffness);
  if (r.symmetric)
    WriteLine("symmetric: yes");
  else
    WriteLine("symmetric: nearly (C_IJ and C_JI differ by up to " + NumberText(r.asymmetry) +
              "); the matrix above is the mean (C + C^T)/2");
  WriteLine("");
  WriteLine("eigenvalues of C: " + EigenvaluesText(r.eigenvalues));
  WriteLine(r.stable ? "Born stability: stable (every eigenvalue positive: C is positive definite)"
                     : "Born stability: NOT stable (an eigenvalue is not positive)");
  const LaueClass& l = *r.laue;
  const std::string fit = r.laue_misfit == 0 ? "exactly" : "to " + NumberText(r.laue_misfit, 3) + " of |C|";
  if (r.laue_given)
    WriteLine("Laue class " + std::string(l.symbol) + " (" + l.system + "), of the group " + r.group + "; the numbers fit its form " + fit);
  else
    WriteLine("Laue class " + std::string(l.symbol) + " (" + l.system + "): the highest symmetry the numbers have (they fit its form " +
              fit + ")" + SharedFormNote(l.symbol));
  if (!r.standard_setting)
    WriteLine("the group is not in its class's standard orientation, so the general criterion is used:");
  const char* source = r.standard_setting ? l.source : LaueClassList[std::size(LaueClassList) - 1].source;
  WriteLine("stability conditions, necessary and sufficient for this form (" + std::string(source) + "), evaluated on C " +
            (r.class_stiffness == r.stiffness ? std::string("as given (it has the form):")
                                : "symmetrized to the form (the nearest matrix of the form; its eigenvalues " +
                                      EigenvaluesText(r.class_eigenvalues) + "):"));
  std::size_t width = 0;
  for (const StabilityCondition& c : r.conditions) width = std::max(width, c.text.size());
  for (const StabilityCondition& c : r.conditions)
    WriteLine("  " + Padded(c.text, width) + "   " + NumberText(c.left) + (c.less ? " < " : " > ") + NumberText(c.right) +
              (c.holds ? "   holds" : "   FAILS"));
  if (r.class_stable != r.stable)
    WriteLine(std::string("the symmetrized matrix is ") + (r.class_stable ? "stable" : "NOT stable") + " and C as given " +
              (r.stable ? "is" : "is NOT") + ": the verdict turns on differences within the tolerance");
  WriteLine("");
  WriteLine("compliance S = C^-1 (" + inverse.substr(1) + "), the tables' factors in it (S44 = 4 s_2323, S14 = 2 s_1123):");
  WriteMatrix6(r.compliance);
  WriteLine("");
  WriteLine("averages (" + unit + "; Poisson's ratio without unit):");
  WriteLine("         bulk K       shear G      Young E      Poisson nu");
  const auto row = [&](const char* name, const Moduli& m) {
    WriteLine(Padded(std::string("  ") + name, 9) + Padded(NumberText(m.bulk), 13) + Padded(NumberText(m.shear), 13) +
              Padded(NumberText(m.young), 13) + NumberText(m.poisson));
  };
  row("Voigt", r.voigt);
  row("Reuss", r.reuss);
  row("Hill", r.hill);
  WriteLine("universal anisotropy A^U = 5 G_V/G_R + K_V/K_R - 6 = " + NumberText(r.universal_anisotropy) +
            " (0 for an isotropic crystal)");
  if (r.zener) WriteLine("Zener ratio A = 2 C44/(C11 - C12) = " + NumberText(*r.zener) + " (1 for an isotropic crystal)");
  if (!r.stable)
    WriteLine("C is not positive definite: the Reuss and Hill averages, A^U" + std::string(r.zener ? " and Zener's ratio" : "") +
              " have no meaning (no polycrystal of such a crystal exists; A^U >= 0" + (r.zener ? " and A > 0" : "") +
              " hold for a stable one); the Voigt row is only the isotropic mean of C");
  WriteLine("");
  if (!r.directional) {
    WriteLine("directional values: not given, as C is not positive definite (E(n) passes through infinity)");
    WriteVelocities(r, lattice);
    return;
  }
  WriteLine("over all directions (" + DirectionsHeading(lattice) + "; searched, then refined to 1e-6 of the value or better):");
  WriteExtremes("Young's modulus E(n)", r.young, " " + unit, lattice);
  WriteExtremes("linear compressibility beta(n)", r.linear_compressibility, inverse, lattice);
  WriteExtremes("shear modulus G(n, m), m perpendicular to n", r.shear, " " + unit, lattice);
  WriteExtremes("Poisson's ratio nu(n, m), m perpendicular to n", r.poisson, "", lattice);
  WriteVelocities(r, lattice);
}

}  // namespace

int RunElastic(const Args& args) {
  const bool compliance = args.has("compliance");
  const FrameOptions frame = ReadFrameOptions(args);
  const TensorType type = GetTensorType(compliance ? "compliance" : "elastic");
  TensorForm form = frame.group ? SolveForGroup(type, *frame.group) : SolveTensorForm(type, std::vector<CartesianOperation>{});
  ApplyTableFactors(form);
  const std::string& path = args.positional[0];
  const StressUnit* unit = nullptr;
  const std::vector<double> t = ReadStressMeasurement(form, path, args, frame.group.has_value(), compliance, unit);

  ElasticOptions options;
  options.compliance = compliance;
  options.gpa_per_unit = unit->gpa;
  if (frame.group) options.group = frame.group->group.group;
  if (args.has("tolerance")) options.tolerance = ParseNumbers(args.get("tolerance", ""), 1, ParameterMention("tolerance"))[0];
  if (args.has("density")) options.density = ReadDensity(args.get("density", ""));
  options.directions = DirectionValues(args, "direction", frame.lattice, true);
  if (!options.directions.empty() && !options.density) throw UsageError(ParameterMention("direction") + " goes with " + ParameterMention("density") + " (the velocities)");
  const ElasticReport report = AnalyzeElastic(compliance ? ComplianceMatrix(t) : StiffnessMatrix(t), options);
  if (args.has("json")) {
    Json j = ElasticJson(report, unit->name, compliance);
    AddCrystalReadings(j, frame.lattice);
    WriteLine(JsonText(j));
    return 0;
  }
  WriteReport(report, unit->name, compliance, frame.lattice);
  return 0;
}

namespace {

const Parameter kElasticParameters[] = {
    {"compliance", ParameterKind::kFlag, nullptr,
     "FILE holds the compliance S instead (the tables' factors 2 and 4 in it)"},
    {"units", ParameterKind::kValue, "U",
     "Pa, kPa, MPa, GPa (the default), TPa, kbar or Mbar, in any case; S in their\ninverse (a unit written after the numbers in FILE is taken too)"},
    {"group", ParameterKind::kValue, "GROUP",
     "the crystal's group: its Laue class's conditions (without it, the highest\nclass whose form the numbers have), its form for entries by name, its axes\nfor directions"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out): its axes for [uvw] directions, and every direction found\nalso as [uvw] (docs/frames.md)"},
    {"tolerance", ParameterKind::kValue, "X",
     "relative: how far the numbers may be from symmetric and from a class's form\n(default 0.001)"},
    {"density", ParameterKind::kValue, "RHO",
     "with its unit, 2.648g/cm3 or 2648kg/m3 (a bare number is in g/cm3):\nChristoffel's sound velocities (km/s), their extremes, and along"},
    {"direction", ParameterKind::kRepeat, "D",
     "each direction given (repeatable): x,y,z Cartesian, [uvw] or [uvtw] in the\ncrystal's axes (of --group or --cell)"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: units, input, stable, eigenvalues, symmetric, asymmetry,\nstiffness, compliance, laue_class, conditions, voigt, reuss, hill (each bulk,\nshear, young, poisson), universal_anisotropy, zener, young,\nlinear_compressibility, shear, poisson (each min, min_direction, max,\nmax_direction, anisotropy, isotropic), without_meaning, density, velocities\n(rho_v2 of each branch, null velocities where imaginary), velocity_extremes;\nbeside each direction KEY, KEY_crystal (in the crystal's axes), and crystal_axes"},
};

}  // namespace

extern const Command kElasticCommand = {
    "elastic",
    "elastic FILE [--compliance] [--units U] [--group GROUP] [--density RHO [--direction U,V,W]...] [--json]",
    "Analyses an elastic stiffness matrix C (6 x 6, FILE read as symmetrize reads it: the 36 numbers,\n"
    "the 81 components, or entries by name with --group): whether it is symmetric (nearly: the mean\n"
    "(C + C^T)/2 is used; beyond the tolerance it is refused), its eigenvalues and Born stability, the\n"
    "necessary and sufficient stability conditions of its Laue class (Mouhat and Coudert, Phys. Rev. B\n"
    "90, 224104 (2014)), each evaluated, the compliance S = C^-1, the Voigt, Reuss and Hill bulk and\n"
    "shear moduli, Young's modulus and Poisson's ratio, the universal anisotropy index A^U (Ranganathan\n"
    "and Ostoja-Starzewski 2008) and for cubic crystals Zener's ratio; and over all directions the\n"
    "minimum and maximum of Young's modulus E(n), the linear compressibility beta(n), the shear modulus\n"
    "G(n, m) and Poisson's ratio nu(n, m) (m perpendicular to n), with their directions, searched and\n"
    "then refined to 1e-6 of the value or better.\n",
    kElasticParameters, 1, 1, RunElastic};

}  // namespace ombrivax::commands
