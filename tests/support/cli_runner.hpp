// Runs the command-line tool as the CLI tests do, and reads how it failed.
#pragma once

#include <string>
#include <vector>

#include "tests/support/process.hpp"

namespace ombrivax::test {

// ombrivax-cli (the build's, compiled into the tests) with `args`, in `cwd`
// (empty: the current folder), with the `env` entries added to the
// environment (by default LC_ALL=C, in which the tool writes UTF-8) and
// `input` on standard input.
ProcessResult Cli(const std::vector<std::string>& args, const std::string& cwd = {},
                  const std::vector<std::string>& env = {"LC_ALL=C"}, const std::string& input = {});

// ombrivax-cli with `args` and `input` on standard input, in LC_ALL=C.
ProcessResult CliWithInput(const std::vector<std::string>& args, const std::string& input);

// The message of a run that failed as the tool fails on a mistake: its
// standard error, when it ended with status 2 and wrote nothing to standard
// output. Any other run gives a note of how it ended instead, which holds
// none of what it wrote, so no expected message matches it.
std::string ErrorOf(const ProcessResult& result);

}  // namespace ombrivax::test
