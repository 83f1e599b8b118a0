// Start-up: what the window shows after FormCreate, with and without b.txt.
#include <ctime>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/window/support.hpp"
#include "window/widgets.hpp"

using namespace ombrivax::test;
using ombrivax::ui::ProgressBar;
using ombrivax::ui::StatusBar;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithData() {
    // The template with one matrix under its first key: 991 lines, 1 matrix.
    std::string data = TemplateText();
    data.insert(data.find("\r\n") + 2, "1 0 0\r\n0 1 0\r\n0 0 1\r\n");
    Session s(data);
    QVERIFY(s.watcher.boxes.isEmpty());
    QCOMPARE(s.form().windowTitle(), QString("Ombrivax1.0(2017.3.9)"));
    QCOMPARE(s.find<QLineEdit>("Edit1")->text(), QString("52"));
    QCOMPARE(s.find<QLineEdit>("Edit2")->text(), QString("19"));
    QCOMPARE(s.find<QLineEdit>("Edit3")->text(), QString("988"));
    QCOMPARE(s.find<QLineEdit>("Edit5")->text(), QString("1"));
    QCOMPARE(s.find<QLineEdit>("Edit4")->text(), QString());
    QCOMPARE(Text(s.find<QWidget>("Memo1")), QString());
    QCOMPARE(Text(s.find<QPlainTextEdit>("Memo3")), QString());
    QCOMPARE(Text(s.find<QWidget>("Memo2")), QString::fromStdString(data).replace("\r\n", "\n"));
    auto* progress = s.find<ProgressBar>("ProgressBar1");
    QCOMPARE(progress->Max(), std::size_t{100});
    QCOMPARE(progress->value(), 0);
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
      QCOMPARE(s.find<QComboBox>(name)->currentIndex(), -1);
    QCOMPARE(s.find<QComboBox>("ComboBox1")->currentText(), QString::fromUtf8("对称轴方向"));
    QCOMPARE(s.find<QComboBox>("ComboBox3")->currentText(), QString::fromUtf8("对称元素"));

    // The start time in the locale's date and time, the contact address
    // beside it in a panel that fills the rest of the bar.
    auto* bar = s.find<StatusBar>("StatusBar1");
    QCOMPARE(bar->PanelCount(), 2);
    QCOMPARE(bar->PanelWidth(0), 550);
    QCOMPARE(bar->PanelRect(1).right(), bar->width() - 3);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);  // the C locale's date
    QVERIFY2(bar->PanelText(0).startsWith(QString::fromUtf8("当前时间：") + date), qPrintable(bar->PanelText(0)));
    QCOMPARE(bar->PanelText(1), QString(TForm1::kStatusContact));

    QVERIFY(s.show());
    QCOMPARE(QApplication::focusWidget(), s.find<QWidget>("ComboBox1"));
  }

  void actualMatrixCount_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("extraLines");  // beyond the 988 keys; -988 is an empty file
    QTest::addColumn<QString>("shown");
    QTest::newRow("template") << "C.UTF-8" << 0 << "0";
    QTest::newRow("one empty line more") << "C.UTF-8" << 1 << "0.333333333333333";
    QTest::newRow("decimal comma") << "de_DE.UTF-8" << 1 << "0,333333333333333";
    QTest::newRow("every key with its rows") << "C.UTF-8" << 3 * 988 << "988";
    QTest::newRow("empty file") << "C.UTF-8" << -988 << "-329.333333333333";
  }
  void actualMatrixCount() {
    QFETCH(QString, locale);
    QFETCH(int, extraLines);
    QFETCH(QString, shown);
    LocaleScope scope(locale.toLatin1().constData());
    if (!scope.ok()) QSKIP("locale not installed");
    std::string data = extraLines == -988 ? std::string() : TemplateText();
    for (int i = 0; i < extraLines; ++i) data += "\r\n";
    Session s(data);
    QCOMPARE(s.find<QLineEdit>("Edit5")->text(), shown);
  }

  // The error box during creation, then the window in the state it leaves.
  void startsWithoutData() {
    Session s(std::nullopt);
    QCOMPARE(s.watcher.boxes.size(), 1);
    const Box box = s.watcher.boxes.first();
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.icon, QString("critical"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(box.plain_text);
    QCOMPARE(box.text, QString::fromStdString("Cannot open file \"" + s.folder() + "/b.txt\". No such file or directory."));

    QCOMPARE(s.find<QLineEdit>("Edit1")->text(), QString("52"));
    QCOMPARE(s.find<QLineEdit>("Edit2")->text(), QString("19"));
    QCOMPARE(s.find<QLineEdit>("Edit3")->text(), QString("988"));
    QCOMPARE(s.find<QLineEdit>("Edit5")->text(), QString());
    QCOMPARE(Text(s.find<QWidget>("Memo2")), QString("Memo2\n"));
    QCOMPARE(Text(s.find<QWidget>("Memo1")), QString());
    QVERIFY(s.find<StatusBar>("StatusBar1")->PanelText(0).startsWith(QString::fromUtf8("当前时间：")));
    QVERIFY(s.show());

    // A query then scans the placeholder line.
    QTest::keyClicks(s.find<QLineEdit>("Edit4"), "memo2");
    QTest::mouseClick(s.find<QWidget>("Button3"), Qt::LeftButton);
    QCOMPARE(Text(s.find<QPlainTextEdit>("Memo3")), QString::fromUtf8("Memo2主动操作矩阵:\n\n\n\n"));
    QCOMPARE(s.watcher.boxes.size(), 1);
  }

  // A folder name that reads as markup shows as it is.
  void hostileFolderName() {
    Session s(std::nullopt, "<b>x</b>");
    QCOMPARE(s.watcher.boxes.size(), 1);
    QVERIFY(s.watcher.boxes.first().plain_text);
    QVERIFY(s.watcher.boxes.first().text.contains("/<b>x</b>/b.txt\""));
  }
};

OMBRIVAX_TEST_SUITE(StartupTest)
#include "startup_test.moc"
