// What the window needs from the system beneath it: text in the locale's code
// page, the locale's date and time, access keys, fonts, scaling, the icon.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "core/codepage.hpp"

class QAction;

namespace ombrivax::ui {

// Bytes in `page` as text. Bytes that are no character of the page each show
// as U+FFFD (a double-byte page's lead byte takes its second byte with it,
// as the line rules do), so nothing is ever dropped.
QString Decode(std::string_view bytes, const CodePage& page);
// The same for a view: CR LF becomes the view's line break.
QString DecodeLines(std::string_view bytes, const CodePage& page);
// Text in `page`; characters the page lacks become "?".
std::string Encode(const QString& text, const CodePage& page);

// The locale's short date (LC_TIME's date format), then, unless the time is
// 00:00:00, a space and its time format; blank-padded fields lose the blank.
// Bytes in the locale's code page.
std::string DateTimeToStr(const std::tm& time);

// The language of LC_CTYPE's locale is Chinese, Japanese or Korean.
bool EastAsianLocale();

// Gives each action of one menu its caption (the "caption" property, or its
// text the first time) with an access key when `east_asian`: from the last
// item upwards, a caption's own unused ASCII letter or digit, else the last
// unused character of "1234567890A..Z" appended in round brackets. "&" in a
// caption stays a plain "&".
void AssignAccessKeys(const QList<QAction*>& menu, bool east_asian);

// Font families standing in for the design fonts; Han text takes Simplified
// Chinese glyphs.
QStringList SansFamilies();
QStringList SerifFamilies();
QStringList FamiliesFor(const QString& design_name);
// A design font: character (em) height in pixels.
QFont DesignFont(const QString& design_name, int pixel_height);
// `font` with the Simplified Chinese family as the fallback for Han text.
QFont WithChineseFallback(QFont font);

// The form is designed at 120 pixels per inch with a text height of 16 (the
// height of "0" in the window's font, 13 pixels high). On a screen of `dpi`
// the font height is scaled by dpi / 120; when "0" is then not 16 high in that
// font, every edge is scaled by text height / 16.
struct DesignScale {
  static constexpr double kDesignDpi = 120;
  static constexpr int kDesignTextHeight = 16;
  static constexpr int kDesignFontHeight = 13;

  int font_pixels = kDesignFontHeight;
  int text_height = kDesignTextHeight;

  double factor() const { return static_cast<double>(text_height) / kDesignTextHeight; }
  int operator()(int design) const;
  QRect operator()(const QRect& design) const;  // edges scaled, each rounded
};
DesignScale ComputeDesignScale(double dpi, const QStringList& window_families,
                               int design_font_height = DesignScale::kDesignFontHeight);

// The application icon, drawn for 16 to 256 pixels.
QIcon ApplicationIcon();

// The application's title, the caption of every box. It is no display name
// of the application: Qt would append that to the caption of every window.
inline constexpr const char* kApplicationTitle = "Ombrivax软件";

// The application's version and icon, set on the QApplication.
void SetApplicationIdentity();

// Qt's own texts (context menus, standard buttons) in the language of the
// user's locale, from the translations installed with Qt (Debian's
// qt6-translations-l10n); nothing when there are none for it.
void LoadQtTranslations();

}  // namespace ombrivax::ui
