#include "window/boxes.hpp"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/codepage.hpp"
#include "window/platform.hpp"

namespace ombrivax::ui {

QString ApplicationTitle() { return QString::fromUtf8(kApplicationTitle); }

void ShowMessage(const QString& text) {
  QDialog box(QApplication::activeWindow());
  box.setObjectName("MessageBox");
  box.setWindowTitle(ApplicationTitle());
  box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  QString shown = text;
  shown.replace('\r', '\n');
  auto* label = new QLabel(&box);
  label->setObjectName("text");
  label->setTextFormat(Qt::PlainText);
  label->setText(shown);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::NoTextInteraction);

  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int half = screen->availableGeometry().width() / 2;
  const QFontMetrics metrics(label->font());
  int longest = 0;
  for (const QString& line : shown.split('\n')) longest = std::max(longest, metrics.horizontalAdvance(line));
  label->setFixedWidth(std::min(longest + 1, half));

  auto* buttons = new QDialogButtonBox(&box);
  buttons->setCenterButtons(true);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setIcon(QIcon());  // the text alone, as the box has always shown it
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  box.adjustSize();
  box.move(screen->availableGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
  box.exec();
}

void ShowErrorBox(std::string_view message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), Decode(ErrorBoxText(message), CurrentCodePage()),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace ombrivax::ui
