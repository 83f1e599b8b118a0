// How a solved tensor form is written: the type in words, the matrix
// notation of its table, exact combinations of free components, the matrix
// or list of components, and LaTeX.
#pragma once

#include <string>
#include <vector>

#include "tensors/tensor.hpp"

namespace ombrivax::commands {

// "piezoelectric tensor d, Jahn symbol V[V2]: rank 3, polar, d_ijk = d_ikj"
std::string TypeHeading(const TensorType& type);

// "defined by P_i = d_ijk sigma_jk: ..." for a preset, whose sign and index
// order it fixes; "" for other types.
std::string DefinitionLine(const TensorType& type);

// TypeHeading's line, and under it a preset's DefinitionLine.
// The tensor type of words[0], the group in words[1..]; Error saying so
// when the group comes first and the type last ("4mm piezoelectric").
TensorType TypeBeforeGroup(const std::vector<std::string>& words);
// "piezo" is another name of the preset piezoelectric; for an alias of
// another property of the same form, what that form is.
std::string AliasText(const TensorAlias& alias);
void WriteTypeHeading(const TensorType& type);

// What the matrix notation means and which table it follows; empty for
// types without one.
std::vector<std::string> NotationLines(const TensorForm& form);

// "-d11", "(c11 - c12)/2", "2 d11", "sqrt(3) (eps11 - eps22)/2", "0".
std::string Combination(const std::vector<TensorTerm>& terms, const TensorForm& form);

// The form: its matrix (entries too long for it named and marked *) and the
// components that depend on the free ones, or the list of them.
void WriteForm(const TensorForm& form);

// The form for a paper: a pmatrix, or an align* of the relations.
void WriteLatex(const TensorForm& form, const std::string& comment);

// Right-aligned columns under 1-based labels.
void WriteGrid(const std::vector<std::vector<std::string>>& cells, const std::vector<std::string>& row_labels,
               const std::vector<std::string>& column_labels);
std::vector<std::string> NumberLabels(std::size_t n);

}  // namespace ombrivax::commands
