// What the subgroups and species commands share: groups read from one word,
// reports in wrapped lines and aligned tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "transitions/descentreport.hpp"
#include "commands/group_output.hpp"
#include "transitions/subgroupsreport.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

inline constexpr std::size_t kLineWidth = 100;

// Items after a head, in lines of at most kLineWidth characters, the lines
// after the first indented; an item is never broken.
void WriteItems(const std::string& head, const std::vector<std::string>& items, const std::string& separator,
                std::size_t indent);

// Text in lines of at most kLineWidth characters, broken at spaces.
void WriteWrapped(const std::string& head, const std::string& text, std::size_t indent);

// Columns aligned two spaces apart, the columns marked `right` to the right.
void WriteTable(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right);

// "1-3,5"
std::string Ranges(const std::vector<std::size_t>& numbers);

// "a, b, c"
std::string Joined(const std::vector<std::string>& names);

// A group as one word on the command line: a name, or keys separated by
// commas.
GroupArgument ParseGroupWord(const std::string& word);

// "point group m-3m, order 48, cubic axes, Cartesian x, y, z along a, b, c"
std::string GroupLine(const GroupArgument& arg);

// species --list [--json]
int RunSpeciesList(const Args& args);

// The classes of domain pairs (species G F --pairs).
void WriteDomainPairs(const DomainPairsReport& report, bool magnetic);

// The text report of the subgroups of a magnetic group.
void WriteMagneticSubgroupsReport(const MagneticSubgroupsReport& report);

// The text report of a descent, ordinary or magnetic (species G F).
void WriteDescentReport(const DescentReport& report);

}  // namespace ombrivax::commands
