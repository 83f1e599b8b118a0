// Builds a window from its form definition (a Qt Designer form whose widgets
// carry the design geometry at 120 dpi and the dynamic properties below) and
// keeps its aligned controls in place.
//
// Properties read from the form:
//   align       "alTop", "alBottom", "alLeft", "alRight" or "alClient"
//   color       the control's colour: "#rrggbb" or a system colour name
//   fontName, fontHeight, fontColor   a font of the control's own
//   imeName     the input method the control names (kept, without effect here)
//   panels      a status bar's panel widths, comma separated
#pragma once

#include <vector>

#include <QColor>
#include <QMainWindow>
#include <QString>

#include "window/platform.hpp"

namespace ombrivax::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };

// "clMoneyGreen", "clBtnFace", ... or "#rrggbb".
QColor NamedColor(const QString& name);

// Gives the application font the Chinese fallback and `form` the design font
// `font_name`, `font_height` design pixels high, scaled for a screen of `dpi`;
// returns the scale. BuildForm does this with the form's own properties.
// Done before the controls are made, it spares them laying out their text in
// the default font first (a line edit shapes its text as soon as it is set),
// and BuildForm then finds the fonts in place.
DesignScale SetFormFonts(QMainWindow& form, double dpi, const QString& font_name, int font_height);

// Scales the form for a screen of `dpi` (its root carries designLeft,
// designTop, clientWidth, clientHeight, fontName and fontHeight), sets its
// fonts and colours, sizes captions and edits, and lays out the aligned
// controls inside `client` now and whenever a container changes size. The
// window frame keeps the scaled client size: it can be maximised, not dragged
// to another size. The window goes to its designed position, moved left and
// up just enough to lie inside the screen's available area. Returns the
// scale used.
DesignScale BuildForm(QMainWindow& form, QWidget& client, double dpi);

// The aligned layout of one container.
class Aligner : public QObject {
  Q_OBJECT
 public:
  explicit Aligner(QWidget& container);
  static Aligner* Of(QWidget* container);

  void Add(QWidget* control, Align align);
  Align AlignOf(const QWidget* control) const;
  // The control placed just before `splitter` on its aligned side.
  QWidget* NeighbourOf(const QWidget* splitter) const;
  // The largest size `control` may take that leaves the filling control `min`.
  int MaxSize(const QWidget* control, int min) const;
  void SetSize(QWidget* control, int size);
  void Realign();
  QRect ClientRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QWidget* control;
    Align align;
  };
  QWidget& container_;
  std::vector<Item> items_;  // in alignment order
  bool sorted_ = false;
  void Sort();
};

}  // namespace ombrivax::ui
