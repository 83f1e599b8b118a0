// The geometry of a point group's stereographic projections, as
// International Tables, Vol. A, chapter 10.1, draw them: the general
// positions of a general point, and the symmetry elements with their poles.
// Plain numbers on the unit sphere and in the unit disc; the drawing is
// pictures/'s.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/finitegroup.hpp"
#include "numerical/frame.hpp"
#include "magnetic/groupargument.hpp"
#include "numerical/linalg.hpp"

namespace ombrivax {

// The kinds of symmetry elements a stereogram shows, each with its
// graphical symbol (International Tables, Vol. A, Table 2.1.2.4 and chapter
// 10.1): an axis line shows the highest operation along it.
enum class StereogramElementKind {
  kMirror,          // a heavy great circle (the primitive, a diameter, an arc)
  kAxis2,           // filled lens
  kAxis3,           // filled triangle
  kAxis4,           // filled square
  kAxis6,           // filled hexagon
  kRotoinversion3,  // filled triangle with a small open circle (-3)
  kRotoinversion4,  // open square with a filled lens (-4)
  kRotoinversion6,  // open hexagon with a filled triangle (-6 = 3/m)
  kInversion,       // small open circle at the centre
};

// "mirror", "axis-2", ..., "rotoinversion-6", "inversion": the names the
// SVG output gives the kinds as classes.
const char* StereogramElementName(StereogramElementKind kind);

// A point of the sphere and where it projects: from the south pole onto the
// equatorial plane for the upper hemisphere (z >= 0), from the north pole
// for the lower one, so that every point lands in the unit disc.
struct ProjectedPoint {
  Vector3 direction{};  // unit vector, Cartesian
  double x = 0, y = 0;  // in the unit disc, x to the right, y up
  bool upper = true;    // z > 0 (on the equator: true)
};
ProjectedPoint Project(const Vector3& direction);

struct StereogramElement {
  StereogramElementKind kind = StereogramElementKind::kAxis2;
  // The axis, or the normal of a mirror; in the upper hemisphere (on the
  // equator, its first nonzero component positive).
  ProjectedPoint pole;
  // A 2-, 4- or 6-fold axis with a mirror perpendicular to it (2/m, 4/m,
  // 6/m): drawn with the small circle of the centre in its symbol.
  bool centre = false;
  // The operation that names the element (the rotation of the axis' order,
  // the rotoinversion, the mirror, -1) carries time reversal.
  bool primed = false;
  // One of the operations of the subgroup highlighted names it.
  bool in_subgroup = false;
  // With the walls of a pair {S1, Sj}: an element of Sj's symmetry Fj that
  // S1's symmetry F1 lacks.
  bool in_second = false;
};

struct StereogramPosition {
  ProjectedPoint point;
  std::size_t operation = 0;   // the position in group.operations of R (point = R p0)
  bool time_reversed = false;  // R comes with time reversal (every R once more, in a grey group)
};

// A pole asked for: a direction or the normal of a plane, and its label.
struct StereogramPole {
  ProjectedPoint point;
  std::string label;  // "[111]", "(1-10)"
};

// A wall between two domain states: the plane through the centre with this
// normal, drawn as its great circle.
struct StereogramWall {
  ProjectedPoint normal;
  std::string label;     // "(110)"
  bool neutral = false;  // it carries no bound charge
};

// A spontaneous vector of a domain state: its direction and components.
struct StereogramVector {
  std::string name;  // "polarization", "magnetization"
  ProjectedPoint point;
  std::string text;  // "0,0,-1": Cartesian, as directions are written
};

struct StereogramReport {
  std::string heading;  // GroupHeading: "point group 4/mmm, order 16"
  std::string axes;     // "cubic axes: x along a, ..." or the hexagonal ones
  std::string symbol;   // the magnetic symbol, else the setting's ("" when it has none)
  bool magnetic = false;
  bool grey = false;
  bool centrosymmetric = false;
  bool z_mirror = false;  // the plane z = 0 is a mirror: the primitive is drawn heavy
  bool subgroup = false;  // elements of a subgroup are highlighted
  std::string subgroup_name;
  Vector3 general_point{};  // p0, the point whose images are the positions
  std::vector<StereogramElement> elements;
  std::vector<StereogramPosition> positions;
  std::vector<StereogramPole> poles;
  std::string pair;  // "{S1, S3}" when the walls of a pair of domain states are drawn
  std::string twin_law;
  bool magnetic_walls = false;  // of a magnetic descent: neutral means no bound and no magnetic charge
  std::string second_state;  // "S3": the elements of its symmetry are marked
  std::string intersection;  // F1 ∩ Fj, the symmetry both states keep
  std::vector<StereogramWall> walls;
  std::vector<std::string> wall_notes;  // the walls a great circle cannot show, in words
  // A domain state's spontaneous polarization and magnetization, those its
  // symmetry fixes to one line.
  std::vector<StereogramVector> vectors;
};

// The direction a spontaneous polarization (or with `magnetization` a
// magnetization: axial and odd under time reversal) takes in a domain
// state whose symmetry is `unprimed` and `primed` (positions in
// g.operations, those without and with time reversal), when the vectors it
// leaves invariant are one line: along it, in the upper hemisphere (on the
// equator, its first nonzero component positive). Nothing when they are
// none (a nonpolar symmetry), a plane or all of space (m, 1).
std::optional<Vector3> InvariantAxis(const PointGroup& g, OperationSet unprimed, OperationSet primed,
                                     bool magnetization);

// The vector `v` of state 1 taken by the operation g (of the group, in its
// axes; with time reversal or not) that maps state 1 onto the state drawn,
// marked on the report as `name`.
void MarkVector(StereogramReport& report, const PointGroup& group, const std::string& name, const Vector3& v,
                const Matrix3i& g, bool time_reversal, bool magnetization);

// Marks the elements of a magnetic subgroup (those without time reversal
// `unprimed`, with it `primed`, positions in parent.group.operations) as
// the subgroup's, the primed ones primed.
void MarkMagneticSubgroup(StereogramReport& report, const MagneticPointGroup& parent, OperationSet unprimed,
                          OperationSet primed, const std::string& name);

// The symmetry of a domain state: positions in the group's operations of
// those it keeps without time reversal, and with it (0 in an ordinary
// group).
struct StateSymmetry {
  OperationSet unprimed = 0;
  OperationSet primed = 0;
};

// Marks, beside the elements of S1's symmetry, those of the symmetry of the
// state `state` ("S3") that S1's lacks; `intersection` names what both
// keep.
void MarkSecondState(StereogramReport& report, const MagneticPointGroup& group, const StateSymmetry& first,
                     const StateSymmetry& second, const std::string& state, const std::string& intersection);

// The general point of every stereogram: polar angle 58 degrees, azimuth 22
// degrees (clear of every axis and mirror of the 32 classes in any of their
// settings, and of their images).
Vector3 GeneralPoint();

// The stereogram of a crystallographic point group (ordinary or magnetic):
// one position per operation (two per operation of G in a grey group), one
// element per axis line, mirror, and the centre. `subgroup`: the positions
// in group.group.operations of a subgroup whose elements are marked (0: none).
// Throws Error for a limit group.
StereogramReport MakeStereogram(const GroupArgument& group, OperationSet subgroup = 0);

// A pole to draw: a direction [uvw] or the normal of a plane (hkl), in the
// group's axes; with `form`, also every image under the group ({hkl}, <uvw>).
struct PoleRequest {
  Vector3 indices{};  // three indices (the four of hexagonal axes already made three)
  bool plane = false;
  bool form = false;
  bool four = false;  // written in four indices (hexagonal axes): labelled so
  bool cartesian = false;  // bare numbers x,y,z: a Cartesian direction, labelled by its numbers
};

// A pole as written (ReadWritten): "1,1,1" a Cartesian direction, "[111]"
// or "<111>" one in the crystal's axes, "(110)" or "{110}" a plane; braces
// and angle brackets, or `form`, ask for the form.
// Throws Error for indices that are none of these or that the lattice
// refuses.
PoleRequest ParsePole(std::string_view word, bool form, const Lattice& lattice);

// Adds the poles of the request to the report, each distinct one once, with
// its indices as the label ("[111]", "(1-10)"; in four indices, "[2-1-10]",
// "(10-10)", when the request was written so). Throws Error as
// CartesianDirection does when the pole depends on cell lengths not given.
void AddPoles(StereogramReport& report, const GroupArgument& group, const Lattice& lattice, const PoleRequest& request);

}  // namespace ombrivax
