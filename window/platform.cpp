#include "window/platform.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>

namespace ombrivax::ui {

namespace {

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8(const CodePage& page) {
  QString name = QString::fromStdString(page.name).toUpper();
  return name == "UTF-8" || name == "UTF8";
}

}  // namespace

QString Decode(std::string_view bytes, const CodePage& page) {
  if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // QString::fromUtf8 shows every byte of a broken sequence as U+FFFD.
  if (IsUtf8(page)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  iconv_t cd = iconv_open("UTF-8", page.name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buf[1 << 15];
  while (in_left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // No character of the page here: a lead byte and the byte after it make
    // one unreadable character, any other byte is one on its own. A byte
    // below 0x40 trails no lead byte of any double-byte page, so it is read
    // on its own (a space, a digit), except CR and LF, which loading already
    // took as the second byte of the character.
    const auto next = in_left >= 2 ? static_cast<unsigned char>(in[1]) : 0;
    const bool pair = page.double_byte() && page.is_lead_byte(static_cast<unsigned char>(*in)) && in_left >= 2 &&
                      (next >= 0x40 || next == '\r' || next == '\n');
    const std::size_t skip = pair ? 2 : 1;
    out += "\xEF\xBF\xBD";
    in += skip;
    in_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

QString DecodeLines(std::string_view bytes, const CodePage& page) {
  QString text = Decode(bytes, page);
  // CR LF to LF in one pass in place: QString::replace takes 175 ms over a
  // data file of a million lines, this loop 5.
  char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
  const char16_t* const end = begin + text.size();
  char16_t* out = begin;
  for (const char16_t* in = begin; in != end; ++in) {
    if (*in == u'\r' && in + 1 != end && in[1] == u'\n') continue;
    *out++ = *in;
  }
  text.truncate(out - begin);
  return text;
}

std::string Encode(const QString& text, const CodePage& page) {
  const QByteArray utf8 = text.toUtf8();
  return FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), page);
}

namespace {

// A blank-padded field (%k, %l, %e) written without its blank.
std::string Unpadded(std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    out += format[i];
    if (format[i] != '%' || i + 1 >= format.size()) continue;
    const char c = format[++i];
    if (c == 'k') out += "-H";
    else if (c == 'l') out += "-I";
    else if (c == 'e') out += "-e";
    else out += c;
  }
  return out;
}

std::string Strftime(const std::string& format, const std::tm& time) {
  if (format.empty()) return {};
  std::string buf(256, '\0');
  for (;;) {
    const std::size_t n = std::strftime(buf.data(), buf.size(), format.c_str(), &time);
    if (n > 0 || buf.size() >= 65536) {
      buf.resize(n);
      return buf;
    }
    buf.resize(buf.size() * 2);
  }
}

}  // namespace

std::string DateTimeToStr(const std::tm& time) {
  std::string text = Strftime(Unpadded(nl_langinfo(D_FMT)), time);
  if (time.tm_hour == 0 && time.tm_min == 0 && time.tm_sec == 0) return text;
  std::string clock = Strftime(Unpadded(nl_langinfo(T_FMT)), time);
  while (!clock.empty() && clock.back() == ' ') clock.pop_back();  // an empty AM/PM designator
  return text + " " + clock;
}

bool EastAsianLocale() {
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  if (!name) return false;
  const std::string_view locale(name);
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  return language == "zh" || language == "ja" || language == "ko";
}

void AssignAccessKeys(const QList<QAction*>& menu, bool east_asian) {
  static constexpr std::string_view kKeys = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string used;
  auto key_free = [&](char c) { return used.find(c) == std::string::npos; };
  for (auto it = menu.rbegin(); it != menu.rend(); ++it) {
    QAction* action = *it;
    if (action->isSeparator()) continue;
    if (!action->property("caption").isValid()) action->setProperty("caption", action->text());
    const QString caption = action->property("caption").toString();
    QString escaped = caption;
    escaped.replace('&', QLatin1String("&&"));
    if (!east_asian) {
      action->setText(escaped);
      continue;
    }
    qsizetype own = -1;
    for (qsizetype i = 0; i < caption.size() && own < 0; ++i) {
      const QChar c = caption[i];
      if (c.unicode() < 0x80 && c.isLetterOrNumber() && key_free(static_cast<char>(c.toUpper().unicode()))) own = i;
    }
    if (own >= 0) {
      used += static_cast<char>(caption[own].toUpper().unicode());
      QString marked;
      for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == own || caption[i] == '&') marked += '&';
        marked += caption[i];
      }
      action->setText(marked);
      continue;
    }
    char key = 0;
    for (auto k = kKeys.rbegin(); k != kKeys.rend() && !key; ++k)
      if (key_free(*k)) key = *k;
    if (!key) {
      action->setText(escaped);
      continue;
    }
    used += key;
    action->setText(escaped + "(&" + QChar(key) + ")");
  }
}

QStringList SansFamilies() { return {"MS Sans Serif", "Noto Sans CJK SC", "DejaVu Sans"}; }

