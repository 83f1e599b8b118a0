#include "numerical/stereogram.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "groups/describe.hpp"
#include "core/error.hpp"
#include "exact/portablemath.hpp"
#include "magnetic/groupheading.hpp"

namespace ombrivax {

namespace {

constexpr double kSame = 1e-9;

RealMatrix3 RealCartesian(const Matrix3i& m, bool hexagonal) {
  const QuadraticMatrix3 exact = CartesianMatrix(m, hexagonal);
  RealMatrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = exact[i][j].to_double();
  return r;
}

Vector3 Apply(const RealMatrix3& m, const Vector3& v) {
  Vector3 r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

// A direction [uvw] of the axes in Cartesian coordinates (unit cell lengths:
// the axes of the operations do not depend on them).
Vector3 AxisDirection(const Row3i& uvw, bool hexagonal) {
  if (hexagonal) return Normalized({uvw[0] - uvw[1] / 2.0, uvw[1] * std::sqrt(3.0) / 2, double(uvw[2])});
  return Normalized({double(uvw[0]), double(uvw[1]), double(uvw[2])});
}

// The sign of a line: into the upper hemisphere, on the equator its first
// component of some size positive.
Vector3 UpperSign(Vector3 v) {
  double lead = v[2];
  if (std::abs(lead) < kSame) lead = std::abs(v[0]) > kSame ? v[0] : v[1];
  if (lead < 0) v = {-v[0], -v[1], -v[2]};
  return v;
}

bool Same(const Vector3& a, const Vector3& b) {
  return std::abs(a[0] - b[0]) < 1e-7 && std::abs(a[1] - b[1]) < 1e-7 && std::abs(a[2] - b[2]) < 1e-7;
}

// The operations along one axis line: which kinds it holds (by the rotation
// order of R or -R and det R) and one operation of each.
struct AxisLine {
  Vector3 axis{};
  std::size_t rotation[7] = {};   // [n]: 1 + the position of an n-fold rotation, 0 for none
  std::size_t improper[7] = {};   // [n]: 1 + the position of -R with R n-fold (n = 2: the mirror)
};

// The order of the rotation R (det R = 1) or -R from its trace.
int RotationOrder(int proper_trace) {
  switch (proper_trace) {
    case 3: return 1;
    case -1: return 2;
    case 0: return 3;
    case 1: return 4;
    case 2: return 6;
  }
  return 0;
}

std::vector<StereogramElement> ElementsOf(const MagneticPointGroup& group, OperationSet subset) {
  const PointGroup& g = group.group;
  std::vector<AxisLine> lines;
  std::vector<StereogramElement> elements;
  for (std::size_t i = 0; i < g.operations.size(); ++i) {
    if (!(subset & Bit(i))) continue;
    const Matrix3i& m = g.operations[i];
    const int det = Determinant(m);
    const int order = RotationOrder(det * Trace(m));
    if (order == 1) {
      if (det == -1) {
        StereogramElement e;
        e.kind = StereogramElementKind::kInversion;
        e.pole = Project({0, 0, 1});
        e.primed = group.Primed(i);
        elements.push_back(e);
      }
      continue;
    }
    const OperationDescription d = DescribeOperation(m, g.hexagonal);
    const Vector3 axis = UpperSign(AxisDirection(*d.axis, g.hexagonal));
    AxisLine* line = nullptr;
    for (AxisLine& l : lines)
      if (Same(l.axis, axis)) line = &l;
    if (!line) {
      lines.push_back({});
      line = &lines.back();
      line->axis = axis;
    }
    (det == 1 ? line->rotation : line->improper)[order] = i + 1;
  }
  for (const AxisLine& line : lines) {
    StereogramElement e;
    e.pole = Project(line.axis);
    std::size_t named = 0;
    if (line.rotation[6]) {
      e.kind = StereogramElementKind::kAxis6, named = line.rotation[6];
    } else if (line.improper[6]) {
      e.kind = StereogramElementKind::kRotoinversion6, named = line.improper[6];
    } else if (line.rotation[4]) {
      e.kind = StereogramElementKind::kAxis4, named = line.rotation[4];
    } else if (line.improper[4]) {
      e.kind = StereogramElementKind::kRotoinversion4, named = line.improper[4];
    } else if (line.improper[3]) {
      e.kind = StereogramElementKind::kRotoinversion3, named = line.improper[3];
    } else if (line.rotation[3]) {
      e.kind = StereogramElementKind::kAxis3, named = line.rotation[3];
    } else if (line.rotation[2]) {
      e.kind = StereogramElementKind::kAxis2, named = line.rotation[2];
    }
    if (named) {
      e.centre = (e.kind == StereogramElementKind::kAxis2 || e.kind == StereogramElementKind::kAxis4 ||
                  e.kind == StereogramElementKind::kAxis6) &&
                 line.improper[2];
      e.primed = group.Primed(named - 1);
      elements.push_back(e);
    }
    if (line.improper[2]) {
      StereogramElement mirror;
      mirror.kind = StereogramElementKind::kMirror;
      mirror.pole = e.pole;
      mirror.primed = group.Primed(line.improper[2] - 1);
      elements.push_back(mirror);
    }
  }
  return elements;
}

std::string IndexText(double x) {
  const double r = std::round(x);
  // A whole number as one, up to where doubles stop holding every integer.
  if (std::abs(r) < 1e15 && std::abs(x - r) < 1e-9) return std::to_string(static_cast<long long>(r));
  return SixDigits(x);
}

// "[1-10]" when every index is a digit with its sign, else "[1,-1,10]".
std::string IndicesLabel(const std::vector<double>& v, bool plane) {
  bool compact = true;
  for (double x : v) compact = compact && std::abs(x - std::round(x)) < 1e-9 && std::abs(x) < 9.5;
  std::string text(1, plane ? '(' : '[');
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i && !compact) text += ',';
    text += IndexText(v[i] == 0 ? 0.0 : v[i]);
  }
  return text + (plane ? ')' : ']');
}

// Three indices as written, or in four: (hkil) with i = -(h+k); [UVTW] with
// U = (2u-v)/3, V = (2v-u)/3, T = -(U+V), W = w.
std::string IndicesLabel(const Vector3& v, bool plane, bool four) {
  if (!four) return IndicesLabel(std::vector<double>{v[0], v[1], v[2]}, plane);
  if (plane) return IndicesLabel(std::vector<double>{v[0], v[1], -(v[0] + v[1]), v[2]}, true);
  const double u = (2 * v[0] - v[1]) / 3, w = (2 * v[1] - v[0]) / 3;
  return IndicesLabel(std::vector<double>{u, w, -(u + w), v[2]}, false);
}

Matrix3i Inverse(const Matrix3i& m) {
  Matrix3i r{};
  const int det = Determinant(m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) * det;  // det is +1 or -1, its own inverse
    }
  return r;
}

}  // namespace

