// A point operation read from its matrix and named as International Tables,
// Vol. A, name it: what the explanation of a key or a Jones symbol shows.
#pragma once

#include <optional>
#include <string>

#include "groups/operation.hpp"

namespace ombrivax {

// "1-10": the indices written one after another, as the catalogue does.
std::string DirectionLabel(const Row3i& uvw);

// A point operation read from its matrix, as International Tables, Vol. A,
// determine the type of an operation: the type from determinant and trace,
// the axis from the columns of I + W + ... + W^(n-1) (W the rotation part),
// the sense from the sign of det(u, x, W x).
struct OperationDescription {
  int determinant = 1;
  int trace = 3;
  int order = 1;                   // the smallest k with R^k = I
  std::string symbol;              // "1", "-1", "2", "m", "3+", "-3-", "4+", "-6+", ...
  std::optional<Row3i> axis;       // rotation axis, mirror normal; none for 1 and -1
  std::string name;                // "-3+ [111]", "m [100]", "-1"
};
// The axis is signed as the Tables sign it in the given axes (cubic: [111],
// [1-1-1], [-11-1], [-1-11], [1-10], [01-1], [-101], ...; hexagonal: [001],
// [100], [010], [110], [1-10], [120], [210]); where the sign is turned, the
// sense turns with it. Throws Error when m is not a crystallographic point
// operation (determinant not +1 or -1, or no rotation of order 1, 2, 3, 4, 6),
// and when an entry of m or of a power of its rotation part passes 64 in
// size (those of the axes' operations are -1, 0 and 1).
OperationDescription DescribeOperation(const Matrix3i& m, bool hexagonal);

}  // namespace ombrivax
