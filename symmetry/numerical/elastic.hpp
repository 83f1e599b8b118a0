// The analysis of an elastic stiffness matrix: symmetry and stability, the
// averages of Voigt, Reuss and Hill, anisotropy, and the directional moduli
// and sound velocities with their extremes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numerical/acoustic_averages.hpp"
#include "numerical/acoustic_waves.hpp"
#include "numerical/directional.hpp"
#include "numerical/elastic_bounds.hpp"
#include "numerical/elastic_moduli.hpp"
#include "numerical/elastic_stability.hpp"
#include "numerical/linalg.hpp"
#include "numerical/piezo_stiffening.hpp"
#include "groups/pointgroup.hpp"

namespace ombrivax {

// The eleven Laue classes in the tool's standard settings (monoclinic with
// unique axis b, -3m with a 2-fold axis along x), each with the group whose
// elastic form it has and where its conditions come from.
struct LaueClass {
  const char* symbol;    // "m-3m"
  const char* system;    // "cubic"
  const char* source;    // where the inequalities come from
};
// Sources: F. Mouhat and F.-X. Coudert, Phys. Rev. B 90, 224104 (2014), the
// necessary and sufficient conditions of the cubic, hexagonal, tetragonal
// (I, II), rhombohedral (I, II) and orthorhombic classes; for monoclinic
// and triclinic crystals Sylvester's criterion (leading principal minors
// positive) on the blocks of C, to which their closed inequalities amount.
// Listed from the highest symmetry down: the form of m-3 is that of m-3m,
// and 6/m's that of 6/mmm, for the elastic tensor.
inline const LaueClass LaueClassList[] = {
    {"m-3m",  "cubic",         "Mouhat and Coudert 2014, cubic"},
    {"m-3",   "cubic",         "Mouhat and Coudert 2014, cubic"},
    {"6/mmm", "hexagonal",     "Mouhat and Coudert 2014, hexagonal"},
    {"6/m",   "hexagonal",     "Mouhat and Coudert 2014, hexagonal"},
    {"4/mmm", "tetragonal I",  "Mouhat and Coudert 2014, tetragonal I"},
    {"-3m",   "rhombohedral I", "Mouhat and Coudert 2014, rhombohedral I"},
    {"4/m",   "tetragonal II", "Mouhat and Coudert 2014, tetragonal II"},
    {"mmm",   "orthorhombic",  "Mouhat and Coudert 2014, orthorhombic"},
    {"-3",    "rhombohedral II", "Mouhat and Coudert 2014, rhombohedral II"},
    {"2/m",   "monoclinic",    "Sylvester's criterion on the blocks (1 2 3 5) and (4 6)"},
    {"-1",    "triclinic",     "Sylvester's criterion: the leading principal minors of C"},
};

// nullptr when the symbol names none of the eleven.
const LaueClass* FindLaueClass(std::string_view symbol);
// The Laue class of a point group: its class with the inversion added.
const LaueClass& LaueClassOf(const PointGroup& group);
// The conditions of the class evaluated on C (entries C_IJ, GPa or any unit).
std::vector<StabilityCondition> StabilityConditions(const LaueClass& laue, const Matrix6& c);

struct Moduli {
  double bulk = 0, shear = 0, young = 0, poisson = 0;
};

// Christoffel's phase velocities along one direction: rho v^2 are the
// eigenvalues of Gamma_ik = C_ijkl n_j n_l. The branches are named by their
// polarization: the quasi-longitudinal one is polarized most nearly along n
// (whatever its speed), the two quasi-shear ones fast and slow by speed.
struct WaveVelocities {
  Vector3 direction{};            // unit vector
  double longitudinal = 0;        // km/s; 0 where the velocity is imaginary
  double shear_fast = 0, shear_slow = 0;
  // rho v^2 of each branch (GPa): negative where C is not positive definite
  // and the velocity imaginary, the crystal unstable along n.
  double longitudinal_modulus = 0, fast_modulus = 0, slow_modulus = 0;
  Vector3 longitudinal_polarization{}, fast_polarization{}, slow_polarization{};
  // The energy velocities of the three, in the same order.
  std::array<BranchEnergy, 3> energy{};
  // With a piezoelectric stress tensor and a permittivity: the stiffened problem.
  std::optional<StiffenedWaves> stiffened;
};

struct DirectionalExtremes {
  double min = 0, max = 0;
  Vector3 min_direction{}, max_direction{};
  // For G(n, m) and nu(n, m): the direction m perpendicular to n.
  bool has_second = false;
  Vector3 min_second{}, max_second{};
  std::optional<double> anisotropy;  // max/min, when min > 0
  // The same along every direction (to 1e-9 of the value): min and max are
  // reached everywhere, their directions arbitrary.
  bool isotropic = false;
};

struct ElasticOptions {
  // The group the crystal has (its Laue class's conditions are evaluated);
  // none: the highest class whose form the numbers have, to `tolerance`.
  std::optional<PointGroup> group;
  double tolerance = 1e-3;             // relative: of |C| (symmetry), of max |C_IJ| (asymmetry)
  std::optional<double> density;       // g/cm^3, for the velocities
  std::vector<Vector3> directions;     // unit vectors, for the velocities
  double gpa_per_unit = 1;             // the unit of C in GPa (for the velocities)
  bool compliance = false;             // the matrix given is S (factors 2 and 4), not C
  std::optional<double> pressure;      // hydrostatic, in the unit of C, positive in compression
  std::optional<double> atoms_per_volume;  // 1/Angstrom^3, with the density: Debye, Clarke, Cahill
  // e and eps^S beside C: the velocities along the directions stiffened.
  std::optional<PiezoelectricMedium> piezoelectric;
};

struct ElasticReport {
  Matrix6 given{};        // as read
  Matrix6 stiffness{};    // C (symmetrized when it was nearly symmetric)
  Matrix6 compliance{};   // S = C^-1, the tables' factors 2 and 4 in it
  bool symmetric = true;  // C_IJ = C_JI exactly as given
  double asymmetry = 0;   // the largest |C_IJ - C_JI|

