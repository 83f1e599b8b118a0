#include "window/linesview.hpp"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "window/platform.hpp"

namespace ombrivax::ui {

namespace {

// A line is laid out without wrapping: as wide as it needs.
constexpr qreal kUnbounded = 1e7;

// "\tCtrl+C" after a menu item's text, as Qt's own context menus show it.
QString Shortcut(QKeySequence::StandardKey key) {
  if (!QGuiApplication::styleHints()->showShortcutsInContextMenus()) return {};
  return '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

LinesView::LinesView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(1);
}

void LinesView::ShowLines(const LineList& lines, const CodePage& page) {
  lines_ = &lines;
  page_ = page;
  caret_ = anchor_ = {};
  past_cut_ = false;
  // The horizontal range starts from the line with the most bytes, and
  // grows when a wider one is drawn.
  qsizetype longest = 0;
  std::size_t most = 0;
  for (qsizetype i = 0, n = static_cast<qsizetype>(lines.Count()); i < n; ++i)
    if (const std::size_t size = Bytes(i).size(); size > most) {
      most = size;
      longest = i;
    }
  widest_ = TextWidth(longest);
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

qsizetype LinesView::LineCount() const {
  if (!lines_) return 1;
  const std::string& text = lines_->Text();
  const auto n = static_cast<qsizetype>(lines_->Count());
  return text.empty() || text.ends_with("\r\n") ? n + 1 : n;
}

std::string_view LinesView::Bytes(qsizetype line) const {
  if (!lines_ || line < 0) return {};
  if (static_cast<std::size_t>(line) >= lines_->Count()) return std::string_view(lines_->Text()).substr(lines_->Text().size());
  return lines_->ShownLine(static_cast<std::size_t>(line));
}

QString LinesView::LineText(qsizetype line) const { return Decode(Bytes(line), page_); }

QString LinesView::ShownText(qsizetype line) const { return Decode(Bytes(line).substr(0, kMaxShownBytes), page_); }

QString LinesView::Text() const { return lines_ ? DecodeLines(lines_->Text(), page_) : QString(); }

// The selected characters as drawn; a cut line whose mark shows selected
// gives its whole rest.
QString LinesView::SelectedText() const {
  const Position from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  if (from == to) return {};
  // The last line up to the selection's end.
  const QString head = TakesRest(to.line) ? LineText(to.line) : ShownText(to.line).left(to.column);
  if (from.line == to.line) return head.mid(from.column);
  QString text = LineText(from.line).mid(from.column);
  text += '\n';
  // Whole lines between, line breaks included, in one pass.
  const char* begin = Bytes(from.line + 1).data();
  const char* end = Bytes(to.line).data();
  text += DecodeLines(std::string_view(begin, static_cast<std::size_t>(end - begin)), page_);
  return text + head;
}

bool LinesView::TakesRest(qsizetype line) const {
  const Position from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  if (from == to || !Cut(line) || line < from.line || line > to.line) return false;
  return line < to.line || past_cut_;
}

void LinesView::SelectAll() {
  const qsizetype last = LineCount() - 1;
  anchor_ = {};
  caret_ = {last, static_cast<int>(ShownText(last).size())};
  past_cut_ = true;
  viewport()->update();
}

void LinesView::Copy() const {
  if (const QString text = SelectedText(); !text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void LinesView::SetPrimarySelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return;
  if (const QString text = SelectedText(); !text.isEmpty()) clipboard->setText(text, QClipboard::Selection);
}

// ---------------------------------------------------------------- geometry

void LinesView::LayOut(QTextLayout& layout, const QString& text) const {
  layout.setText(text);
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(kUnbounded);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
}

int LinesView::TextWidth(qsizetype line) const {
  QTextLayout layout;
  LayOut(layout, ShownText(line));
  return static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())) + MarkWidth(line);
}

// "… +N 字节": N bytes of the line after the cut are not drawn.
QString LinesView::MarkText(qsizetype line) const {
  return QStringLiteral("\u2026 +%1 \u5b57\u8282").arg(Bytes(line).size() - kMaxShownBytes);
}

int LinesView::MarkWidth(qsizetype line) const {
  return Cut(line) ? kMarkGap + fontMetrics().horizontalAdvance(MarkText(line)) + 2 * kMarkGap : 0;
}

QRect LinesView::CutMarkRect(qsizetype line) const {
  if (!Cut(line)) return {};
  QTextLayout layout;
  LayOut(layout, ShownText(line));
  const int x = kMargin - horizontalScrollBar()->value() +
                static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())) + kMarkGap;
  return QRect(x, TopOf(line), MarkWidth(line) - kMarkGap, line_height_);
}

