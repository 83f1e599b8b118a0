#include "commands/numeric_text.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/error.hpp"
#include "core/readfile.hpp"
#include "tensors/measurement.hpp"
#include "commands/tensor_text.hpp"
#include "core/floatchars.hpp"
#include "numerical/reading.hpp"

namespace ombrivax::commands {

namespace {

// A measured tensor is a few thousand numbers at most.
constexpr std::size_t kMaxInput = 16 << 20;

}  // namespace

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : QuotedPath(path); }

std::string ReadInputFile(const std::string& path) {
  return ReadBoundedFile(path, kMaxInput, [&](std::uintmax_t) {
    return "the measurement in " + InputName(path) + " is larger than 16 MiB; a measured tensor is a few thousand numbers";
  });
}

double UnitInGigapascals(const std::string& name) { return GetStressUnit(name).gpa; }

std::vector<double> ReadMeasuredFile(const TensorForm& form, const std::string& path, bool group_given,
                                     const StressUnit** written) {
  std::vector<std::string> names;
  try {
    return ReadMeasurement(form, ReadInputFile(path), InputName(path), &names, written);
  } catch (const Error& e) {
    if (group_given || names.empty() || form.free.size() < 2) throw;
    Fail(std::string(e.what()) + "; without " + ParameterMention("group") + " every component is independent: give " +
         ParameterMention("group") + " with the crystal's point group, and its form ties the others to those named");
  }
}

std::vector<double> ReadStressMeasurement(const TensorForm& form, const std::string& path, const Args& args,
                                          bool group_given, bool compliance, const StressUnit*& unit) {
  const StressUnit* written = nullptr;
  const std::vector<double> t = ReadMeasuredFile(form, path, group_given, &written);
  unit = args.has("units") ? &GetStressUnit(args.get("units", "")) : written ? written : &GetStressUnit("GPa");
  if (written && written != unit)
    Fail(InputName(path) + " gives its values in " + written->name + ", but " + ParameterMention("units") + " is " +
         unit->name + ": give one of them");
  // Diagonal components: T_iiii, T_jjjj, ... and T_ijij of the pairs 23 31 12.
  static const int kDiagonal[6][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {1, 2, 1, 2}, {2, 0, 2, 0}, {0, 1, 0, 1}};
  const double factor[6] = {1, 1, 1, compliance ? 4.0 : 1.0, compliance ? 4.0 : 1.0, compliance ? 4.0 : 1.0};
  double largest = 0;
  for (std::size_t k = 0; k < 6; ++k)
    largest = std::max(largest, std::abs(t[TupleIndex(std::vector<int>(kDiagonal[k], kDiagonal[k] + 4))] * factor[k]));
  CheckStiffnessMagnitude(largest, *unit, compliance);
  return t;
}

std::string NumberText(double x, int digits) {
  if (x == 0) return "0";
  char buffer[64];
  const auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, x, digits);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

std::vector<double> ParseNumbers(const std::string& text, std::size_t count, const std::string& what) {
  std::vector<double> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(", ;\t", start);
    if (end == std::string::npos) end = text.size();
    std::string_view word(text.data() + start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (word.starts_with('+')) word.remove_prefix(1);
    double x = 0;
    const auto [ptr, ec] = FloatFromChars(word.data(), word.data() + word.size(), x);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(x))
      Fail(what + " takes numbers: " + Quoted(word) + " is not a finite number");
    values.push_back(x);
  }
  if (count != 0 && values.size() != count)
    Fail(what + " takes " + (count == 1 ? std::string("a number") : std::to_string(count) + " numbers") + ", not " + std::to_string(values.size()) + " (" +
         Quoted(text) + ")");
  return values;
}

void ReadCellOption(const Args& args, Lattice& lattice) {
  const std::string text = args.get("cell", "");
  const std::vector<double> v = ParseNumbers(text, 0, ParameterMention("cell"));
  if (v.size() != 3 && v.size() != 6)
    Fail(ParameterMention("cell") + " takes a,b,c or a,b,c,alpha,beta,gamma (lengths, angles in degrees), not " +
         std::to_string(v.size()) + " numbers (" + Quoted(text) + ")");
  for (std::size_t k = 0; k < 3; ++k)
    if (!(v[k] > 0)) Fail(ParameterMention("cell") + " takes the three cell lengths a,b,c, each positive");
  lattice.lengths = {v[0], v[1], v[2]};
  if (v.size() == 6) lattice.angles = {v[3], v[4], v[5]};
  CheckLattice(lattice);
  if (v.size() == 6) CellBasis(Cell{lattice.lengths, lattice.angles});  // angles that close a cell
}

FrameOptions ReadFrameOptions(const Args& args) {
  FrameOptions f;
  if (args.has("group")) {
    f.group = ParseGroupArgument({args.get("group", "")});
    if (f.group->name.limit) Fail(ParameterMention("group") + " takes a crystallographic point group here, not a limit group");
    f.lattice = GroupLattice(f.group->group.group);
  }
  if (args.has("cell")) ReadCellOption(args, f.lattice);
  return f;
}