  std::array<double, 6> eigenvalues{};  // of C, ascending
  bool stable = false;                  // Born: every eigenvalue positive

  // The stiffness symmetrized to the form of the Laue class (or of the group
  // given): the matrix the class's conditions are evaluated on, with its own
  // eigenvalues, so that the conditions and `class_stable` agree.
  Matrix6 class_stiffness{};
  std::array<double, 6> class_eigenvalues{};
  bool class_stable = false;

  const LaueClass* laue = nullptr;
  bool laue_given = false;         // from options.group, else found from the numbers
  std::string group;               // the symbol of options.group, if any
  double laue_misfit = 0;          // |C - its projection on the class's form| / |C|
  bool standard_setting = true;    // false: the group's orientation differs from the class's (general criterion used)
  // Found from the numbers (no group given): the class's axes, searched in
  // every orientation (tensor_symmetry_search.hpp). Rows of the rotation:
  // the class's x, y, z in the axes C was given in; the identity when C has
  // the class's form in those axes. axes_stiffness is C in the class's axes,
  // the matrix the class's conditions and Zener's ratio are read from.
  RealMatrix3 symmetry_rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  bool symmetry_turned = false;
  Matrix6 axes_stiffness{};
  bool transversely_isotropic = false, isotropic = false;
  std::vector<StabilityCondition> conditions;  // on class_stiffness

  // For a C that is not positive definite the Reuss and Hill averages, A^U
  // and Zener's ratio have no meaning (MeaninglessAverages).
  Moduli voigt, reuss, hill;
  double universal_anisotropy = 0;  // A^U = 5 G_V/G_R + K_V/K_R - 6
  std::optional<double> zener;      // 2 C44/(C11 - C12), cubic only
  // For a positive definite C only (their moduli mean nothing otherwise):
  std::optional<HashinShtrikmanBounds> hashin_shtrikman;
  std::optional<DerivedElastic> derived;
  std::optional<AnisotropyIndices> anisotropy;
  std::optional<AcousticAverages> acoustic;  // with a density
  // For a C that is not positive definite: why.
  std::optional<Instability> instability;
  // With options.pressure: Born's conditions on Wallace's coefficients.
  std::optional<PressureStability> pressure;

  // The directional values; given only when C is positive definite (the
  // velocities along the directions asked for are given in any case).
  bool directional = false;
  DirectionalExtremes young, linear_compressibility, shear, poisson;

  std::optional<double> density;
  std::vector<WaveVelocities> waves;
  std::optional<PiezoelectricMedium> piezoelectric;  // as given
  // Over all directions, when a density is given and C is positive definite:
  // the quasi-longitudinal, fast and slow quasi-shear velocities.
  std::optional<std::array<DirectionalExtremes, 3>> velocity_extremes;
};

// The averages of the report that mean nothing for its C: "reuss", "hill",
// "universal_anisotropy" and "zener" (where there is one) when C is not
// positive definite, none otherwise.
std::vector<std::string> MeaninglessAverages(const ElasticReport& r);

// `matrix` is C, or S with options.compliance. Throws Error for a value that
// is not finite, asymmetry beyond the tolerance, a singular matrix, a
// density that is not positive, a zero direction, numbers that break the
// symmetry of options.group.
ElasticReport AnalyzeElastic(const Matrix6& matrix, const ElasticOptions& options = {});

// The report's scalars beyond the averages (bounds, derived quantities,
// anisotropy indices, acoustic averages, instability, pressure), from its
// stiffness, averages and class; throws Error for a pressure or a number of
// atoms per volume that is no number a crystal has.
void AnalyzeScalars(ElasticReport& r, const ElasticOptions& options);

// The values along one direction n (unit vector) and, for the two-direction
// ones, m perpendicular to n; s is the compliance matrix with its factors.
double YoungModulus(const Matrix6& s, const Vector3& n);
double LinearCompressibility(const Matrix6& s, const Vector3& n);
double ShearModulus(const Matrix6& s, const Vector3& n, const Vector3& m);
double PoissonRatio(const Matrix6& s, const Vector3& n, const Vector3& m);
// The extremes of G(n, m) and nu(n, m) over the directions m perpendicular
// to n, with the m of each; `st` holds the 81 components of the compliance
// tensor (ComplianceTensor(s)).
struct PerpendicularRange {
  double min = 0, max = 0;
  Vector3 min_second{}, max_second{};
};
PerpendicularRange ShearModulusRange(const std::vector<double>& st, const Vector3& n);
PerpendicularRange PoissonRatioRange(const Matrix6& s, const std::vector<double>& st, const Vector3& n);
// A_jl = t_ijkl n_i n_k of the 81 components t: Christoffel's matrix of a
// stiffness tensor.
RealMatrix3 ContractOuter(const std::vector<double>& t, const Vector3& n);
// The branches along n as positions in the ascending eigenvalues of
// Christoffel's matrix: the quasi-longitudinal one (polarized most nearly
// along n), then the fast and slow quasi-shear ones.
std::array<std::size_t, 3> BranchOrder(const SymmetricEigen<3>& e, const Vector3& n);
WaveVelocities Christoffel(const Matrix6& c, double density, const Vector3& n, double gpa_per_unit = 1);

// Voigt and Reuss averages from C and S (Hill's is their mean).
Moduli VoigtAverage(const Matrix6& c);
Moduli ReussAverage(const Matrix6& s);
Moduli FromBulkShear(double bulk, double shear);

}  // namespace ombrivax
