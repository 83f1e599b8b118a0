// The check that a domain state's spontaneous tensor obeys the symmetry of
// that state's own group, shared by the ordinary and the magnetic descents.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "transitions/spontaneous.hpp"

namespace ombrivax::test {

// Whether the values of domain state d (s.values[d], in the free components
// of state 1) satisfy the relations of `own`, the form the solver finds for
// that state's group: every component of `own` equals the combination of
// its free components that `own` gives, in each free component of state 1.
// A failure names the first component that breaks its relation.
testing::AssertionResult ObeysOwnForm(const SpontaneousTensor& s, std::size_t d, const TensorForm& own);

}  // namespace ombrivax::test
