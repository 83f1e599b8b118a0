// What a structure file says, read through gemmi's CIF parser: the cell,
// the space group as named or as operations (magnetic ones with their time
// reversal), the atoms with their occupancies and moments. Every value is
// checked here, and an error names the file, the line and what is wrong.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "structures/crystal.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

// A space-group operation in the basis of the file's cell: x' = R x + t,
// t in 24ths (exact: every translation of International Tables is one),
// with time reversal (-1) or without (+1).
struct CellOperation {
  Matrix3i rotation;
  std::array<int, 3> translation{};  // 24ths, in [0, 24)
  int time_reversal = 1;

};

// This file and cifinput.cpp hold to C++17: Clang compiles gemmi's headers
// only in C++17 (their vector of a type not yet complete), see CMakeLists.txt.
bool operator==(const CellOperation& a, const CellOperation& b);
bool operator<(const CellOperation& a, const CellOperation& b);

CellOperation operator*(const CellOperation& a, const CellOperation& b);
// "x,y,z+1/2" and ",-1" for time reversal.
std::string OperationText(const CellOperation& op);

struct CifInput {
  std::string block;
  std::vector<std::string> blocks;
  bool first_without_structure = false;  // the first block holds none: the one that does was read
  int block_line = 0;
  CrystalCell cell;
  StatedSpaceGroup stated;
  int symmetry_line = 0;  // the line of the operations or the symbol
  bool magnetic = false;  // magnetic operations (and moments) given
  std::string bns_number, bns_symbol;
  std::vector<CellOperation> operations;  // the whole group, centring included; identity first
  std::vector<CrystalAtom> atoms;
  int atoms_line = 0;
  std::vector<std::string> notes;
};

// Throws Error "SOURCE, line N: what" for anything it cannot take.
CifInput ReadCifInput(std::string_view text, const std::string& source, const std::string& block);

// "SOURCE, line N: " (without the line when it is 0).
std::string Where(const std::string& source, int line);

}  // namespace ombrivax