// The lines that fit below the top margin with the bottom margin under the
// last, as QPlainTextEdit counts them for its scroll range.
qsizetype LinesView::LinesInSight() const {
  return std::max(0, (viewport()->height() - 2 * kMargin - 1) / line_height_);
}

qsizetype LinesView::FirstLineShown() const { return verticalScrollBar()->value(); }

int LinesView::TopOf(qsizetype line) const {
  const qsizetype top = FirstLineShown();
  return (top == 0 ? kMargin : 0) + static_cast<int>(line - top) * line_height_;
}

int LinesView::XOf(const Position& at) const {
  QTextLayout layout;
  LayOut(layout, ShownText(at.line));
  return kMargin - horizontalScrollBar()->value() + static_cast<int>(layout.lineAt(0).cursorToX(at.column));
}

QRect LinesView::CaretRect(const Position& at) const { return QRect(XOf(at), TopOf(at.line), 1, line_height_); }

LinesView::Position LinesView::PositionAt(const QPoint& point) const {
  const qsizetype top = FirstLineShown();
  const int above = point.y() - TopOf(top);
  qsizetype line = top + (above < 0 ? -1 - (-above - 1) / line_height_ : above / line_height_);
  line = std::clamp<qsizetype>(line, 0, LineCount() - 1);
  QTextLayout layout;
  LayOut(layout, ShownText(line));
  const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
  return {line, layout.lineAt(0).xToCursor(x)};
}

void LinesView::UpdateScrollBars() {
  QTextLayout layout;
  LayOut(layout, QStringLiteral("0"));
  line_height_ = std::max(1, static_cast<int>(std::ceil(layout.lineAt(0).height())));
  const qsizetype fit = LinesInSight();
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(0, LineCount() - fit), INT_MAX)));
  v->setPageStep(static_cast<int>(std::max<qsizetype>(1, fit)));
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
  h->setPageStep(viewport()->width());
}

void LinesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void LinesView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    widest_ = 0;
    UpdateScrollBars();
    viewport()->update();
  }
}

void LinesView::scrollContentsBy(int, int) { viewport()->update(); }

// ---------------------------------------------------------------- drawing

void LinesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const QRect area = event->rect();
  const Position from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  const qreal left = kMargin - horizontalScrollBar()->value();
  const qsizetype count = LineCount();
  int widest = widest_;
  for (qsizetype line = FirstLineShown(); line < count; ++line) {
    const int top = TopOf(line);
    if (top > area.bottom()) break;
    if (top + line_height_ <= area.top()) continue;
    QTextLayout layout;
    const QString text = ShownText(line);
    LayOut(layout, text);
    QList<QTextLayout::FormatRange> selection;
    if (from != to && from.line <= line && line <= to.line) {
      QTextLayout::FormatRange range;
      range.start = line == from.line ? from.column : 0;
      // A selection that goes on to the next line takes this line's break.
      const int end = line == to.line ? to.column : static_cast<int>(text.size()) + 1;
      range.length = end - range.start;
      range.format.setBackground(palette().brush(QPalette::Highlight));
      range.format.setForeground(palette().brush(QPalette::HighlightedText));
      selection << range;
    }
    layout.draw(&painter, QPointF(left, top), selection);
    if (line == caret_.line && caret_shown_ && hasFocus()) layout.drawCursor(&painter, QPointF(left, top), caret_.column);
    if (Cut(line)) DrawCutMark(painter, line);
    widest = std::max(widest, static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())) + MarkWidth(line));
  }
  if (widest > widest_) {
    widest_ = widest;
    UpdateScrollBars();
  }
}

