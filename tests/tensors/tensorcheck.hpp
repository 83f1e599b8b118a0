// What the tensor tests check forms with, independently of the solver: the
// general tensor of a form under an operation, the count of invariants from
// characters, and forms read as text.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tensors/tensor.hpp"

namespace ombrivax::test {

// 3^n, the count of index tuples of rank n.
std::size_t Power3(int n);

// The group of a standard symbol, and a preset's form under it.
PointGroup Named(const std::string& symbol);
TensorForm Solve(const std::string& type, const std::string& group);
// The form in its table's matrix notation (ApplyTableFactors).
TensorForm InTables(TensorForm form);

// Every operation (but those with time reversal on a V2* type, which take it
// to another tensor) leaves the general tensor of the form unchanged, each
// entry transformed index by index; each free component is itself.
void ExpectInvariant(const TensorForm& form, const std::vector<CartesianOperation>& ops);

// The number of invariants of the finite group, from its characters.
Rational CharacterCount(const TensorType& type, std::vector<CartesianOperation> group);
// The (finite) group the operations generate.
std::vector<CartesianOperation> Closure(const std::vector<CartesianOperation>& generators);

// "+1*d11-1*d14" text of one component; "0"; "no such component".
std::string ValueText(const TensorForm& form, const std::string& name);
// The dependent components that are not zero, by name, with their text.
std::map<std::string, std::string> NonzeroDependents(const TensorForm& form);
std::vector<std::string> FreeNames(const TensorForm& form);
// The names of every preset type.
const std::vector<std::string>& AllPresets();

}  // namespace ombrivax::test
