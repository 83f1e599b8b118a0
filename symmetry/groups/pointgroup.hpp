// Crystallographic point groups: closed from generator keys of the
// catalogue, or named by a Hermann-Mauguin symbol.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.hpp"
#include "exact/exact.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

// One point group in its standard setting: the symbol and keys that generate
// it. The trigonal and hexagonal groups are in hexagonal axes ("H" elements).
struct PointGroupSymbol {
  const char* symbol;
  const char* generators[3];  // nullptr past the last
};

// The 32 classes in the settings of International Tables for
// Crystallography, Vol. A, chapter 10.1 (5th edition): monoclinic with unique
// axis b; -42m with the 2-fold axis along a, and its other setting -4m2;
// 321 with 2-fold axes along a, b, a+b and 312 with them perpendicular to
// those; 3m1 and -6m2 with mirrors perpendicular to a, b, a+b. A class
// symbol with two settings names the first (32 = 321, 3m = 3m1, -3m = -3m1),
// as Nye's tables and the IEEE standard on piezoelectricity take them.
// The inversion in hexagonal axes is H3-(3): (3 then -1) performed 3 times.
inline const PointGroupSymbol PointGroupList[] = {
    {"1",     {nullptr}},
    {"-1",    {"[000]=>1-"}},
    {"2",     {"[010]=>2+"}},
    {"m",     {"[010]=>2-(m)"}},
    {"2/m",   {"[010]=>2+",    "[000]=>1-"}},
    {"222",   {"[001]=>2+",    "[010]=>2+"}},
    {"mm2",   {"[001]=>2+",    "[100]=>2-(m)"}},
    {"mmm",   {"[001]=>2+",    "[010]=>2+",    "[000]=>1-"}},
    {"4",     {"[001]=>4+"}},
    {"-4",    {"[001]=>4-"}},
    {"4/m",   {"[001]=>4+",    "[000]=>1-"}},
    {"422",   {"[001]=>4+",    "[100]=>2+"}},
    {"4mm",   {"[001]=>4+",    "[100]=>2-(m)"}},
    {"-42m",  {"[001]=>4-",    "[100]=>2+"}},
    {"-4m2",  {"[001]=>4-",    "[100]=>2-(m)"}},
    {"4/mmm", {"[001]=>4+",    "[100]=>2+",    "[000]=>1-"}},
    {"3",     {"[001]=>H3+"}},
    {"-3",    {"[001]=>H3-"}},
    {"32",    {"[001]=>H3+",   "[100]=>H2+"}},
    {"321",   {"[001]=>H3+",   "[100]=>H2+"}},
    {"312",   {"[001]=>H3+",   "[1-10]=>H2+"}},
    {"3m",    {"[001]=>H3+",   "[100]=>H2-"}},
    {"3m1",   {"[001]=>H3+",   "[100]=>H2-"}},
    {"31m",   {"[001]=>H3+",   "[1-10]=>H2-"}},
    {"-3m",   {"[001]=>H3-",   "[100]=>H2+"}},
    {"-3m1",  {"[001]=>H3-",   "[100]=>H2+"}},
    {"-31m",  {"[001]=>H3-",   "[1-10]=>H2+"}},
    {"6",     {"[001]=>H6+"}},
    {"-6",    {"[001]=>H6-"}},
    {"6/m",   {"[001]=>H6+",   "[001]=>H3-(3)"}},
    {"622",   {"[001]=>H6+",   "[100]=>H2+"}},
    {"6mm",   {"[001]=>H6+",   "[100]=>H2-"}},
    {"-6m2",  {"[001]=>H6-",   "[100]=>H2-"}},
    {"-62m",  {"[001]=>H6-",   "[100]=>H2+"}},
    {"6/mmm", {"[001]=>H6+",   "[100]=>H2+",   "[001]=>H3-(3)"}},
    {"23",    {"[001]=>2+",    "[111]=>3+"}},
    {"m-3",   {"[001]=>2+",    "[111]=>3+",    "[000]=>1-"}},
    {"432",   {"[001]=>4+",    "[111]=>3+"}},
    {"-43m",  {"[001]=>4-",    "[111]=>3+"}},
    {"m-3m",  {"[001]=>4+",    "[111]=>3+",    "[000]=>1-"}},
};

