// crystal over many files, run as a process: a folder of the fixtures with
// the broken ones, each record what crystal FILE --json gives for the file
// (or its message), the same order with any -j, a file past its time or
// memory limit, --resume after an interruption, --list, and summary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"
#include "tests/support/sanitized.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::Lines;
using ombrivax::test::ProcessResult;
using ombrivax::test::TempDir;
using ombrivax::test::kSanitized;
using nlohmann::json;

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = OMBRIVAX_STRUCTURES_DIR;

#if OMBRIVAX_TEST_STRUCTURES
// A copy of the fixtures (bad/ among them) and a file that is no structure
// file, in a fresh folder.
struct Fixtures {
  TempDir dir;
  Fixtures() {
    fs::copy(kFixtures, fs::path(dir.path()) / "set", fs::copy_options::recursive);
    dir.write("set/README.txt", "not a structure file\n");
  }
  std::string set() const { return dir.path() + "/set"; }
};

// The structure files of the folder as crystal takes them: *.cif and
// *.mcif, in subfolders too, in the order of their names.
std::vector<std::string> StructureFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && (e.path().extension() == ".cif" || e.path().extension() == ".mcif"))
      files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<json> Records(const std::string& text) {
  std::vector<json> records;
  for (const std::string& line : Lines(text)) records.push_back(json::parse(line));
  return records;
}

// A crystal without symmetry of `atoms` carbon atoms on a jittered grid in a
// 60 Å cube: spglib's search takes seconds for 5,000 (bench/bench_crystal).
std::string ManyAtoms(int atoms) {
  std::string text = "data_many\n_cell_length_a 60\n_cell_length_b 60\n_cell_length_c 60\n_cell_angle_alpha 90\n"
                     "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\nloop_\n"
                     "_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  const int side = 18;
  for (int k = 0; k < atoms; ++k) {
    const int i = k / (side * side), j = k / side % side, l = k % side;
    const double jitter = 0.1 * ((k * 7919) % 13 - 6) / 6.0;
    char line[96];
    std::snprintf(line, sizeof line, "C%d C %.5f %.5f %.5f\n", k, (i + 0.5 + jitter) / side, (j + 0.5 - jitter) / side,
                  (l + 0.5 + jitter / 2) / side);
    text += line;
  }
  return text;
}
#endif

}  // namespace

#if OMBRIVAX_TEST_STRUCTURES

