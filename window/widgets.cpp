#include "window/widgets.hpp"

#include <algorithm>
#include <climits>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <qdrawutil.h>

#include "core/error.hpp"
#include "window/form.hpp"
#include "window/platform.hpp"

namespace ombrivax::ui {

// ---------------------------------------------------------------- MemoView

MemoView::MemoView(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
}

MemoView::Appender::Appender(MemoView& view, const CodePage& page) : view_(view), page_(page) {
  const QTextDocument* doc = view.document();
  at_line_start_ = doc->isEmpty() || (doc->blockCount() > 1 && doc->lastBlock().length() == 1);
  // Characters and CR LF line breaks; a character outside ASCII counts as
  // one byte here, which is near enough for a limit of 256 MiB.
  size_ = static_cast<std::size_t>(doc->characterCount() - 1) + static_cast<std::size_t>(doc->blockCount() - 1);
}

MemoView::Appender::~Appender() { Flush(); }

void MemoView::Appender::Append(std::string_view line) {
  if (size_ + line.size() + 2 > kMemoCapacity) Fail("Text exceeds memo capacity");
  size_ += line.size() + 2;
  // After the first line the text ends as it did before: in a line break
  // when it was empty or ended in one, else in the line just added.
  if (at_line_start_) {
    pending_ += Decode(line, page_);
    pending_ += '\n';
  } else {
    pending_ += '\n';
    pending_ += Decode(line, page_);
  }
}

void MemoView::Appender::Flush() {
  if (pending_.isEmpty()) return;
  QTextDocument* doc = view_.document();
  if (first_line_ < 0) {
    // The first line goes into the last, empty line, or after the last one.
    const bool at_line_start = doc->isEmpty() || (doc->blockCount() > 1 && doc->lastBlock().length() == 1);
    first_line_ = at_line_start ? doc->blockCount() - 1 : doc->blockCount();
  }
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  cursor.insertText(pending_);
  cursor.endEditBlock();
  pending_.clear();
  // The caret after the new lines, the first of them at the top of the view
  // (the view scrolls no further than its last line at the bottom).
  view_.moveCursor(QTextCursor::End);
  view_.verticalScrollBar()->setValue(first_line_);
}

// ---------------------------------------------------------------- ComboBox

namespace {

char16_t FoldAscii(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - u'a' + u'A') : u;
}

bool SameAscii(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

class ItemHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int height = 16;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
  }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(8);
  setItemDelegate(new ItemHeightDelegate(this));
  // The text field is ours: leaving it or pressing Enter selects nothing.
  disconnect(lineEdit(), SIGNAL(editingFinished()), this, static_cast<const char*>(nullptr));
  disconnect(lineEdit(), SIGNAL(returnPressed()), this, static_cast<const char*>(nullptr));
  connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::TextEdited);
  connect(this, &QComboBox::activated, this, &ComboBox::Changed);
}

void ComboBox::SetItemHeight(int height) {
  static_cast<ItemHeightDelegate*>(itemDelegate())->height = height;
}

void ComboBox::SetItems(const QStringList& items) {
  const QString text = lineEdit()->text();
  const QSignalBlocker blocker(this);
  clear();
  addItems(items);
  setCurrentIndex(-1);
  lineEdit()->setText(text);
}

QString ComboBox::SelectedItem() const { return currentIndex() >= 0 ? itemText(currentIndex()) : QString(); }

int ComboBox::FindPrefix(const QString& prefix) const {
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (item.size() >= prefix.size() && SameAscii(QStringView(item).left(prefix.size()), prefix)) return i;
  }
  return -1;
}

int ComboBox::FindEqual(const QString& text) const {
  for (int i = 0; i < count(); ++i)
    if (SameAscii(itemText(i), text)) return i;
  return -1;
}

// QComboBox writes the entry into the field when its index changes; the
// field keeps what it showed.
void ComboBox::SelectKeepingText(int index) {
  QLineEdit* edit = lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const int sel_start = edit->selectionStart();
  const int sel_length = static_cast<int>(edit->selectedText().size());
  {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
  }
  if (edit->text() != text) edit->setText(text);
  if (sel_start >= 0 && sel_length > 0) {
    if (cursor == sel_start)
      edit->setSelection(sel_start + sel_length, -sel_length);
    else
      edit->setSelection(sel_start, sel_length);
  } else {
    edit->setCursorPosition(cursor);
  }
}

