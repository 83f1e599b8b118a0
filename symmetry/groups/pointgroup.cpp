#include "groups/pointgroup.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/error.hpp"

namespace ombrivax {

namespace {

// Every point group of a lattice lies in its holohedry, m-3m or 6/mmm.
constexpr std::size_t kMaxOrder = 48;

struct CatalogueOperation {
  QueryKeyParts key;
  std::size_t position;  // in catalogue order, directions outer
  Matrix3i matrix;
};

const std::vector<CatalogueOperation>& CatalogueOperations() {
  static const std::vector<CatalogueOperation> list = [] {
    std::vector<CatalogueOperation> ops;
    std::size_t position = 0;
    for (const auto& d : AxisDirectionList)
      for (const auto& e : SymmetryElementList) {
        if (const auto r = OperationMatrix(d, e)) ops.push_back({{&d, &e}, position, *r});
        ++position;
      }
    return ops;
  }();
  return list;
}

Matrix3i Negated(Matrix3i m) {
  for (auto& row : m)
    for (int& x : row) x = -x;
  return m;
}

// Lower is preferred: a sign that tells a rotation (+) from a rotoinversion
// (-), then the fewest times performed.
std::pair<bool, int> Preference(const QueryKeyParts& key, int det) {
  return {key.element->sign != det, key.element->times};
}

std::size_t KeyPosition(const Matrix3i& m, bool hexagonal) {
  const QueryKeyParts key = OperationKey(m, hexagonal);
  if (!key.direction) return CombinationCount();
  const std::size_t d = static_cast<std::size_t>(key.direction - AxisDirectionList);
  const std::size_t e = static_cast<std::size_t>(key.element - SymmetryElementList);
  return d * SymmetryElementCount() + e;
}

std::vector<Matrix3i> Close(const std::vector<Matrix3i>& generators, bool hexagonal) {
  std::vector<Matrix3i> ops{IdentityMatrix()};
  for (std::size_t i = 0; i < ops.size(); ++i)
    for (const Matrix3i& g : generators) {
      const Matrix3i product = g * ops[i];
      if (std::find(ops.begin(), ops.end(), product) != ops.end()) continue;
      if (ops.size() == kMaxOrder)
        Fail("the keys do not close into a finite crystallographic point group: their products give more "
             "than 48 operations");
      ops.push_back(product);
    }
  std::vector<std::pair<std::size_t, Matrix3i>> keyed;
  for (const Matrix3i& m : ops) keyed.emplace_back(KeyPosition(m, hexagonal), m);
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < ops.size(); ++i) ops[i] = keyed[i].second;
  return ops;
}

// How many operations of each kind (OperationSymbol) a group has: the kinds
// in the order of kOperationKinds, "?" last.
const char* const kOperationKinds[] = {"1", "2", "3", "4", "6", "-1", "m", "-3", "-4", "-6"};
using KindCount = std::array<int, std::size(kOperationKinds) + 1>;

KindCount KindCounts(const std::vector<Matrix3i>& ops) {
  KindCount counts{};
  for (const Matrix3i& m : ops) {
    const std::string_view kind = OperationSymbol(m);
    std::size_t at = 0;
    while (at < std::size(kOperationKinds) && kind != kOperationKinds[at]) ++at;
    ++counts[at];
  }
  return counts;
}

struct ListGroup {
  const PointGroupSymbol* symbol;
  bool hexagonal;
  std::vector<Matrix3i> operations;
  KindCount kinds;
};

// The standard settings first, then the other orientations.
std::array<std::span<const PointGroupSymbol>, 2> PointGroupLists() { return {PointGroupList, PointGroupOrientationList}; }

const std::vector<ListGroup>& ListGroups() {
  static const std::vector<ListGroup> groups = [] {
    std::vector<ListGroup> list;
    for (const auto symbols : PointGroupLists())
      for (const auto& s : symbols) {
        const PointGroup g = GeneratePointGroup(s);
        list.push_back({&s, g.hexagonal, g.operations, KindCounts(g.operations)});
      }
    return list;
  }();
  return groups;
}

PointGroup Generate(const std::vector<std::string>& keys) {
  PointGroup group;
  std::optional<std::string> cubic_key, hexagonal_key;
  for (const std::string& key : keys) {
    const QueryKeyParts parts = GetQueryKey(key);
    const auto m = OperationMatrix(*parts.direction, *parts.element);
    if (!m) {
      if (parts.element->order > 1 && parts.direction->u == 0 && parts.direction->v == 0 && parts.direction->w == 0)
        Fail(key + " is not an operation: a " + std::to_string(parts.element->order) +
             "-fold axis needs a direction, and [000] takes only 1+ and 1-");
      Fail(key + " is not an operation of a lattice in " +
           (parts.element->hexagonal ? "hexagonal" : "cubic") +
           " axes: its matrix is not an integer matrix, so no crystallographic point group holds it");
    }
    if (parts.element->order > 1) (parts.element->hexagonal ? hexagonal_key : cubic_key) = key;
    group.generators.push_back(*m);
  }
  if (cubic_key && hexagonal_key)
    Fail("the keys mix cubic axes (" + *cubic_key + ") and hexagonal axes (" + *hexagonal_key +
         "): give every key in one of them (H elements are in hexagonal axes, the others in cubic axes)");
  group.hexagonal = hexagonal_key.has_value();
  group.operations = Close(group.generators, group.hexagonal);
  return group;
}

}  // namespace

