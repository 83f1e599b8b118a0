// What crystal gives both front ends: the form of --tensor in the crystal's
// frame and the JSON of crystal --json, so the command line and Python agree.
#pragma once

#if OMBRIVAX_HAVE_STRUCTURES
#include <vector>

#include "commands/command.hpp"
#include "structures/crystal.hpp"
#include "json/json.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax::commands {

// The forms of the tensors of the types --tensor names (it may be given
// again), in --notation, under the crystal's point group (magnetic with
// moments) in its frame; none without --tensor.
std::vector<TensorForm> CrystalTensorOptions(const Args& args, const CrystalReport& crystal);

// The mistakes of --tensor and --notation, before any file is read.
void CheckCrystalTensorOptions(const Args& args);

// --tolerance, checked (default 0.001 Å); UsageError for another value.
double CrystalToleranceOption(const Args& args);

// crystal --json: the crystal, and with --tensor the forms as "tensors",
// the first also as "tensor".
Json CrystalCommandJson(const CrystalReport& crystal, const std::vector<TensorForm>& forms);

}  // namespace ombrivax::commands
#endif
