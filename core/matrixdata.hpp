// The matrix data file "b.txt": loading, the actual matrix count, the query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytescan.hpp"
#include "core/codepage.hpp"
#include "core/lines.hpp"

namespace ombrivax {

inline constexpr const char* kMatrixDataFileName = "b.txt";

// Splits the raw bytes of a data file, fed piece by piece, into the lines a
// view holds after loading it: a NUL byte ends the data; CR LF, a lone CR
// and a lone LF each end a line (so LF CR is two breaks); no byte-order mark
// is recognised; on a double-byte code page a CR or LF right after a lead
// byte is the second byte of that character, not a line break.
//
// Fails with "Text exceeds memo capacity" as soon as the lines given, with
// their CR LF, and the line still open pass `capacity`. Of a line that spans
// pieces it holds at most `hold` bytes: on_line gets the line cut to them,
// so a reader that looks at the start of lines only (a count, a key) keeps
// a small buffer however long a line grows.
class LoadingSplitter {
 public:
  explicit LoadingSplitter(const CodePage& page, std::size_t capacity = SIZE_MAX, std::size_t hold = SIZE_MAX)
      : page_(page), capacity_(capacity), hold_(hold) {}

  // Calls on_line(line, true) for each line that the piece completes.
  // Returns false once a NUL byte has ended the data. Before each line that
  // starts in the piece, next_start(p, n, at) may name a later line start in
  // p[0, n) to go on from (or n: none), passing over the lines between;
  // it is asked only on single-byte code pages and UTF-8.
  template <typename OnLine, typename NextStart>
  bool Feed(std::string_view piece, OnLine&& on_line, NextStart&& next_start);
  template <typename OnLine>
  bool Feed(std::string_view piece, OnLine&& on_line) {
    return Feed(piece, on_line, [](const char*, std::size_t, std::size_t at) { return at; });
  }
  // Calls on_line(last line, false) when the data does not end in a break.
  template <typename OnLine>
  void Finish(OnLine&& on_line);
  // Bytes of the line that the pieces so far leave open.
  std::size_t pending() const { return open_; }

 private:
  template <typename OnLine>
  void Deliver(OnLine&& on_line, std::string_view line, std::size_t length, bool ended_by_break);
  void Hold(const char* p, std::size_t n);

  CodePage page_;
  std::size_t capacity_;
  std::size_t hold_;
  std::size_t loaded_ = 0;      // bytes of the lines given, with their CR LF
  std::size_t open_ = 0;        // bytes of the current line in earlier pieces
  std::string partial_;         // the first `hold_` of them
  bool pending_cr_ = false;     // a CR ended the last piece: an LF next belongs to it
  bool pending_trail_ = false;  // a lead byte ended the last piece
  bool ended_ = false;
};

// The loaded text: every line followed by CR LF, the last one only when the
// data ended in a break.
std::string NormalizeLineBreaks(std::string_view bytes, const CodePage& page);

// Reads `path` (relative to the current directory) in pieces through a
// LoadingSplitter. Throws Error: Cannot open file "<absolute path>". <system message>
// Fails with "Text exceeds memo capacity" as soon as the lines given to
// on_line, with their CR LF, and the line still open pass `capacity`, so a
// line without end (an endless stream) never grows past it. Lines passed
// over through next_start are not counted. on_line gets at most `hold`
// bytes of a line that spans the pieces read.
template <typename OnLine, typename NextStart>
void ReadMatrixDataLines(const std::string& path, const CodePage& page, std::size_t capacity, OnLine&& on_line,
                         NextStart&& next_start, std::size_t hold = SIZE_MAX);
template <typename OnLine>
void ReadMatrixDataLines(const std::string& path, const CodePage& page, OnLine&& on_line) {
  ReadMatrixDataLines(path, page, kMemoCapacity, on_line, [](const char*, std::size_t, std::size_t at) { return at; });
}

// The line count of `path` as loaded into a view, without holding the text;
// fails as loading it would (capacity included).
std::size_t CountMatrixDataLines(const std::string& path, const CodePage& page, std::size_t capacity = kMemoCapacity);

// The loaded text of `path`, checked against the view capacity.
std::string LoadMatrixData(const std::string& path, const CodePage& page, std::size_t capacity = kMemoCapacity);

// The general float format: at most 15 significant digits, no trailing zeros,
// `decimal_separator` between the integer and fraction parts.
std::string FormatGeneralFloat(double value, char decimal_separator);

// (L - C) / 3 in floating point, C read from `combination_count_text` as a
// decimal integer (throws Error when it is not one).
std::string ComputeActualMatrixCount(std::size_t line_count, std::string_view combination_count_text,
                                     char decimal_separator);

// Equal lengths and equal bytes once ASCII "a".."z" are folded to upper case.
bool SameText(std::string_view a, std::string_view b);

// "主动操作矩阵:" in the code page.
std::string QueryLabel(const CodePage& page);

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetMaximum(std::size_t maximum) = 0;
  virtual void SetPosition(std::size_t position) = 0;
};

