// The read-only view of a line list: the lines as the list holds them, the
// look of a read-only QPlainTextEdit, selection and copy with the keyboard
// and the mouse, scrolling, and Qt's context menu.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "core/codepage.hpp"
#include "window/linesview.hpp"
#include "window/platform.hpp"
#include "tests/window/support.hpp"

using namespace ombrivax;
using ombrivax::ui::LinesView;

namespace {

const CodePage kUtf8 = MakeCodePage("UTF-8");

// A view of `text` (CR LF line breaks), shown at 300 x 200 in the form's
// font; the list lives as long as the view.
struct Shown {
  explicit Shown(std::string text) {
    lines.SetText(std::move(text));
    view.setFont(ui::DesignFont("MS Sans Serif", 13));
    view.resize(300, 200);
    view.ShowLines(lines, kUtf8);
  }
  bool show() {
    view.show();
    view.activateWindow();
    view.setFocus();
    return QTest::qWaitForWindowActive(&view);
  }
  LineList lines;
  LinesView view;
};

std::string Numbered(int count, const std::string& tail = {}) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + tail + "\r\n";
  return text;
}

void Wheel(QWidget* viewport, int notches) {
  const QPointF at(10, 10);
  QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

}  // namespace

class LinesViewTest : public QObject {
  Q_OBJECT

