#include "numerical/longitudinal.hpp"

#include <cmath>

#include "numerical/elastic.hpp"
#include "core/error.hpp"
#include "numerical/magnitude.hpp"
#include "numerical/rotate.hpp"

namespace ombrivax {

namespace {

std::string Letters(int rank) { return std::string("ijklmnop").substr(0, std::size_t(rank)); }

}  // namespace

DirectionalReport AnalyzeDirectional(const TensorType& type, const std::vector<double>& t,
                                     const std::vector<Vector3>& directions, const std::vector<Vector3>& across) {
  if (type.rank == 0) Fail("a scalar has the same value in every direction");
  if (!across.empty() && across.size() != directions.size())
    Fail("give one transverse direction " + ParameterMention("across") + " for each " + ParameterMention("direction") +
         ": " + std::to_string(across.size()) + " for " + std::to_string(directions.size()));
  CheckMagnitudes(t, "the tensor");
  for (const Vector3& d : directions) CheckDirection(d);
  DirectionalReport r;
  r.values.reserve(directions.size());
  for (const Vector3& d : directions) {
    const double norm = Norm(d);  // Normalized(d), its norm taken once
    if (!(norm > 0)) Fail("a direction is zero: it points nowhere");
    r.values.push_back({{d[0] / norm, d[1] / norm, d[2] / norm}, 0});
  }
  SphereFunction f;
  Matrix6 s{};
  const bool stiffness = type.preset && std::string_view(type.preset->name) == "elastic";
  const bool compliance = type.preset && std::string_view(type.preset->name) == "compliance";
  if (stiffness || compliance) {
    r.young = true;
    r.quantity = "E(n) = 1/(s_ijkl n_i n_j n_k n_l), Young's modulus";
    if (compliance) {
      s = ComplianceMatrix(t);
    } else {
      const Matrix6 c = StiffnessMatrix(t);
      Matrix6 sym{};
      for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) sym[i][j] = (c[i][j] + c[j][i]) / 2;
      if (!Invert(sym, s)) Fail("the stiffness matrix is singular: it has no compliance, so E(n) is undefined");
    }
    f = [s](const Vector3& n, Vector3*) { return YoungModulus(s, n); };
  } else {
    const std::string name = type.symbol + "(n) = " + type.symbol + "_" + Letters(type.rank);
    std::string product;
    for (int k = 0; k < type.rank; ++k) product += std::string(" n_") + "ijklmnop"[k];
    r.quantity = name + product + (type.rank == 1 ? "" : ", the longitudinal value");
    const int rank = type.rank;
    f = [t, rank](const Vector3& n, Vector3*) { return LongitudinalValue(t, rank, n); };
  }
  for (DirectionalValue& v : r.values) v.value = f(v.direction, nullptr);
  r.min = MinimumOnSphere(f);
  r.max = MaximumOnSphere(f);
  if (r.young || type.rank % 2 == 0) {
    // Even: n and -n give the same value.
    r.min.direction = CanonicalAxis(r.min.direction);
    r.max.direction = CanonicalAxis(r.max.direction);
  }
  if (r.young && !(r.min.value > 0))
    Fail("the elastic tensor is not positive definite: E(n) changes sign or passes through infinity (elastic FILE "
         "tells its eigenvalues)");
  if (r.min.value > 0) r.anisotropy = r.max.value / r.min.value;
  std::vector<double> figures{r.min.value, r.max.value, r.anisotropy.value_or(1)};
  for (const DirectionalValue& v : r.values) figures.push_back(v.value);
  CheckFinite(figures, "the tensor's entries are too far apart in magnitude (a singular stiffness?)");
  r.isotropic = SameAlongEveryDirection(r.min.value, r.max.value);
  if (type.rank == 3 || !across.empty()) {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (std::size_t i = 0; i < across.size(); ++i) pairs.emplace_back(directions[i], across[i]);
    r.transverse = AnalyzeTransverse(type, t, pairs);
  }
  return r;
}

}  // namespace ombrivax