// A character typed into the field completes from the entries: when the text
// before the highlighted part (or the caret) followed by the character
// begins an entry (the first such, ASCII letters without case), that entry
// is selected and the field shows the typed text and the rest of the entry,
// the rest highlighted. Backspace deletes and leaves no entry selected.
void ComboBox::keyPressEvent(QKeyEvent* event) {
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!command && event->key() == Qt::Key_Backspace) {
    {
      const QScopedValueRollback<bool> guard(editing_, true);
      lineEdit()->backspace();
    }
    SelectKeepingText(-1);
    emit Changed();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (view() && view()->isVisible()) {
      QComboBox::keyPressEvent(event);
    } else {
      event->ignore();
    }
    return;
  }
  const QString typed = event->text();
  if (!command && typed.size() == 1 && typed[0].isPrint()) {
    QLineEdit* edit = lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString filter = edit->text().left(start) + typed;
    const int index = FindPrefix(filter);
    if (index >= 0) {
      const bool changed = index != currentIndex();
      const QString shown = filter + itemText(index).mid(filter.size());
      {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
      }
      edit->setText(shown);
      edit->setSelection(static_cast<int>(filter.size()), static_cast<int>(shown.size() - filter.size()));
      if (changed) emit Changed();
      event->accept();
      return;
    }
  }
  QComboBox::keyPressEvent(event);
}

// Any other edit of the field (a character typed as usual, Delete, paste,
// an input method): the entry equal to the text is selected, or none.
void ComboBox::TextEdited() {
  if (editing_) return;
  SelectKeepingText(FindEqual(lineEdit()->text()));
  emit Changed();
}

// ---------------------------------------------------------------- StaticText, Panel, GroupBox

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(2, 2, 2, 2);
}

void StaticText::AutoSize() {
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(text()) + 4, metrics.height() + 4);
}

// Containers and splitters paint their own background: a panel's caption
// must stay hidden under its children whatever the splitters do.
Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const QString caption = property("caption").toString();
  if (caption.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption);
}

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) { setAutoFillBackground(true); }

QMargins GroupBox::ClientMargins() const {
  return QMargins(2, QFontMetrics(font()).height() + 2, 2, 2);
}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int top = metrics.height() / 2 - 1;
  qDrawShadeRect(&painter, QRect(0, top, width(), height() - top), palette(), true, 1, 0);
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect text_rect(8, 0, metrics.horizontalAdvance(caption), metrics.height());
  painter.fillRect(text_rect, palette().window());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

// ---------------------------------------------------------------- CoolBar

CoolBar::CoolBar(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setLineWidth(1);
  setMidLineWidth(0);
}