// The query, fed the data lines in order: for every line equal to the key
// (SameText), the key line followed by the label, then the next three lines
// ("" past the end), each line read as a view reads it (at most
// kMaxLineBytes). A match's block is written as its rows come, in data order.
class MatrixQuery {
 public:
  MatrixQuery(std::string_view key, std::string_view label, LineSink& results, ProgressSink* progress)
      : key_(key), label_(label), results_(results), progress_(progress) {}
  void Line(std::string_view line);
  void Finish();
  std::size_t matches() const { return matches_; }
  // False while no match waits for its rows and no progress is reported:
  // lines that differ from the key may then be passed over.
  bool WantsEveryLine() const { return !pending_.empty() || progress_ != nullptr; }

 private:
  // A match still waiting for rows. Only the first one writes as it goes; a
  // later one (a key line among the rows of the first) holds its lines.
  struct Pending {
    int rows_left = 3;
    std::vector<std::string> held;
  };
  void TakeRow(std::string_view row);

  std::string key_, label_;
  LineSink& results_;
  ProgressSink* progress_;
  std::deque<Pending> pending_;
  std::size_t count_ = 0;
  std::size_t matches_ = 0;
};

// Where a line that may equal a key starts, for LoadingSplitter::Feed to pass
// over the lines that cannot: the longest run of the key's bytes that are
// no ASCII letters must stand at its place in such a line.
class KeyLineFinder {
 public:
  explicit KeyLineFinder(std::string_view key);
  // False when the key offers no such run (no line is passed over then).
  bool usable() const { return usable_; }
  // The first line start s in [at, n) (at counts as one) whose line may be
  // the key; n when there is none.
  std::size_t operator()(const char* p, std::size_t n, std::size_t at) const;

 private:
  std::string run_;
  std::size_t offset_ = 0;
  bool usable_ = false;
};

// The query over a data file read in pieces: what QueryMatrices gives over
// the loaded text, without holding the text. Fails as loading it into a
// view would (capacity included), and then before a result is given: a
// plain file that may load past the capacity is measured first, and a
// stream (a pipe, a device) is held as loaded, at most `capacity` bytes.
std::size_t QueryMatrixDataFile(std::string_view key, const std::string& path, const CodePage& page,
                                std::string_view label, LineSink& results, std::size_t capacity = kMemoCapacity);

// Runs the query over loaded text. Progress: maximum L, position i after
// line i. Returns the number of matches.
std::size_t QueryMatrices(std::string_view key, std::string_view data, std::string_view label, LineSink& results,
                          ProgressSink* progress = nullptr);
inline std::size_t QueryMatrices(std::string_view key, const LineList& data, std::string_view label,
                                 LineSink& results, ProgressSink* progress = nullptr) {
  return QueryMatrices(key, std::string_view(data.Text()), label, results, progress);
}

