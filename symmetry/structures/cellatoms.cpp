#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "core/error.hpp"
#include "structures/structure.hpp"

namespace ombrivax {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Two atoms closer than this are one place: no two atoms of a structure
// are (the shortest bond, H-H, is 0.74 Å).
constexpr double kOverlap = 0.5;
// An atom of a site this close to one of an earlier site of the same
// element, where the two would overlap, is that atom listed again (the
// rounding of coordinates written to four places stays far below it).
constexpr double kDuplicate = 0.1;
// No crystal's cell has all its lengths below this (diamond's primitive
// cell, among the smallest, has 2.52 Å): such a cell is written in nm.
constexpr double kNanometreCell = 2.5;

double Wrap(double x) {
  double w = x - std::floor(x);
  return w >= 1 ? 0 : w;
}

Vector3 Apply(const RealMatrix3& m, const Vector3& v) {
  Vector3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) r[i] += m[i][j] * v[j];
  return r;
}

// b - a with each fractional difference brought into [-1/2, 1/2).
Vector3 Delta(const Vector3& a, const Vector3& b) {
  Vector3 d{};
  for (std::size_t i = 0; i < 3; ++i) d[i] = b[i] - a[i] - std::round(b[i] - a[i]);
  return d;
}

std::string Fixed(double x, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, x);
  return buffer;
}

// Cells of a grid at least kOverlap thick across, so that two atoms closer
// than that are in the same or neighbouring cells.
struct Grid {
  int n[3] = {1, 1, 1};
  std::unordered_map<long, std::vector<std::size_t>> cells;

  explicit Grid(const CellContents& cell, const CrystalCell& c) {
    // The spacing of the lattice planes normal to a*: V / |b x c|, and so on.
    const double sa = std::sin(c.alpha * kPi / 180), sb = std::sin(c.beta * kPi / 180), sg = std::sin(c.gamma * kPi / 180);
    const double d[3] = {c.volume / (c.b * c.c * sa), c.volume / (c.a * c.c * sb), c.volume / (c.a * c.b * sg)};
    for (int i = 0; i < 3; ++i) n[i] = static_cast<int>(std::clamp(d[i] / kOverlap, 1.0, 100.0));
    (void)cell;
  }
  int Cell(double x, int axis) const { return std::min(static_cast<int>(x * n[axis]), n[axis] - 1); }
  long Key(int i, int j, int k) const {
    return (static_cast<long>((i % n[0] + n[0]) % n[0]) * n[1] + (j % n[1] + n[1]) % n[1]) * n[2] + (k % n[2] + n[2]) % n[2];
  }
  void Add(const Vector3& p, std::size_t index) { cells[Key(Cell(p[0], 0), Cell(p[1], 1), Cell(p[2], 2))].push_back(index); }
  template <typename F>
  void Near(const Vector3& p, F&& visit) const {
    const int c[3] = {Cell(p[0], 0), Cell(p[1], 1), Cell(p[2], 2)};
    std::vector<long> seen;
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j)
        for (int k = -1; k <= 1; ++k) {
          const long key = Key(c[0] + i, c[1] + j, c[2] + k);
          if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
          seen.push_back(key);
          if (auto it = cells.find(key); it != cells.end())
            for (std::size_t index : it->second) visit(index);
        }
  }
};


// The sites of the cell that all overlap one another, greedily from `a`
// (the fullest first), hold one atom at most between them; the pairs are
// checked as they are placed.
void CheckOverlapClusters(const CifInput& in, const CellContents& cell, const Grid& grid,
                          const std::vector<double>& occupancy, const std::string& source) {
  const RealMatrix3& L = cell.lattice;
  const auto near = [&](std::size_t a, std::size_t b) {
    return Distance(L, cell.atoms[a].position, cell.atoms[b].position) < kOverlap;
  };
  for (std::size_t a = 0; a < cell.atoms.size(); ++a) {
    std::vector<std::size_t> others;
    grid.Near(cell.atoms[a].position, [&](std::size_t o) {
      if (o != a && near(a, o)) others.push_back(o);
    });
    if (others.size() < 2) continue;
    std::stable_sort(others.begin(), others.end(), [&](std::size_t x, std::size_t y) { return occupancy[x] > occupancy[y]; });
    std::vector<std::size_t> cluster{a};
    double sum = occupancy[a], widest = 0;
    for (std::size_t o : others) {
      if (!std::all_of(cluster.begin(), cluster.end(), [&](std::size_t c) { return near(c, o); })) continue;
      for (std::size_t c : cluster) widest = std::max(widest, Distance(L, cell.atoms[c].position, cell.atoms[o].position));
      cluster.push_back(o);
      sum += occupancy[o];
    }
    if (sum <= 1.01) continue;
    std::vector<std::string> labels;
    for (std::size_t c : cluster)
      for (std::size_t s : cell.atoms[c].sites)
        if (std::find(labels.begin(), labels.end(), in.atoms[s].label) == labels.end()) labels.push_back(in.atoms[s].label);
    const std::string names = NameList(labels);
    Fail(Where(source, in.atoms_line) + "atoms overlap: " + std::to_string(cluster.size()) + " places of " + names +
         " are all within " + Fixed(widest, 3) + " Å of one another in the cell, and their occupancies add up to " +
         Fixed(sum, 2) + ", more than one atom at one place");
  }
}

