// The BNS and OG symbols of the 1,651 magnetic space-group types, each
// checked against spglib's database from the other side: the symbol read
// back into a group (its family space group, its anti-translation, its
// primes) must be the database's group, and some against printed tables.
#include <gtest/gtest.h>

#include <spglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "magnetic/magneticgroup.hpp"
#include "structures/magneticspacegroupsymbol.hpp"

using namespace ombrivax;

namespace {

struct DatabaseOperation {
  Matrix3i rotation;
  std::array<double, 3> translation;
  bool time_reversal;
};

std::vector<DatabaseOperation> Operations(int uni) {
  static int rotations[384][3][3];
  static double translations[384][3];
  static int time_reversals[384];
  const int n = spg_get_magnetic_symmetry_from_database(rotations, translations, time_reversals, uni, 0);
  std::vector<DatabaseOperation> out;
  for (int k = 0; k < n; ++k) {
    DatabaseOperation op{{}, {translations[k][0], translations[k][1], translations[k][2]}, time_reversals[k] != 0};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) op.rotation[i][j] = rotations[k][i][j];
    out.push_back(op);
  }
  return out;
}

bool SameModuloLattice(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = a[i] - b[i];
    if (std::abs(d - std::round(d)) > 1e-6) return false;
  }
  return true;
}

int FamilyNumber(const std::string& bns_number) { return std::stoi(bns_number.substr(0, bns_number.find('.'))); }

int StandardHall(int number) {
  for (int h = 1; h <= 530; ++h)
    if (spg_get_spacegroup_type(h).number == number) return h;
  return 0;
}

// The point-group symbol under a space-group symbol: no lattice letter, no
// screw subscripts, every glide a mirror, primes kept ("P4_2'/mnm'" ->
// "4'/mmm'"); the rhombohedral and trigonal symbols of two parts in the
// setting -3m1, 3m1, 321.
std::string PointSymbol(const std::string& s) {
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '_') {
      ++i;
      continue;
    }
    out += std::string("abcden").find(s[i]) != std::string::npos ? 'm' : s[i];
  }
  return out;
}

}  // namespace

// 230 + 230 + 674 + 517 = 1,651 types (Litvin, Magnetic Group Tables, IUCr
// 2013, introduction), every symbol given once.
TEST(MagneticSymbols, EveryTypeHasASymbolOfItsOwn) {
  std::map<int, int> per_type;
  std::set<std::string> seen;
  for (int uni = 1; uni <= 1651; ++uni) {
    const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(uni);
    const MagneticSymbols s = MagneticSpaceGroupSymbols(uni);
    ++per_type[type.type];
    EXPECT_FALSE(s.bns.empty()) << type.bns_number;
    EXPECT_TRUE(seen.insert(s.bns).second) << type.bns_number << " " << s.bns;
    if (type.type == 4) EXPECT_EQ(s.og, "") << type.bns_number;
    else EXPECT_EQ(s.og, s.bns) << type.bns_number;
  }
  EXPECT_EQ(per_type, (std::map<int, int>{{1, 230}, {2, 230}, {3, 674}, {4, 517}}));
}

