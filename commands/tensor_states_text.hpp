// How the species reports write what depends on the domain states: the
// ferroic lines and each tensor in every domain state, as text.
#pragma once

#include <string>
#include <vector>

#include "transitions/ferroic.hpp"
#include "transitions/spontaneous.hpp"

namespace ombrivax::commands {

// "ferroelectric: 6 (the 12 domain states have 6 different spontaneous
// polarizations): partially ferroelectric"
std::string FerroicLine(const std::string& what, const std::string& property, std::size_t distinct,
                        std::size_t states, FerroicDegree degree);

// One line (or more, wrapped) per domain state: its number, its symmetry,
// the operations that map domain state 1 onto it; the symmetries in a
// column.
void WriteDomainStates(const std::vector<std::string>& symmetries,
                       const std::vector<std::vector<std::string>>& operations);

// The tensor's heading, its independent and spontaneous components, and a
// table of its components in every domain state (states with the same
// tensor share a column).
void WriteSpontaneousTensor(const SpontaneousTensor& s);

}  // namespace ombrivax::commands