struct Image {
  Vector3 first{}, sum{};  // the first image, the sum of the others' offsets from it
  Vector3 moment{};
  int count = 0;
  std::vector<Vector3> distinct;  // the images apart from one another (beyond the tolerance)
};


// Atoms closer than an atom in a small cell, whose distance times ten is a
// bond: the cell may be in nm (a cell of 0.5 to 5 nm written as if in Å).
std::string UnitHint(const CrystalCell& cell, double distance) {
  constexpr double kSmallCell = 5;
  return std::max({cell.a, cell.b, cell.c}) < kSmallCell && 10 * distance >= 0.7
             ? " (are the cell's lengths in nm? CIF gives them in Å)"
             : "";
}

// The nearest two atoms of the cell: no atom of a crystal is 50 Å from
// every other, so a cell in pm shows it. Sought only where the cell is
// roomy enough (a packing of spheres of diameter d needs 0.74 pi d^3 / 6
// per atom, so d above 50 Å needs more than 89,000 Å^3 per atom).
void NoteFarApart(const CellContents& cell, const CrystalCell& c, std::vector<std::string>& notes) {
  constexpr double kFar = 50;
  const std::size_t n = cell.atoms.size();
  if (n == 0 || c.volume / static_cast<double>(n) < 89000) return;
  double nearest = std::min({c.a, c.b, c.c});  // an atom and its image in the next cell
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) nearest = std::min(nearest, Distance(cell.lattice, cell.atoms[i].position, cell.atoms[j].position));
  if (nearest > kFar)
    notes.push_back("the nearest atoms are " + Fixed(nearest, 1) + " Å apart, far more than any bond: are the cell's "
                    "lengths in pm? CIF gives them in Å (the analysis takes them as written)");
}

// Site s listed again: its atom within kDuplicate of an atom of an earlier
// site of the same element, where the two could not share the place (their
// occupancies above one). Its orbit is then that site's: it is marked and
// left out.
bool MarkDuplicate(const CifInput& in, CellContents& cell, const Grid& grid, const std::vector<double>& occupancy,
                   std::size_t s, const Image& first) {
  Vector3 p{};
  for (std::size_t i = 0; i < 3; ++i) p[i] = Wrap(first.first[i] + first.sum[i] / first.count);
  bool found = false;
  grid.Near(p, [&](std::size_t other) {
    const double d = Distance(cell.lattice, cell.atoms[other].position, p);
    if (found || d >= kDuplicate || occupancy[other] + in.atoms[s].occupancy <= 1.01) return;
    for (std::size_t t : cell.atoms[other].sites)
      if (in.atoms[t].element == in.atoms[s].element) {
        cell.duplicate_of[s] = t;
        cell.duplicate_distance[s] = d;
        found = true;
        return;
      }
  });
  return found;
}

}  // namespace

std::string NameList(const std::vector<std::string>& labels) {
  constexpr std::size_t kNamed = 8;
  const std::size_t named = labels.size() > kNamed ? kNamed - 1 : labels.size();
  std::string names;
  for (std::size_t k = 0; k < named; ++k)
    names += (k == 0 ? "" : k + 1 == labels.size() ? " and " : ", ") + Quoted(labels[k]);
  if (named < labels.size()) names += " and " + std::to_string(labels.size() - named) + " others";
  return names;
}

RealMatrix3 CellLattice(const CrystalCell& c) {
  const double ca = std::cos(c.alpha * kPi / 180), cb = std::cos(c.beta * kPi / 180);
  const double cg = std::cos(c.gamma * kPi / 180), sg = std::sin(c.gamma * kPi / 180);
  RealMatrix3 l{};
  l[0] = {c.a, c.b * cg, c.c * cb};
  l[1] = {0, c.b * sg, c.c * (ca - cb * cg) / sg};
  l[2] = {0, 0, c.volume / (c.a * c.b * sg)};
  return l;
}

