#include "groups/describe.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/error.hpp"
#include "groups/jones.hpp"

namespace ombrivax {

namespace {

// The directions along which International Tables, Vol. A, name the axes and
// mirror normals of m-3m (cubic axes) and 6/mmm (hexagonal axes).
struct TablesAxis {
  bool hexagonal;
  int u, v, w;
};

constexpr TablesAxis kTablesAxes[] = {
    {false,  1,  0,  0},
    {false,  0,  1,  0},
    {false,  0,  0,  1},
    {false,  1,  1,  0},
    {false,  1, -1,  0},
    {false,  0,  1,  1},
    {false,  0,  1, -1},
    {false,  1,  0,  1},
    {false, -1,  0,  1},
    {false,  1,  1,  1},
    {false,  1, -1, -1},
    {false, -1,  1, -1},
    {false, -1, -1,  1},
    {true,   0,  0,  1},
    {true,   1,  0,  0},
    {true,   0,  1,  0},
    {true,   1,  1,  0},
    {true,   1, -1,  0},
    {true,   1,  2,  0},
    {true,   2,  1,  0},
};

constexpr int kLargestEntry = 64;

int Gcd3(const Row3i& v) { return std::gcd(std::gcd(std::abs(v[0]), std::abs(v[1])), std::abs(v[2])); }

Row3i Negated(const Row3i& v) { return {-v[0], -v[1], -v[2]}; }

Matrix3i Negated(const Matrix3i& m) {
  Matrix3i r = m;
  for (auto& row : r)
    for (int& x : row) x = -x;
  return r;
}

Row3i Column(const Matrix3i& m, int j) { return {m[0][j], m[1][j], m[2][j]}; }

// The matrix with columns a, b, c.
Matrix3i FromColumns(const Row3i& a, const Row3i& b, const Row3i& c) {
  return {{{a[0], b[0], c[0]}, {a[1], b[1], c[1]}, {a[2], b[2], c[2]}}};
}

bool IsTablesAxis(const Row3i& v, bool hexagonal) {
  for (const auto& a : kTablesAxes)
    if (a.hexagonal == hexagonal && a.u == v[0] && a.v == v[1] && a.w == v[2]) return true;
  return false;
}

}  // namespace

std::string DirectionLabel(const Row3i& uvw) {
  return std::to_string(uvw[0]) + std::to_string(uvw[1]) + std::to_string(uvw[2]);
}

OperationDescription DescribeOperation(const Matrix3i& m, bool hexagonal) {
  OperationDescription d;
  const auto fail = [&] {
    Fail(Quoted(JonesSymbol(m)) +
         " is not a crystallographic point operation: its determinant must be 1 or -1 and it must be a rotation or "
         "rotoinversion of order 1, 2, 3, 4 or 6");
  };
  // The entries of these axes' operations and their powers are -1, 0 and 1;
  // a bound far above keeps every product below exact in int.
  const auto check_entries = [&](const Matrix3i& a) {
    for (const auto& row : a)
      for (const int x : row)
        if (x > kLargestEntry || x < -kLargestEntry) fail();
  };
  check_entries(m);
  d.determinant = Determinant(m);
  d.trace = Trace(m);
  if (d.determinant != 1 && d.determinant != -1) fail();
  const Matrix3i w = d.determinant > 0 ? m : Negated(m);  // the rotation part
  // The type from the trace of the rotation part: 1 + 2 cos(360 / n degrees).
  int n = 0;
  switch (Trace(w)) {
    case 3: n = 1; break;
    case -1: n = 2; break;
    case 0: n = 3; break;
    case 1: n = 4; break;
    case 2: n = 6; break;
    default: fail();
  }
  Matrix3i power = IdentityMatrix();
  Matrix3i sum{};
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) sum[i][j] += power[i][j];
    power = power * w;
    check_entries(power);
  }
  if (power != IdentityMatrix()) fail();
  d.order = 1;
  for (power = m; power != IdentityMatrix(); power = power * m) ++d.order;

  const bool proper = d.determinant > 0;
  if (n == 1) {
    d.symbol = d.name = proper ? "1" : "-1";
    return d;
  }
  Row3i axis{};
  for (int j = 0; j < 3 && axis == Row3i{}; ++j) axis = Column(sum, j);
  const int g = Gcd3(axis);
  for (int& x : axis) x /= g;

  int sense = 0;
  if (n > 2) {
    for (int j = 0; j < 3 && sense == 0; ++j) {
      Row3i x{};
      x[j] = 1;
      sense = Determinant(FromColumns(axis, x, Column(w, j)));  // 0 when x lies along the axis
    }
    sense = sense > 0 ? 1 : -1;
  }
  if (!IsTablesAxis(axis, hexagonal)) {
    // Not a direction of the Tables: turned so that its first index is positive.
    const auto first = std::find_if(axis.begin(), axis.end(), [](int x) { return x != 0; });
    if (IsTablesAxis(Negated(axis), hexagonal) || *first < 0) {
      axis = Negated(axis);
      sense = -sense;
    }
  }
  d.axis = axis;
  d.symbol.clear();
  if (n == 2) {
    d.symbol += proper ? '2' : 'm';
  } else {
    if (!proper) d.symbol += '-';
    d.symbol += static_cast<char>('0' + n);
    d.symbol += sense > 0 ? '+' : '-';
  }
  d.name = d.symbol + " [" + DirectionLabel(axis) + "]";
  return d;
}

}  // namespace ombrivax
