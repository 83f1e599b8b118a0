// Text at the window's edge: bytes of the locale's code page shown as text,
// the locale's date and time, and the data view under a GBK locale.
#include <QTest>

#include "window/platform.hpp"
#include "tests/window/support.hpp"

using namespace ombrivax::test;

class TextTest : public QObject {
  Q_OBJECT

 private slots:
  void decode_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString bad(QChar(0xFFFD));
    QTest::newRow("UTF-8") << "UTF-8" << QByteArray("\xe7\x9f\xa9\xe9\x98\xb5") << QString::fromUtf8("矩阵");
    QTest::newRow("UTF-8, a stray byte") << "UTF-8" << QByteArray("a\xff" "b") << "a" + bad + "b";
    QTest::newRow("UTF-8, cut short") << "UTF-8" << QByteArray("\xe7\x9f") << bad + bad;
    QTest::newRow("GBK") << "GBK" << QByteArray("\xbe\xd8\xd5\xf3") << QString::fromUtf8("矩阵");
    QTest::newRow("GBK, lead byte and CR") << "GBK" << QByteArray("a\x81\rb") << "a" + bad + "b";
    QTest::newRow("GBK, lead byte at the end") << "GBK" << QByteArray("a\x81") << "a" + bad;
    QTest::newRow("GBK, lead byte and a space") << "GBK" << QByteArray("bad:\x81 x") << "bad:" + bad + " x";
    QTest::newRow("GBK, lead byte and a digit") << "GBK" << QByteArray("\x81" "1\xbe\xd8") << bad + "1" + QString::fromUtf8("矩");
    QTest::newRow("GBK, no such byte") << "GBK" << QByteArray("\xff\xbe\xd8") << bad + QString::fromUtf8("矩");
    QTest::newRow("single-byte page") << "ISO-8859-1" << QByteArray("\xe4") << QString::fromUtf8("ä");
  }
  void decode() {
    QFETCH(QString, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const auto code_page = ombrivax::MakeCodePage(page.toStdString());
    QCOMPARE(ombrivax::ui::Decode(bytes.toStdString(), code_page), text);
  }

  void decodeLines() {
    const auto gbk = ombrivax::MakeCodePage("GBK");
    QCOMPARE(ombrivax::ui::DecodeLines("a\r\n\xbe\xd8\r\n\r\n", gbk), QString::fromUtf8("a\n矩\n\n"));
    QCOMPARE(ombrivax::ui::Encode(QString::fromUtf8("矩x€"), gbk), std::string("\xbe\xd8x\x80"));
    QCOMPARE(ombrivax::ui::Encode(QString::fromUtf8("矩α✓"), ombrivax::MakeCodePage("ISO-8859-1")), std::string("???"));
  }

  void dateTime_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C") << "C.UTF-8" << 14 << "05/06/24 14:03:07";
    QTest::newRow("12-hour clock") << "en_US.UTF-8" << 14 << "05/06/2024 02:03:07 PM";
    QTest::newRow("German") << "de_DE.UTF-8" << 9 << "06.05.2024 09:03:07";
    QTest::newRow("Chinese") << "zh_CN.UTF-8" << 14 << "2024年05月06日 14时03分07秒";
    QTest::newRow("midnight: the date alone") << "C.UTF-8" << 0 << "05/06/24";
  }
  void dateTime() {
    QFETCH(QString, locale);
    QFETCH(int, hour);
    QFETCH(QString, shown);
    LocaleScope scope(locale.toLatin1().constData());
    if (!scope.ok()) QSKIP("locale not installed");
    std::tm time{};
    time.tm_year = 124;
    time.tm_mon = 4;
    time.tm_mday = 6;
    time.tm_hour = hour;
    time.tm_min = hour ? 3 : 0;
    time.tm_sec = hour ? 7 : 0;
    QCOMPARE(QString::fromStdString(ombrivax::ui::DateTimeToStr(time)), shown);
  }

  // Under a GBK locale the data view shows the file's Chinese text, an
  // unreadable pair as one replacement character; the query label is GBK too.
  void gbkDataView() {
    TempDir dir;
    dir.write("b.txt", "[110]=>H3+\r\n\xbe\xd8\xd5\xf3 1 0 0\r\nx\x81\ry\r\n0 0 1\r\n");
    const auto child = RunProcess(QCoreApplication::applicationFilePath().toStdString(), {}, dir.path(),
                                  {"OMBRIVAX_WINDOW_CHILD=data-view", "OMBRIVAX_CHILD_KEY=[110]=>h3+",
                                   "QT_QPA_PLATFORM=offscreen", "LC_ALL=zh_CN.GBK"});
    if (child.out.starts_with("UTF-8")) QSKIP("zh_CN.GBK not installed");
    QCOMPARE(child.status, 0);
    const QStringList parts = QString::fromStdString(child.out).split("\n--\n");
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], QString("GBK"));
    const QString data = QString::fromUtf8("[110]=>H3+\n矩阵 1 0 0\nx\uFFFDy\n0 0 1\n");
    QCOMPARE(parts[1], data);
    QCOMPARE(parts[2], QString::fromUtf8("[110]=>H3+主动操作矩阵:\n矩阵 1 0 0\nx\uFFFDy\n0 0 1\n"));
  }
};

OMBRIVAX_TEST_SUITE(TextTest)
#include "text_test.moc"