// Every structure file of the folder is one record, in the order of the
// names: the report crystal FILE --json prints, or the message crystal FILE
// fails with; the README is no structure file. A pipe draws no progress.
TEST(CliCrystals, GivesEachFileItsRecordInOrder) {
  Fixtures f;
  const ProcessResult r = Cli({"crystal", f.set(), "-j", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
#ifdef _WIN32
  EXPECT_EQ(r.err, "note: this system reads the files one at a time in this process, without a time or memory limit\n");
#else
  EXPECT_EQ(r.err, "");
#endif
  const std::vector<std::string> files = StructureFiles(f.set());
  const std::vector<json> records = Records(r.out);
  ASSERT_EQ(records.size(), files.size()) << r.out;
  int failures = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(records[i]["file"], files[i]);
    const ProcessResult one = Cli({"crystal", files[i], "--json"});
    if (one.status == 0) {
      EXPECT_EQ(records[i], json::parse(one.out)) << files[i];
    } else {
      ++failures;
      EXPECT_EQ(records[i]["failure"], "error");
      EXPECT_EQ(records[i]["error"].get<std::string>() + "\n", ErrorOf(one)) << files[i];
    }
  }
  EXPECT_EQ(failures, 11);  // the files of bad/
}

// The options of crystal apply to every file; a file named is taken whatever
// its name, one that is missing is a record too; the order is the same with
// one process and with several.
TEST(CliCrystals, TakesTheOptionsAndKeepsTheOrderWithAnyProcesses) {
  const std::vector<std::string> files = {(kFixtures / "Cr2O3.mcif").string(), (kFixtures / "missing.cif").string(),
                                          (kFixtures / "quartz.cif").string(), (kFixtures / "README").string()};
  std::vector<std::string> args = {"crystal"};
  args.insert(args.end(), files.begin(), files.end());
  args.insert(args.end(), {"--tensor", "magnetoelectric", "--notation", "components"});
  std::string first;
  for (const char* processes : {"1", "2", "4"}) {
    std::vector<std::string> with = args;
    with.insert(with.end(), {"-j", processes});
    const ProcessResult r = Cli(with);
    ASSERT_EQ(r.status, 0) << r.err;
    if (first.empty()) first = r.out;
    EXPECT_EQ(r.out, first) << "-j " << processes;
  }
  const std::vector<json> records = Records(first);
  ASSERT_EQ(records.size(), 4u);
  for (std::size_t i : {0u, 2u}) {
    const ProcessResult one =
        Cli({"crystal", files[i], "--tensor", "magnetoelectric", "--notation", "components", "--json"});
    EXPECT_EQ(records[i], json::parse(one.out));
  }
  // Cr2O3's magnetoelectric tensor under -3'm' (the guide's example).
  ASSERT_EQ(records[0]["tensor"]["free"].size(), 2u);
  EXPECT_EQ(records[0]["tensor"]["free"][0]["name"], "alpha11");
  EXPECT_EQ(records[0]["tensor"]["free"][1]["name"], "alpha33");
  // The message crystal FILE fails with, in the system's words.
  std::string alone = Cli({"crystal", files[1]}).err;
  if (!alone.empty() && alone.back() == '\n') alone.pop_back();
  EXPECT_EQ(records[1]["error"], alone);
  EXPECT_EQ(records[3]["failure"], "error");
}

#ifndef _WIN32  // Windows reads the files in the tool's own process, without limits
// A file whose symmetry search takes seconds is stopped at --timeout, one
// that takes more memory than --memory at that limit (the parse of 480,000
// atom lines takes about 80 MB); either is a record, and the files after it
// are read.
TEST(CliCrystals, RecordsTheFilesPastTheirLimits) {
  TempDir dir;
  dir.write("slow.cif", ManyAtoms(5000));
  std::string values = "data_values\n_cell_length_a 10\n_cell_length_b 10\n_cell_length_c 10\nloop_\n"
                       "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  for (int k = 0; k < 480000; ++k) values.append("C").append(std::to_string(k)).append(" 0.").append(std::to_string(k % 10)).append(" 0.5 0.5\n");
  dir.write("values.cif", values);
  const std::string rutile = (kFixtures / "rutile.cif").string();

  const ProcessResult slow = Cli({"crystal", dir.file("slow.cif"), rutile, "--timeout", "1", "-j", "1"});
  ASSERT_EQ(slow.status, 0) << slow.err;
  std::vector<json> records = Records(slow.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], json::parse(R"({"file": ")" + dir.file("slow.cif") +
                                    R"(", "failure": "time limit", "error": "no report within 1 s, the limit of --timeout."})"));
  EXPECT_EQ(records[1]["space_group"]["number"], 136);

  if (kSanitized) GTEST_SKIP() << "the sanitizers' own memory does not fit a small limit";
  const ProcessResult big = Cli({"crystal", dir.file("values.cif"), rutile, "--memory", "16", "-j", "1"});
  ASSERT_EQ(big.status, 0) << big.err;
  records = Records(big.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["failure"], "memory limit");
  EXPECT_EQ(records[0]["error"], "more memory than 16 MiB, the limit of --memory.");
  EXPECT_EQ(records[1]["space_group"]["number"], 136);
  // Without the limit the same file is refused for its atoms, after its parse.
  const ProcessResult free = Cli({"crystal", dir.file("values.cif"), "-j", "1"});
  EXPECT_TRUE(Contains(Records(free.out).at(0)["error"].get<std::string>(), "480000 atoms listed")) << free.out;
}
#endif

