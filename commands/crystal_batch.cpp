// crystal over many files: the files, the workers' records in order, the
// JSON Lines written record by record (so that --resume can go on after an
// interruption), the progress bar and the summary at the end.
#include "commands/crystal_batch.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "commands/jsonlines.hpp"
#include "commands/progress.hpp"
#include "commands/summary_command.hpp"
#include "core/error.hpp"
#include "core/filename.hpp"
#include "json/screening_json.hpp"

#if OMBRIVAX_HAVE_STRUCTURES
#include "commands/crystal_command.hpp"
#include "structures/crystal.hpp"
#endif

namespace ombrivax::commands {

namespace {

bool IsStructureName(const std::filesystem::path& p) {
  std::string extension = NameOfPath(p.extension());
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".cif" || extension == ".mcif";
}

void AddFolder(const std::string& folder, std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(PathOfName(folder), fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind) && IsStructureName(it->path())) found.push_back(NameOfPath(it->path()));
  }
  if (ec) Fail("Cannot read folder " + QuotedPath(folder) + ". " + ec.message());
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}

// The option's whole number from 1 to `most`.
std::size_t Whole(const Args& args, const char* key, std::size_t fallback, std::size_t most) {
  if (!args.has(key)) return fallback;
  const std::string text = args.get(key, "");
  std::size_t n = 0;
  bool ok = !text.empty() && text.size() <= 9;
  for (char c : text) ok = ok && c >= '0' && c <= '9', n = n * 10 + static_cast<std::size_t>(c - '0');
  if (!ok || n < 1 || n > most)
    throw UsageError(ParameterMention(key) + " takes a whole number from 1 to " + std::to_string(most) + ", not '" +
                     Abbreviated(text) + "'");
  return n;
}

double Seconds(const Args& args) {
  if (!args.has("timeout")) return 60;
  const std::string text = args.get("timeout", "");
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(s > 0 && s <= 1e6))
    throw UsageError(ParameterMention("timeout") + " takes seconds above 0 and at most 1000000, not '" + Abbreviated(text) + "'");
  return s;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

std::string Mib(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::vector<std::string> ScreeningFiles(const std::vector<std::string>& paths, const std::string& list) {
  std::vector<std::string> files;
  for (const std::string& p : paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(PathOfName(p), ec)) AddFolder(p, files);
    else files.push_back(p);
  }
  if (!list.empty())
    ForEachLine(list, [&](std::string_view line) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.find_first_not_of(" \t") != std::string_view::npos) files.emplace_back(line);
    });
  return files;
}

bool IsScreening(const Args& args) {
  for (const char* key : {"list", "processes", "output", "resume", "summary", "timeout", "memory"})
    if (args.has(key)) return true;
  std::error_code ec;
  return args.positional.size() != 1 || std::filesystem::is_directory(PathOfName(args.positional[0]), ec);
}

WorkerLimits ScreeningLimits(const Args& args) {
  WorkerLimits limits;
  limits.processes = Whole(args, "processes", CoreCount(), 1024);
  limits.seconds = Seconds(args);
  limits.bytes = Whole(args, "memory", 4096, std::size_t{1} << 20) << 20;
  return limits;
}

struct CrystalScreening::State {
  std::vector<std::string> files;
  std::vector<std::size_t> indices;
  std::string (*word)(std::string_view key);
  WorkerLimits limits;
  bool ordered = false;
  std::unique_ptr<Workers> workers;
  std::map<std::size_t, ScreeningRecord> early;  // records come before their turn
  std::size_t turn = 0;                           // the position in indices of the next record given
  std::function<void(bool)> on_end;

  std::optional<ScreeningRecord> Ended() {
    const std::optional<JobResult> r = workers->Next();
    if (!r) return std::nullopt;
    ScreeningRecord record = RecordOf(*r);
    if (on_end) on_end(record.failed);
    return record;
  }

  ScreeningRecord RecordOf(const JobResult& r) const {
    const std::string& file = files[r.index];
    switch (r.end) {
      case JobEnd::kDone:
        return {r.index, false, Json::parse(r.text)};
      case JobEnd::kFailed:
        return {r.index, true, FailureRecord(file, "error", ErrorBoxText(WordParameters(r.text, word)))};
      case JobEnd::kTimeLimit:
        return {r.index, true,
                FailureRecord(file, "time limit",
                              ErrorBoxText(WordParameters("no report within " + Seconds(limits.seconds) +
                                                              " s, the limit of " + ParameterMention("timeout"),
                                                          word)))};
      case JobEnd::kMemoryLimit:
        return {r.index, true,
                FailureRecord(file, "memory limit",
                              ErrorBoxText(WordParameters("more memory than " + Mib(limits.bytes) + ", the limit of " +
                                                              ParameterMention("memory"),
                                                          word)))};
      case JobEnd::kCrashed:
        break;
    }
    return {r.index, true, FailureRecord(file, "crash", "the worker process reading it ended by " + r.text + ".")};
  }
};

