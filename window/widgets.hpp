// The controls of the window on Qt Widgets, with the results the window relies
// on: the views' line rules, the drop-down lists' completion, splitters that
// close a neighbour below 30 pixels, a status bar of fixed-width panels.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QStringList>

#include "core/codepage.hpp"
#include "core/lines.hpp"
#include "core/matrixdata.hpp"

namespace ombrivax::ui {

// A multi-line view: no line wrap (long lines scroll sideways), both scroll
// bars, Tab moves the focus on.
class MemoView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MemoView(QWidget* parent = nullptr);

  // Appends lines to the view's own text by the appending rule: after an
  // empty text or one ending in a line break, the line and a line break;
  // otherwise a line break and the line. The lines of one appender go in as
  // one edit when it is flushed or destroyed; the view then shows the first
  // of them at its top, or as much of them as fits.
  class Appender : public LineSink {
   public:
    Appender(MemoView& view, const CodePage& page);
    ~Appender() override;
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    void Append(std::string_view line) override;  // throws Error past kMemoCapacity
    void Flush();

   private:
    MemoView& view_;
    const CodePage& page_;
    bool at_line_start_;
    std::size_t size_;  // the view's text in bytes, as far as known
    QString pending_;
    int first_line_ = -1;  // the view's line that the first appended line became
  };
};

// An editable drop-down list that completes typed text from its entries
// (see keyPressEvent). Changed reports an entry picked from the list, a
// completion that selects another entry, and every other edit of the text.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  // The entries; the text field keeps its text and no entry is selected.
  void SetItems(const QStringList& items);
  // The entry at the selected index; "" when none is selected.
  QString SelectedItem() const;
  // The height of an entry in the drop-down list.
  void SetItemHeight(int height);

 signals:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int FindPrefix(const QString& prefix) const;
  int FindEqual(const QString& text) const;
  void SelectKeepingText(int index);
  void TextEdited();

  bool editing_ = false;
};

// A caption that sizes itself to its text, keeping its left and top.
class StaticText : public QLabel {
  Q_OBJECT
 public:
  explicit StaticText(QWidget* parent = nullptr);
  void AutoSize();
};

// A raised panel that shows its caption (property "caption") in its middle.
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A group box with an etched frame and its title in the box's own font.
class GroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupBox(QWidget* parent = nullptr);
  // Where aligned children go: 2 pixels in, below the title's text height.
  QMargins ClientMargins() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A bar with an etched edge and one band, whose control fills the band.
class CoolBar : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kEdge = 2;
  static constexpr int kGrip = 9;          // the band's grip, left of its control
  static constexpr int kBandPadding = 4;   // right of its control
  static constexpr int kBandMinHeight = 26;

  explicit CoolBar(QWidget* parent = nullptr);
  void SetBandControl(QWidget* control);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* control_ = nullptr;
};

// A progress bar whose range and position are the window's figures; a range
// of 0 shows an empty bar (not a busy indicator).
class ProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* parent = nullptr);
  void SetMax(std::size_t max);
  void SetPosition(std::size_t position);
  std::size_t Max() const { return max_; }
  std::size_t Position() const { return position_; }

 private:
  std::size_t max_ = 100;
  std::size_t position_ = 0;
};

// The query's progress on a ProgressBar: every position is kept, and the bar
// takes the last one at the end. While the query runs the bar moves at most
// once per kInterval: QProgressBar repaints itself (and what lies under it)
// synchronously on each visible move, some 0.3 ms a time, which at once a
// pixel cost more than the query itself. A query done within kInterval
// repaints the bar once, at the end.
class ProgressBarSink : public ProgressSink {
 public:
  static constexpr std::chrono::milliseconds kInterval{50};
  static constexpr std::size_t kClockEvery = 1024;  // positions between looks at the clock

  explicit ProgressBarSink(ProgressBar& bar) : bar_(bar) {}
  ~ProgressBarSink() override;
  ProgressBarSink(const ProgressBarSink&) = delete;
  ProgressBarSink& operator=(const ProgressBarSink&) = delete;
  void SetMaximum(std::size_t maximum) override;
  void SetPosition(std::size_t position) override;

 private:
  ProgressBar& bar_;
  std::chrono::steady_clock::time_point shown_at_;
  std::size_t since_clock_ = 0;
  std::size_t position_ = 0;
  bool reported_ = false;
};

// A status bar of panels: fixed widths in pixels, the last one filling the
// rest. Panels are drawn by the bar itself; no size grip.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  void AddPanel(int width = 0);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  int PanelWidth(int i) const { return panels_.at(static_cast<std::size_t>(i)).width; }
  QString PanelText(int i) const { return panels_.at(static_cast<std::size_t>(i)).text; }
  void SetPanelText(int i, const QString& text);
  QRect PanelRect(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct PanelItem {
    int width;
    QString text;
  };
  std::vector<PanelItem> panels_;
};

// A bar between two aligned controls that resizes the control on its aligned
// side. While the button is held a hatched line follows the mouse; releasing
// resizes the control, Esc cancels. The size is held between kMinSize and the
// size that leaves the filling control kMinSize; kMinSize or less closes the
// control (size 0), and dragging back opens it again.
class Splitter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinSize = 30;
  explicit Splitter(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool Vertical() const;  // a vertical bar: resizes widths
  void Track(const QPoint& global);
  void EndDrag();

  QWidget* control_ = nullptr;
  QWidget* line_ = nullptr;
  QPoint down_;
  int start_size_ = 0;
  int max_size_ = 0;
  int new_size_ = 0;
};

}  // namespace ombrivax::ui