// Type IV from its symbol L_x F: the operations without time reversal are
// those of F's standard setting, and the vector that x names (a = (1/2, 0,
// 0), ..., A = (0, 1/2, 1/2), ..., I = (1/2, 1/2, 1/2), for R the
// hexagonal (0, 0, 1/2); S any) is an anti-translation of the group.
TEST(MagneticSymbols, TypeFourSymbolsNameTheFamilyGroupAndTheAntiTranslation) {
  const std::map<char, std::array<double, 3>> named = {
      {'a', {0.5, 0, 0}},   {'b', {0, 0.5, 0}},   {'c', {0, 0, 0.5}},    {'A', {0, 0.5, 0.5}},
      {'B', {0.5, 0, 0.5}}, {'C', {0.5, 0.5, 0}}, {'I', {0.5, 0.5, 0.5}}};
  int checked = 0;
  std::vector<std::string> database_differs;
  for (int uni = 1; uni <= 1651; ++uni) {
    const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(uni);
    if (type.type != 4) continue;
    const std::string bns = MagneticSpaceGroupSymbols(uni).bns;
    ASSERT_GE(bns.size(), 4u) << type.bns_number;
    ASSERT_EQ(bns[1], '_') << type.bns_number;
    const char letter = bns[2];
    const std::string family = bns.substr(0, 1) + bns.substr(3);
    const int hall = StandardHall(FamilyNumber(type.bns_number));
    EXPECT_EQ(family, spg_get_spacegroup_type(hall).international_short) << type.bns_number;

    // The operations without time reversal form a group of F's type (in F's
    // standard setting up to the origin).
    const std::vector<DatabaseOperation> ops = Operations(uni);
    static int r[384][3][3];
    static double t[384][3];
    int n = 0;
    for (const DatabaseOperation& op : ops) {
      if (op.time_reversal) continue;
      for (std::size_t i = 0; i < 3; ++i) {
        t[n][i] = op.translation[i];
        for (std::size_t j = 0; j < 3; ++j) r[n][i][j] = op.rotation[i][j];
      }
      ++n;
    }
    const int f = FamilyNumber(type.bns_number);
    double box[3][3] = {{1, 0, 0}, {0, 1.3, 0}, {0, 0, 1.7}}, hexagonal[3][3] = {{1, -0.5, 0}, {0, std::sqrt(0.75), 0}, {0, 0, 1.6}};
    const int unprimed = spg_get_spacegroup_type_from_symmetry(r, t, n, f >= 143 && f <= 194 ? hexagonal : box, 1e-5).number;
    if (unprimed != f) database_differs.push_back(std::string(type.bns_number) + " " + std::to_string(unprimed));

    std::array<double, 3> vector{};
    if (letter == 'S') {
      vector = {};  // checked below: some anti-translation exists
    } else {
      ASSERT_TRUE(named.count(letter)) << type.bns_number;
      vector = bns[0] == 'R' ? std::array<double, 3>{0, 0, 0.5} : named.at(letter);
    }
    const bool found = std::any_of(ops.begin(), ops.end(), [&](const DatabaseOperation& op) {
      return op.time_reversal && op.rotation == IdentityMatrix() && (letter == 'S' || SameModuloLattice(op.translation, vector));
    });
    EXPECT_TRUE(found) << type.bns_number << " " << bns;
    ++checked;
  }
  EXPECT_EQ(checked, 517);
  // Two entries of spglib 2.0.2's database hold the operations of other
  // types: those of 37.184 (C_ccc2) and 37.186 (C_Acc2) have an unprimed
  // part of type 36 (spglib itself names them 36.177 and 36.179). Their
  // symbols follow the BNS number, as every other's.
  EXPECT_EQ(database_differs, (std::vector<std::string>{"37.184 36", "37.186 36"}));
}

// Type III from its symbol: without primes it is the family group's symbol,
// and its point part read as a magnetic point group (the settings of
// MagneticGroupSettings) has exactly the database's operations with their
// time reversal.
TEST(MagneticSymbols, TypeThreeSymbolsCarryTheDatabasesPrimes) {
  std::map<std::string, const MagneticPointGroup*> by_symbol;
  for (const MagneticPointGroup& g : MagneticGroupSettings()) by_symbol[g.symbol] = &g;
  int checked = 0;
  for (int uni = 1; uni <= 1651; ++uni) {
    const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(uni);
    if (type.type != 3) continue;
    const std::string bns = MagneticSpaceGroupSymbols(uni).bns;
    std::string plain = bns;
    plain.erase(std::remove(plain.begin(), plain.end(), '\''), plain.end());
    EXPECT_EQ(plain, spg_get_spacegroup_type(StandardHall(FamilyNumber(type.bns_number))).international_short) << bns;
    std::string point = PointSymbol(bns);
    if (!by_symbol.count(point)) point += "1";  // R-3'c' -> -3'm'1
    ASSERT_TRUE(by_symbol.count(point)) << bns << " " << point;
    std::set<std::pair<Matrix3i, bool>> named, database;
    for (const MagneticOperation& op : MagneticOperations(*by_symbol.at(point))) named.insert({op.matrix, op.time_reversal});
    for (const DatabaseOperation& op : Operations(uni)) database.insert({op.rotation, op.time_reversal});
    EXPECT_EQ(named, database) << bns << " (" << type.bns_number << ")";
    ++checked;
  }
  EXPECT_EQ(checked, 674);
}

