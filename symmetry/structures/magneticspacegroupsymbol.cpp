#include "structures/magneticspacegroupsymbol.hpp"

#include <spglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "groups/pointgroup.hpp"
#include "groups/spacegroup.hpp"
#include "magnetic/magneticgroup.hpp"
#include "structures/magneticstructure.hpp"

namespace ombrivax {

namespace {

bool Half(double x) { return std::abs(x - std::floor(x) - 0.5) < 1e-6; }
bool Whole(double x) { return std::abs(x - std::round(x)) < 1e-6; }

// The first Hall number of a space-group type: spglib's standard setting.
int StandardHallNumber(int number) {
  for (int h = 1; h <= 530; ++h)
    if (spg_get_spacegroup_type(h).number == number) return h;
  return 0;
}

}  // namespace

char AntiTranslationLetter(char lattice, bool triclinic, const std::array<double, 3>& t0,
                           const std::vector<std::array<double, 3>>& centrings) {
  if (triclinic || lattice == 'F') return 'S';
  if (lattice == 'R') return 'I';
  char best = 0;
  int fewest = 4;
  for (const std::array<double, 3>& c : centrings) {
    int halves = 0, zero = -1, half = -1;
    bool plain = true;
    for (std::size_t i = 0; i < 3; ++i) {
      const double x = t0[i] + c[i];
      if (Half(x)) {
        ++halves;
        half = half < 0 ? static_cast<int>(i) : half;
      } else if (Whole(x)) {
        zero = zero < 0 ? static_cast<int>(i) : zero;
      } else {
        plain = false;
      }
    }
    if (!plain || halves == 0) continue;
    const char letter = halves == 3 ? 'I' : halves == 2 ? static_cast<char>('A' + zero) : static_cast<char>('a' + half);
    if (halves < fewest || (halves == fewest && letter < best)) {
      fewest = halves;
      best = letter;
    }
  }
  return best;
}

MagneticSymbols MagneticSpaceGroupSymbols(int uni_number) {
  const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(uni_number);
  const std::string bns_number = type.bns_number;
  const int number = std::atoi(bns_number.substr(0, bns_number.find('.')).c_str());
  const int hall = StandardHallNumber(number);
  if (hall == 0) return {};
  const std::string f = spg_get_spacegroup_type(hall).international_short;
  MagneticSymbols out;
  if (type.type == 1) out.bns = f;
  if (type.type == 2) out.bns = f + "1'";
  if (type.type == 3 || type.type == 4) {
    int rotations[384][3][3];
    double translations[384][3];
    int time_reversals[384];
    const int n = spg_get_magnetic_symmetry_from_database(rotations, translations, time_reversals, uni_number, 0);
    std::vector<Matrix3i> matrices;
    std::vector<MagneticOperation> operations;
    std::vector<std::array<double, 3>> centrings;
    std::array<double, 3> t0{};
    bool anti = false;
    for (int k = 0; k < n; ++k) {
      Matrix3i r;
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) r[i][j] = rotations[k][i][j];
      const std::array<double, 3> t = {translations[k][0], translations[k][1], translations[k][2]};
      if (r == IdentityMatrix() && time_reversals[k] == 0) centrings.push_back(t);
      if (r == IdentityMatrix() && time_reversals[k] != 0 && !anti) {
        t0 = t;
        anti = true;
      }
      if (std::find(matrices.begin(), matrices.end(), r) == matrices.end()) matrices.push_back(r);
      operations.push_back({r, time_reversals[k] != 0});
    }
    if (type.type == 3) {
      const MagneticPointGroup g = ClosedMagneticGroup(GeneratePointGroup(matrices, IsHexagonalFamily(number)), operations);
      out.bns = PrimedSpaceGroupSymbol(f, g.symbol);
    } else if (anti) {
      const char letter = AntiTranslationLetter(f[0], number <= 2, t0, centrings);
      if (letter) out.bns = f.substr(0, 1) + "_" + letter + f.substr(1);
    }
  }
  if (type.type != 4) out.og = out.bns;
  return out;
}

}  // namespace ombrivax
