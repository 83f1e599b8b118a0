// The program: the application with its version, icon and Qt's translations,
// the main window, the event loop.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "window/Unit1.h"
#include "window/platform.hpp"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Qt would abort with a long message about its platform plugins. Only X11
  // and Wayland systems name their display in the environment.
#if defined(__unix__) && !defined(__APPLE__)
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    std::fputs("ombrivax: there is no display to show the window on (DISPLAY is not set).\n"
               "Use ombrivax-cli for lookups without a display, or start the window under a\n"
               "virtual display: xvfb-run ombrivax\n",
               stderr);
    return 1;
  }
#endif
  QApplication app(argc, argv);
  ombrivax::ui::SetApplicationIdentity();
  ombrivax::ui::LoadQtTranslations();
  TForm1 window;
  Form1 = &window;
  window.show();
  return app.exec();
}
