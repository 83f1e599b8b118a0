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
#include "commands/elastic_scalars_text.hpp"
#include "commands/wave_text.hpp"
#include "commands/tensor_symmetry_text.hpp"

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

// The class found from the numbers, searched in every orientation; where C
// has its form only in turned axes, those axes and C in them.
void WriteFoundClass(const ElasticReport& r, const std::string& unit, const std::string& fit) {
  const LaueClass& l = *r.laue;
  std::string where = r.symmetry_turned ? " in the class's axes, turned from those C is given in" : " in the axes given";
  if (r.isotropic) where = " in every orientation: C is isotropic";
  else if (r.transversely_isotropic) where += "; transversely isotropic, the same under every turn about the class's z";
  WriteLine("Laue class " + std::string(l.symbol) + " (" + l.system +
            "): the highest symmetry the numbers have, searched in every orientation (they fit its form " + fit + where + ")" +
            SharedFormNote(l.symbol));
  if (!r.symmetry_turned) return;
  WriteLine("the class's axes in the axes C is given in (the rows of the rotation R; in them C' = M C M^T, M the Bond matrix of R):");
  WriteRotationAxes(r.symmetry_rotation);
  WriteLine("C' in the class's axes (" + unit + "):");
  WriteMatrix6(r.axes_stiffness);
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
  if (!r.waves.empty()) WriteWaveHeading(r.piezoelectric.has_value());
  for (const WaveVelocities& w : r.waves) {
    WriteLine("  along " + UnitVectorText(w.direction, lattice) + ": quasi-longitudinal " +
              VelocityText(w.longitudinal, w.longitudinal_modulus) + ", fast quasi-shear " +
              VelocityText(w.shear_fast, w.fast_modulus) + ", slow quasi-shear " + VelocityText(w.shear_slow, w.slow_modulus));
    WriteWaveDetails(w);
  }
  if (!r.velocity_extremes) {
    WriteLine("  over all directions: not given, as C is not positive definite (a branch is imaginary somewhere)");
    return;
  }
  const auto& v = *r.velocity_extremes;
  const char* names[3] = {"quasi-longitudinal branch", "fast quasi-shear branch", "slow quasi-shear branch"};
  for (std::size_t k = 0; k < 3; ++k) WriteExtremes(names[k], v[k], " km/s", lattice);
  WriteAcousticAverages(r);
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
    WriteFoundClass(r, unit, fit);
  if (!r.standard_setting)
    WriteLine("the group is not in its class's standard orientation, so the general criterion is used:");
  const char* source = r.standard_setting ? l.source : LaueClassList[std::size(LaueClassList) - 1].source;
  WriteLine("stability conditions, necessary and sufficient for this form (" + std::string(source) + "), evaluated on C " +
            (r.class_stiffness == r.axes_stiffness ? std::string(r.symmetry_turned ? "in the class's axes (it has the form there):" : "as given (it has the form):")
                                : "symmetrized to the form (the nearest matrix of the form; its eigenvalues " +
                                      EigenvaluesText(r.class_eigenvalues) + "):"));
  WriteConditions(r.conditions);
  if (r.class_stable != r.stable)
    WriteLine(std::string("the symmetrized matrix is ") + (r.class_stable ? "stable" : "NOT stable") + " and C as given " +
              (r.stable ? "is" : "is NOT") + ": the verdict turns on differences within the tolerance");
  WritePressureStability(r, unit);
  WriteLine("");
  WriteLine("compliance S = C^-1 (" + inverse.substr(1) + "), the tables' factors in it (S44 = 4 s_2323, S14 = 2 s_1123):");
  WriteMatrix6(r.compliance);
  WriteLine("");
  WriteLine("averages (" + unit + "; Poisson's ratio without unit):");
  WriteLine("         bulk K       shear G      Young E      Poisson nu");
  const auto row = [&](const char* name, const Moduli& m) {
    WriteLine(PaddedText(std::string("  ") + name, 9) + PaddedText(NumberText(m.bulk), 13) + PaddedText(NumberText(m.shear), 13) +
              PaddedText(NumberText(m.young), 13) + NumberText(m.poisson));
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
  WriteElasticScalars(r, unit);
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
  ReadElasticScalarOptions(args, unit->gpa, options);
  if (!options.directions.empty() && !options.density) throw UsageError(ParameterMention("direction") + " goes with " + ParameterMention("density") + " (the velocities)");
  options.piezoelectric = ReadPiezoelectricOptions(args, frame);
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
     "the crystal's group: its Laue class's conditions (without it, the highest\nclass whose form the numbers have in any orientation, with its axes), its\nform for entries by name, its axes for directions"},
    {"cell", ParameterKind::kValue, "A,B,C[,AL,BE,GA]",
     "the crystal's cell (angles in degrees; 90, or gamma 120 for a hexagonal group,\nwhen left out): its axes for [uvw] directions, and every direction found\nalso as [uvw] (docs/frames.md)"},
    {"tolerance", ParameterKind::kValue, "X",
     "relative: how far the numbers may be from symmetric and from a class's form\n(default 0.001)"},
    {"density", ParameterKind::kValue, "RHO",
     "with its unit, 2.648g/cm3 or 2648kg/m3 (a bare number is in g/cm3):\nChristoffel's sound velocities (km/s), their extremes, and along"},
    {"direction", ParameterKind::kRepeat, "D",
     "each direction given (repeatable): x,y,z Cartesian, [uvw] or [uvtw] in the\ncrystal's axes (of --group or --cell): the phase velocities, each branch's\npolarization, energy (group) velocity and power-flow angle"},
    {"piezoelectric", ParameterKind::kValue, "FILE",
     "the piezoelectric stress tensor e_iL in C/m^2 (18 numbers, the 27 components, or\nentries by name with --group), in C's axes: with --dielectric, the velocities along\neach direction stiffened by the field, and each branch's coupling factors"},
    {"dielectric", ParameterKind::kValue, "FILE",
     "the permittivity at constant strain eps^S_ij relative to eps0 (9 numbers, or\nentries by name with --group), in C's axes, for --piezoelectric"},
    {"atoms", ParameterKind::kValue, "N,V",
     "with --density: N atoms in a cell of V cubic angstroms (8,160.2 for\nsilicon), or a structure file whose cell gives them: the Debye temperature\n(K) and the minimum thermal conductivities (W/(m K)) of Clarke and of Cahill"},
    {"pressure", ParameterKind::kValue, "P",
     "a hydrostatic pressure, positive in compression, in the unit of C or with\nits unit (10GPa): Born's conditions under it on Wallace's coefficients\n(C taken as the stiffness at P)"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: units, input, stable, eigenvalues, symmetric, asymmetry,\nstiffness, compliance, laue_class, conditions, voigt, reuss, hill (each bulk,\nshear, young, poisson), universal_anisotropy, zener, young,\nlinear_compressibility, shear, poisson (each min, min_direction, max,\nmax_direction, anisotropy, isotropic), without_meaning, density, wave_units,\nvelocities (rho_v2 of each branch, null velocities where imaginary,\npolarizations, group_velocities, group_speeds, power_flow_angles,\ndegenerate_with, stiffened), velocity_extremes, piezoelectric,\nhashin_shtrikman, derived, anisotropy, acoustic_averages, instability,\npressure; beside each direction KEY, KEY_crystal (in the crystal's axes), and\ncrystal_axes"},
};

}  // namespace

extern const Command kElasticCommand = {
    "elastic",
    "elastic FILE [--compliance] [--units U] [--group GROUP] [--density RHO [--direction U,V,W]... [--atoms N,V] [--piezoelectric FILE --dielectric FILE]] [--pressure P] [--json]",
    "Analyses an elastic stiffness matrix C (6 x 6, FILE read as symmetrize reads it: the 36 numbers,\n"
    "the 81 components, or entries by name with --group): whether it is symmetric (nearly: the mean\n"
    "(C + C^T)/2 is used; beyond the tolerance it is refused), its eigenvalues and Born stability, the\n"
    "necessary and sufficient stability conditions of its Laue class (Mouhat and Coudert, Phys. Rev. B\n"
    "90, 224104 (2014)), each evaluated, the compliance S = C^-1, the Voigt, Reuss and Hill bulk and\n"
    "shear moduli, Young's modulus and Poisson's ratio, the universal anisotropy index A^U (Ranganathan\n"
    "and Ostoja-Starzewski 2008) and for cubic crystals Zener's ratio; and over all directions the\n"
    "minimum and maximum of Young's modulus E(n), the linear compressibility beta(n), the shear modulus\n"
    "G(n, m) and Poisson's ratio nu(n, m) (m perpendicular to n), with their directions, searched and\n"
    "then refined to 1e-6 of the value or better. Beside the averages: the Hashin-Shtrikman bounds on\n"
    "K and G for any symmetry (Walpole 1966), Pugh's ratio, the Cauchy pressures, Kleinman's parameter\n"
    "(cubic), the Lame constants of Hill's moduli, the anisotropy indices of Chung and Buessem, Kube's\n"
    "log-Euclidean A^L, the percentages A_B, A_G and the shear factors A1, A2, A3; with --density the\n"
    "averaged sound velocities (Anderson 1963), and with --atoms the Debye temperature and Clarke's and\n"
    "Cahill's minimum thermal conductivities; for an unstable C the unstable strains and the softest\n"
    "acoustic direction; with --pressure Born's conditions under it (Sinko and Smirnov 2002). Along\n"
    "each --direction: the phase velocities of Christoffel's equation, the polarizations, the energy\n"
    "(group) velocities and power-flow angles; with --piezoelectric and --dielectric, the velocities\n"
    "stiffened by the field the wave carries and the electromechanical coupling factors of each branch.\n",
    kElasticParameters, 1, 1, RunElastic};

}  // namespace ombrivax::commands