const char* StereogramElementName(StereogramElementKind kind) {
  switch (kind) {
    case StereogramElementKind::kMirror: return "mirror";
    case StereogramElementKind::kAxis2: return "axis-2";
    case StereogramElementKind::kAxis3: return "axis-3";
    case StereogramElementKind::kAxis4: return "axis-4";
    case StereogramElementKind::kAxis6: return "axis-6";
    case StereogramElementKind::kRotoinversion3: return "rotoinversion-3";
    case StereogramElementKind::kRotoinversion4: return "rotoinversion-4";
    case StereogramElementKind::kRotoinversion6: return "rotoinversion-6";
    case StereogramElementKind::kInversion: return "inversion";
  }
  return "?";
}

ProjectedPoint Project(const Vector3& direction) {
  ProjectedPoint p;
  p.direction = Normalized(direction);
  const Vector3& v = p.direction;
  p.upper = v[2] > -kSame;
  const double scale = 1 / (1 + std::abs(v[2]));
  p.x = v[0] * scale, p.y = v[1] * scale;
  return p;
}

std::optional<Vector3> InvariantAxis(const PointGroup& g, OperationSet unprimed, OperationSet primed,
                                     bool magnetization) {
  // The projector onto the invariant vectors, the mean of the matrices by
  // which the operations act: its trace is their dimension. A polar vector
  // turns as R; an axial time-odd one as det R R, and with time reversal
  // as -det R R. An operation both with and without time reversal (a grey
  // symmetry) counts both ways.
  RealMatrix3 mean{};
  double count = 0;
  for (std::size_t i = 0; i < g.operations.size(); ++i)
    for (int reversed = 0; reversed < 2; ++reversed) {
      if (!((reversed ? primed : unprimed) & Bit(i))) continue;
      const double sign = magnetization ? Determinant(g.operations[i]) * (reversed ? -1.0 : 1.0) : 1.0;
      const RealMatrix3 m = RealCartesian(g.operations[i], g.hexagonal);
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) mean[a][b] += sign * m[a][b];
      ++count;
    }
  if (count == 0) return std::nullopt;
  double trace = 0;
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) mean[a][b] /= count;
    trace += mean[a][a];
  }
  if (std::abs(trace - 1) > 1e-6) return std::nullopt;
  // The largest column of a projector of rank one spans its line.
  Vector3 axis{};
  for (int b = 0; b < 3; ++b) {
    const Vector3 column{mean[0][b], mean[1][b], mean[2][b]};
    if (Norm(column) > Norm(axis)) axis = column;
  }
  axis = Normalized(axis);
  const int first = std::abs(axis[2]) > kSame ? 2 : std::abs(axis[0]) > kSame ? 0 : 1;
  if (axis[first] < 0) axis = {-axis[0], -axis[1], -axis[2]};
  return axis;
}

