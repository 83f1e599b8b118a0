// The query panel: the key composed from the selected entries as the user
// types and picks, and the query with its progress and accumulating results.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

#include "tests/window/support.hpp"
#include "window/widgets.hpp"

using namespace ombrivax::test;

namespace {

// Types into a drop-down list's field after selecting its whole text;
// "\b" is Backspace.
void TypeInto(QComboBox* box, const QString& keys) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : keys) {
    if (c == '\b')
      QTest::keyClick(box, Qt::Key_Backspace);
    else
      QTest::keyClicks(box, QString(c));
  }
}

// Opens the list with F4 and clicks the entry.
void PickWithMouse(QComboBox* box, const QString& entry) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F4);
  QAbstractItemView* view = box->view();
  QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
  const QModelIndex index = box->model()->index(box->findText(entry, Qt::MatchExactly), 0);
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  QVERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

// The lines of a view at its top and bottom edges.
int FirstLineShown(QPlainTextEdit* view) { return view->cursorForPosition(QPoint(1, 1)).blockNumber(); }
int LastLineShown(QPlainTextEdit* view) {
  return view->cursorForPosition(QPoint(1, view->viewport()->height() - 2)).blockNumber();
}

// Counts the Paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class QueryTest : public QObject {
  Q_OBJECT

 private slots:
  void keyFromTyping_data() {
    QTest::addColumn<QString>("direction");  // typed into ComboBox4 first
    QTest::addColumn<QString>("element");    // then into ComboBox3
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");      // ComboBox3's field
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<int>("selected");       // ComboBox3's entry
    QTest::newRow("completes each part") << "11" << "3+(" << "[110]=>3+(2)" << "3+(2)" << "2)" << 5;
    QTest::newRow("first entry, case ignored") << "" << "h6-" << "[]=>H6-" << "h6-" << "" << 37;
    QTest::newRow("rest highlighted") << "-1" << "h" << "[-101]=>H2+" << "h2+" << "2+" << 30;
    QTest::newRow("typed over the highlight") << "" << "h6" << "[]=>H6+" << "h6+" << "+" << 32;
    QTest::newRow("no entry begins so") << "" << "1+x" << "[]=>" << "1+x" << "" << -1;
    QTest::newRow("backspace") << "120" << "h2\b" << "[120]=>" << "h2" << "" << -1;
    QTest::newRow("backspace then retype") << "120" << "h2\b+" << "[120]=>H2+" << "h2+" << "" << 30;
    QTest::newRow("direction alone") << "1-1-" << "" << "" << QString::fromUtf8("对称元素") << "" << -1;
  }
  void keyFromTyping() {
    QFETCH(QString, direction);
    QFETCH(QString, element);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, highlighted);
    QFETCH(int, selected);
    Session s(TemplateText());
    QVERIFY(s.show());
    auto* directions = s.find<QComboBox>("ComboBox4");
    auto* elements = s.find<QComboBox>("ComboBox3");
    if (!direction.isEmpty()) TypeInto(directions, direction);
    if (!element.isEmpty()) TypeInto(elements, element);
    QCOMPARE(s.find<QLineEdit>("Edit4")->text(), key);
    QCOMPARE(elements->lineEdit()->text(), field);
    QCOMPARE(elements->lineEdit()->selectedText(), highlighted);
    QCOMPARE(elements->currentIndex(), selected);
  }

  // Tab into a list selects its text, so typing starts afresh; an access key
  // is no key of a list.
  void tabIntoListAndType() {
    Session s(TemplateText());
    QVERIFY(s.show());
    auto* elements = s.find<QComboBox>("ComboBox3");
    while (QApplication::focusWidget() != elements) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(elements->lineEdit()->selectedText(), QString::fromUtf8("对称元素"));
    QTest::keyClicks(elements, "h6-(");
    QCOMPARE(s.find<QLineEdit>("Edit4")->text(), QString("[]=>H6-(2)"));
  }

  // The key follows a new direction only when the element is picked again.
  void elementBeforeDirection() {
    Session s(TemplateText());
    QVERIFY(s.show());
    auto* key = s.find<QLineEdit>("Edit4");
    PickWithMouse(s.find<QComboBox>("ComboBox3"), "2-(m)");
    QCOMPARE(key->text(), QString("[]=>2-(m)"));
    PickWithMouse(s.find<QComboBox>("ComboBox4"), "-11-1");
    QCOMPARE(key->text(), QString("[]=>2-(m)"));
    PickWithMouse(s.find<QComboBox>("ComboBox3"), "2-(m)");
    QCOMPARE(key->text(), QString("[-11-1]=>2-(m)"));
    QVERIFY(s.watcher.boxes.isEmpty());
  }

  void query_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("results");
    QTest::addColumn<int>("lines");
    const QString label = QString::fromUtf8("主动操作矩阵:");
    QTest::newRow("ASCII letters without case") << QByteArray("[110]=>H3+\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n[111]=>1+\r\n")
                                                << "[110]=>h3+" << "[110]=>H3+" + label + "\n1 0 0\n0 1 0\n0 0 1\n" << 5;
    QTest::newRow("match on the last line") << QByteArray("a\r\nK") << "K" << "K" + label + "\n\n\n\n" << 2;
    QTest::newRow("empty key, empty lines") << QByteArray("x\r\n\r\ny\r\n") << ""
                                            << label + "\ny\n\n\n" << 3;
    QTest::newRow("twice in the data") << QByteArray("K\r\n1\r\nk\r\n2\r\n") << "K"
                                       << "K" + label + "\n1\nk\n2\nk" + label + "\n2\n\n\n" << 4;
    QTest::newRow("trailing space differs") << QByteArray("K \r\n") << "K" << "" << 1;
    QTest::newRow("empty data") << QByteArray() << "K" << "" << 0;
    QByteArray many;
    for (int i = 0; i < 5000; ++i) many += "line\r\n";
    QTest::newRow("5000 lines") << many + "K\r\n" << "K" << "K" + label + "\n\n\n\n" << 5001;
  }
  void query() {
    QFETCH(QByteArray, data);
    QFETCH(QString, key);
    QFETCH(QString, results);
    QFETCH(int, lines);
    Session s(data.toStdString());
    QVERIFY(s.show());
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), key);
    QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
    QCOMPARE(Text(s.find<QPlainTextEdit>("Memo3")), results);
    auto* progress = s.find<ombrivax::ui::ProgressBar>("ProgressBar1");
    QCOMPARE(progress->Max(), static_cast<std::size_t>(lines));
    QCOMPARE(progress->Position(), static_cast<std::size_t>(lines > 0 ? lines - 1 : 0));
    if (lines > 0) {
      QCOMPARE(progress->maximum(), lines);
      QCOMPARE(progress->value(), lines - 1);
    }
  }

  // The bar follows a query without repainting itself once a pixel (each
  // repaint is synchronous): at most once per interval while it runs, then
  // once at the end.
  void progressRepaints() {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "line\r\n";
    Session s(many);
    QVERIFY(s.show());
    auto* bar = s.find<ombrivax::ui::ProgressBar>("ProgressBar1");
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), "K");
    PaintCounter paints(bar);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
    const qint64 allowed = 1 + clock.elapsed() / ombrivax::ui::ProgressBarSink::kInterval.count();
    QCOMPARE(bar->value(), 19999);
    QVERIFY2(paints.count >= 1 && paints.count <= allowed,
             qPrintable(QString("%1 repaints, at most %2 expected").arg(paints.count).arg(allowed)));
  }

  // After each query the view shows the new results from their key line on;
  // when too few lines follow to put it at the top, the view is at its end.
  void resultsShownFromTheirKeyLine() {
    // Two matches: eight lines a query, more than the view shows at once.
    Session s(std::string("K\r\na\r\nb\r\nc\r\nK\r\nd\r\ne\r\nf\r\n"));
    QVERIFY(s.show());
    auto* results = s.find<QPlainTextEdit>("Memo3");
    QVERIFY(LastLineShown(results) - FirstLineShown(results) + 1 < 8);
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), "k");
    for (int first : {0, 8, 16}) {
      QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
      QCOMPARE(FirstLineShown(results), first);
      QCOMPARE(results->document()->findBlockByNumber(first).text(), QString::fromUtf8("K主动操作矩阵:"));
    }
  }
  // A view taller than a block scrolls no further than its end: the new
  // block is shown whole, below the end of the one before.
  void resultsInATallView() {
    Session s(std::string("K\r\n1\r\n2\r\n3\r\n"));
    QVERIFY(s.show());
    QWidget* splitter = s.find<QWidget>("Splitter5");
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(splitter, QPoint(1, -1000));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(1, -1000));  // closes the data view
    auto* results = s.find<QPlainTextEdit>("Memo3");
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), "K");
    QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
    QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
    QCOMPARE(results->document()->blockCount(), 9);
    QVERIFY2(FirstLineShown(results) < 4 && LastLineShown(results) == 8,
             qPrintable(QString("lines %1 to %2").arg(FirstLineShown(results)).arg(LastLineShown(results))));
  }

  // Results pile up under what the view holds, the user's own text included.
  void resultsAccumulate() {
    Session s(std::string("K\r\n1\r\n2\r\n3\r\n"));
    QVERIFY(s.show());
    const QString block = QString::fromUtf8("K主动操作矩阵:\n1\n2\n3");
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), "K");
    auto* results = s.find<QPlainTextEdit>("Memo3");
    QWidget* query = s.find<QWidget>("Button3");
    QTest::mouseClick(query, Qt::LeftButton);
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(Text(results), block + "\n" + block + "\n");
    // A line typed without a line break: each new line goes after a break.
    QTest::mouseClick(results->viewport(), Qt::LeftButton);
    QTest::keyClick(results, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(results, "note");
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(Text(results), block + "\n" + block + "\nnote\n" + block);
  }
};

OMBRIVAX_TEST_SUITE(QueryTest)
#include "query_test.moc"