namespace {
std::string ReadingText(const CrystalReading& r);
}  // namespace

std::vector<std::pair<Vector3, std::string>> SectionPlanes(const Args& args, const Lattice& lattice) {
  std::vector<std::pair<Vector3, std::string>> planes;
  for (const std::string& text : args.all("section")) {
    const CrystalDirection d = ReadWritten(text);
    if (d.kind == Written::kDirection || d.form)
      Fail(ParameterMention("section") + " " + Quoted(text) + " is not one plane: give (hkl) in the crystal's axes, or "
           "the plane's normal as Cartesian numbers x,y,z");
    const Vector3 normal = CartesianPlaneNormal(d, lattice);
    const bool cartesian = d.kind == Written::kCartesian;
    planes.push_back({normal, cartesian ? "normal " + text + ReadingText(ReadInAxes(normal, lattice, true)) : text});
  }
  return planes;
}

void NoteBareNumbers(const CrystalDirection& d, const Lattice& lattice, std::string_view key) {
  if (d.kind != Written::kCartesian || lattice.family == LatticeFamily::kCartesian) return;
  try {
    LatticeBases(lattice);
  } catch (const Error&) {
    return;  // a group in none of its family's cell axes: no crystal reading to tell apart
  }
  const Vector3 v = CartesianDirection(d, lattice);
  // What the same numbers would be in brackets, the reading before bare
  // numbers were always Cartesian.
  bool digits = true;
  for (double x : d.indices) digits = digits && x == std::round(x) && std::abs(x) < 10;
  std::string indices;
  for (double x : d.indices) indices.append(indices.empty() || digits ? "" : ",").append(NumberText(x));
  CrystalDirection bracketed = d;
  bracketed.kind = Written::kDirection;
  bracketed.text = "[" + indices + "]";
  std::string crystal;
  try {
    const Vector3 c = CartesianDirection(bracketed, lattice);
    if (Norm(Vector3{c[0] - v[0], c[1] - v[1], c[2] - v[2]}) <= 1e-9) return;
    crystal = "the crystal's direction " + bracketed.text + " is " + UnitVectorText(c) + " Cartesian";
  } catch (const Error&) {
    crystal = "the crystal's direction " + bracketed.text + " needs the cell";
  }
  WriteNote(d.text + " (" + OptionWording(key) + ") is Cartesian x,y,z (bare numbers always are); " + crystal +
            ": write it in brackets for that one");
}

Vector3 DirectionValue(const std::string& text, const Lattice& lattice, std::string_view key, bool note) {
  const CrystalDirection d = ReadWritten(text);
  if (d.kind == Written::kPlane || d.form)
    Fail(ParameterMention(key) + " " + Quoted(text) + " is not one direction: give [uvw] in the crystal's axes or "
         "Cartesian numbers x,y,z (a plane's normal is its own direction only in cubic axes)");
  const Vector3 v = CartesianDirection(d, lattice);
  if (note) NoteBareNumbers(d, lattice, key);
  return v;
}

std::vector<Vector3> DirectionValues(const Args& args, std::string_view key, const Lattice& lattice, bool note) {
  std::vector<Vector3> out;
  for (const std::string& text : args.all(std::string(key))) out.push_back(DirectionValue(text, lattice, key, note));
  return out;
}

RotationOption ReadRotationOption(const Args& args, const FrameOptions& frame, bool note) {
  const int given = args.has("rotation") + args.has("axis") + args.has("euler") + args.has("axes");
  if (given != 1) throw UsageError("give the rotation once: " + ParameterMention("rotation") + ", " + ParameterMention("axis") + " with " + ParameterMention("angle") + ", " + ParameterMention("euler") + " or " + ParameterMention("axes"));
  if (args.has("axis") != args.has("angle")) throw UsageError(ParameterMention("axis") + " and " + ParameterMention("angle") + " go together");
  RotationOption r;
  if (args.has("rotation")) {
    const std::vector<double> v = ParseNumbers(args.get("rotation", ""), 9, ParameterMention("rotation"));
    RealMatrix3 m{};
    for (std::size_t i = 0; i < 9; ++i) m[i / 3][i % 3] = v[i];
    r.deviation = CheckOrthogonality(m).deviation;
    r.matrix = GetRotation(m);
    r.given = "matrix";
  } else if (args.has("axis")) {
    const Vector3 axis = DirectionValue(args.get("axis", ""), frame.lattice, "axis", note);
    const std::vector<double> angle = ParseNumbers(args.get("angle", ""), 1, ParameterMention("angle"));
    r.matrix = RotationFromAxisAngle(axis, angle[0]);
    r.given = "axis and angle";
  } else if (args.has("euler")) {
    const std::vector<double> e = ParseNumbers(args.get("euler", ""), 3, ParameterMention("euler"));
    r.matrix = RotationFromBungeEuler(e[0], e[1], e[2]);
    r.given = "Bunge Euler angles";
  } else {
    const std::vector<FrameAxis> axes = ParseAxes(args.get("axes", ""));
    r.matrix = RotationFromAxes(axes, frame.lattice);
    if (note)
      for (const FrameAxis& a : axes) NoteBareNumbers(a.direction, frame.lattice, "axes");
    r.given = "axes";
  }
  if (args.has("inverse")) r.matrix = Transposed(r.matrix);
  return r;
}