 private slots:
  void lines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << QByteArray() << QStringList{""};
    QTest::newRow("one line and its break") << QByteArray("a\r\n") << QStringList{"a", ""};
    QTest::newRow("no break at the end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x", ""};
    QTest::newRow("Chinese") << QByteArray("矩阵 1\r\n") << QStringList{"矩阵 1", ""};
    QTest::newRow("a line longer than a view reads") << QByteArray(5000, 'w') << QStringList{QString(5000, 'w')};
  }
  void lines() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, shown);
    Shown s(text.toStdString());
    QCOMPARE(s.view.LineCount(), shown.size());
    QStringList read;
    for (qsizetype i = 0; i < s.view.LineCount(); ++i) read << s.view.LineText(i);
    QCOMPARE(read, shown);
    QCOMPARE(s.view.Text(), shown.join('\n'));
  }

  // Drawn as a read-only QPlainTextEdit draws the same text in the same
  // font, colours and size: at the top, scrolled down and scrolled sideways.
  void sameLookAsAReadOnlyMemo_data() {
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("sideways");
    QTest::newRow("top") << 0 << 0;
    QTest::newRow("scrolled down") << 7 << 0;
    QTest::newRow("scrolled sideways") << 0 << 20;
  }
  void sameLookAsAReadOnlyMemo() {
    QFETCH(int, down);
    QFETCH(int, sideways);
    Shown s(Numbered(40, " 矩阵 [111]=>3+ 0 -1 0 and some more text to be wider than the view"));
    QPlainTextEdit memo;
    memo.setFont(s.view.font());
    memo.resize(s.view.size());
    memo.setReadOnly(true);
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setPlainText(s.view.Text());
    memo.show();
    s.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo) && QTest::qWaitForWindowExposed(&s.view));
    QCOMPARE(s.view.verticalScrollBar()->maximum(), memo.verticalScrollBar()->maximum());
    QCOMPARE(s.view.verticalScrollBar()->pageStep(), memo.verticalScrollBar()->pageStep());
    for (QAbstractScrollArea* view : {static_cast<QAbstractScrollArea*>(&memo), static_cast<QAbstractScrollArea*>(&s.view)}) {
      view->verticalScrollBar()->setValue(down);
      view->horizontalScrollBar()->setValue(sideways);
    }
    const QImage drawn = s.view.viewport()->grab().toImage();
    const QImage expected = memo.viewport()->grab().toImage();
    QCOMPARE(drawn.size(), expected.size());
    QVERIFY(drawn == expected);
    // Text was drawn: dark pixels on the light background.
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    QVERIFY(dark > 500);
  }

  void keyboardSelectionAndCopy() {
    Shown s("ab cd\r\nef\r\ngh\r\n");
    QVERIFY(s.show());
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto keys = [&](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses) {
      for (const auto& [key, modifiers] : presses) QTest::keyClick(&s.view, key, modifiers);
    };
    keys({{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}});
    QCOMPARE(s.view.SelectedText(), QString("ab"));
    keys({{Qt::Key_Down, Qt::ShiftModifier}});
    QCOMPARE(s.view.SelectedText(), QString("ab cd\nef"));
    keys({{Qt::Key_C, Qt::ControlModifier}});
    QCOMPARE(clipboard->text(), QString("ab cd\nef"));
    keys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Home, Qt::ShiftModifier}});
    QCOMPARE(s.view.SelectedText(), QString("ef"));
    keys({{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}});
    QCOMPARE(s.view.Caret(), (LinesView::Position{1, 2}));
    keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}});
    QCOMPARE(s.view.SelectedText(), QString("ab "));  // a word and the space after it
    keys({{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}});
    QCOMPARE(s.view.SelectedText(), QString("ab cd\nef\ngh\n"));
    keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier}});
    QCOMPARE(clipboard->text(), QString("ab cd\nef\ngh\n"));
    // Moving without Shift leaves nothing selected; Left at a line's start
    // goes to the end of the line before.
    keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}});
    QCOMPARE(s.view.Caret(), (LinesView::Position{0, 5}));
    QCOMPARE(s.view.SelectedText(), QString());
    // The view is read-only: typing changes nothing.
    QTest::keyClicks(&s.view, "xyz");
    QTest::keyClick(&s.view, Qt::Key_Backspace);
    QCOMPARE(s.view.Text(), QString("ab cd\nef\ngh\n"));
  }

  void mouseSelection() {
    Shown s("first line\r\nsecond line\r\nthird line\r\n");
    QVERIFY(s.show());
    QWidget* viewport = s.view.viewport();
    auto at = [&](qsizetype line, int column) { return s.view.CaretRect({line, column}).center(); };
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(0, 0));
    QTest::mouseMove(viewport, at(2, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(2, 0));
    QCOMPARE(s.view.SelectedText(), QString("first line\nsecond line\n"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(0, 0));
    QCOMPARE(s.view.SelectedText(), QString());
    // Double click: a word; a third click: the line.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(1, 9));
    QCOMPARE(s.view.SelectedText(), QString("line"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(1, 9));
    QCOMPARE(s.view.SelectedText(), QString("second line\n"));
  }

  void scrolling() {
    Shown s(Numbered(1000) + std::string(300, 'w'));
    QVERIFY(s.show());
    QScrollBar* down = s.view.verticalScrollBar();
    Wheel(s.view.viewport(), 1);
    QCOMPARE(s.view.FirstLineShown(), qsizetype{QApplication::wheelScrollLines()});
    Wheel(s.view.viewport(), -1);
    QCOMPARE(s.view.FirstLineShown(), qsizetype{0});
    // Page Down moves the caret a page and the view follows it.
    QTest::keyClick(&s.view, Qt::Key_PageDown);
    QCOMPARE(s.view.Caret().line, qsizetype{down->pageStep()});
    QVERIFY(s.view.FirstLineShown() > 0 && s.view.FirstLineShown() <= s.view.Caret().line);
    QTest::keyClick(&s.view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(down->value(), down->maximum());
    QCOMPARE(down->maximum(), 1001 - down->pageStep());
    // The long last line: the caret at its end, the view scrolled to it.
    QCOMPARE(s.view.Caret(), (LinesView::Position{1000, 300}));
    QVERIFY(s.view.horizontalScrollBar()->value() > 0);
    QVERIFY(s.view.viewport()->rect().contains(s.view.CaretRect(s.view.Caret())));
  }

  // Copy only with a selection; Select All selects the whole text.
  void contextMenu() {
    Shown s("ab\r\ncd\r\n");
    QVERIFY(s.show());
    auto open_menu = [&] {
      const QPoint at(5, 5);
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, s.view.viewport()->mapToGlobal(at));
      QApplication::sendEvent(s.view.viewport(), &event);
      return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* menu = open_menu();
    QVERIFY(menu);
    QAction* copy = menu->findChild<QAction*>("edit-copy");
    QAction* all = menu->findChild<QAction*>("select-all");
    QVERIFY(copy && all);
    QVERIFY(!copy->isEnabled());
    QVERIFY(all->isEnabled());
    all->trigger();
    menu->close();
    QCOMPARE(s.view.SelectedText(), QString("ab\ncd\n"));
    menu = open_menu();
    QVERIFY(menu);
    copy = menu->findChild<QAction*>("edit-copy");
    QVERIFY(copy->isEnabled());
    copy->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab\ncd\n"));
  }

  // A line is drawn up to 64 KiB and cut there: the caret stops at the cut,
  // a selection up to it copies what is drawn, and the rest of the line goes
  // with its break, with Select All and with a third click on the last line.
  void longLine() {
    Shown s(std::string(100000, 'w') + "\r\nx");
    QVERIFY(s.show());
    QCOMPARE(s.view.LineText(0).size(), qsizetype{100000});
    QTest::keyClick(&s.view, Qt::Key_End);
    QCOMPARE(s.view.Caret(), (LinesView::Position{0, 65536}));
    QTest::keyClick(&s.view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(s.view.SelectedText(), QString("w"));
    QTest::keyClick(&s.view, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(s.view.SelectedText(), QString(65536, 'w'));
    QTest::keyClick(&s.view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(s.view.SelectedText(), QString(100000 - 65536, 'w') + "\n");
    QTest::keyClick(&s.view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&s.view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(s.view.SelectedText(), QString(100000, 'w') + "\n");
    QTest::keyClick(&s.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.view.SelectedText(), QString(100000, 'w') + "\nx");
  }

  // A third click on a cut last line takes the whole line, a double click
  // there a word of the drawn text.
  void clicksOnACutLastLine() {
    Shown s("a\r\n" + std::string(100000, 'w'));
    QVERIFY(s.show());
    const QPoint at = s.view.CaretRect({1, 3}).center();
    QTest::mouseDClick(s.view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(s.view.SelectedText(), QString(65536, 'w'));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(s.view.SelectedText() == QString(100000, 'w'));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(s.view.SelectedText(), QString());
  }

  // What a selection on and across a cut line copies, and how far it goes.
  void selectionOverACut_data() {
    QTest::addColumn<QList<int>>("keys");  // pairs of key and modifiers, from the start of the text
    QTest::addColumn<QString>("copied");
    const int shift = Qt::ShiftModifier, control = Qt::ControlModifier;
    const QString w(100000, 'w'), shown(65536, 'w');
    QTest::newRow("down over the cut line") << QList<int>{Qt::Key_Down, shift, Qt::Key_Down, shift}
                                            << "a\n" + w + "\n";
    QTest::newRow("from inside the cut line on") << QList<int>{Qt::Key_Down, 0, Qt::Key_Right, 0, Qt::Key_Down, shift, Qt::Key_Home, shift}
                                                 << w.mid(1) + "\n";
    QTest::newRow("from the cut over the break")
        << QList<int>{Qt::Key_Down, 0, Qt::Key_End, 0, Qt::Key_Right, shift} << w.mid(65536) + "\n";
    QTest::newRow("up to the cut") << QList<int>{Qt::Key_Down, shift, Qt::Key_End, shift} << "a\n" + shown;
    QTest::newRow("the last character before the cut")
        << QList<int>{Qt::Key_Down, 0, Qt::Key_End, 0, Qt::Key_Left, shift} << QString("w");
    QTest::newRow("to the end of the text") << QList<int>{Qt::Key_End, shift | control}
                                            << "a\n" + w + "\n" + shown;
    QTest::newRow("select all") << QList<int>{Qt::Key_A, control} << "a\n" + w + "\n" + w;
  }
  void selectionOverACut() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, copied);
    // A cut line between two lines, and a cut last line without a break:
    // Ctrl+Shift+End stops at the cut, Select All takes the whole text.
    Shown s("a\r\n" + std::string(100000, 'w') + "\r\n" + std::string(100000, 'w'));
    QVERIFY(s.show());
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2)
      QTest::keyClick(&s.view, Qt::Key(keys[i]), Qt::KeyboardModifiers(keys[i + 1]));
    QCOMPARE(s.view.SelectedText().size(), copied.size());
    QVERIFY(s.view.SelectedText() == copied);
    QTest::keyClick(&s.view, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text() == copied);
  }

  // The mark after a cut line's drawn text: in sight with the caret at the
  // cut, filled as a selection when the selection takes the rest of the
  // line; none after a line of exactly 64 KiB.
  void cutMark_data() {
    QTest::addColumn<int>("bytes");
    QTest::newRow("cut") << 65537;
    QTest::newRow("drawn whole") << 65536;
  }
  void cutMark() {
    QFETCH(int, bytes);
    Shown s("a\r\n" + std::string(static_cast<std::size_t>(bytes), 'w') + "\r\nb\r\n");
    QVERIFY(s.show());
    const bool cut = bytes > 65536;
    QVERIFY(s.view.CutMarkRect(0).isEmpty());
    QCOMPARE(s.view.CutMarkRect(1).isEmpty(), !cut);
    QTest::keyClick(&s.view, Qt::Key_Down);
    QTest::keyClick(&s.view, Qt::Key_End);
    QCOMPARE(s.view.Caret(), (LinesView::Position{1, 65536}));
    // Right of the caret: the mark, or nothing.
    const QRect caret = s.view.CaretRect(s.view.Caret());
    const int right = s.view.viewport()->rect().right();
    QRect box = cut ? s.view.CutMarkRect(1) : QRect(caret.right() + 1, caret.top(), right - caret.right(), caret.height());
    QVERIFY(!box.isEmpty() && s.view.viewport()->rect().contains(box));
    QVERIFY(box.left() > caret.right());
    auto count = [&](QRgb colour) {
      const QImage drawn = s.view.viewport()->grab().toImage().copy(box);
      int n = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) n += drawn.pixel(x, y) == colour;
      return n;
    };
    const QRgb base = s.view.palette().color(QPalette::Base).rgb();
    const QRgb highlight = s.view.palette().color(QPalette::Highlight).rgb();
    const int area = box.width() * box.height();
    if (cut) QVERIFY(count(base) < area - 50);  // a frame and text drawn
    else QCOMPARE(count(base), area);
    QCOMPARE(count(highlight), 0);
    // Back from the next line over the break: the rest of the line selected.
    QTest::keyClick(&s.view, Qt::Key_Down);
    QTest::keyClick(&s.view, Qt::Key_Home);
    QTest::keyClick(&s.view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(s.view.Caret(), (LinesView::Position{1, 65536}));
    if (cut) {
      box = s.view.CutMarkRect(1);
      QVERIFY(s.view.viewport()->rect().contains(box));
      QVERIFY(count(highlight) > box.width() * box.height() / 2);
    }
    QCOMPARE(s.view.SelectedText().size(), qsizetype{bytes - 65536 + 1});
  }

  // A new list, or the same list changed, shows from the top with nothing
  // selected.
  void showAgain() {
    Shown s(Numbered(100));
    QVERIFY(s.show());
    QTest::keyClick(&s.view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(s.view.FirstLineShown() > 0);
    s.lines.SetText("Memo2\r\n");
    s.view.ShowLines(s.lines, kUtf8);
    QCOMPARE(s.view.FirstLineShown(), qsizetype{0});
    QCOMPARE(s.view.SelectedText(), QString());
    QCOMPARE(s.view.Text(), QString("Memo2\n"));
    QCOMPARE(s.view.verticalScrollBar()->maximum(), 0);
  }
};

OMBRIVAX_TEST_SUITE(LinesViewTest)
#include "linesview_test.moc"