void MarkVector(StereogramReport& report, const PointGroup& group, const std::string& name, const Vector3& v,
                const Matrix3i& g, bool time_reversal, bool magnetization) {
  Vector3 turned = Apply(RealCartesian(g, group.hexagonal), v);
  const double sign = magnetization ? Determinant(g) * (time_reversal ? -1.0 : 1.0) : 1.0;
  turned = {sign * turned[0], sign * turned[1], sign * turned[2]};
  StereogramVector mark;
  mark.name = name;
  mark.point = Project(turned);
  const Vector3& d = mark.point.direction;
  const auto clean = [](double x) { return std::abs(x) < 1e-9 ? 0.0 : x; };
  char text[80];
  std::snprintf(text, sizeof text, "%.3g,%.3g,%.3g", clean(d[0]), clean(d[1]), clean(d[2]));
  mark.text = text;
  report.vectors.push_back(mark);
}

namespace {

// The subgroup of `parent` of these operations, without and with time
// reversal, as a magnetic point group of its own.
MagneticPointGroup SubgroupOf(const MagneticPointGroup& parent, OperationSet unprimed, OperationSet primed) {
  MagneticPointGroup f = parent;
  f.kind = primed == 0 ? MagneticKind::kOrdinary : unprimed == primed ? MagneticKind::kGrey : MagneticKind::kBlackWhite;
  f.unprimed = unprimed;
  return f;
}

}  // namespace

void MarkMagneticSubgroup(StereogramReport& report, const MagneticPointGroup& parent, OperationSet unprimed,
                          OperationSet primed, const std::string& name) {
  std::vector<StereogramElement> marked = ElementsOf(SubgroupOf(parent, unprimed, primed), unprimed | primed);
  for (StereogramElement& e : marked) e.in_subgroup = true;
  report.elements.insert(report.elements.end(), marked.begin(), marked.end());
  report.subgroup = true;
  report.subgroup_name = name;
}

void MarkSecondState(StereogramReport& report, const MagneticPointGroup& group, const StateSymmetry& first,
                     const StateSymmetry& second, const std::string& state, const std::string& intersection) {
  report.second_state = state;
  report.intersection = intersection;
  const std::vector<StereogramElement> f1 =
      ElementsOf(SubgroupOf(group, first.unprimed, first.primed), first.unprimed | first.primed);
  for (StereogramElement& e :
       ElementsOf(SubgroupOf(group, second.unprimed, second.primed), second.unprimed | second.primed)) {
    const bool shared = std::any_of(f1.begin(), f1.end(), [&](const StereogramElement& o) {
      return o.kind == e.kind && o.primed == e.primed && Dot(o.pole.direction, e.pole.direction) > 1 - kSame;
    });
    if (shared) continue;
    e.in_second = true;
    report.elements.push_back(e);
  }
}

Vector3 GeneralPoint() {
  const double theta = 58 * std::numbers::pi / 180, phi = 22 * std::numbers::pi / 180;
  return {portable::Sin(theta) * portable::Cos(phi), portable::Sin(theta) * portable::Sin(phi), portable::Cos(theta)};
}

