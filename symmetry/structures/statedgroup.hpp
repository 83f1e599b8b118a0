// The space group a file states, decided by one order of authority, the
// strongest first: the operations listed, the Hall symbol, the number with
// its coordinate system code, the Hermann-Mauguin symbol with its origin
// choice. Where two statements disagree the stronger is taken and one note
// says so; where the strongest leaves the setting open (F d -3 m without an
// origin choice, a number alone) the weaker ones decide, and failing them the
// atoms: the setting under which no atom's images fall closer together than
// an atom's size is taken, with a note.
#pragma once

#include <string>
#include <vector>

#include "structures/cifinput.hpp"

namespace ombrivax {

// What the file writes, each with its line (0: not given).
struct SymmetryStatements {
  std::string symbol, symbol_tag;
  int symbol_line = 0;
  std::string hall;
  int hall_line = 0;
  int number = 0;
  int number_line = 0;
  std::string coordinate_code;  // _space_group.IT_coordinate_system_code: "1", "2", "h", "r"
  std::vector<CellOperation> listed;  // the operations listed, a group (empty: none)
  int listed_line = 0;
  bool magnetic = false;  // the listed operations are magnetic ones
};

struct DecidedGroup {
  std::vector<CellOperation> operations;  // identity first; just the identity when nothing is stated
  int line = 0;                           // of the statement taken
  std::string symbol;                     // the database's symbol of the setting taken ("F d -3 m:2"), else empty
  std::string setting_hall;               // the Hall symbol of the setting taken, else empty
  int number = 0;
  bool stated = false;  // false: the file states no symmetry
  std::vector<std::string> notes;
};

// Throws Error "SOURCE, line N: what" for a symbol or Hall symbol the
// database does not know when nothing stronger is stated.
DecidedGroup DecideStatedGroup(const SymmetryStatements& statements, const CrystalCell& cell,
                               const std::vector<CrystalAtom>& atoms, const std::string& source);

// A Hermann-Mauguin symbol as databases and programs write it, in the form
// the database reads: "F d -3 m Z" (origin choice 2), "F d -3 m S" (1),
// "R -3 m H", "P 42/m n m", "P4_2/mnm", "Fd3m" (cubic, the bar left out),
// "F d -3 m (origin choice 2)" to "F d -3 m:2" and so on; `explicit_setting`
// tells whether the spelling names the origin or axes choice.
std::string DatabaseSymbol(const std::string& symbol, bool* explicit_setting);

}  // namespace ombrivax
