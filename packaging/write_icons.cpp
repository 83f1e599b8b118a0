// Writes the application icon as PNG files in the folders of the hicolor
// icon theme, one for each size it is drawn at: DIR/16x16/apps/ombrivax.png
// and so on. Run at build time; the window draws the same icon itself.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "window/platform.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_icons DIR\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QIcon icon = ombrivax::ui::ApplicationIcon();
  for (const QSize& size : icon.availableSizes()) {
    const QString folder = QString("%1/%2x%3/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size.width()).arg(size.height());
    if (!QDir().mkpath(folder) || !icon.pixmap(size, 1.0).save(folder + "/ombrivax.png")) {
      std::fprintf(stderr, "write_icons: cannot write %s/ombrivax.png\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
