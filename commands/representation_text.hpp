// What the characters, product and decompose commands write alike: aligned
// columns, the group's lines, its classes with their operations.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "representations/charactertable.hpp"
#include "magnetic/groupargument.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

// Rows of cells aligned in columns two spaces apart: the first column and
// those marked `left` to the left, the others to the right.
std::vector<std::string> Aligned(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& left);

// The heading, then the Schoenflies symbol (unless the group was named by
// it, as the heading says) and the axes.
void WriteGroupLines(const GroupArgument& group);

// The operation r of the table's group as International Tables name it.
std::string OperationName(const CharacterTable& table, std::size_t r);

// The classes, one line each, wrapped before 100 columns, then a blank line.
void WriteClasses(const CharacterTable& table);

// The labels of the physically irreducible representations.
std::vector<std::string> PhysicalLabels(const CharacterTable& table);

}  // namespace ombrivax::commands