// A framed box after the drawn text, filled as a selection when the
// selection takes the rest of the line.
void LinesView::DrawCutMark(QPainter& painter, qsizetype line) const {
  const QRect box = CutMarkRect(line).adjusted(0, 1, -1, -2);
  const bool selected = TakesRest(line);
  const QColor ink = palette().color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
  painter.save();
  if (selected) painter.fillRect(box, palette().brush(QPalette::Highlight));
  painter.setPen(ink);
  painter.drawRect(box);
  painter.drawText(box, Qt::AlignCenter, MarkText(line));
  painter.restore();
}

// ---------------------------------------------------------------- caret and keys

void LinesView::StartBlink() {
  caret_shown_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0 && hasFocus())
    blink_.start(flash / 2, this);
  else
    blink_.stop();
}

void LinesView::EnsureCaretVisible() {
  QScrollBar* v = verticalScrollBar();
  const qsizetype fit = std::max<qsizetype>(1, LinesInSight());
  if (caret_.line < v->value()) v->setValue(static_cast<int>(caret_.line));
  else if (caret_.line >= v->value() + fit) v->setValue(static_cast<int>(caret_.line - fit + 1));
  QScrollBar* h = horizontalScrollBar();
  const int x = XOf(caret_);
  // At a cut the mark after it comes into sight too.
  const bool at_cut = Cut(caret_.line) && caret_.column >= ShownText(caret_.line).size();
  const int right = at_cut ? x + MarkWidth(caret_.line) : x;
  if (x < kMargin) h->setValue(h->value() + x - kMargin);
  else if (right > viewport()->width() - kMargin) h->setValue(h->value() + right - viewport()->width() + kMargin);
}

void LinesView::MoveCaret(Position to, bool select) {
  caret_ = to;
  past_cut_ = false;
  if (!select) anchor_ = to;
  StartBlink();
  EnsureCaretVisible();
  viewport()->update();
}

LinesView::Position LinesView::Step(Position from, int key, Qt::KeyboardModifiers modifiers) const {
  const bool control = modifiers & Qt::ControlModifier;
  const qsizetype last = LineCount() - 1;
  auto length = [this](qsizetype line) { return static_cast<int>(ShownText(line).size()); };
  auto on_line = [&](qsizetype line) { return Position{line, std::min(from.column, length(line))}; };
  QTextLayout layout(ShownText(from.line));
  const QTextLayout::CursorMode mode = control ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  switch (key) {
    case Qt::Key_Left:
      if (from.column > 0) return {from.line, layout.previousCursorPosition(from.column, mode)};
      return from.line > 0 ? Position{from.line - 1, length(from.line - 1)} : from;
    case Qt::Key_Right:
      if (from.column < length(from.line)) return {from.line, layout.nextCursorPosition(from.column, mode)};
      return from.line < last ? Position{from.line + 1, 0} : from;
    case Qt::Key_Up: return from.line > 0 ? on_line(from.line - 1) : Position{0, 0};
    case Qt::Key_Down: return from.line < last ? on_line(from.line + 1) : Position{last, length(last)};
    case Qt::Key_PageUp: return on_line(std::max<qsizetype>(0, from.line - std::max<qsizetype>(1, LinesInSight())));
    case Qt::Key_PageDown: return on_line(std::min(last, from.line + std::max<qsizetype>(1, LinesInSight())));
    case Qt::Key_Home: return control ? Position{0, 0} : Position{from.line, 0};
    case Qt::Key_End: return control ? Position{last, length(last)} : Position{from.line, length(from.line)};
    default: return from;
  }
}

