// The window's start-up, its query and its peak memory on the shipped data
// file and on generated ones of 4k and 1M lines and of the view capacity
// (256 MiB), beside a bare QPlainTextEdit given the same text (the floor the
// toolkit sets) and the command-line query on the same file.
//
// Every figure comes from a fresh process: the program runs itself again with
// a mode argument, in a folder holding the data file as b.txt, and reads the
// child's figures from its standard output; peak memory is the child's
// ru_maxrss from wait4. Without a platform named in QT_QPA_PLATFORM the
// children run offscreen.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "window/Unit1.h"
#include "bench/bench_support.hpp"
#include "core/lines.hpp"
#include "window/platform.hpp"

namespace {

using namespace ombrivax::bench;

const char* const kKey = "[111]=>3+";
const char* const kDefaultCases[] = {"shipped", "4000", "1000000", "capacity"};

// ------------------------------------------------------------------ children

// The first frame of a window. Qt paints a top-level widget and all its
// children in one pass (on the window's expose event or its first update
// request) and flushes the backing store at the end of that pass, before
// control returns to the event loop. So the first Paint event to any widget
// of the window marks the pass, and a call queued from there runs once the
// whole frame, flush included, is done: that moment is the first frame.
// (QTest::qWaitForWindowExposed would stop at the expose, before painting.)
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  bool painted() const { return painted_; }
  Clock::time_point at() const { return at_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    seen_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          at_ = Clock::now();
          painted_ = true;
          qApp->removeEventFilter(this);
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& window_;
  bool seen_ = false;
  bool painted_ = false;
  Clock::time_point at_;
};

// Shows `window` and runs the event loop until its first frame is painted.
bool ShowAndPaint(QWidget& window, FirstFrame& frame) {
  QTimer::singleShot(std::chrono::minutes(5), [] { QCoreApplication::exit(3); });
  window.show();
  return QApplication::exec() == 0 && frame.painted();
}

// The program's own start: the steps of its main, then its first frame.
// Prints the start-up time and the data view's block count; with `queries`
// > 0, then sets the key and clicks 查询 that many times, printing each
// click's time and the lines appended.
int RunWindow(int argc, char** argv, Clock::time_point start, int queries) {
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  ombrivax::ui::SetApplicationIdentity();
  ombrivax::ui::LoadQtTranslations();
  TForm1 window;
  Form1 = &window;
  FirstFrame frame(window);
  if (!ShowAndPaint(window, frame)) return 3;
  std::printf("startup %.3f\n", Ms(start, frame.at()));
  std::printf("blocks %lld\n", static_cast<long long>(window.Memo2->LineCount()));

  window.Edit4->setText(QString::fromLatin1(kKey));
  for (int q = 0; q < queries; ++q) {
    // Each click starts from an empty results view and an empty progress
    // bar, so every run does the same work, the bar's move to its end
    // included; the repaint of the cleared views is not timed.
    window.Memo3->clear();
    window.ProgressBar1->SetPosition(0);
    QCoreApplication::processEvents();
    const Clock::time_point before = Clock::now();
    window.Button3->click();
    const Clock::time_point after = Clock::now();
    std::printf("query %.3f\n", Ms(before, after));
    // A view's text ends in a line break after the appended lines: the last
    // block is empty.
    std::printf("results %d\n", window.Memo3->blockCount() - 1);
    QCoreApplication::processEvents();
  }
  std::fflush(stdout);
  std::_Exit(0);  // the figures are out; tearing down a large document is no part of them
}

// The floor: a bare QPlainTextEdit given the file's text, decoded from UTF-8,
// in one setPlainText, shown and painted.
int RunFloor(int argc, char** argv, Clock::time_point start) {
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  QPlainTextEdit edit;
  QFile file(QString::fromLatin1("b.txt"));
  if (!file.open(QIODevice::ReadOnly)) return 4;
  const QByteArray bytes = file.readAll();
  edit.setPlainText(QString::fromUtf8(bytes));
  FirstFrame frame(edit);
  if (!ShowAndPaint(edit, frame)) return 3;
  std::printf("startup %.3f\n", Ms(start, frame.at()));
  std::printf("blocks %d\n", edit.blockCount());
  std::fflush(stdout);
  std::_Exit(0);
}

// ------------------------------------------------------------------ parent

// One data file measured: the shipped one, one of so many lines, or one as
// large as the data view takes.
struct Case {
  std::string name;
  std::filesystem::path folder;
  std::size_t lines = 0;
  double file_mb = 0;
  bool floor = true;  // a bare QPlainTextEdit would take minutes on the largest
  int runs = 7;
  int queries = 7;
};

Case MakeCase(const std::string& name) {
  Case c;
  c.name = name;
  c.folder = Folder() / name;
  const std::filesystem::path file = c.folder / "b.txt";
  std::filesystem::create_directories(c.folder);
  if (name == "shipped") {
    std::filesystem::copy_file(OMBRIVAX_DATA_FILE, file);
    const std::string text = ReadFile(file);
    c.lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  } else if (name == "capacity") {
    c.lines = WriteDataFile(file, std::size_t(-1), ombrivax::kMemoCapacity);
    c.floor = false;
    c.runs = 2;
    c.queries = 2;
  } else {
    c.lines = std::stoul(name);
    WriteDataFile(file, c.lines);
    if (c.lines > 100000) c.runs = 3;
  }
  c.file_mb = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
  return c;
}

// The values of the lines "NAME value" of a child's output.
std::vector<double> Values(const std::string& out, const std::string& name) {
  std::vector<double> values;
  std::istringstream in(out);
  for (std::string word; in >> word;) {
    double value = 0;
    if (in >> value && word == name) values.push_back(value);
  }
  return values;
}

double Best(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int CountLinesOf(const std::string& out) { return static_cast<int>(std::count(out.begin(), out.end(), '\n')); }

struct Row {
  double window_ms = 1e300, window_cpu_ms = 1e300, floor_ms = 1e300, window_rss = 0, floor_rss = 0,
         query_ms = 1e300, cli_ms = 1e300;
};

bool Measure(const std::string& self, const Case& c, Row& row) {
  long long window_lines = -1, floor_lines = -1;
  // Window and floor take turns, so a busy moment of the machine falls on both.
  for (int r = 0; r < c.runs; ++r) {
    const Child window = RunProcess({self, "window"}, c.folder);
    if (!window.ok) return false;
    row.window_ms = std::min(row.window_ms, Best(Values(window.out, "startup")));
    row.window_cpu_ms = std::min(row.window_cpu_ms, window.cpu_ms);
    row.window_rss = std::max(row.window_rss, window.rss_mb);
    window_lines = static_cast<long long>(Best(Values(window.out, "blocks")));
    if (!c.floor) continue;
    const Child floor = RunProcess({self, "floor"}, c.folder);
    if (!floor.ok) return false;
    row.floor_ms = std::min(row.floor_ms, Best(Values(floor.out, "startup")));
    row.floor_rss = std::max(row.floor_rss, floor.rss_mb);
    floor_lines = static_cast<long long>(Best(Values(floor.out, "blocks")));
  }
  if (c.floor && window_lines != floor_lines) {
    std::fprintf(stderr, "the window shows %lld lines, the floor %lld\n", window_lines, floor_lines);
    return false;
  }

  const Child query = RunProcess({self, "query", std::to_string(c.queries)}, c.folder);
  if (!query.ok) return false;
  row.query_ms = Best(Values(query.out, "query"));
  const std::vector<double> results = Values(query.out, "results");

  int cli_lines = -1;
  for (int r = 0; r < c.queries; ++r) {
    const Child cli = RunProcess({OMBRIVAX_CLI, "query", kKey, "-d", (c.folder / "b.txt").string()}, c.folder);
    if (!cli.ok) return false;
    row.cli_ms = std::min(row.cli_ms, cli.wall_ms);
    cli_lines = CountLinesOf(cli.out);
  }
  if (results.empty() || static_cast<int>(results.front()) != cli_lines) {
    std::fprintf(stderr, "the window's query appended %d lines, the command-line tool printed %d\n",
                 results.empty() ? -1 : static_cast<int>(results.front()), cli_lines);
    return false;
  }
  return true;
}

int RunParent(const std::string& self, std::vector<std::string> names) {
  if (names.empty()) names.assign(std::begin(kDefaultCases), std::end(kDefaultCases));
  std::printf("platform %s; start-up: from main to the first painted frame, best of fresh processes;\n"
              "cpu ms: the start-up's processor time (user and system) in the best run, the whole process;\n"
              "query %s: the window's click on 查询 in one process, the command-line tool as a whole process;\n"
              "targets: start-up within 3 times the shipped file's, peak memory within the file, 8 bytes a\n"
              "line and 80 MB (limit), the query within twice the command-line tool's\n",
              std::getenv("QT_QPA_PLATFORM"), kKey);
  std::printf("%-9s %9s %8s %10s %8s %9s %6s %8s %10s %9s %9s %9s %8s %6s\n", "file", "lines", "file MB",
              "window ms", "cpu ms", "floor ms", "ratio", "/shipped", "window MB", "limit MB", "floor MB", "query ms",
              "cli ms", "ratio");
  std::printf("%-9s %9s %8s %10s %8s %9s %6s %8s %10s %9s %9s %9s %8s %6s\n", "", "", "", "", "", "", "", "<=3", "",
              "", "", "", "", "<=2");
  bool ok = true;
  double shipped_ms = 0;
  for (const std::string& name : names) {
    const Case c = MakeCase(name);
    Row row;
    if (!Measure(self, c, row)) {
      ok = false;
      continue;
    }
    if (name == "shipped") shipped_ms = row.window_ms;
    const double limit_mb = c.file_mb + 8.0 * static_cast<double>(c.lines) / (1 << 20) + 80;
    auto figure = [](double value, const char* format) {
      char text[32];
      std::snprintf(text, sizeof text, format, value);
      return std::string(value >= 1e299 || value <= 0 ? "-" : text);
    };
    std::printf("%-9s %9zu %8.1f %10.1f %8.1f %9s %6s %8s %10.1f %9.1f %9s %9.2f %8.2f %6.2f\n", c.name.c_str(),
                c.lines, c.file_mb, row.window_ms, row.window_cpu_ms, figure(row.floor_ms, "%.1f").c_str(),
                figure(c.floor ? row.window_ms / row.floor_ms : 0, "%.2f").c_str(),
                figure(shipped_ms > 0 ? row.window_ms / shipped_ms : 0, "%.2f").c_str(), row.window_rss, limit_mb,
                figure(row.floor_rss, "%.1f").c_str(), row.query_ms, row.cli_ms, row.query_ms / row.cli_ms);
    std::fflush(stdout);
    std::filesystem::remove_all(c.folder);
  }
  std::filesystem::remove_all(Folder());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "window") return RunWindow(argc, argv, start, 0);
  if (mode == "query") return RunWindow(argc, argv, start, argc > 2 ? std::atoi(argv[2]) : 1);
  if (mode == "floor") return RunFloor(argc, argv, start);
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const bool lines = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name != "0";
    if (!lines && name != "shipped" && name != "capacity") {
      std::fprintf(stderr, "usage: bench_window [shipped | capacity | LINES]...   (default: all four of shipped 4000 1000000 capacity)\n");
      return 2;
    }
    names.push_back(name);
  }
  return RunParent(std::filesystem::read_symlink("/proc/self/exe").string(), names);
}