void CoolBar::SetBandControl(QWidget* control) {
  control_ = control;
  // The band's text sits in the middle of the band, as a band centres it.
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setContentsMargins(2, 0, 2, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  resizeEvent(nullptr);
}

void CoolBar::resizeEvent(QResizeEvent*) {
  if (!control_) return;
  const int band_width = width() - 2 * kEdge;
  control_->setGeometry(kEdge + kGrip, kEdge, std::max(0, band_width - kGrip - kBandPadding), kBandMinHeight);
}

void CoolBar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const int x = kEdge + 2;
  const int top = kEdge + 2;
  const int bottom = kEdge + kBandMinHeight - 2;
  qDrawShadeLine(&painter, x, top, x, bottom, palette(), false, 1, 0);
  qDrawShadeLine(&painter, x + 3, top, x + 3, bottom, palette(), false, 1, 0);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

void ProgressBar::SetMax(std::size_t max) {
  max_ = max;
  // Qt shows a busy indicator for the range 0..0; the bar is empty instead.
  setRange(0, max == 0 ? 1 : static_cast<int>(std::min<std::size_t>(max, INT_MAX)));
  SetPosition(position_);
}

void ProgressBar::SetPosition(std::size_t position) {
  position_ = position;
  setValue(static_cast<int>(std::min<std::size_t>({position, max_, INT_MAX})));
}

ProgressBarSink::~ProgressBarSink() {
  if (reported_ && bar_.Position() != position_) bar_.SetPosition(position_);
}

void ProgressBarSink::SetMaximum(std::size_t maximum) {
  bar_.SetMax(maximum);
  shown_at_ = std::chrono::steady_clock::now();
  since_clock_ = 0;
  reported_ = false;
}

void ProgressBarSink::SetPosition(std::size_t position) {
  position_ = position;
  reported_ = true;
  if (++since_clock_ < kClockEvery) return;
  since_clock_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - shown_at_ < kInterval) return;
  bar_.SetPosition(position);
  shown_at_ = now;
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

void StatusBar::AddPanel(int width) {
  panels_.push_back({width, {}});
  update();
}

void StatusBar::SetPanelText(int i, const QString& text) {
  panels_.at(static_cast<std::size_t>(i)).text = text;
  update();
}

QRect StatusBar::PanelRect(int i) const {
  int x = 0;
  for (int k = 0; k < i; ++k) x += panels_[static_cast<std::size_t>(k)].width;
  const bool last = i + 1 == PanelCount();
  const int w = last ? width() - x : panels_[static_cast<std::size_t>(i)].width;
  return QRect(x, 2, std::max(0, w - 2), height() - 2);
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().color(QPalette::ButtonText));
  for (int i = 0; i < PanelCount(); ++i) {
    const QRect r = PanelRect(i);
    qDrawShadePanel(&painter, r, palette(), true, 1);
    const QRect text_rect = r.adjusted(3, 1, -2, -1);
    painter.save();
    painter.setClipRect(text_rect);
    painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, PanelText(i));
    painter.restore();
  }
}

// ---------------------------------------------------------------- Splitter

namespace {

class HatchedLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
  }
};

}  // namespace

Splitter::Splitter(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
}

bool Splitter::Vertical() const {
  const Aligner* aligner = Aligner::Of(parentWidget());
  const Align align = aligner ? aligner->AlignOf(this) : Align::None;
  return align == Align::Left || align == Align::Right;
}

void Splitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || line_) return;
  Aligner* aligner = Aligner::Of(parentWidget());
  control_ = aligner ? aligner->NeighbourOf(this) : nullptr;
  if (!control_) return;
  down_ = event->globalPosition().toPoint();
  start_size_ = Vertical() ? control_->width() : control_->height();
  max_size_ = aligner->MaxSize(control_, kMinSize);
  new_size_ = start_size_;
  line_ = new HatchedLine(parentWidget());
  line_->setAttribute(Qt::WA_TransparentForMouseEvents);
  line_->setGeometry(geometry());
  line_->show();
  line_->raise();
  grabKeyboard();
}

void Splitter::Track(const QPoint& global) {
  const Align align = Aligner::Of(parentWidget())->AlignOf(this);
  const int delta = Vertical() ? global.x() - down_.x() : global.y() - down_.y();
  int size = (align == Align::Left || align == Align::Top) ? start_size_ + delta : start_size_ - delta;
  if (size < kMinSize)
    size = kMinSize;
  else if (size > max_size_)
    size = max_size_;
  new_size_ = size <= kMinSize ? 0 : size;
  const QRect c = control_->geometry();
  QRect g = geometry();
  switch (align) {
    case Align::Left: g.moveLeft(c.left() + new_size_); break;
    case Align::Right: g.moveRight(c.right() - new_size_); break;
    case Align::Top: g.moveTop(c.top() + new_size_); break;
    case Align::Bottom: g.moveBottom(c.bottom() - new_size_); break;
    default: break;
  }
  line_->setGeometry(g);
}

void Splitter::mouseMoveEvent(QMouseEvent* event) {
  if (line_) Track(event->globalPosition().toPoint());
}

void Splitter::mouseReleaseEvent(QMouseEvent* event) {
  if (!line_ || event->button() != Qt::LeftButton) return;
  Track(event->globalPosition().toPoint());
  const int size = new_size_;
  EndDrag();
  Aligner::Of(parentWidget())->SetSize(control_, size);
}

void Splitter::keyPressEvent(QKeyEvent* event) {
  if (line_ && event->key() == Qt::Key_Escape) {
    EndDrag();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Splitter::EndDrag() {
  releaseKeyboard();
  delete line_;
  line_ = nullptr;
}

}  // namespace ombrivax::ui