// The other orientations that papers name by symbol, in cubic axes: the
// monoclinic classes with unique axis c (112) or a (211), and mm2 with its
// 2-fold axis along a (2mm) or b (m2m). With these, every setting of a space
// group in International Tables, Vol. A, Table 4.3.2.1, has the point group
// of one symbol of the two lists (rhombohedral groups in hexagonal axes).
inline const PointGroupSymbol PointGroupOrientationList[] = {
    {"112",   {"[001]=>2+"}},
    {"211",   {"[100]=>2+"}},
    {"11m",   {"[001]=>2-(m)"}},
    {"m11",   {"[100]=>2-(m)"}},
    {"112/m", {"[001]=>2+",    "[000]=>1-"}},
    {"2/m11", {"[100]=>2+",    "[000]=>1-"}},
    {"2mm",   {"[100]=>2+",    "[010]=>2-(m)"}},
    {"m2m",   {"[010]=>2+",    "[001]=>2-(m)"}},
};

// nullptr when the symbol is in neither list (compared exactly).
const PointGroupSymbol* FindPointGroup(std::string_view symbol);
// Throws Error listing the symbols when `symbol` is not one of them.
const PointGroupSymbol& GetPointGroup(std::string_view symbol);

struct PointGroup {
  // Of the lists; for keys or matrices, the most specific symbol with the
  // same operations ("321" rather than "32"), or empty when the group is in
  // none of the named settings.
  std::string symbol;
  bool hexagonal = false;
  std::vector<Matrix3i> generators;
  // Every operation once, in the basis of the axes; sorted by the catalogue
  // position of OperationKey, so the identity comes first.
  std::vector<Matrix3i> operations;
};

// Closes the keys into a group. Throws Error when a key is not a key, is not
// an operation of its lattice (its matrix is not an integer matrix), when the
// keys mix cubic and hexagonal axes, or when they do not close into a finite
// group. 1+ and 1- (identity, inversion) are the same in both axes and fit
// either; keys with only those are taken in cubic axes.
PointGroup GeneratePointGroup(const std::vector<std::string>& keys);
PointGroup GeneratePointGroup(const PointGroupSymbol& symbol);
// The same from matrices in the basis of the given axes (the rotation parts
// of a space group, say); the generators kept are those not already in the
// group of the ones before them. Throws Error as for keys.
PointGroup GeneratePointGroup(const std::vector<Matrix3i>& matrices, bool hexagonal);

// The symbol of the lists whose group has exactly the operations of `group`
// in its axes, the most specific where two name it ("321" rather than
// "32"); empty when none does.
std::string SettingSymbol(const PointGroup& group);

// The first symbol of the list whose group has as many operations of each
// kind (OperationSymbol) as `group`: the class, whatever the orientation.
const char* PointGroupClass(const PointGroup& group);

// "1", "-1", "2", "m", "3", "-3", "4", "-4", "6" or "-6"; "?" when the
// matrix is none of these.
const char* OperationSymbol(const Matrix3i& m);

// One key for the operation: [000]=>1+ and [000]=>1- for the identity and
// the inversion, else among KeysOfMatrix the first of those whose sign is
// that of det R and, among them, performed the fewest times k: the 3-fold
// rotation 3^2 about c is "[001]=>H3+(2)", not "[001]=>H6+(4)" nor
// "[001]=>H3-(2)". `direction` and `element` are nullptr when no key has it.
QueryKeyParts OperationKey(const Matrix3i& m, bool hexagonal);

// The text of OperationKey, "[001]=>H3+(2)"; nothing when no key has it.
std::optional<std::string> CatalogueKey(const Matrix3i& m, bool hexagonal);

// R in Cartesian axes, C = B R B^-1, where the columns of B are a, b, c:
// x along a, z along c, y = z x x. In hexagonal axes a = (1, 0, 0),
// b = (-1/2, sqrt(3)/2, 0), so y is along b*.
QuadraticMatrix3 CartesianMatrix(const Matrix3i& m, bool hexagonal);

}  // namespace ombrivax