// An interrupted run leaves its last record cut short: --resume cuts it off,
// keeps the records before it (a file with a record is not read again) and
// reads the rest, so that the file ends as an uninterrupted run leaves it.
TEST(CliCrystals, ResumesAfterAnInterruption) {
  Fixtures f;
  const std::string whole = f.dir.file("whole.jsonl"), cut = f.dir.file("cut.jsonl");
  ASSERT_EQ(Cli({"crystal", f.set(), "-o", whole}).status, 0);
  const std::string expected = f.dir.read("whole.jsonl");
  std::vector<std::string> lines = Lines(expected);
  ASSERT_EQ(lines.size(), StructureFiles(f.set()).size());

  // The first record replaced by a mark of its own, the third cut mid-record.
  json mark = {{"file", json::parse(lines[0])["file"]}, {"mark", "kept"}};
  f.dir.write("cut.jsonl", mark.dump() + "\n" + lines[1] + "\n" + lines[2].substr(0, lines[2].size() / 2));
  const ProcessResult r = Cli({"crystal", f.set(), "-o", cut, "--resume", "-j", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::vector<std::string> resumed = Lines(f.dir.read("cut.jsonl"));
  ASSERT_EQ(resumed.size(), lines.size());
  EXPECT_EQ(resumed[0], mark.dump());
  resumed[0] = lines[0];
  EXPECT_EQ(resumed, lines);
  // Nothing left to read: the file stays as it is.
  ASSERT_EQ(Cli({"crystal", f.set(), "-o", cut, "--resume"}).status, 0);
  EXPECT_EQ(Lines(f.dir.read("cut.jsonl")).size(), lines.size());
  // Without --resume the file is replaced.
  ASSERT_EQ(Cli({"crystal", (kFixtures / "Al.cif").string(), "-o", cut}).status, 0);
  EXPECT_EQ(Lines(f.dir.read("cut.jsonl")).size(), 1u);
}

// --list reads paths a line, blank lines skipped, from a file or standard
// input, after the paths given.
TEST(CliCrystals, ReadsAListOfPaths) {
  const std::string al = (kFixtures / "Al.cif").string(), rutile = (kFixtures / "rutile.cif").string();
  const ProcessResult r = ombrivax::test::CliWithInput({"crystal", al, "--list", "-"}, rutile + "\n\n" + al + "\r\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> records = Records(r.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["file"], al);
  EXPECT_EQ(records[1]["file"], rutile);
  EXPECT_EQ(records[2]["file"], al);
}

// --summary counts the records of -o FILE at the end, as summary FILE does,
// and as the files read one at a time count: their space and point groups,
// reports and failures.
TEST(CliCrystals, SummarisesTheRun) {
  Fixtures f;
  const std::string out = f.dir.file("out.jsonl");
  const ProcessResult r = Cli({"crystal", f.set(), "-o", out, "--summary", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json s = json::parse(r.out);
  std::map<std::pair<int, std::string>, int> space_groups;
  std::map<std::string, int> point_groups;
  int reports = 0, failures = 0;
  for (const std::string& file : StructureFiles(f.set())) {
    const ProcessResult one = Cli({"crystal", file, "--json"});
    if (one.status != 0) {
      ++failures;
      continue;
    }
    ++reports;
    const json report = json::parse(one.out);
    ++space_groups[{report["space_group"]["number"].get<int>(), report["space_group"]["symbol"].get<std::string>()}];
    ++point_groups[report["point_group"]["symbol"].get<std::string>()];
  }
  EXPECT_EQ(s["files"], reports + failures);
  EXPECT_EQ(s["reports"], reports);
  EXPECT_EQ(s["failures"], failures);
  std::map<std::pair<int, std::string>, int> summed_space_groups;
  for (const json& g : s["space_groups"])
    summed_space_groups[{g["number"].get<int>(), g["symbol"].get<std::string>()}] = g["files"].get<int>();
  EXPECT_EQ(summed_space_groups, space_groups);
  std::map<std::string, int> summed_point_groups;
  for (const json& g : s["point_groups"]) summed_point_groups[g["symbol"].get<std::string>()] = g["files"].get<int>();
  EXPECT_EQ(summed_point_groups, point_groups);
  int typed = 0;
  for (const json& t : s["magnetic_types"]) typed += t["files"].get<int>();
  EXPECT_EQ(typed, reports);
  int reasons = 0;
  for (const json& t : s["failure_reasons"]) reasons += t["files"].get<int>();
  EXPECT_EQ(reasons, failures);
  EXPECT_EQ(Cli({"summary", out, "--json"}).out, r.out);
}

#endif

// summary of records written by hand: the counts, a failure's reason without
// the file and its line, lines that are no record, and the text.
TEST(CliSummary, CountsRecords) {
  TempDir dir;
  const char* records[] = {
      R"({"file": "a.cif", "space_group": {"number": 136, "symbol": "P4_2/mnm"}, "point_group": {"symbol": "4/mmm"}, "magnetic_space_group": null})",
      R"({"file": "b.cif", "space_group": {"number": 136, "symbol": "P4_2/mnm"}, "point_group": {"symbol": "4/mmm"}, "magnetic_space_group": null})",
      R"({"file": "c.mcif", "space_group": {"number": 167, "symbol": "R-3c"}, "point_group": {"symbol": "-3m"}, "magnetic_space_group": {"type": 3}})",
      R"({"file": "d.cif", "failure": "error", "error": "\"d.cif\", line 4: atoms overlap: \"Cs1\" and \"Cl1\" are 0.040 Å apart."})",
      R"({"file": "e.cif", "failure": "error", "error": "\"e.cif\": no data block (a CIF holds its structure after data_NAME)."})",
      R"({"file": "f.cif", "failure": "error", "error": "Cannot open file \"f.cif\". No such file or directory."})",
      R"({"file": "g.cif", "failure": "time limit", "error": "no report within 60 s, the limit of --timeout."})",
      R"({"file": "h.cif", "failure": "crash", "error": "the worker process reading it ended by signal 11 (Segmentation fault)."})",
      R"(["no record"])",
      R"({"file": "i.cif", "failure": "error", "error": "\"i.cif\", line 9: atoms overlap: 3 places."})",
  };
  std::string text;
  for (const char* r : records) text.append(r).append("\n");
  dir.write("run.jsonl", text + R"({"file": "cut short)");

  const ProcessResult j = Cli({"summary", dir.file("run.jsonl"), "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(json::parse(j.out), json::parse(R"J({"files": 9, "reports": 3, "failures": 6, "unreadable_lines": 2,
    "space_groups": [{"number": 136, "symbol": "P4_2/mnm", "files": 2}, {"number": 167, "symbol": "R-3c", "files": 1}],
    "point_groups": [{"symbol": "4/mmm", "files": 2}, {"symbol": "-3m", "files": 1}],
    "magnetic_types": [{"type": "none", "files": 2}, {"type": "III", "files": 1}],
    "failure_reasons": [{"reason": "atoms overlap", "files": 2},
                        {"reason": "Cannot open file FILE. No such file or directory", "files": 1},
                        {"reason": "crash: the worker process reading it ended by signal 11 (Segmentation fault)", "files": 1},
                        {"reason": "no data block (a CIF holds its structure after data_NAME)", "files": 1},
                        {"reason": "time limit", "files": 1}]})J"));

  const ProcessResult t = Cli({"summary", "-"}, {}, {"LC_ALL=C"}, text);
  ASSERT_EQ(t.status, 0) << t.err;
  EXPECT_EQ(t.out,
            "9 files: 3 reports, 6 failures, and 1 line that is no record\n"
            "space groups:\n"
            "  136 P4_2/mnm  2\n"
            "  167 R-3c      1\n"
            "point groups:\n"
            "  4/mmm  2\n"
            "  -3m    1\n"
            "magnetic types (none: no moments in the file):\n"
            "  none  2\n"
            "  III   1\n"
            "failures by reason:\n"
            "  atoms overlap                                                                 2\n"
            "  Cannot open file FILE. No such file or directory                              1\n"
            "  crash: the worker process reading it ended by signal 11 (Segmentation fault)  1\n"
            "  no data block (a CIF holds its structure after data_NAME)                     1\n"
            "  time limit                                                                    1\n");
}

// The mistakes of the options of many files, each before any file is read.
TEST(CliCrystals, RefusesMistakes) {
  const std::string al = (kFixtures / "Al.cif").string();
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"crystal", al, "--resume"}, "--resume goes with -o FILE, the records it goes on"},
      {{"crystal", al, al, "--summary"}, "--summary goes with -o FILE: on standard output it would come among the records"},
      {{"crystal", al, "-j", "0"}, "-j takes a whole number from 1 to 1024, not '0'"},
      {{"crystal", al, "-j", "two"}, "-j takes a whole number from 1 to 1024, not 'two'"},
      {{"crystal", al, "--timeout", "0"}, "--timeout takes seconds above 0 and at most 1000000, not '0'"},
      {{"crystal", al, "--memory", "1.5"}, "--memory takes a whole number from 1 to 1048576, not '1.5'"},
      {{"crystal"}, "crystal takes a FILE, several, a folder or --list FILE"},
  };
  for (const auto& c : cases) {
    const std::string err = ErrorOf(Cli(c.args));
    if (!OMBRIVAX_TEST_STRUCTURES) {
      EXPECT_TRUE(Contains(err, "this build has no structure files")) << err;
      continue;
    }
    EXPECT_EQ(err.substr(0, err.find('\n')), std::string("ombrivax-cli: ") + c.message);
  }
}
