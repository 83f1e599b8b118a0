#include "numerical/rotate.hpp"

#include <cstddef>

#include "numerical/magnitude.hpp"

namespace ombrivax {

namespace {

std::size_t Index4(int i, int j, int k, int l) { return std::size_t(((i * 3 + j) * 3 + k) * 3 + l); }

}  // namespace

std::vector<double> RotateTensor(const std::vector<double>& t, int rank, bool axial, const RealMatrix3& r) {
  CheckMagnitudes(t, "the tensor");
  CheckFinite(std::span(r[0].data(), 9), "the rotation is not a finite matrix");
  // One index at a time: position p of the tuple (base-3 digit of weight
  // 3^(rank-1-p)) is contracted with R.
  std::vector<double> cur = t, next(t.size());
  std::size_t weight = 1;
  for (int p = rank - 1; p >= 0; --p, weight *= 3) {
    for (std::size_t flat = 0; flat < cur.size(); ++flat) {
      const std::size_t digit = flat / weight % 3, base = flat - digit * weight;
      double sum = 0;
      for (std::size_t k = 0; k < 3; ++k) sum += r[digit][k] * cur[base + k * weight];
      next[flat] = sum;
    }
    cur.swap(next);
  }
  if (axial && Determinant3(r) < 0)
    for (double& x : cur) x = -x;
  return cur;
}

Matrix6 BondStressMatrix(const RealMatrix3& r) {
  Matrix6 m{};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) {
      const int i = kVoigtPairs[a][0], j = kVoigtPairs[a][1], k = kVoigtPairs[b][0], l = kVoigtPairs[b][1];
      m[a][b] = r[i][k] * r[j][l] + (k != l ? r[i][l] * r[j][k] : 0.0);
    }
  return m;
}

Matrix6 BondStrainMatrix(const RealMatrix3& r) {
  Matrix6 n = BondStressMatrix(r);
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) n[a][b] *= (a < 3 ? 1.0 : 2.0) / (b < 3 ? 1.0 : 2.0);
  return n;
}

Matrix6 RotateStiffness(const Matrix6& c, const RealMatrix3& r) {
  const Matrix6 m = BondStressMatrix(r);
  return Multiply(Multiply(m, c), Transposed(m));
}

Matrix6 RotateCompliance(const Matrix6& s, const RealMatrix3& r) {
  const Matrix6 n = BondStrainMatrix(r);
  return Multiply(Multiply(n, s), Transposed(n));
}

namespace {

std::vector<double> Tensor(const Matrix6& v, bool compliance) {
  std::vector<double> t(81);
  static const int kVoigt[3][3] = {{0, 5, 4}, {5, 1, 3}, {4, 3, 2}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          const int a = kVoigt[i][j], b = kVoigt[k][l];
          const double w = compliance ? (a < 3 ? 1.0 : 2.0) * (b < 3 ? 1.0 : 2.0) : 1.0;
          t[Index4(i, j, k, l)] = v[a][b] / w;
        }
  return t;
}

Matrix6 Matrix(const std::vector<double>& t, bool compliance) {
  Matrix6 v{};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) {
      const double w = compliance ? (a < 3 ? 1.0 : 2.0) * (b < 3 ? 1.0 : 2.0) : 1.0;
      v[a][b] = w * t[Index4(kVoigtPairs[a][0], kVoigtPairs[a][1], kVoigtPairs[b][0], kVoigtPairs[b][1])];
    }
  return v;
}

}  // namespace

std::vector<double> StiffnessTensor(const Matrix6& c) { return Tensor(c, false); }
std::vector<double> ComplianceTensor(const Matrix6& s) { return Tensor(s, true); }
Matrix6 StiffnessMatrix(const std::vector<double>& t) { return Matrix(t, false); }
Matrix6 ComplianceMatrix(const std::vector<double>& t) { return Matrix(t, true); }

}  // namespace ombrivax
