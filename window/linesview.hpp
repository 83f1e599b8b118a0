// A read-only view of a line list that draws only the lines in sight,
// decoded from the list's bytes as they are drawn: the look and the keys of
// a read-only memo (no line wrap, both scroll bars, a caret, selection with
// the mouse and the keyboard, Ctrl+A, copy, Qt's context menu), at a cost
// that does not grow with the list beyond an index of its line starts.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include "core/codepage.hpp"
#include "core/lines.hpp"

class QPainter;
class QTextLayout;

namespace ombrivax::ui {

class LinesView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // A place in the shown text: a line and a column in its decoded text.
  struct Position {
    qsizetype line = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
    friend auto operator<=>(const Position&, const Position&) = default;
  };

  explicit LinesView(QWidget* parent = nullptr);

  // Shows `lines`, which the view reads as it draws: the list must stay in
  // place, and be shown again after every change. The view goes to its top,
  // with the caret at the start and nothing selected.
  void ShowLines(const LineList& lines, const CodePage& page);

  // The lines shown: the list's lines and, after a final line break (or for
  // an empty list), the empty line where the caret can go.
  qsizetype LineCount() const;
  // A line's whole text.
  QString LineText(qsizetype line) const;
  // The shown text, lines joined by "\n".
  QString Text() const;

  Position Caret() const { return caret_; }
  QString SelectedText() const;
  void SelectAll();
  void Copy() const;
  // The line at the top of the view.
  qsizetype FirstLineShown() const;
  // Where the caret stands at a place, in the viewport.
  QRect CaretRect(const Position& at) const;
  // Where the mark after the drawn text of a cut line stands, in the
  // viewport; an empty rectangle for a line drawn whole.
  QRect CutMarkRect(qsizetype line) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // QPlainTextEdit's document margin: left of every line, above the first
  // and below the last.
  static constexpr int kMargin = 4;
  // A line is drawn, measured and walked by the caret up to this many bytes:
  // wider than any screen, and a line of any length is laid out in a few
  // milliseconds. A longer line is cut there: a mark after its drawn text
  // gives the bytes left out, the caret stops at the cut, and the rest is
  // selected and copied with the line's break (or by Select All, or a third
  // click on the last line), when the mark shows selected.
  static constexpr std::size_t kMaxShownBytes = std::size_t{64} << 10;
  // The space between a cut line's drawn text and its mark.
  static constexpr int kMarkGap = 4;

  std::string_view Bytes(qsizetype line) const;
  QString ShownText(qsizetype line) const;
  bool Cut(qsizetype line) const { return Bytes(line).size() > kMaxShownBytes; }
  QString MarkText(qsizetype line) const;
  int MarkWidth(qsizetype line) const;  // 0 for a line drawn whole
  // The selection takes the rest of a cut line after its end.
  bool TakesRest(qsizetype line) const;
  void LayOut(QTextLayout& layout, const QString& text) const;
  qsizetype LinesInSight() const;
  int TopOf(qsizetype line) const;  // in the viewport
  Position PositionAt(const QPoint& point) const;
  int XOf(const Position& at) const;  // in the viewport
  int TextWidth(qsizetype line) const;
  void UpdateScrollBars();
  void DrawCutMark(QPainter& painter, qsizetype line) const;
  void MoveCaret(Position to, bool select);
  void EnsureCaretVisible();
  void StartBlink();
  void SetPrimarySelection() const;
  // Where a key moves the caret.
  Position Step(Position from, int key, Qt::KeyboardModifiers modifiers) const;

  const LineList* lines_ = nullptr;
  CodePage page_;
  int line_height_ = 1;
  int widest_ = 0;  // the widest line known: the longest in bytes, and every one drawn
  Position caret_, anchor_;
  // The selection ends past the cut of its last line, at the line's true end.
  bool past_cut_ = false;
  QBasicTimer blink_, autoscroll_, triple_click_;
  bool caret_shown_ = false;
  bool dragging_ = false;
  QPoint last_mouse_, triple_click_at_;
};

}  // namespace ombrivax::ui
