// What crystal gives both front ends: the form of --tensor in the crystal's
// frame and the JSON of crystal --json, so the command line and Python agree.
#pragma once

#if OMBRIVAX_HAVE_STRUCTURES
#include <optional>

#include "commands/command.hpp"
#include "structures/crystal.hpp"
#include "json/json.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax::commands {

// The form of a tensor of type --tensor, in --notation, under the crystal's
// point group (magnetic with moments) in its frame; none without --tensor.
std::optional<TensorForm> CrystalTensorOption(const Args& args, const CrystalReport& crystal);

// --tolerance, checked (default 0.001 Å); UsageError for another value.
double CrystalToleranceOption(const Args& args);

// crystal --json: the crystal, and with --tensor the form as "tensor".
Json CrystalCommandJson(const CrystalReport& crystal, const std::optional<TensorForm>& form);

}  // namespace ombrivax::commands
#endif