// A data file opened for reading in pieces.
class DataFileReader {
 public:
  explicit DataFileReader(const std::string& path);  // throws the open error
  ~DataFileReader();
  DataFileReader(const DataFileReader&) = delete;
  DataFileReader& operator=(const DataFileReader&) = delete;
  // Up to `size` bytes; 0 at the end. Throws "Stream read error".
  std::size_t Read(char* buffer, std::size_t size);

 private:
  std::FILE* file_ = nullptr;
};

[[noreturn]] void FailCapacity();

template <typename OnLine>
void LoadingSplitter::Deliver(OnLine&& on_line, std::string_view line, std::size_t length, bool ended_by_break) {
  loaded_ += length + (ended_by_break ? 2 : 0);
  if (loaded_ > capacity_) FailCapacity();
  on_line(line, ended_by_break);
}

template <typename OnLine, typename NextStart>
bool LoadingSplitter::Feed(std::string_view piece, OnLine&& on_line, NextStart&& next_start) {
  if (ended_) return false;
  if (const void* nul = std::memchr(piece.data(), '\0', piece.size())) {
    piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - piece.data()));
    ended_ = true;
  }
  const char* p = piece.data();
  const std::size_t n = piece.size();
  std::size_t i = 0, begin = 0;  // scan position; start of the current line in the piece
  if (n > 0 && pending_cr_) {
    pending_cr_ = false;
    if (p[0] == '\n') i = begin = 1;
  } else if (n > 0 && pending_trail_) {
    pending_trail_ = false;
    i = 1;  // the second byte of a character begun in the last piece
  }
  while (i < n) {
    std::size_t j = i;
    if (!page_.double_byte()) {
      if (i == begin && open_ == 0) {
        const std::size_t start = next_start(p, n, i);
        if (start == n) {
          // Nothing wanted here: keep only the line that the piece leaves open.
          std::size_t last = n;
          while (last > i && p[last - 1] != '\r' && p[last - 1] != '\n') --last;
          if (last > i && p[last - 1] == '\r') pending_cr_ = true;
          begin = last;
          break;
        }
        i = begin = start;
      }
      j = bytescan::FindBreak(p, n, i);
    } else {
      for (; j < n && p[j] != '\r' && p[j] != '\n'; ++j) {
        if (!page_.is_lead_byte(static_cast<unsigned char>(p[j]))) continue;
        if (j + 1 == n) pending_trail_ = true;
        ++j;
      }
      if (j > n) j = n;
    }
    if (j == n) break;
    if (open_ == 0) {
      Deliver(on_line, piece.substr(begin, j - begin), j - begin, true);
    } else {
      Hold(p + begin, j - begin);
      Deliver(on_line, std::string_view(partial_), open_, true);
      partial_.clear();
      open_ = 0;
    }
    if (p[j] == '\r') {
      if (j + 1 == n)
        pending_cr_ = true;
      else if (p[j + 1] == '\n')
        ++j;
    }
    i = begin = j + 1;
  }
  if (begin < n) Hold(p + begin, n - begin);
  return !ended_;
}

template <typename OnLine>
void LoadingSplitter::Finish(OnLine&& on_line) {
  if (open_ > 0) Deliver(on_line, std::string_view(partial_), open_, false);
  partial_.clear();
  open_ = 0;
}

template <typename OnLine, typename NextStart>
void ReadMatrixDataLines(const std::string& path, const CodePage& page, std::size_t capacity, OnLine&& on_line,
                         NextStart&& next_start, std::size_t hold) {
  DataFileReader file(path);
  LoadingSplitter splitter(page, capacity, hold);
  std::string buffer(std::size_t{128} << 10, '\0');
  for (std::size_t got; (got = file.Read(buffer.data(), buffer.size())) > 0;)
    if (!splitter.Feed(std::string_view(buffer.data(), got), on_line, next_start)) break;
  splitter.Finish(on_line);
}

}  // namespace ombrivax
