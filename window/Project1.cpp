// The program: the application with its title, version and icon, the main
// window, the event loop.
#include <clocale>

#include <QApplication>

#include "Unit1.h"
#include "platform.hpp"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8("Ombrivax软件"));
  QApplication::setApplicationVersion(OMBRIVAX_VERSION);
  QApplication::setWindowIcon(ombrivax::ui::ApplicationIcon());
  TForm1 window;
  Form1 = &window;
  window.show();
  return app.exec();
}
