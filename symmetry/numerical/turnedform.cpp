#include "numerical/turnedform.hpp"

#include <cmath>

#include "core/error.hpp"

namespace ombrivax {

namespace {

using SurdVector = std::array<Surd, 3>;

Surd Dot(const SurdVector& a, const SurdVector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

SurdVector Cross(const SurdVector& a, const SurdVector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The exact Cartesian vector (not normalized) of integer indices.
SurdVector ExactVector(const CrystalDirection& d, const Lattice& lattice) {
  // CartesianDirection refuses what needs the cell's lengths.
  Lattice plain = lattice;
  plain.lengths = plain.angles = {0, 0, 0};
  CartesianDirection(d, plain);
  const Vector3 uvw = d.kind == Written::kCartesian ? Vector3{d.indices[0], d.indices[1], d.indices[2]} : ThreeIndices(d, lattice);
  std::array<std::int64_t, 3> n{};
  for (int k = 0; k < 3; ++k) {
    if (std::abs(uvw[std::size_t(k)]) > 1e6 || uvw[std::size_t(k)] != std::round(uvw[std::size_t(k)]))
      Fail("the direction " + Quoted(d.text) + " needs integer indices (up to a million) for an exact frame");
    n[std::size_t(k)] = std::int64_t(uvw[std::size_t(k)]);
  }
  if (d.kind != Written::kCartesian && lattice.family == LatticeFamily::kHexagonal)
    return {Surd(Rational(2 * n[0] - n[1], 2)), Surd::FromQuadratic(Quadratic(0, Rational(n[1], 2))), Surd(n[2])};
  return {Surd(n[0]), Surd(n[1]), Surd(n[2])};
}

// T'_i.. = (det R)^axial R_ip .. T_p.., one index at a time.
std::vector<Surd> Turn(const std::vector<Surd>& t, int rank, bool axial, const ExactFrame& frame) {
  std::vector<Surd> cur = t, next(t.size());
  std::size_t weight = 1;
  for (int p = rank - 1; p >= 0; --p, weight *= 3) {
    for (std::size_t flat = 0; flat < cur.size(); ++flat) {
      const std::size_t digit = flat / weight % 3, base = flat - digit * weight;
      Surd sum;
      for (std::size_t k = 0; k < 3; ++k)
        if (!frame.rows[digit][k].is_zero() && !cur[base + k * weight].is_zero())
          sum += frame.rows[digit][k] * cur[base + k * weight];
      next[flat] = sum;
    }
    cur.swap(next);
  }
  if (axial && frame.determinant < 0)
    for (Surd& x : cur) x = -x;
  return cur;
}

bool Longitudinal(const TensorComponent& c) {
  for (int i : c.indices)
    if (i != c.indices.front()) return false;
  return true;
}

}  // namespace

ExactFrame GetExactFrame(const std::vector<FrameAxis>& axes, const Lattice& lattice) {
  RotationFromAxes(axes, lattice);  // the checks and messages of the numeric frame
  ExactFrame f;
  bool have[3] = {false, false, false};
  for (const FrameAxis& a : axes) {
    const SurdVector v = ExactVector(a.direction, lattice);
    const Surd length = Surd::Sqrt(Dot(v, v).terms().at(1));
    for (int k = 0; k < 3; ++k) f.rows[std::size_t(a.axis)][std::size_t(k)] = v[std::size_t(k)] / length;
    have[a.axis] = true;
  }
  for (std::size_t i = 0; i < axes.size(); ++i)
    for (std::size_t j = i + 1; j < axes.size(); ++j)
      if (!Dot(f.rows[std::size_t(axes[i].axis)], f.rows[std::size_t(axes[j].axis)]).is_zero())
        Fail("the new axes " + Quoted(axes[i].direction.text) + " and " + Quoted(axes[j].direction.text) +
             " are not exactly perpendicular");
  for (int k = 0; k < 3; ++k)
    if (!have[k]) f.rows[std::size_t(k)] = Cross(f.rows[std::size_t((k + 1) % 3)], f.rows[std::size_t((k + 2) % 3)]);
  const Surd det = Dot(f.rows[0], Cross(f.rows[1], f.rows[2]));
  f.determinant = det.to_double() > 0 ? 1 : -1;
  return f;
}

TurnedForm TurnForm(const TensorForm& form, const ExactFrame& frame) {
  TurnedForm out;
  out.form = form;
  out.frame = frame;
  const std::size_t nfree = form.free.size(), ncomp = form.components.size();
  // a[c][f]: the named entry c in the new frame when free parameter f of the
  // old frame is 1 and the others 0.
  std::vector<std::vector<Surd>> a(ncomp, std::vector<Surd>(nfree));
  for (std::size_t f = 0; f < nfree; ++f) {
    std::vector<Surd> t(form.places.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      const TensorPlace& p = form.places[i];
      if (p.sign == 0) continue;
      for (const TensorTerm& term : form.values[p.component])
        if (term.free == f)
          t[i] = Surd::FromQuadratic(term.coefficient) / Surd(form.components[p.component].factor) * Surd(p.sign);
    }
    const std::vector<Surd> turned = Turn(t, form.type.rank, form.type.axial, frame);
    for (std::size_t c = 0; c < ncomp; ++c) {
      std::vector<int> tuple;
      for (int i : form.components[c].indices) tuple.push_back(i - 1);
      a[c][f] = turned[TupleIndex(tuple)] * Surd(form.components[c].factor);
    }
  }
  // The new free components: rows of a independent of those chosen before,
  // the longitudinal components first, then by name. `basis` keeps the chosen
  // rows reduced (pivot columns in `pivots`), `inverse` how each is made of them.
  std::vector<std::size_t> order;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t c = 0; c < ncomp; ++c)
      if (Longitudinal(form.components[c]) == (pass == 0)) order.push_back(c);
  std::vector<std::vector<Surd>> reduced;  // chosen rows, reduced
  std::vector<std::vector<Surd>> combo;    // reduced row k = sum combo[k][j] a[free_j]
  std::vector<std::size_t> pivots;
  for (std::size_t c : order) {
    if (out.free.size() == nfree) break;
    std::vector<Surd> row = a[c];
    std::vector<Surd> how(nfree);
    how[out.free.size()] = Surd(1);
    for (std::size_t k = 0; k < reduced.size(); ++k) {
      const Surd x = row[pivots[k]];
      if (x.is_zero()) continue;
      for (std::size_t j = 0; j < nfree; ++j) {
        if (!reduced[k][j].is_zero()) row[j] = row[j] - x * reduced[k][j];
        if (!combo[k][j].is_zero()) how[j] = how[j] - x * combo[k][j];
      }
    }
    std::size_t pivot = 0;
    while (pivot < nfree && row[pivot].is_zero()) ++pivot;
    if (pivot == nfree) continue;
    const Surd scale = row[pivot];
    for (std::size_t j = 0; j < nfree; ++j) {
      if (!row[j].is_zero()) row[j] = row[j] / scale;
      if (!how[j].is_zero()) how[j] = how[j] / scale;
    }
    // Keep the earlier rows reduced in the new pivot column.
    for (std::size_t k = 0; k < reduced.size(); ++k) {
      const Surd x = reduced[k][pivot];
      if (x.is_zero()) continue;
      for (std::size_t j = 0; j < nfree; ++j) {
        if (!row[j].is_zero()) reduced[k][j] = reduced[k][j] - x * row[j];
        if (!how[j].is_zero()) combo[k][j] = combo[k][j] - x * how[j];
      }
    }
    reduced.push_back(row);
    combo.push_back(how);
    pivots.push_back(pivot);
    out.free.push_back(c);
  }
  if (out.free.size() != nfree) Fail("the turned form lost free components (an internal fault)");
  // With reduced rows the identity on the pivots, any a[c] = sum over k of
  // a[c][pivot_k] * reduced[k]; so a[c] = sum_k a[c][pivot_k] sum_j combo[k][j] a[free_j].
  out.values.assign(ncomp, {});
  for (std::size_t c = 0; c < ncomp; ++c) {
    std::vector<Surd> coefficient(nfree);
    for (std::size_t k = 0; k < reduced.size(); ++k) {
      const Surd x = a[c][pivots[k]];
      if (x.is_zero()) continue;
      for (std::size_t j = 0; j < nfree; ++j)
        if (!combo[k][j].is_zero()) coefficient[j] += x * combo[k][j];
    }
    for (std::size_t j = 0; j < nfree; ++j)
      if (!coefficient[j].is_zero()) out.values[c].push_back({j, coefficient[j]});
  }
  return out;
}

std::optional<TensorForm> AsTensorForm(const TurnedForm& turned) {
  TensorForm form = turned.form;
  form.free = turned.free;
  for (std::size_t c = 0; c < form.values.size(); ++c) {
    form.values[c].clear();
    for (const TurnedTerm& t : turned.values[c]) {
      const auto q = t.coefficient.to_quadratic();
      if (!q) return std::nullopt;
      form.values[c].push_back({t.free, *q});
    }
  }
  return form;
}

}  // namespace ombrivax