void LinesView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
      MoveCaret(Step(caret_, event->key(), event->modifiers()), event->modifiers() & Qt::ShiftModifier);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void LinesView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  StartBlink();
  viewport()->update();
}

void LinesView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  caret_shown_ = false;
  viewport()->update();
}

void LinesView::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caret_shown_ = !caret_shown_;
    viewport()->update(0, TopOf(caret_.line), viewport()->width(), line_height_);
  } else if (event->timerId() == autoscroll_.timerId()) {
    // The mouse held outside while selecting: scroll towards it.
    const QRect inside = viewport()->rect();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (last_mouse_.y() < inside.top()) v->setValue(v->value() - 1);
    else if (last_mouse_.y() > inside.bottom()) v->setValue(v->value() + 1);
    if (last_mouse_.x() < inside.left()) h->setValue(h->value() - h->singleStep());
    else if (last_mouse_.x() > inside.right()) h->setValue(h->value() + h->singleStep());
    caret_ = PositionAt(last_mouse_);
    past_cut_ = false;
    viewport()->update();
  } else if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

// ---------------------------------------------------------------- mouse

void LinesView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Position at = PositionAt(event->position().toPoint());
  // A third click soon after a double click selects the line.
  if (triple_click_.isActive() && (event->position().toPoint() - triple_click_at_).manhattanLength() <
                                      QApplication::startDragDistance()) {
    triple_click_.stop();
    anchor_ = {at.line, 0};
    caret_ = at.line + 1 < LineCount() ? Position{at.line + 1, 0}
                                       : Position{at.line, static_cast<int>(ShownText(at.line).size())};
    past_cut_ = true;
    StartBlink();
    viewport()->update();
    SetPrimarySelection();
    return;
  }
  MoveCaret(at, event->modifiers() & Qt::ShiftModifier);
  dragging_ = true;
}

void LinesView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  last_mouse_ = event->position().toPoint();
  if (viewport()->rect().contains(last_mouse_)) {
    autoscroll_.stop();
    caret_ = PositionAt(last_mouse_);
    past_cut_ = false;
    StartBlink();
    viewport()->update();
  } else if (!autoscroll_.isActive()) {
    autoscroll_.start(50, this);
  }
}

void LinesView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  autoscroll_.stop();
  EnsureCaretVisible();
  SetPrimarySelection();
}

void LinesView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Position at = PositionAt(event->position().toPoint());
  const QString text = ShownText(at.line);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  words.setPosition(at.column);
  qsizetype start = words.isAtBoundary() ? at.column : words.toPreviousBoundary();
  words.setPosition(at.column);
  qsizetype end = words.toNextBoundary();
  if (start < 0) start = 0;
  if (end < 0) end = text.size();
  anchor_ = {at.line, static_cast<int>(start)};
  caret_ = {at.line, static_cast<int>(end)};
  past_cut_ = false;
  StartBlink();
  viewport()->update();
  SetPrimarySelection();
  triple_click_.start(QApplication::doubleClickInterval(), this);
  triple_click_at_ = event->position().toPoint();
}

// Qt's own menu of a read-only text, in Qt's words (and so in its
// translations).
void LinesView::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + Shortcut(QKeySequence::Copy),
                                  this, &LinesView::Copy);
  copy->setObjectName("edit-copy");
  copy->setEnabled(anchor_ != caret_);
  menu->addSeparator();
  QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All") +
                                     Shortcut(QKeySequence::SelectAll),
                                 this, &LinesView::SelectAll);
  all->setObjectName("select-all");
  all->setEnabled(LineCount() > 1 || !Bytes(0).empty());
  menu->popup(event->globalPos());
}

}  // namespace ombrivax::ui
