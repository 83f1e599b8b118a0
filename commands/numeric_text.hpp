// What the numeric commands (symmetrize, rotate, elastic, directional)
// share: the measurement file, numbers in text, and the options that give
// a frame or directions.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/command.hpp"
#include "numerical/frame.hpp"
#include "commands/group_output.hpp"
#include "tensors/tensor.hpp"
#include "tensors/units.hpp"

namespace ombrivax::commands {

// The bytes of FILE, or of standard input for "-"; Error beyond 16 MiB.
std::string ReadInputFile(const std::string& path);
// "standard input" or the quoted path, as messages name it.
std::string InputName(const std::string& path);

// x with `digits` significant digits, "0" for zero.
std::string NumberText(double x, int digits = 6);

// Numbers separated by commas or spaces; Error naming `what` when there are
// not `count` of them (0: any count) or one is not a finite number.
std::vector<double> ParseNumbers(const std::string& text, std::size_t count, const std::string& what);

// The size in GPa of the unit --units names: Pa, kPa, MPa, GPa, TPa, kbar
// or Mbar in any case; Error for another.
double UnitInGigapascals(const std::string& name);

// The measurement in the file `path` in `form`, read as ReadMeasurement
// reads it (`written` receives the unit written in it); when entries by name
// leave components unset and no group was given, the message says to give one. When `stress`, its
// unit is --units or the one written in the file (GPa without either; Error
// when they differ), and a largest diagonal entry no crystal has in it is
// refused, naming the unit it fits.
std::vector<double> ReadMeasuredFile(const TensorForm& form, const std::string& path, bool group_given,
                                     const StressUnit** written = nullptr);
std::vector<double> ReadStressMeasurement(const TensorForm& form, const std::string& path, const Args& args,
                                          bool group_given, bool compliance, const StressUnit*& unit);

// --cell a,b,c or a,b,c,alpha,beta,gamma into the lattice's lengths and
// angles (zero when only lengths are given), checked against its family.
void ReadCellOption(const Args& args, Lattice& lattice);

// The lattice of --group and --cell for directions in brackets: --cell
// a,b,c (angles 90, gamma 120 for a hexagonal group) or
// a,b,c,alpha,beta,gamma, with or without a group; neither: Cartesian
// numbers only.
struct FrameOptions {
  std::optional<GroupArgument> group;
  Lattice lattice;
};
FrameOptions ReadFrameOptions(const Args& args);

// The planes of --section, (hkl) or (hkil) in the crystal's axes or a normal
// x,y,z in Cartesian numbers, each its unit normal in the lattice's
// Cartesian frame and its label: "(hkl)" or "normal x,y,z".
std::vector<std::pair<Vector3, std::string>> SectionPlanes(const Args& args, const Lattice& lattice);

// The unit Cartesian vector of a direction option's value (`key` names it):
// x,y,z Cartesian or [uvw] in the crystal's axes (ReadWritten); Error for a
// plane or a form. `note`: a bare x,y,z with a group whose [xyz] is another
// direction (or needs the cell) gets a note on standard error saying that
// the numbers are Cartesian, as they always are.
Vector3 DirectionValue(const std::string& text, const Lattice& lattice, std::string_view key, bool note);
// That note alone, for a direction already read (`key` the option it came in).
void NoteBareNumbers(const CrystalDirection& d, const Lattice& lattice, std::string_view key);
std::vector<Vector3> DirectionValues(const Args& args, std::string_view key, const Lattice& lattice, bool note);

// The rotation of --rotation R (9 numbers, row by row), --axis u,v,w with
// --angle DEG, --euler phi1,Phi,phi2 or --axes "z=... x=..."; exactly one.
// --inverse takes R^T. Also says how it was given; `note`: bare numbers
// with a group get NoteBareNumbers's note.
struct RotationOption {
  RealMatrix3 matrix{};
  std::string given;      // "matrix", "axis and angle", "Bunge Euler angles", "axes"
  double deviation = 0;   // of the matrix given, before it was made orthogonal
};
RotationOption ReadRotationOption(const Args& args, const FrameOptions& frame, bool note = false);

// A Cartesian unit vector as bare numbers: "1,1,0" when it is one of small
// integers to 1e-6, else "0.57735,0.57735,0.57735"; then, where the lattice
// has crystal axes, " = [110]" (hexagonal " = [110] = [11-20]"), or that it
// is irrational there (the nearest small indices and the angle to them), or
// that its indices depend on a cell not given.
std::string UnitVectorText(const Vector3& v, const Lattice& lattice = {});
// The words of the headings: "directions as Cartesian x,y,z ..." and, with
// crystal axes, "and as [uvw] in the crystal's cell axes ...".
std::string DirectionsHeading(const Lattice& lattice);

// The grid of a tensor's named entries as TensorMatrix lays it out, or a
// list of nonzero components for types without one.
void WriteEntryGrid(const TensorForm& form, const std::vector<double>& entries);
// Named entries (with the form's factors) of all 3^rank components t: each
// component's value at its own index tuple.
std::vector<double> EntriesOf(const TensorForm& form, const std::vector<double>& t);

}  // namespace ombrivax::commands
