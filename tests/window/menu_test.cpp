// The menus: the information texts, their access keys, and the two boxes.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "window/boxes.hpp"
#include "tests/window/support.hpp"

using namespace ombrivax::test;

class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void informationTexts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("参考书籍") << "N10" << "N17" << QStringList{
        "1.《固体科学中的空间群》，作者:（美）Tolvim（Parnesk），Murdane（Selbory）著；Ostrill，Lavento译，出版社：高等教育出版社，出版日期：1981年12月.",
        "2.《晶体学中的对称群》，作者:Dorrivan，Fesquin著；出版社：科学出版社，出版日期：1990年10月。"};
    QTest::newRow("参考文献") << "N10" << "N20" << QStringList{
        "目前尚没有找到相关的文献，感到资料严重不足，所以数据库查询不全。"};
    QTest::newRow("数据文件制作说明") << "N11" << "N18" << QStringList{
        "对称操作矩阵查询数据文件的制作方法：",
        "1.数据文件的制作依赖于左列的两个按钮来完成。",
        "2.两个按钮分别给出所有的组合，保存该组合。自动保存文件名为a.txt",
        "3.找到已保存文件a.txt，然后在保存文件中增加矩阵信息。",
        "4.在a.txt文件中添加矩阵数据后命名为b.txt。",
        "5.a.txt文件只用作查询数据的制作，对查询没有关系。b.txt为查询必须的数据文件。。"};
    QTest::newRow("软件使用帮助说明") << "N11" << "N19" << QStringList{
        "查询方法；",
        "1.在查询栏中(中间下方蓝色部分)选择对称轴方向。",
        "2.在查询栏中(中间下方蓝色部分)选择对称元素。",
        "3.点击“查询”按钮。",
        "4.查询结果在右侧“查询结果”部分。"};
    QTest::newRow("软件中符号说明") << "N11" << "N21" << QStringList{
        "1.对称轴方向用[100]表示，对称面用(100)表示，晶族方向用<100>表示。",
        "2.对称元素用3+(2)表示，意思是三重轴（数字3）沿着逆时针方向（+号）旋转，这样的操作进行两次(2)。",
        "3.对称元素H3+(3)中的H表示六角坐标系，Z轴垂直于XY平面，X与Y轴之间成120度。"};
    QTest::newRow("版本说明") << "N12" << "N13" << QStringList{
        "1.2017.2.28完成软件的初次测试，运行良好。",
        "2.2017.3.9完成软件的矩阵数据收集，运行良好。"};
    QTest::newRow("版权说明") << "N12" << "N16" << QStringList{
        "1.本软件的一切权利归作者所有，作者保留所有权利。",
        "2.本软件仅供学术研究使用。"};
    QTest::newRow("创作说明") << "N12" << "N22" << QStringList{
        "创作意图：",
        "1.根据晶体学的知识，材料的物理性质可用张量表示，张量的对称性受到Neuman原则的约束。",
        "2.独立的参数个数需要用操作矩阵计算。同时，朗道相变理论也要用到它。",
        "3.无聊透顶的时候可以玩玩。"};
    QTest::newRow("作者") << "N14" << "N15" << QStringList{TForm1::kAuthorContact};
  }
  void informationTexts() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QStringList, lines);
    Session s(TemplateText());
    QVERIFY(s.show());
    const QString data = Text(s.find<QWidget>("Memo2"));
    ChooseMenuItem(s.form(), menu.toLatin1().constData(), item.toLatin1().constData());
    QCOMPARE(s.watcher.boxes.size(), 1);
    const Box box = s.watcher.boxes.first();
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.icon, QString("none"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(box.plain_text);
    QCOMPARE(box.text, lines.join('\n'));
    QCOMPARE(Text(s.find<QWidget>("Memo2")), data);
    QCOMPARE(Text(s.find<QPlainTextEdit>("Memo3")), QString());
  }

  void contactsDiffer() { QVERIFY(QString(TForm1::kAuthorContact) != QString(TForm1::kStatusContact)); }

  // East Asian locales mark every item with a key, from Z upwards in each menu.
  void accessKeys_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("bar");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("help");
    QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8"
        << QStringList{"文件(&R)", "编辑(&S)", "搜索(&T)", "查看(&U)", "运行(&V)", "参考(&W)", "帮助(&X)", "说明 (&Y)", "联系(&Z)"}
        << QStringList{"打开(&W)", "保存(&X)", "另存(&Y)", "退出(&Z)"}
        << QStringList{"数据文件制作说明(&X)", "软件使用帮助说明(&Y)", "软件中符号说明(&Z)"};
    QTest::newRow("zh_CN.GBK") << "zh_CN.GBK"
        << QStringList{"文件(&R)", "编辑(&S)", "搜索(&T)", "查看(&U)", "运行(&V)", "参考(&W)", "帮助(&X)", "说明 (&Y)", "联系(&Z)"}
        << QStringList{"打开(&W)", "保存(&X)", "另存(&Y)", "退出(&Z)"}
        << QStringList{"数据文件制作说明(&X)", "软件使用帮助说明(&Y)", "软件中符号说明(&Z)"};
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8"
        << QStringList{"文件", "编辑", "搜索", "查看", "运行", "参考", "帮助", "说明 ", "联系"}
        << QStringList{"打开", "保存", "另存", "退出"}
        << QStringList{"数据文件制作说明", "软件使用帮助说明", "软件中符号说明"};
  }
  void accessKeys() {
    QFETCH(QString, locale);
    QFETCH(QStringList, bar);
    QFETCH(QStringList, file);
    QFETCH(QStringList, help);
    LocaleScope scope(locale.toLatin1().constData());
    if (!scope.ok()) QSKIP("locale not installed");
    Session s(std::nullopt);
    auto texts = [](const QList<QAction*>& actions) {
      QStringList list;
      for (const QAction* a : actions) list << a->text();
      return list;
    };
    QCOMPARE(texts(s.find<QMenuBar>("MainMenu1")->actions()), bar);
    QCOMPARE(texts(s.find<QMenu>("N1")->actions()), file);
    QCOMPARE(texts(s.find<QMenu>("N11")->actions()), help);
  }

  // The error box appends "." unless the text is empty or ends in "." or an
  // ASCII character below it.
  void errorBoxFullStop_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("Stream write error") << "Stream write error.";
    QTest::newRow("full stop") << QByteArray("done.") << "done.";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("space") << QByteArray("a b ") << "a b ";
    QTest::newRow("hyphen") << QByteArray("x-") << "x-";
    QTest::newRow("slash, just above") << QByteArray("x/") << "x/.";
    QTest::newRow("Chinese full stop") << QByteArray("完成。") << "完成。.";
    QTest::newRow("markup") << QByteArray("<b>x</b>") << "<b>x</b>.";
  }
  void errorBoxFullStop() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    BoxWatcher watcher;
    ombrivax::ui::ShowErrorBox(message.toStdString());
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.first().text, shown);
    QCOMPARE(watcher.boxes.first().icon, QString("critical"));
    QVERIFY(watcher.boxes.first().plain_text);
  }

  // A handler that runs out of memory ends in the error box, and the program goes on.
  void handlerFailures() {
    BoxWatcher watcher;
    ombrivax::ui::Guarded([] { throw std::bad_alloc(); });
    ombrivax::ui::Guarded([] { std::string().reserve(std::string().max_size() + 1); });
    ombrivax::ui::Guarded([] { throw std::out_of_range("index 7"); });
    QCOMPARE(watcher.boxes.size(), 3);
    QCOMPARE(watcher.boxes[0].text, QString("Out of memory."));
    QCOMPARE(watcher.boxes[1].text, QString("Out of memory."));
    QCOMPARE(watcher.boxes[2].text, QString("index 7."));
  }

  // Context menus and the boxes' button read as the desktop's own, from Qt's
  // translations for the locale.
  void qtTextsInTheUsersLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("shown");
    const QString edit = "撤消(&U)\tCtrl+Z | 重做(&R)\tCtrl+Y | - | 剪切(&T)\tCtrl+X | 复制(&C)\tCtrl+C | "
                         "粘贴(&P)\tCtrl+V | 删除 | - | 全选\tCtrl+A";
    QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8" << QStringList{
        "Edit4: " + edit, "Memo2: 复制(&C)\tCtrl+C | - | 全选\tCtrl+A", "Memo3: " + edit, "box: 确定", "box: 确定"};
    const QString english = "&Undo\tCtrl+Z | &Redo\tCtrl+Y | - | Cu&t\tCtrl+X | &Copy\tCtrl+C | &Paste\tCtrl+V | "
                            "Delete | - | Select All\tCtrl+A";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << QStringList{
        "Edit4: " + english, "Memo2: &Copy\tCtrl+C | - | Select All\tCtrl+A", "Memo3: " + english, "box: OK",
        "box: OK"};
  }
  void qtTextsInTheUsersLanguage() {
    QFETCH(QString, locale);
    QFETCH(QStringList, shown);
    TempDir dir;
    dir.write("b.txt", TemplateText());
    const auto child = RunProcess(QCoreApplication::applicationFilePath().toStdString(), {}, dir.path(),
                                  {"OMBRIVAX_WINDOW_CHILD=translations", "QT_QPA_PLATFORM=offscreen",
                                   "LC_ALL=" + locale.toStdString(), "LANG=" + locale.toStdString()});
    QCOMPARE(child.status, 0);
    QCOMPARE(QString::fromStdString(child.out).trimmed().split('\n'), shown);
  }

  // Plain text, lines at CR, and wrapping at half the screen's width.
  void messageBox() {
    BoxWatcher watcher;
    int label_width = 0;
    bool wraps = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (auto* label = box ? box->findChild<QLabel*>("text") : nullptr) {
        label_width = label->width();
        wraps = label->wordWrap();
      }
    });
    ombrivax::ui::ShowMessage("<b>x</b>\r" + QString(400, 'w') + " tail");
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.first().text, "<b>x</b>\n" + QString(400, 'w') + " tail");
    QVERIFY(watcher.boxes.first().plain_text);
    QVERIFY(wraps);
    QVERIFY(label_width > 0);
    QVERIFY(label_width <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
  }
};

OMBRIVAX_TEST_SUITE(MenuTest)
#include "menu_test.moc"
