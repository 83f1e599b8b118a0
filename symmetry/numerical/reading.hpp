// A Cartesian direction (or a plane's normal) read back in a crystal's axes:
// its reduced indices [uvw] and, in hexagonal axes, [uvtw] (planes (hkl)
// and (hkil)), or that it is irrational there, or that the indices depend on
// a cell not given.
#pragma once

#include "numerical/cell.hpp"
#include "numerical/frame.hpp"

namespace ombrivax {

struct CrystalReading {
  enum State {
    kNone,        // no crystal axes known (no group, no cell), or a group in none of its family's cells
    kIndices,     // indices.rational: the same indices in every cell the lattice allows
    kIrrational,  // not rational in the cell given: indices are the nearest small ones
    kNeedsCell,   // the indices differ between the cells of the family: a cell is needed
  } state = kNone;
  bool plane = false;
  CellIndices indices;
};

CrystalReading ReadInAxes(const Vector3& n, const Lattice& lattice, bool plane = false);

}  // namespace ombrivax
