// The combination list: generated into the left view, saved to a.txt; and
// the exit command.
#include <filesystem>

#include <QPlainTextEdit>
#include <QTest>

#include "tests/window/support.hpp"

using namespace ombrivax::test;

class CombinationTest : public QObject {
  Q_OBJECT

 private slots:
  void generateTwiceThenSave() {
    Session s(TemplateText());
    QVERIFY(s.show());
    QWidget* generate = s.find<QWidget>("Button1");
    QTest::mouseClick(generate, Qt::LeftButton);
    QTest::mouseClick(generate, Qt::LeftButton);
    const QStringList lines = Text(s.find<QWidget>("Memo1")).split('\n');
    QCOMPARE(lines.size(), 989);  // 988 keys, each ending its line
    QCOMPARE(lines.first(), QString("[000]=>1+"));
    QCOMPARE(lines[51], QString("[000]=>H3+(5)"));
    QCOMPARE(lines[52], QString("[100]=>1+"));
    QCOMPARE(lines[987], QString("[120]=>H3+(5)"));

    QTest::mouseClick(s.find<QWidget>("Button2"), Qt::LeftButton);
    const std::string saved = s.dir.read("a.txt");
    QCOMPARE(saved.size(), std::size_t{14019});
    QVERIFY(saved.starts_with("[000]=>1+\r\n[000]=>1-\r\n"));
    QVERIFY(saved.ends_with("\r\n[120]=>H3+(5)\r\n"));
    QCOMPARE(QString::fromStdString(saved).count("\r\n"), 988);
    QVERIFY(s.watcher.boxes.isEmpty());
  }

  void saveBeforeGenerating() {
    Session s(TemplateText());
    QVERIFY(s.show());
    QTest::mouseClick(s.find<QWidget>("Button2"), Qt::LeftButton);
    QVERIFY(std::filesystem::exists(s.dir.file("a.txt")));
    QCOMPARE(s.dir.read("a.txt"), std::string());
  }

  void saveFails() {
    Session s(TemplateText());
    QVERIFY(s.show());
    std::filesystem::create_directory(s.dir.file("a.txt"));
    QTest::mouseClick(s.find<QWidget>("Button1"), Qt::LeftButton);
    QTest::mouseClick(s.find<QWidget>("Button2"), Qt::LeftButton);
    QCOMPARE(s.watcher.boxes.size(), 1);
    QCOMPARE(s.watcher.boxes.first().icon, QString("critical"));
    QCOMPARE(s.watcher.boxes.first().caption, kTitle);
    QCOMPARE(s.watcher.boxes.first().text,
             QString::fromStdString("Cannot create file \"" + s.folder() + "/a.txt\". Is a directory."));
    QCOMPARE(Text(s.find<QWidget>("Memo1")).count('\n'), 988);
    // The program goes on: the next click works.
    std::filesystem::remove(s.dir.file("a.txt"));
    QTest::mouseClick(s.find<QWidget>("Button2"), Qt::LeftButton);
    QCOMPARE(s.dir.read("a.txt").size(), std::size_t{14019});
  }

  void exitEndsWithoutAsking() {
    Session s(TemplateText());
    QVERIFY(s.show());
    ChooseMenuItem(s.form(), "N1", "N5");
    QVERIFY(QTest::qWaitFor([&] { return !s.form().isVisible(); }));
    QVERIFY(s.watcher.boxes.isEmpty());
    QVERIFY(!std::filesystem::exists(s.dir.file("a.txt")));
  }

  void closeBoxEndsWithoutAsking() {
    Session s(TemplateText());
    QVERIFY(s.show());
    QVERIFY(s.form().close());
    QVERIFY(s.watcher.boxes.isEmpty());
  }
};

OMBRIVAX_TEST_SUITE(CombinationTest)
#include "combination_test.moc"
