// Runs one suite of window tests (its name the first argument, the rest for
// Qt Test), all of them without arguments, or, under OMBRIVAX_WINDOW_CHILD,
// one window in this process's locale and screen whose state it prints for
// a test in the parent process to check.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/codepage.hpp"
#include "window/boxes.hpp"
#include "window/platform.hpp"
#include "tests/window/support.hpp"

namespace {

void Print(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }

// The texts of the context menu that a right click on `widget` opens (a
// scroll area's click goes to its viewport), "-" for a separator. Qt's views
// and edits open it without waiting for it to close.
QStringList ContextMenuTexts(QWidget* widget) {
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  QWidget* target = area ? area->viewport() : widget;
  const QPoint at(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  QStringList texts;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {"no menu"};
  for (const QAction* action : menu->actions()) texts << (action->isSeparator() ? QString("-") : action->text());
  menu->close();
  return texts;
}

int RunChild(const std::string& mode) {
  using namespace ombrivax;
  test::BoxWatcher watcher;
  TForm1 form;
  if (mode == "data-view") {
    // The code page, the data view, then the results of a query for the key
    // in OMBRIVAX_CHILD_KEY typed into the key field.
    Print(QString::fromStdString(CurrentCodePage().name) + "\n--\n");
    Print(test::Text(form.findChild<QObject*>("Memo2")) + "\n--\n");
    auto* key = form.findChild<QLineEdit*>("Edit4");
    QTest::keyClicks(key, QString::fromUtf8(std::getenv("OMBRIVAX_CHILD_KEY")));
    QTest::mouseClick(form.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    Print(test::Text(form.findChild<QPlainTextEdit*>("Memo3")));
    return 0;
  }
  if (mode == "geometry") {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    Print(QString("dpr %1\n").arg(form.devicePixelRatioF()));
    for (const char* name : {"ClientArea", "CoolBar1", "GroupBox1", "GroupBox3", "GroupBox2", "ComboBox1", "Edit5",
                             "Button3", "Memo3", "StaticText6", "StatusBar1"}) {
      const QWidget* w = form.findChild<QWidget*>(name);
      if (!w) return 1;
      const QRect g = w->geometry();
      Print(QString("%1 %2 %3 %4 %5 %6\n").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                .arg(w->font().pixelSize()));
    }
    return 0;
  }
  if (mode == "translations") {
    // Qt's texts as the user's locale shows them: the context menus of an
    // edit, the data view and the results view, the buttons of both boxes.
    ui::LoadQtTranslations();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    for (const char* name : {"Edit4", "Memo2", "Memo3"})
      Print(QString(name) + ": " + ContextMenuTexts(form.findChild<QWidget*>(name)).join(" | ") + "\n");
    ui::ShowMessage("x");
    ui::ShowErrorBox("x");
    for (const test::Box& box : watcher.boxes) Print("box: " + box.buttons.join(" | ") + "\n");
    return 0;
  }
  if (mode == "frame") {
    // The window's frame on the screen once shown: left top width height.
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QCoreApplication::processEvents();
    const QRect frame = form.frameGeometry();
    Print(QString("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ombrivax::ui::SetApplicationIdentity();  // the boxes' caption is checked against kTitle
  if (const char* child = std::getenv("OMBRIVAX_WINDOW_CHILD")) return RunChild(child);

  auto& suites = ombrivax::test::Suites();
  std::setlocale(LC_ALL, "C.UTF-8");
  int failures = 0;
  for (const auto& [name, make] : suites) {
    if (argc > 1 && name != argv[1]) continue;
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const auto suite = make();
    failures += QTest::qExec(suite.get(), static_cast<int>(args.size()), args.data());
  }
  if (argc > 1 && !suites.count(argv[1])) {
    std::fprintf(stderr, "no suite named %s\n", argv[1]);
    return 2;
  }
  return failures;
}
