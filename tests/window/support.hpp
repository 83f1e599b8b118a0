// What the window tests share: a record of the modal boxes the window shows
// (each answered with its first button, as a user would), a window started
// in a folder of its own, and the registry of test suites.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "window/Unit1.h"
#include "tests/support/process.hpp"

namespace ombrivax::test {

inline const QString kTitle = QString::fromUtf8("Ombrivax软件");

struct Box {
  QString caption;
  QString icon;  // "critical", "information", ... or "none"
  QString text;
  QStringList buttons;
  bool plain_text = false;
};

class BoxWatcher : public QObject {
  Q_OBJECT
 public:
  BoxWatcher();
  ~BoxWatcher() override;
  QList<Box> boxes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sets LC_ALL for its lifetime; ok() is false when the locale is missing.
class LocaleScope {
 public:
  explicit LocaleScope(const char* locale);
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string saved_;
  bool ok_;
};

// A window started in a fresh folder (the current directory while the
// session lives) that holds `data` as b.txt, or no b.txt at all.
class Session {
 public:
  explicit Session(std::optional<std::string> data, const std::string& subfolder = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TForm1& form() { return *form_; }
  template <class T>
  T* find(const char* name) const {
    return form_->findChild<T*>(QString::fromLatin1(name));
  }
  // Shows the window and waits until it is on screen.
  bool show();
  std::string folder() const { return folder_; }

  TempDir dir;
  BoxWatcher watcher;

 private:
  std::string folder_;
  std::string old_cwd_;
  std::unique_ptr<TForm1> form_;
};

// A view's text as a user reads it, lines joined by "\n".
QString Text(const QObject* view);

// Chooses a menu item with the mouse: its menu on the menu bar, then the item.
void ChooseMenuItem(TForm1& form, const char* menu, const char* item);

// The 988 keys, CR LF after each: the template of a data file.
std::string TemplateText();

std::map<std::string, std::function<std::unique_ptr<QObject>()>>& Suites();

}  // namespace ombrivax::test

#define OMBRIVAX_TEST_SUITE(Class)                                                                   \
  [[maybe_unused]] static const bool registered_##Class =                                            \
      (::ombrivax::test::Suites()[#Class] = [] { return std::unique_ptr<QObject>(new Class); }, true);
