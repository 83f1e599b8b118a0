// A measured tensor brought to the symmetry of a group: the nearest tensor
// of the solved form, and how much of the measurement the symmetry forbids.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tensors/tensor.hpp"

namespace ombrivax {

// The norm is that of the full tensor, |T|^2 = sum over every index tuple of
// T_I^2 (the Frobenius norm), not that of matrix entries that carry factors
// of 2 and 4. In it the orthogonal projection onto the tensors of the form is
// the group average (1/|G|) sum over g of g.T, for a finite group; it is
// computed here as the least-squares fit of the form's free parameters.
struct Symmetrized {
  std::vector<double> free;     // the free named entries, as TensorForm::free
  std::vector<double> entries;  // every component's named entry
  double norm = 0;              // |T| of the measurement
  double asymmetric = 0;        // |T - T_s|: what breaks the type's own index symmetry
  double forbidden = 0;         // |T_s - nearest|: what the group's symmetry forbids
};

// `measured` holds T_I for every index tuple, in the order of
// TensorForm::places. Works on the measurement scaled by its largest entry;
// throws Error for a value that is not finite or a result beyond the range of
// doubles.
Symmetrized Symmetrize(const TensorForm& form, const std::vector<double>& measured);

// Throws Error when the form has no components (as {V4}): such a tensor is
// zero, and a measurement of it has nothing to give.
void RequireComponents(const TensorForm& form);

// The most numbers a measurement of the form can hold (its matrix with row
// and column numbers, or every component in index order), and what counts
// it takes, for a message.
std::size_t MostMeasuredNumbers(const TensorForm& form);
std::string MeasuredCountsText(const TensorForm& form);

// The measured tensor from numbers as TensorMatrix lays out the form (named
// entries, with the form's factors: d14 counts for d_123 and d_132 as
// d14/2 each in the tables' notation), or from all 3^rank components in
// index order (T111, T112, ...); for a 6 x 6 matrix equal to its transpose
// (c_ijkl = c_klij) also its upper triangle, 21 numbers row by row. Throws
// Error when the count fits none.
std::vector<double> MeasuredFromNumbers(const TensorForm& form, const std::vector<double>& numbers);

// The measured tensor from named entries ("d14", 0.5). The free components
// of the form are set by their entries, or by an entry the form makes a
// multiple of one of them alone (r51 = r42); every component not named then
// follows from them by the form (c22 = c11, c66 = (c11 - c12)/2 in 6/mmm),
// and a named one that is not free keeps its value, so that the fit shows
// where it departs from the form. Throws Error for a name the form does not
// have, one given twice, or free components left unset (listed).
// Names are read in any case when the form has one name in that case (C11
// for c11, c111 for C111).
std::vector<double> MeasuredFromEntries(const TensorForm& form,
                                        const std::vector<std::pair<std::string, double>>& entries);

// The values of the form's free components (in the order of TensorForm::free)
// from named entries read as MeasuredFromEntries reads them; a named entry
// that is not free must be what the form makes it (to 1e-9 of its size).
std::vector<double> FreeFromEntries(const TensorForm& form, const std::vector<std::pair<std::string, double>>& entries);

}  // namespace ombrivax