const PointGroupSymbol* FindPointGroup(std::string_view symbol) {
  for (const auto symbols : PointGroupLists())
    for (const auto& s : symbols)
      if (symbol == s.symbol) return &s;
  return nullptr;
}

const PointGroupSymbol& GetPointGroup(std::string_view symbol) {
  if (const auto* s = FindPointGroup(symbol)) return *s;
  std::string list, others;
  for (const auto& s : PointGroupList) list += std::string(list.empty() ? "" : " ") + s.symbol;
  for (const auto& s : PointGroupOrientationList) others += std::string(" ") + s.symbol;
  Fail(Quoted(symbol) + " is not a point-group symbol; the symbols are " + list +
       " (trigonal and hexagonal groups in hexagonal axes) and in other orientations" + others);
}

PointGroup GeneratePointGroup(const std::vector<std::string>& keys) {
  PointGroup group = Generate(keys);
  group.symbol = SettingSymbol(group);
  return group;
}

PointGroup GeneratePointGroup(const std::vector<Matrix3i>& matrices, bool hexagonal) {
  PointGroup group;
  group.hexagonal = hexagonal;
  group.operations = {IdentityMatrix()};
  for (const Matrix3i& m : matrices) {
    if (!OperationKey(m, group.hexagonal).direction)
      Fail(std::string("a matrix is not an operation of a lattice in ") + (group.hexagonal ? "hexagonal" : "cubic") +
           " axes: no key of the catalogue has it");
    if (std::find(group.operations.begin(), group.operations.end(), m) != group.operations.end()) continue;
    group.generators.push_back(m);
    group.operations = Close(group.generators, group.hexagonal);
  }
  group.symbol = SettingSymbol(group);
  return group;
}

PointGroup GeneratePointGroup(const PointGroupSymbol& symbol) {
  std::vector<std::string> keys;
  for (const char* key : symbol.generators)
    if (key) keys.emplace_back(key);
  PointGroup group = Generate(keys);
  group.symbol = symbol.symbol;
  return group;
}

std::string SettingSymbol(const PointGroup& group) {
  // The identity and the inversion are the same in both axes.
  const bool either_axes = std::all_of(group.operations.begin(), group.operations.end(), [](const Matrix3i& m) {
    return m == IdentityMatrix() || m == Negated(IdentityMatrix());
  });
  std::string symbol;
  for (const ListGroup& g : ListGroups())
    if ((g.hexagonal == group.hexagonal || either_axes) && g.operations == group.operations &&
        std::string_view(g.symbol->symbol).size() > symbol.size())
      symbol = g.symbol->symbol;
  return symbol;
}

const char* PointGroupClass(const PointGroup& group) {
  const auto counts = KindCounts(group.operations);
  for (const ListGroup& g : ListGroups())
    if (g.kinds == counts) return g.symbol->symbol;
  return "";
}

const char* OperationSymbol(const Matrix3i& m) {
  static const char* const kProper[] = {"2", "3", "4", "6", "1"};        // trace -1 .. 3
  static const char* const kImproper[] = {"-1", "-6", "-4", "-3", "m"};  // trace -3 .. 1
  const int det = Determinant(m), trace = Trace(m);
  if (det == 1 && trace >= -1 && trace <= 3) return trace == 3 && m != IdentityMatrix() ? "?" : kProper[trace + 1];
  if (det == -1 && trace >= -3 && trace <= 1)
    return trace == -3 && m != Negated(IdentityMatrix()) ? "?" : kImproper[trace + 3];
  return "?";
}

QueryKeyParts OperationKey(const Matrix3i& m, bool hexagonal) {
  const bool identity = m == IdentityMatrix(), inversion = m == Negated(IdentityMatrix());
  const int det = Determinant(m);
  const CatalogueOperation* first = nullptr;
  for (const CatalogueOperation& op : CatalogueOperations()) {
    if (op.matrix != m) continue;
    if (identity || inversion) {
      if (op.key.element->order == 1) return op.key;
      continue;
    }
    if (op.key.element->hexagonal != hexagonal) continue;
    if (!first || Preference(op.key, det) < Preference(first->key, det)) first = &op;
  }
  return first ? first->key : QueryKeyParts{nullptr, nullptr};
}

std::optional<std::string> CatalogueKey(const Matrix3i& m, bool hexagonal) {
  const QueryKeyParts key = OperationKey(m, hexagonal);
  if (!key.direction) return std::nullopt;
  return MakeQueryKey(key.direction->label, key.element->label);
}

QuadraticMatrix3 CartesianMatrix(const Matrix3i& m, bool hexagonal) {
  QuadraticMatrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = Quadratic(m[i][j]);
  if (!hexagonal) return r;
  const Quadratic half(Rational(1, 2)), root_half(0, Rational(1, 2)), root_third(0, Rational(1, 3));
  const QuadraticMatrix3 basis = {{{1, -half, 0}, {0, root_half, 0}, {0, 0, 1}}};
  const QuadraticMatrix3 inverse = {{{1, root_third, 0}, {0, Quadratic(2) * root_third, 0}, {0, 0, 1}}};
  return Product(basis, Product(r, inverse));
}

}  // namespace ombrivax