QStringList SerifFamilies() { return {"Times New Roman", "Nimbus Roman", "Noto Serif CJK SC", "DejaVu Serif"}; }

QStringList FamiliesFor(const QString& design_name) {
  if (design_name == "Times New Roman") return SerifFamilies();
  QStringList families = SansFamilies();
  if (!families.contains(design_name)) families.prepend(design_name);
  return families;
}

QFont DesignFont(const QString& design_name, int pixel_height) {
  QFont font;
  font.setFamilies(FamiliesFor(design_name));
  font.setPixelSize(std::max(1, pixel_height));
  return font;
}

QFont WithChineseFallback(QFont font) {
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  if (!families.contains("Noto Sans CJK SC")) families << "Noto Sans CJK SC";
  font.setFamilies(families);
  return font;
}

int DesignScale::operator()(int design) const { return static_cast<int>(std::lround(design * factor())); }

QRect DesignScale::operator()(const QRect& design) const {
  const int left = (*this)(design.left());
  const int top = (*this)(design.top());
  const int right = (*this)(design.left() + design.width());
  const int bottom = (*this)(design.top() + design.height());
  return QRect(left, top, right - left, bottom - top);
}

DesignScale ComputeDesignScale(double dpi, const QStringList& window_families, int design_font_height) {
  DesignScale scale;
  scale.font_pixels = std::max(1, static_cast<int>(std::lround(design_font_height * dpi / DesignScale::kDesignDpi)));
  QFont font;
  font.setFamilies(window_families);
  font.setPixelSize(scale.font_pixels);
  scale.text_height = QFontMetrics(font).height();
  return scale;
}

namespace {

// A crystal seen along a three-fold axis (a hexagon with the edges of a cube
// meeting in its centre) and an arrow turning about that axis.
QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  QLinearGradient back(0, 0, 0, s);
  back.setColorAt(0, QColor(30, 70, 140));
  back.setColorAt(1, QColor(10, 30, 80));
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);

  const QPointF c(s / 2, s / 2);
  const double r = s * 0.34;
  QPointF corner[6];
  for (int i = 0; i < 6; ++i) {
    const double a = (90 + 60 * i) * std::numbers::pi / 180;
    corner[i] = c + QPointF(r * std::cos(a), -r * std::sin(a));
  }
  const QColor faces[3] = {QColor(192, 220, 192), QColor(166, 202, 240), QColor(120, 160, 210)};
  for (int f = 0; f < 3; ++f) {
    QPolygonF face;
    face << c << corner[2 * f] << corner[2 * f + 1] << corner[(2 * f + 2) % 6];
    p.setBrush(faces[f]);
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, s / 40)));
    p.drawPolygon(face);
  }
  if (size >= 24) {
    QPen arrow(QColor(255, 170, 40), std::max(1.5, s / 22), Qt::SolidLine, Qt::RoundCap);
    p.setPen(arrow);
    p.setBrush(Qt::NoBrush);
    const double ar = s * 0.44;
    p.drawArc(QRectF(c.x() - ar, c.y() - ar, 2 * ar, 2 * ar), 200 * 16, 110 * 16);
    const double end = (200 + 110) * std::numbers::pi / 180;
    const QPointF tip = c + QPointF(ar * std::cos(end), -ar * std::sin(end));
    const double h = s * 0.09;
    QPolygonF head;
    head << tip + QPointF(h, 0.2 * h) << tip + QPointF(-0.4 * h, -h) << tip + QPointF(-0.5 * h, h * 0.8);
    p.setBrush(QColor(255, 170, 40));
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
  }
  return pixmap;
}

// The icon's sizes drawn when first asked for: a window system that takes
// them all (X11 does, as the window is shown) gets every one, while one that
// takes none or one spares the drawing, some 3 ms for all ten. A size between
// them is drawn at the next larger one and scaled down, as QIcon would.
class IconEngine : public QIconEngine {
 public:
  static constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = actualSize(size, mode, state).width();
    if (side <= 0) return {};
    const int drawn = *std::lower_bound(std::begin(kSizes), std::end(kSizes), side);
    QPixmap& pixmap = drawn_[drawn];
    if (pixmap.isNull()) pixmap = DrawIcon(drawn);
    QPixmap shown = drawn == side ? pixmap : pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      if (const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, shown, &option); !generated.isNull())
        shown = generated;
    }
    return shown;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), kSizes[std::size(kSizes) - 1]});
    return side > 0 ? QSize(side, side) : QSize();
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : kSizes) sizes << QSize(size, size);
    return sizes;
  }
  QIconEngine* clone() const override { return new IconEngine(*this); }

 private:
  std::map<int, QPixmap> drawn_;
};

}  // namespace

QIcon ApplicationIcon() { return QIcon(new IconEngine); }

void SetApplicationIdentity() {
  QApplication::setApplicationVersion(OMBRIVAX_VERSION);
  QApplication::setWindowIcon(ApplicationIcon());
}

void LoadQtTranslations() {
  // "qt" is the catalogue that loads the catalogues of Qt's modules.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(), "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace ombrivax::ui