StereogramReport MakeStereogram(const GroupArgument& group, OperationSet subgroup) {
  if (group.name.limit) Fail("a stereogram needs a crystallographic point group, not the limit group " + std::string(group.name.limit->ascii));
  const MagneticPointGroup& mg = group.group;
  const PointGroup& g = mg.group;
  StereogramReport r;
  r.heading = GroupHeading(group, true);
  r.axes = g.hexagonal ? "hexagonal axes: x along a, z along c, y along b*" : "axes: x along a, y along b, z along c";
  r.symbol = group.magnetic ? mg.symbol : g.symbol;
  r.magnetic = group.magnetic;
  r.grey = mg.kind == MagneticKind::kGrey;
  r.general_point = GeneralPoint();
  const OperationSet all = Bit(g.operations.size()) - 1;
  r.elements = ElementsOf(mg, all);
  for (const StereogramElement& e : r.elements) {
    r.centrosymmetric = r.centrosymmetric || e.kind == StereogramElementKind::kInversion;
    r.z_mirror = r.z_mirror || (e.kind == StereogramElementKind::kMirror && e.pole.direction[2] > 1 - kSame);
  }
  if (subgroup) {
    r.subgroup = true;
    std::vector<StereogramElement> marked = ElementsOf(mg, subgroup);
    for (StereogramElement& e : marked) e.in_subgroup = true;
    r.elements.insert(r.elements.end(), marked.begin(), marked.end());
  }
  for (int pass = 0; pass < (r.grey ? 2 : 1); ++pass)
    for (std::size_t i = 0; i < g.operations.size(); ++i) {
      StereogramPosition p;
      p.point = Project(Apply(RealCartesian(g.operations[i], g.hexagonal), r.general_point));
      p.operation = i;
      p.time_reversed = pass == 1 || mg.Primed(i);
      r.positions.push_back(p);
    }
  return r;
}

PoleRequest ParsePole(std::string_view word, bool form, const Lattice& lattice) {
  const CrystalDirection d = ReadWritten(word);
  PoleRequest p;
  p.plane = d.kind == Written::kPlane;
  p.form = form || d.form;
  p.cartesian = d.kind == Written::kCartesian;
  if (p.plane) {
    CartesianPlaneNormal(d, lattice);  // the checks of the indices
    p.indices = {d.indices[0], d.indices[1], d.indices.back()};
  } else {
    p.indices = p.cartesian ? Vector3{d.indices[0], d.indices[1], d.indices[2]} : ThreeIndices(d, lattice);
  }
  p.four = d.indices.size() == 4;
  return p;
}

void AddPoles(StereogramReport& report, const GroupArgument& group, const Lattice& lattice, const PoleRequest& request) {
  const PointGroup& g = group.group.group;
  const auto cartesian = [&](const Vector3& indices) {
    CrystalDirection d;
    d.indices = {indices[0], indices[1], indices[2]};
    d.text = IndicesLabel(indices, request.plane, request.four);
    return request.plane ? CartesianPlaneNormal(d, lattice) : CartesianDirection(d, lattice);
  };
  std::vector<Matrix3i> operations{IdentityMatrix()};
  if (request.form && !group.name.limit) operations = g.operations;
  if (request.cartesian) {
    // Numbers turn by the operations' Cartesian matrices; labelled by them.
    for (const Matrix3i& m : operations) {
      Vector3 image = Apply(RealCartesian(m, g.hexagonal), request.indices);
      std::string label;
      for (double& x : image) {
        if (std::abs(x) < 1e-12 * Norm(request.indices)) x = 0;
        label.append(label.empty() ? "" : ",").append(IndexText(x));
      }
      const Vector3 direction = Normalized(image);
      bool seen = false;
      for (const StereogramPole& p : report.poles) seen = seen || Same(p.point.direction, direction);
      if (!seen) report.poles.push_back({Project(direction), label});
    }
    return;
  }
  for (const Matrix3i& m : operations) {
    // Directions turn as columns, R uvw; plane indices as rows, hkl R^-1.
    const Matrix3i t = request.plane ? Inverse(m) : m;
    Vector3 image{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) image[i] += (request.plane ? t[j][i] : t[i][j]) * request.indices[j];
    const Vector3 direction = cartesian(image);
    bool seen = false;
    for (const StereogramPole& p : report.poles) seen = seen || Same(p.point.direction, direction);
    if (!seen) report.poles.push_back({Project(direction), IndicesLabel(image, request.plane, request.four)});
  }
}

}  // namespace ombrivax
