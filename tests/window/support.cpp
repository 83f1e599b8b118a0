#include "tests/window/support.hpp"

#include <unistd.h>

#include <clocale>
#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/combination.hpp"
#include "window/linesview.hpp"

namespace ombrivax::test {

BoxWatcher::BoxWatcher() { qApp->installEventFilter(this); }

BoxWatcher::~BoxWatcher() { qApp->removeEventFilter(this); }

bool BoxWatcher::eventFilter(QObject* watched, QEvent* event) {
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || event->type() != QEvent::Show || !dialog->isWindow()) return false;
  Box box;
  box.caption = dialog->windowTitle();
  QList<QAbstractButton*> buttons;
  if (auto* message = qobject_cast<QMessageBox*>(dialog)) {
    static const char* const kIcons[] = {"none", "information", "warning", "critical", "question"};
    box.icon = kIcons[message->icon()];
    box.text = message->text();
    box.plain_text = message->textFormat() == Qt::PlainText;
    buttons = message->buttons();
  } else {
    box.icon = "none";
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (!label->pixmap().isNull()) box.icon = "pixmap";
    if (const auto* label = dialog->findChild<QLabel*>("text")) {
      box.text = label->text();
      box.plain_text = label->textFormat() == Qt::PlainText;
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button;
  }
  for (const QAbstractButton* button : buttons) box.buttons << button->text();
  boxes << box;
  if (!buttons.isEmpty()) {
    QAbstractButton* answer = buttons.first();
    QTimer::singleShot(0, answer, [answer] { QTest::mouseClick(answer, Qt::LeftButton); });
  }
  return false;
}

LocaleScope::LocaleScope(const char* locale) : saved_(std::setlocale(LC_ALL, nullptr)) {
  ok_ = std::setlocale(LC_ALL, locale) != nullptr;
}

LocaleScope::~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }

Session::Session(std::optional<std::string> data, const std::string& subfolder) {
  folder_ = subfolder.empty() ? dir.path() : dir.path() + "/" + subfolder;
  std::filesystem::create_directories(folder_);
  if (data) dir.write(subfolder.empty() ? "b.txt" : subfolder + "/b.txt", *data);
  old_cwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(folder_);
  form_ = std::make_unique<TForm1>();
}

Session::~Session() {
  form_.reset();
  std::filesystem::current_path(old_cwd_);
}

bool Session::show() {
  form_->show();
  form_->activateWindow();
  return QTest::qWaitForWindowActive(form_.get());
}

QString Text(const QObject* view) {
  if (const auto* lines = qobject_cast<const ui::LinesView*>(view)) return lines->Text();
  const auto* edit = qobject_cast<const QPlainTextEdit*>(view);
  return edit ? edit->toPlainText() : QString("<not a text view>");
}

void ChooseMenuItem(TForm1& form, const char* menu, const char* item) {
  QMenuBar* bar = form.findChild<QMenuBar*>("MainMenu1");
  auto* popup = form.findChild<QMenu*>(menu);
  auto* action = form.findChild<QAction*>(item);
  if (!bar || !popup || !action) return;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
  if (!QTest::qWaitFor([popup] { return popup->isVisible(); })) return;
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
}

std::string TemplateText() { return BuildCombinationList(); }

std::map<std::string, std::function<std::unique_ptr<QObject>()>>& Suites() {
  static std::map<std::string, std::function<std::unique_ptr<QObject>()>> suites;
  return suites;
}

}  // namespace ombrivax::test