double Distance(const RealMatrix3& lattice, const Vector3& a, const Vector3& b) {
  return Length(Apply(lattice, Delta(a, b)));
}

CellContents ExpandCell(const CifInput& in, double tolerance, const std::string& source, std::vector<std::string>& notes) {
  CellContents cell;
  cell.lattice = CellLattice(in.cell);
  const RealMatrix3& L = cell.lattice;
  // Moments along the unit vectors of a, b, c, in Cartesian axes; an
  // operation turns an axial vector by det(R) R and time reversal turns it round.
  RealMatrix3 to_cartesian{}, lattice_inverse{};
  const double length[3] = {in.cell.a, in.cell.b, in.cell.c};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) to_cartesian[i][j] = L[i][j] / length[j];
  // L is upper triangular.
  lattice_inverse[0][0] = 1 / L[0][0];
  lattice_inverse[1][1] = 1 / L[1][1];
  lattice_inverse[2][2] = 1 / L[2][2];
  lattice_inverse[0][1] = -L[0][1] / (L[0][0] * L[1][1]);
  lattice_inverse[1][2] = -L[1][2] / (L[1][1] * L[2][2]);
  lattice_inverse[0][2] = (L[0][1] * L[1][2] - L[0][2] * L[1][1]) / (L[0][0] * L[1][1] * L[2][2]);

  // Images of one atom closer than an atom (kOverlap) are one atom at their
  // mean; beyond `same` they were apart, and a note says so.
  const double same = std::max(tolerance, 0.01);
  std::vector<std::vector<Image>> images(in.atoms.size());
  std::size_t total = 0;
  for (std::size_t s = 0; s < in.atoms.size(); ++s) {
    const CrystalAtom& atom = in.atoms[s];
    const Vector3 moment = atom.moment ? Apply(to_cartesian, *atom.moment) : Vector3{};
    for (const CellOperation& op : in.operations) {
      Vector3 p{};
      RealMatrix3 r{};
      for (std::size_t i = 0; i < 3; ++i) {
        p[i] = op.translation[i] / 24.0;
        for (std::size_t j = 0; j < 3; ++j) {
          p[i] += op.rotation[i][j] * atom.position[j];
          r[i][j] = op.rotation[i][j];
        }
        p[i] = Wrap(p[i]);
      }
      // The moment: det(R) L R L^-1 m, turned round by time reversal.
      Vector3 m = Apply(L, Apply(r, Apply(lattice_inverse, moment)));
      const double sign = Determinant(op.rotation) * op.time_reversal;
      for (double& x : m) x *= sign;
      auto near = std::find_if(images[s].begin(), images[s].end(),
                               [&](const Image& im) { return Distance(L, im.first, p) < kOverlap; });
      if (near == images[s].end()) {
        images[s].push_back(Image{p, {}, m, 1, {p}});
        if (++total > kMaxCellAtoms)
          Fail(Where(source, in.atoms_line) + "the cell holds more than " + std::to_string(kMaxCellAtoms) +
               " atoms; larger cells are not taken (the symmetry search grows as the square of the atoms)");
      } else {
        const Vector3 d = Delta(near->first, p);
        for (std::size_t i = 0; i < 3; ++i) {
          near->sum[i] += d[i];
          near->moment[i] += m[i];
        }
        ++near->count;
        if (std::none_of(near->distinct.begin(), near->distinct.end(), [&](const Vector3& q) { return Distance(L, q, p) < same; }))
          near->distinct.push_back(p);
      }
    }
    cell.multiplicity.push_back(static_cast<int>(images[s].size()));
  }

  if (in.magnetic || std::any_of(in.atoms.begin(), in.atoms.end(), [](const CrystalAtom& a) { return a.moment.has_value(); }))
    cell.moments = true;
  Grid grid(cell, in.cell);
  std::vector<double> occupancy;
  bool split = false;
  std::vector<std::string> moved, split_images, split_sites;
  double moved_most = 0, moved_apart = 0, split_widest = 0;
  cell.content.assign(in.atoms.size(), 0);
  cell.duplicate_of.assign(in.atoms.size(), kNoSite);
  cell.duplicate_distance.assign(in.atoms.size(), 0);
  for (std::size_t s = 0; s < in.atoms.size(); ++s) {
    const CrystalAtom& atom = in.atoms[s];
    if (MarkDuplicate(in, cell, grid, occupancy, s, images[s].front())) continue;
    bool was_moved = false, was_split = false;
    for (const Image& im : images[s]) {
      Vector3 p{};
      Vector3 m{};
      for (std::size_t i = 0; i < 3; ++i) {
        p[i] = Wrap(im.first[i] + im.sum[i] / im.count);
        m[i] = im.moment[i] / im.count;
      }
      // A partly occupied atom's images so close are one split site, their
      // occupancies added; a fuller atom's are one atom pushed off its
      // special position, taken on it.
      double share = atom.occupancy;
      if (im.distinct.size() > 1) {
        const double added = atom.occupancy * static_cast<double>(im.distinct.size());
        if (added <= 1.01) {
          share = std::min(added, 1.0);
          was_split = true;
          for (const Vector3& q : im.distinct) split_widest = std::max(split_widest, 2 * Distance(L, q, p));
        } else {
          // A cell written in nm crowds every atom's images so: refused with the hint.
          if (std::max({in.cell.a, in.cell.b, in.cell.c}) < kNanometreCell)
            Fail(Where(source, in.atoms_line) + "atoms overlap: images of " + Quoted(atom.label) + " are " +
                 Fixed(Distance(L, im.distinct[0], im.distinct[1]), 3) + " Å apart in the cell, closer than an atom" +
                 UnitHint(in.cell, Distance(L, im.distinct[0], im.distinct[1])));
          was_moved = true;
          for (const Vector3& q : im.distinct) {
            moved_most = std::max(moved_most, Distance(L, q, p));
            for (const Vector3& r : im.distinct) moved_apart = std::max(moved_apart, Distance(L, q, r));
          }
        }
      }
      cell.content[s] += share;
      std::size_t shared = cell.atoms.size();
      grid.Near(p, [&](std::size_t other) {
        const double d = Distance(L, cell.atoms[other].position, p);
        if (d >= kOverlap) return;
        const std::size_t t = cell.atoms[other].sites.front();
        if (occupancy[other] + share > 1.01)
          Fail(Where(source, in.atoms_line) + "atoms overlap: " + Quoted(in.atoms[t].label) + " and " +
               Quoted(atom.label) + " are " + Fixed(d, 3) + " Å apart in the cell, and their occupancies add up to " +
               Fixed(occupancy[other] + share, 2) + ", more than one atom at one place" + UnitHint(in.cell, d));
        if (d < same) shared = other;
        else split = true;
      });
      if (shared < cell.atoms.size()) {
        cell.atoms[shared].sites.push_back(s);
        cell.atoms[shared].shares.push_back(share);
        occupancy[shared] += share;
        for (std::size_t i = 0; i < 3; ++i) cell.atoms[shared].moment[i] += m[i];
        continue;
      }
      grid.Add(p, cell.atoms.size());
      cell.atoms.push_back(CellAtom{p, 0, {s}, {share}, m});
      occupancy.push_back(share);
    }
    if (was_moved) moved.push_back(atom.label);
    if (was_split) split_images.push_back(atom.label);
  }
  CheckOverlapClusters(in, cell, grid, occupancy, source);
  NoteFarApart(cell, in.cell, notes);
  if (!moved.empty())
    notes.push_back("atoms moved onto special positions: the operations put images of " + NameList(moved) + " up to " +
                    Fixed(moved_apart, 3) + " Å apart, closer than an atom (" + Fixed(kOverlap, 1) +
                    " Å); each is taken on its special position (the mean of its images), moved by up to " +
                    Fixed(moved_most, 3) + " Å");
  if (!split_images.empty())
    notes.push_back("split sites: images of " + NameList(split_images) + ", partly occupied, lie up to " +
                    Fixed(split_widest, 3) + " Å apart, closer than " + Fixed(kOverlap, 1) +
                    " Å; each group is one atom at its mean with the occupancies added (the average structure)");
  if (split)
    notes.push_back("some sites are split: partly occupied positions of different sites less than " + Fixed(kOverlap, 1) +
                    " Å apart are taken as separate atoms");

  // Species: the element and occupancy of each site on the place.
  std::map<std::string, int> species;
  bool partial = false;
  for (CellAtom& a : cell.atoms) {
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < a.sites.size(); ++k) {
      const double share = a.shares[k];
      partial = partial || share < 1;
      parts.push_back(in.atoms[a.sites[k]].element + (share < 1 ? Fixed(share, 3) : ""));
    }
    std::sort(parts.begin(), parts.end());
    std::string key;
    for (const std::string& p : parts) key += (key.empty() ? "" : "+") + p;
    auto [it, added] = species.emplace(key, static_cast<int>(cell.species.size()));
    if (added) cell.species.push_back(key);
    a.species = it->second;
  }
  if (partial)
    notes.push_back("partly occupied sites: the average structure is analysed, each such site as one atom of its own "
                    "kind (sites of different occupancy are told apart)");
  return cell;
}

}  // namespace ombrivax
