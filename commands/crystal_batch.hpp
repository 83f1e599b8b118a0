// crystal over many files: the files of paths, folders and lists, each read
// by a worker process under a time and memory limit, one JSON record each
// (the report, or the failure with its message). The command line writes
// them as JSON Lines in the order of the files; Python yields them as they
// end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.hpp"
#include "commands/workers.hpp"
#include "json/json.hpp"

namespace ombrivax::commands {

// The files to read: a file as named, a folder's *.cif and *.mcif files
// (recursively, the case of the extension aside, in the order of their
// names), then the lines of the list (a path a line, "-" standard input;
// blank lines skipped), when one is named.
std::vector<std::string> ScreeningFiles(const std::vector<std::string>& paths, const std::string& list);

// Whether crystal's words ask for many files: more or fewer paths than one,
// a folder, or a parameter of many files.
bool IsScreening(const Args& args);

// --processes (default: the cores), --timeout in seconds (default 60) and
// --memory in MiB (default 4096); UsageError for a value out of range.
WorkerLimits ScreeningLimits(const Args& args);

struct ScreeningRecord {
  std::size_t index = 0;  // of the file in the list given
  bool failed = false;
  Json record;
};

// The records of `files` at `indices`, read with crystal's --block,
// --tolerance, --tensor and --notation from `args`; messages worded by
// `word` (the front end's wording of a parameter). With `ordered`, the
// records come in the order of `indices`, and no file is started more than
// a few hundred past the first one not yet ended.
class CrystalScreening {
 public:
  CrystalScreening(std::vector<std::string> files, std::vector<std::size_t> indices, const Args& args,
                   WorkerLimits limits, std::string (*word)(std::string_view key), bool ordered);
  ~CrystalScreening();
  std::optional<ScreeningRecord> Next();
  // Called as each file ends (before its turn comes when ordered), with
  // whether it failed: for a progress bar.
  void OnEnd(std::function<void(bool failed)> on_end);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// crystal with many files: JSON Lines on standard output or --output.
int RunCrystalScreening(const Args& args);

}  // namespace ombrivax::commands