namespace {

std::string CartesianText(const Vector3& given) {
  // Directions are found to about 1e-7 and printed to 6 digits: smaller
  // components are noise.
  Vector3 v = given;
  for (double& x : v)
    if (std::abs(x) < 1e-6) x = 0;
  const auto numbers = [](const Vector3& x, bool whole) {
    std::string s;
    for (std::size_t k = 0; k < 3; ++k)
      s.append(k ? "," : "").append(whole ? std::to_string(long(x[k])) : NumberText(std::abs(x[k]) < 5e-16 ? 0.0 : x[k]));
    return s;
  };
  // A direction of small integer indices, when v is one to 1e-6.
  for (int limit = 1; limit <= 6; ++limit) {
    double big = 0;
    for (double x : v) big = std::max(big, std::abs(x));
    if (big == 0) break;
    for (int scale = 1; scale <= limit; ++scale) {
      Vector3 idx{};
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        idx[std::size_t(k)] = std::round(v[std::size_t(k)] / big * scale);
        ok = ok && std::abs(idx[std::size_t(k)]) <= limit;
      }
      if (!ok || Norm(idx) == 0) continue;
      const Vector3 u = Normalized(idx);
      if (std::abs(Dot(u, v) - 1) < 5e-13 || Norm(Vector3{u[0] - v[0], u[1] - v[1], u[2] - v[2]}) < 1e-6)
        return numbers(idx, true);
    }
  }
  return numbers(v, false);
}

// " = [110] = [11-20]", " (irrational ...)", " ([uvw] needs the cell ...)"
// or nothing: the reading of a direction (or a plane's normal) after its
// Cartesian numbers.
std::string ReadingText(const CrystalReading& r) {
  const bool plane = r.plane;
  switch (r.state) {
    case CrystalReading::kNone: return "";
    case CrystalReading::kIndices:
      return " = " + IndicesText(r.indices.indices, plane) +
             (r.indices.hexagonal.empty() ? "" : " = " + IndicesText(r.indices.hexagonal, plane));
    case CrystalReading::kIrrational:
      return " (irrational in the crystal's axes; nearest " +
             IndicesText(r.indices.hexagonal.empty() ? r.indices.indices : r.indices.hexagonal, plane) + ", " +
             NumberText(r.indices.angle, 3) + " degrees off)";
    case CrystalReading::kNeedsCell:
      return std::string(plane ? " ((hkl) needs the cell, " : " ([uvw] needs the cell, ") + OptionWording("cell") + ")";
  }
  return "";
}

}  // namespace

std::string UnitVectorText(const Vector3& v, const Lattice& lattice) {
  return CartesianText(v) + ReadingText(ReadInAxes(v, lattice));
}

std::string DirectionsHeading(const Lattice& lattice) {
  std::string s = "directions as Cartesian unit vectors x,y,z (small integers where they fit to 1e-6)";
  if (HasCrystalAxes(lattice))
    s += HexagonalAxes(lattice) ? " and as [uvw] = [uvtw] in the crystal's cell axes (docs/frames.md)"
                                : " and as [uvw] in the crystal's cell axes (docs/frames.md)";
  return s;
}

std::vector<double> EntriesOf(const TensorForm& form, const std::vector<double>& t) {
  std::vector<double> entries(form.components.size(), 0);
  for (std::size_t c = 0; c < form.components.size(); ++c) {
    std::vector<int> tuple;
    for (int i : form.components[c].indices) tuple.push_back(i - 1);
    entries[c] = t[TupleIndex(tuple)] * form.components[c].factor.to_double();
  }
  return entries;
}

void WriteEntryGrid(const TensorForm& form, const std::vector<double>& entries) {
  const auto grid = TensorMatrix(form);
  if (grid.empty()) {
    bool any = false;
    for (std::size_t c = 0; c < form.components.size(); ++c)
      if (entries[c] != 0) WriteLine("  " + form.components[c].name + " = " + NumberText(entries[c])), any = true;
    WriteLine(any ? "  every other component is 0" : "  every component is 0");
    return;
  }
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : grid) {
    cells.emplace_back();
    for (const TensorPlace& p : row) cells.back().push_back(p.sign == 0 ? "0" : NumberText(p.sign * entries[p.component]));
  }
  WriteGrid(cells, form.type.rank == 1 ? std::vector<std::string>{" "} : NumberLabels(grid.size()),
            NumberLabels(grid[0].size()));
}

}  // namespace ombrivax::commands
