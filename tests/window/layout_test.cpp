// The form: its components, scaling, colours and fonts, tab order, the
// splitters' 30-pixel rule, and a frame that keeps its size.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "window/form.hpp"
#include "window/platform.hpp"
#include "tests/window/support.hpp"
#include "window/widgets.hpp"

using namespace ombrivax::test;
using ombrivax::ui::DesignScale;

namespace {

DesignScale ScaleOf(const TForm1& form) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  return ombrivax::ui::ComputeDesignScale(dpi, ombrivax::ui::FamiliesFor(form.property("fontName").toString()));
}

// Drags a splitter by `delta` with the left button; Esc before the release
// when `cancel`.
void Drag(QWidget* splitter, QPoint delta, bool cancel = false) {
  const QPoint from = splitter->rect().center();
  QTest::mousePress(splitter, Qt::LeftButton, {}, from);
  QTest::mouseMove(splitter, from + delta / 2);
  QTest::mouseMove(splitter, from + delta);
  if (cancel) QTest::keyClick(splitter, Qt::Key_Escape);
  QTest::mouseRelease(splitter, Qt::LeftButton, {}, from + delta);
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void components() {
    Session s(std::nullopt);
    struct Kind {
      const char* base;
      QStringList names;
    };
    const Kind kinds[] = {
        {"QAbstractScrollArea", {"Memo1", "Memo2", "Memo3"}},
        {"QPlainTextEdit", {"Memo3"}},
        {"QComboBox", {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"}},
        {"QLineEdit", {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}},
        {"QPushButton", {"Button1", "Button2", "Button3"}},
        {"QProgressBar", {"ProgressBar1"}},
        {"QStatusBar", {"StatusBar1"}},
        {"QMenuBar", {"MainMenu1"}},
        {"QGroupBox", {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7"}},
        {"QFrame", {"Panel1", "Panel2", "Panel3", "CoolBar1"}},
        {"QLabel", {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5", "StaticText6",
                    "StaticText7", "StaticText8", "StaticText9"}},
        {"QWidget", {"Splitter1", "Splitter2", "Splitter3", "Splitter4", "Splitter5"}},
        {"QMenu", {"N1", "N10", "N11", "N12", "N14"}},
    };
    for (const Kind& kind : kinds)
      for (const QString& name : kind.names) {
        const QObject* o = s.form().findChild<QObject*>(name);
        QVERIFY2(o && o->inherits(kind.base), qPrintable(name));
      }
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 13, 15, 16, 17, 18, 19, 20, 21, 22})
      QVERIFY2(s.form().findChild<QAction*>(QString("N%1").arg(n)), qPrintable(QString::number(n)));
    QCOMPARE(s.form().objectName(), QString("Form1"));
  }

  void controls() {
    Session s(std::nullopt);
    const QString ime = QString::fromUtf8("中文(简体) - 搜狗拼音输入法");
    for (const char* name : {"Memo1", "Memo2", "Memo3"}) {
      auto* memo = s.find<QAbstractScrollArea>(name);
      QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      QCOMPARE(memo->property("imeName").toString(), ime);
    }
    // The results view is the one the user may edit.
    auto* results = s.find<QPlainTextEdit>("Memo3");
    QCOMPARE(results->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(results->tabChangesFocus());
    QVERIFY(!results->isReadOnly());
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"}) {
      auto* box = s.find<QComboBox>(name);
      QVERIFY(box->isEditable());
      QCOMPARE(box->maxVisibleItems(), 8);
      QCOMPARE(box->property("imeName").toString(), ime);
    }
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
      QCOMPARE(s.find<QLineEdit>(name)->property("imeName").toString(), ime);
    // The catalogues, in their order, in the lists of both sides.
    QCOMPARE(s.find<QComboBox>("ComboBox1")->count(), 19);
    QCOMPARE(s.find<QComboBox>("ComboBox4")->itemText(18), QString("120"));
    QCOMPARE(s.find<QComboBox>("ComboBox2")->count(), 52);
    QCOMPARE(s.find<QComboBox>("ComboBox3")->itemText(42), QString("H3-"));
    for (const char* name : {"Button1", "Button2", "Button3"}) {
      QVERIFY(!s.find<QPushButton>(name)->isDefault());
      QVERIFY(!s.find<QPushButton>(name)->autoDefault());
    }
    QCOMPARE(s.find<QLabel>("StaticText4")->text(),
             QString::fromUtf8("对称元素的矩阵操作:r'=Rr,r=(x,y,z),R为操作矩阵。反演算符的琼斯符号为(-x，-y，-z)。"));
    QCOMPARE(s.find<QLabel>("StaticText4")->textFormat(), Qt::PlainText);
  }

  // Tab goes through the columns left, right, middle.
  void tabOrder() {
    Session s(TemplateText());
    QVERIFY(s.show());
    const QStringList expected{"ComboBox1", "ComboBox2", "Button1", "Button2", "Memo1", "Memo2", "Memo3", "Edit1",
                               "Edit2", "Edit3", "ComboBox3", "ComboBox4", "Button3", "Edit4", "Edit5", "ComboBox1"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  void colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("results view") << "Memo3" << int(QPalette::Base) << QColor(192, 220, 192);
    QTest::newRow("results text") << "Memo3" << int(QPalette::Text) << QColor(0, 0, 128);
    QTest::newRow("banner") << "StaticText4" << int(QPalette::Window) << QColor(192, 220, 192);
    QTest::newRow("query panel") << "GroupBox5" << int(QPalette::Window) << QColor(166, 202, 240);
    QTest::newRow("matrix count") << "Edit5" << int(QPalette::Base) << QColor(166, 202, 240);
    QTest::newRow("key") << "Edit4" << int(QPalette::Base) << QColor(166, 202, 240);
    QTest::newRow("counts") << "Edit2" << int(QPalette::Base) << QColor(192, 192, 192);
    QTest::newRow("element list") << "ComboBox3" << int(QPalette::Base) << QApplication::palette().color(QPalette::Base);
    QTest::newRow("data view") << "Memo2" << int(QPalette::Base) << ombrivax::ui::NamedColor("clScrollBar");
  }
  void colours() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    Session s(std::nullopt);
    QCOMPARE(s.form().findChild<QWidget*>(name)->palette().color(static_cast<QPalette::ColorRole>(role)), colour);
  }

  // Own fonts stand in for the design fonts and carry Simplified Chinese
  // glyphs; the status bar and menus keep the system's font.
  void fonts() {
    Session s(std::nullopt);
    const DesignScale scale = ScaleOf(s.form());
    QCOMPARE(s.form().font().pixelSize(), scale.font_pixels);
    QVERIFY(s.form().font().families().contains("Noto Sans CJK SC"));
    for (const char* name : {"Memo3", "StaticText4"}) {
      const QFont font = s.form().findChild<QWidget*>(name)->font();
      QCOMPARE(font.families().first(), QString("Times New Roman"));
      QVERIFY(font.families().contains("Noto Serif CJK SC"));
      QCOMPARE(font.pixelSize(), scale(20));
    }
    QVERIFY(s.find<QStatusBar>("StatusBar1")->font().pixelSize() != scale.font_pixels);
    QVERIFY(s.find<QMenuBar>("MainMenu1")->font().families().contains("Noto Sans CJK SC"));
  }

  void designScale_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("design screen") << 120.0 << 13;
    QTest::newRow("96 dpi") << 96.0 << 10;
    QTest::newRow("192 dpi") << 192.0 << 21;
  }
  void designScale() {
    QFETCH(double, dpi);
    QFETCH(int, fontPixels);
    const QStringList families = ombrivax::ui::SansFamilies();
    const DesignScale scale = ombrivax::ui::ComputeDesignScale(dpi, families);
    QCOMPARE(scale.font_pixels, fontPixels);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(fontPixels);
    QCOMPARE(scale.text_height, QFontMetrics(font).height());
  }

  void scaleEdges() {
    const DesignScale same{13, 16};
    QCOMPARE(same(QRect(8, 31, 249, 24)), QRect(8, 31, 249, 24));
    const DesignScale small{10, 13};  // 13 / 16: edges 6.5, 25.19, 208.81, 44.69
    QCOMPARE(small(QRect(8, 31, 249, 24)), QRect(7, 25, 202, 20));
    QCOMPARE(small(827), 672);
  }

  // Every edge at the design scale of this screen; the status bar keeps its
  // height and panel, the band its height.
  void designGeometry() {
    Session s(TemplateText());
    QVERIFY(s.show());
    const DesignScale scale = ScaleOf(s.form());
    QCOMPARE(s.find<QWidget>("ClientArea")->size(), QSize(scale(827), scale(395)));
    QCOMPARE(s.find<QWidget>("Button3")->geometry(), scale(QRect(176, 128, 75, 25)));
    QCOMPARE(s.find<QWidget>("Button3")->parentWidget()->objectName(), QString("GroupBox5"));
    QCOMPARE(s.find<QWidget>("ComboBox1")->pos(), scale(QRect(8, 31, 249, 24)).topLeft());
    const int panel = scale(395) - scale(41) - (scale(376) - scale(355)) - 19;
    QCOMPARE(s.find<QWidget>("Panel1")->height(), panel);
    QCOMPARE(s.find<QWidget>("GroupBox1")->geometry(), QRect(1, 1, scale(265) - scale(1), panel - 2));
    QCOMPARE(s.find<QWidget>("CoolBar1")->height(), scale(41));
    QCOMPARE(s.find<QWidget>("StaticText4")->geometry(), QRect(11, 2, scale(827) - 4 - 13, 26));
    QCOMPARE(s.find<QWidget>("StatusBar1")->height(), 19);
    QCOMPARE(s.find<QWidget>("ProgressBar1")->height(), scale(376) - scale(355));
    auto* caption = s.find<QLabel>("StaticText7");
    QCOMPARE(caption->pos(), scale(QRect(176, 66, 28, 20)).topLeft());
    QCOMPARE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()) + 4);
  }

  // On a screen of 120 dpi the window has the same layout, drawn 1.25 times
  // as large.
  void sameLayoutAtHighDpi() {
    const auto here = RunProcess(QCoreApplication::applicationFilePath().toStdString(), {}, {},
                                 {"OMBRIVAX_WINDOW_CHILD=geometry", "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"});
    const auto high = RunProcess(QCoreApplication::applicationFilePath().toStdString(), {}, {},
                                 {"OMBRIVAX_WINDOW_CHILD=geometry", "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8",
                                  "QT_FONT_DPI=120"});
    QCOMPARE(here.status, 0);
    QCOMPARE(high.status, 0);
    QStringList a = QString::fromStdString(here.out).split('\n');
    QStringList b = QString::fromStdString(high.out).split('\n');
    QCOMPARE(a.takeFirst(), QString("dpr 1"));
    QCOMPARE(b.takeFirst(), QString("dpr 1.25"));
    QCOMPARE(b, a);
  }

  void splitters_data() {
    QTest::addColumn<QString>("splitter");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("filler");  // the control that fills the rest
    QTest::addColumn<int>("toward");      // the sign of a drag that widens the control
    QTest::newRow("left column") << "Splitter1" << "GroupBox1" << "GroupBox3" << 1;
    QTest::newRow("right column") << "Splitter2" << "GroupBox2" << "GroupBox3" << -1;
    QTest::newRow("upper left") << "Splitter3" << "Panel2" << "Panel3" << 1;
    QTest::newRow("upper right") << "Splitter5" << "GroupBox6" << "GroupBox7" << 1;
  }
  void splitters() {
    QFETCH(QString, splitter);
    QFETCH(QString, control);
    QFETCH(QString, filler);
    QFETCH(int, toward);
    Session s(TemplateText());
    QVERIFY(s.show());
    QWidget* bar = s.form().findChild<QWidget*>(splitter);
    QWidget* c = s.form().findChild<QWidget*>(control);
    QWidget* fill = s.form().findChild<QWidget*>(filler);
    const bool horizontal = bar->width() < bar->height();
    auto size = [horizontal](QWidget* w) { return horizontal ? w->width() : w->height(); };
    auto by = [horizontal, toward](int d) { return horizontal ? QPoint(toward * d, 0) : QPoint(0, toward * d); };
    const int start = size(c);

    Drag(bar, by(-(start - 40)), true);
    QCOMPARE(size(c), start);  // Esc cancels
    Drag(bar, by(-(start - 31)));
    QCOMPARE(size(c), 31);
    Drag(bar, by(-1));
    QCOMPARE(size(c), 0);  // 30 closes
    Drag(bar, by(20));
    QCOMPARE(size(c), 0);  // 20 is not enough to open it
    Drag(bar, by(100));
    QCOMPARE(size(c), 100);  // it opens again
    Drag(bar, by(10000));
    QCOMPARE(size(fill), 30);  // the filling part keeps 30
    Drag(bar, by(-10000));
    QCOMPARE(size(c), 0);
  }

  // Panel1's caption lies under its children, which paint their background:
  // the panel looks the same with and without it after any drag.
  void captionHidden_data() {
    QTest::addColumn<QString>("splitter");
    QTest::addColumn<QPoint>("delta");
    QTest::newRow("Splitter4 40 down") << "Splitter4" << QPoint(0, 40);
    QTest::newRow("Splitter1 right to its limit") << "Splitter1" << QPoint(10000, 0);
    QTest::newRow("Splitter2 126 left") << "Splitter2" << QPoint(-126, 0);
    QTest::newRow("Splitter2 right, closing") << "Splitter2" << QPoint(10000, 0);
    QTest::newRow("Splitter3 up, closing") << "Splitter3" << QPoint(0, -10000);
  }
  void captionHidden() {
    QFETCH(QString, splitter);
    QFETCH(QPoint, delta);
    Session s(TemplateText());
    QVERIFY(s.show());
    Drag(s.form().findChild<QWidget*>(splitter), delta);
    QWidget* panel = s.find<QWidget>("Panel1");
    QCOMPARE(panel->property("caption").toString(), QString("Panel1"));
    const QImage with = panel->grab().toImage();
    panel->setProperty("caption", QString());
    const QImage without = panel->grab().toImage();
    QVERIFY(with == without);
  }

  // The designed position (513, 206) while the window fits the screen's
  // available area; else moved left and up just enough, frame included.
  void keptOnScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wide screen") << QSize(1920, 1080) << "513 206";
    QTest::newRow("1280 pixels wide") << QSize(1280, 1024) << "right edge at 1279, top 206";
    QTest::newRow("smaller than the window") << QSize(640, 300) << "0 0";
  }
  void keptOnScreen() {
    QFETCH(QSize, screen);
    QFETCH(QString, expected);
    TempDir dir;
    dir.write("screen.json", QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                  .arg(screen.width()).arg(screen.height()).toStdString());
    const auto child = RunProcess(QCoreApplication::applicationFilePath().toStdString(), {}, dir.path(),
                                  {"OMBRIVAX_WINDOW_CHILD=frame", "LC_ALL=C.UTF-8",
                                   "QT_QPA_PLATFORM=offscreen:configfile=" + dir.file("screen.json")});
    QCOMPARE(child.status, 0);
    const QStringList frame = QString::fromStdString(child.out).split(' ');  // left top width height
    QCOMPARE(frame.size(), 4);
    const int left = frame[0].toInt(), top = frame[1].toInt(), width = frame[2].toInt();
    QVERIFY2(width > 600 && width < 1280, child.out.c_str());
    if (expected.startsWith("right edge"))
      QCOMPARE(QString("right edge at %1, top %2").arg(left + width - 1).arg(top), expected);
    else
      QCOMPARE(QString("%1 %2").arg(left).arg(top), expected);
  }

  // The window's icon in ten sizes up to 256 pixels, each drawn at its size.
  void icon() {
    Session s(std::nullopt);
    const QIcon icon = s.form().windowIcon();
    QList<int> sides;
    for (const QSize& size : icon.availableSizes()) sides << size.width();
    QCOMPARE(sides, (QList<int>{16, 20, 24, 32, 40, 48, 64, 96, 128, 256}));
    for (int side : {16, 256}) {
      const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
      QCOMPARE(image.size(), QSize(side, side));
      QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);  // drawn, not scaled from a blank
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                  // the rounded corner
    }
  }

  void maximised() {
    Session s(TemplateText());
    QVERIFY(s.show());
    QWidget* left = s.find<QWidget>("GroupBox1");
    QWidget* middle = s.find<QWidget>("GroupBox3");
    QWidget* right = s.find<QWidget>("GroupBox2");
    const QSize normal = s.form().size();
    const int left_width = left->width(), middle_width = middle->width(), right_width = right->width();
    s.form().showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return s.form().width() > normal.width(); }));
    QWidget* client = s.find<QWidget>("ClientArea");
    QCOMPARE(left->width(), left_width);
    QCOMPARE(right->width(), right_width);
    QVERIFY(middle->width() > middle_width);
    QCOMPARE(right->geometry().right(), client->width() - 2);
    QCOMPARE(s.find<QWidget>("ProgressBar1")->width(), client->width());
    QCOMPARE(s.find<QWidget>("StatusBar1")->geometry().bottom(), client->height() - 1);
    s.form().showNormal();
    QVERIFY(QTest::qWaitFor([&] { return s.form().size() == normal; }));
  }

  void frameKeepsItsSize() {
    Session s(TemplateText());
    QVERIFY(s.show());
    const QSize normal = s.form().size();
    s.form().resize(normal + QSize(200, 100));
    QVERIFY(QTest::qWaitFor([&] { return s.form().size() == normal; }));
  }
};

OMBRIVAX_TEST_SUITE(LayoutTest)
#include "layout_test.moc"