// Printed symbols: the type-IV and type-III examples of D. B. Litvin,
// Magnetic Group Tables (IUCr, 2013) and of the magnetic structures they
// describe (NiO C_c2/c, Cr2O3 R-3'c', LaMnO3 Pn'ma', MnF2 P4_2'/mnm',
// alpha-Fe2O3 above the Morin transition C2'/c'), by BNS number.
TEST(MagneticSymbols, AsPrinted) {
  const std::map<std::string, std::string> printed = {
      {"1.3", "P_S1"},           {"2.7", "P_S-1"},        {"14.77", "P2_1'/c"},   {"14.80", "P_a2_1/c"},
      {"15.89", "C2'/c'"},       {"15.90", "C_c2/c"},     {"62.448", "Pn'ma'"},   {"128.410", "P_I4/mnc"},
      {"136.499", "P4_2'/mnm'"}, {"167.106", "R-3'c'"},   {"221.97", "P_Im-3m"},  {"62.442", "Pnma1'"}};
  std::size_t found = 0;
  for (int uni = 1; uni <= 1651; ++uni) {
    const auto it = printed.find(spg_get_magnetic_spacegroup_type(uni).bns_number);
    if (it == printed.end()) continue;
    EXPECT_EQ(MagneticSpaceGroupSymbols(uni).bns, it->second) << it->first;
    ++found;
  }
  EXPECT_EQ(found, printed.size());
}

// The subscript of the lattice, from the anti-translation and the centrings.
TEST(MagneticSymbols, AntiTranslationLetters) {
  using V = std::array<double, 3>;
  const std::vector<V> p = {{0, 0, 0}}, c = {{0, 0, 0}, {0.5, 0.5, 0}}, a = {{0, 0, 0}, {0, 0.5, 0.5}},
                       i = {{0, 0, 0}, {0.5, 0.5, 0.5}};
  struct Case {
    char lattice;
    bool triclinic;
    V t0;
    std::vector<V> centrings;
    char letter;
  };
  for (const Case& k : std::vector<Case>{{'P', true, {0.5, 0, 0}, p, 'S'},
                                         {'P', false, {0, 0.5, 0}, p, 'b'},
                                         {'P', false, {0.5, 0.5, 0}, p, 'C'},
                                         {'P', false, {0.5, 0.5, 0.5}, p, 'I'},
                                         {'C', false, {0.5, 0.5, 0.5}, c, 'c'},   // = (0, 0, 1/2) + centring
                                         {'C', false, {0, 0.5, 0}, c, 'a'},       // = (1/2, 0, 0) + centring
                                         {'C', false, {0.5, 0, 0.5}, c, 'A'},
                                         {'A', false, {0, 0, 0.5}, a, 'b'},
                                         {'I', false, {0.5, 0.5, 0}, i, 'c'},
                                         {'F', false, {0.5, 0, 0}, p, 'S'},
                                         {'R', false, {0, 0, 0.5}, p, 'I'}})
    EXPECT_EQ(AntiTranslationLetter(k.lattice, k.triclinic, k.t0, k.centrings), k.letter)
        << k.lattice << " " << k.t0[0] << " " << k.t0[1] << " " << k.t0[2];
}