CrystalScreening::CrystalScreening(std::vector<std::string> files, std::vector<std::size_t> indices, const Args& args,
                                   WorkerLimits limits, std::string (*word)(std::string_view key), bool ordered)
    : state_(new State) {
  State& s = *state_;
  s.files = std::move(files);
  s.indices = indices;
  s.word = word;
  s.ordered = ordered;
  if (ordered) limits.ahead = std::max<std::size_t>(256, 16 * limits.processes);
  s.limits = limits;
#if OMBRIVAX_HAVE_STRUCTURES
  CrystalOptions options;
  options.block = args.get("block", "");
  options.tolerance = CrystalToleranceOption(args);
  CheckCrystalTensorOptions(args);  // the options' mistakes before any file's
  const std::vector<std::string>* names = &s.files;
  Job job = [names, options, args](std::size_t i) {
    const CrystalReport report = ReadCrystal((*names)[i], options);
    return JsonText(CrystalCommandJson(report, CrystalTensorOptions(args, report)));
  };
  s.workers = std::make_unique<Workers>(std::move(indices), std::move(job), limits);
#else
  (void)args;
  Fail("this build has no structure files: it was configured without gemmi and spglib (OMBRIVAX_STRUCTURES=OFF, the "
       "default for Windows)");
#endif
}

CrystalScreening::~CrystalScreening() = default;

void CrystalScreening::OnEnd(std::function<void(bool failed)> on_end) { state_->on_end = std::move(on_end); }

std::optional<ScreeningRecord> CrystalScreening::Next() {
  State& s = *state_;
  if (!s.ordered) return s.Ended();
  for (;;) {
    if (s.turn == s.indices.size()) return std::nullopt;
    const auto it = s.early.find(s.indices[s.turn]);
    if (it != s.early.end()) {
      ScreeningRecord r = std::move(it->second);
      s.early.erase(it);
      ++s.turn;
      return r;
    }
    std::optional<ScreeningRecord> r = s.Ended();
    if (!r) Fail("a worker gave no record of " + QuotedPath(s.files[s.indices[s.turn]]));
    s.early.emplace(r->index, std::move(*r));
  }
}

namespace {

// Where the records go: --output FILE (appended to with --resume), else
// standard output. Each record is written and flushed whole, so that an
// interruption cuts at most the last one short.
class RecordSink {
 public:
  RecordSink(const std::string& path, bool append) : path_(path) {
    if (path_.empty()) return;
    RequireNoNul(path_);
    errno = 0;
    file_ = std::fopen(path_.c_str(), append ? "ab" : "wb");
    if (!file_) Fail("Cannot create file " + QuotedPath(AbsoluteName(path_)) + ". " + SystemMessage(errno ? errno : EACCES));
  }
  ~RecordSink() {
    if (file_) std::fclose(file_);
  }
  void Write(const Json& record) {
    if (!file_) return WriteLine(JsonText(record));
    const std::string line = JsonText(record) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
      Fail("Cannot write file " + QuotedPath(AbsoluteName(path_)) + ". " + SystemMessage(errno ? errno : EIO));
  }
  void Close() {
    if (file_ && std::fclose(file_) != 0) {
      file_ = nullptr;
      Fail("Cannot write file " + QuotedPath(AbsoluteName(path_)) + ". " + SystemMessage(errno ? errno : EIO));
    }
    file_ = nullptr;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

// The files that --output already has a record of; the file is cut after
// its last whole line (a record an interruption cut short).
std::set<std::string> ResumedFiles(const std::string& output) {
  std::set<std::string> done;
  std::error_code ec;
  if (!std::filesystem::exists(PathOfName(output), ec)) return done;
  const std::uintmax_t whole = ForEachLine(output, [&](std::string_view line) {
    if (const std::optional<Json> record = RecordOfLine(line)) done.insert((*record)["file"].get<std::string>());
  });
  if (std::filesystem::file_size(PathOfName(output), ec) != whole && !ec) {
    std::filesystem::resize_file(PathOfName(output), whole, ec);
    if (ec) Fail("Cannot write file " + QuotedPath(AbsoluteName(output)) + ". " + ec.message());
  }
  return done;
}

}  // namespace

int RunCrystalScreening(const Args& args) {
  const std::string output = args.get("output", "");
  if (args.has("resume") && output.empty())
    throw UsageError(ParameterMention("resume") + " goes with " + ParameterMention("output") + " FILE, the records it goes on");
  if (args.has("summary") && output.empty())
    throw UsageError(ParameterMention("summary") + " goes with " + ParameterMention("output") +
                     " FILE: on standard output it would come among the records");
  if (args.positional.empty() && !args.has("list"))
    throw UsageError("crystal takes a FILE, several, a folder or " + ParameterMention("list") + " FILE");
  const WorkerLimits limits = ScreeningLimits(args);
  const std::vector<std::string> files = ScreeningFiles(args.positional, args.get("list", ""));
  const std::set<std::string> done = args.has("resume") ? ResumedFiles(output) : std::set<std::string>();
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!done.count(files[i])) indices.push_back(i);
  if (!Workers::Isolated())
    WriteNote("this system reads the files one at a time in this process, without a time or memory limit");

  RecordSink sink(output, args.has("resume"));
  // Records on the terminal show their own progress; a bar would cut into them.
  Progress progress(indices.size(), IsTerminal(stderr) && !(output.empty() && IsTerminal(stdout)));
  if (!indices.empty()) {
    CrystalScreening screening(files, indices, args, limits, OptionWording, true);
    screening.OnEnd([&progress](bool failed) { progress.Add(failed); });
    while (const std::optional<ScreeningRecord> r = screening.Next()) sink.Write(r->record);
  }
  progress.Finish();
  sink.Close();
  if (args.has("summary")) WriteSummary(output, args.has("json"));
  return 0;
}

}  // namespace ombrivax::commands
