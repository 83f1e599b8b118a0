#include "window/form.hpp"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QTimer>

#include "window/linesview.hpp"
#include "window/widgets.hpp"

namespace ombrivax::ui {

QColor NamedColor(const QString& name) {
  const QPalette system = QApplication::palette();
  if (name == "clMoneyGreen") return QColor(192, 220, 192);
  if (name == "clSkyBlue") return QColor(166, 202, 240);
  if (name == "clSilver") return QColor(192, 192, 192);
  if (name == "clNavy") return QColor(0, 0, 128);
  if (name == "clBtnFace") return system.color(QPalette::Button);
  if (name == "clWindowText") return system.color(QPalette::WindowText);
  if (name == "clWindow") return system.color(QPalette::Base);
  // Qt has no scroll-bar colour; the light shade between button face and
  // shadow is the nearest.
  if (name == "clScrollBar") return system.color(QPalette::Midlight);
  return QColor(name);
}

// ---------------------------------------------------------------- Aligner

Aligner::Aligner(QWidget& container) : QObject(&container), container_(container) {
  container.installEventFilter(this);
}

Aligner* Aligner::Of(QWidget* container) {
  return container ? container->findChild<Aligner*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Aligner::Add(QWidget* control, Align align) {
  items_.push_back({control, align});
  sorted_ = false;
}

Align Aligner::AlignOf(const QWidget* control) const {
  for (const Item& item : items_)
    if (item.control == control) return item.align;
  return Align::None;
}

// The controls are placed side by side in this order: top, bottom, left,
// right, each kind from the outside in, and the filling control last.
void Aligner::Sort() {
  auto key = [](const Item& item) {
    const QRect g = item.control->geometry();
    switch (item.align) {
      case Align::Top: return g.top();
      case Align::Bottom: return -(g.top() + g.height());
      case Align::Left: return g.left();
      case Align::Right: return -(g.left() + g.width());
      default: return 0;
    }
  };
  std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
    if (a.align != b.align) return static_cast<int>(a.align) < static_cast<int>(b.align);
    return key(a) < key(b);
  });
  sorted_ = true;
}

QRect Aligner::ClientRect() const {
  if (const auto* box = qobject_cast<const GroupBox*>(&container_)) return box->rect().marginsRemoved(box->ClientMargins());
  return container_.contentsRect();
}

QWidget* Aligner::NeighbourOf(const QWidget* splitter) const {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.control == splitter; });
  if (it == items_.end()) return nullptr;
  for (auto before = it; before != items_.begin();) {
    --before;
    if (before->align == it->align) return before->control;
  }
  return nullptr;
}

int Aligner::MaxSize(const QWidget* control, int min) const {
  const Align align = AlignOf(control);
  const bool horizontal = align == Align::Left || align == Align::Right;
  int size = (horizontal ? ClientRect().width() : ClientRect().height()) - min;
  for (const Item& item : items_) {
    if (!item.control->isVisibleTo(&container_)) continue;
    if (horizontal && (item.align == Align::Left || item.align == Align::Right)) size -= item.control->width();
    if (!horizontal && (item.align == Align::Top || item.align == Align::Bottom)) size -= item.control->height();
  }
  return size + (horizontal ? control->width() : control->height());
}

void Aligner::SetSize(QWidget* control, int size) {
  const Align align = AlignOf(control);
  if (align == Align::Left || align == Align::Right)
    control->resize(size, control->height());
  else
    control->resize(control->width(), size);
  Realign();
}

namespace {

void Relayout(QWidget* control) {
  if (Aligner* aligner = Aligner::Of(control)) aligner->Realign();
  if (auto* bar = qobject_cast<CoolBar*>(control)) bar->SetBandControl(bar->findChild<StaticText*>());
}

}  // namespace

void Aligner::Realign() {
  if (!sorted_) Sort();
  QRect r = ClientRect();
  for (const Item& item : items_) {
    QWidget* c = item.control;
    QRect g;
    switch (item.align) {
      case Align::Top:
        g = QRect(r.left(), r.top(), r.width(), c->height());
        r.setTop(r.top() + g.height());
        break;
      case Align::Bottom:
        g = QRect(r.left(), r.bottom() + 1 - c->height(), r.width(), c->height());
        r.setBottom(r.bottom() - g.height());
        break;
      case Align::Left:
        g = QRect(r.left(), r.top(), c->width(), r.height());
        r.setLeft(r.left() + g.width());
        break;
      case Align::Right:
        g = QRect(r.right() + 1 - c->width(), r.top(), c->width(), r.height());
        r.setRight(r.right() - g.width());
        break;
      case Align::Client:
        g = r;
        break;
      case Align::None:
        continue;
    }
    g.setWidth(std::max(0, g.width()));
    g.setHeight(std::max(0, g.height()));
    c->setGeometry(g);
    Relayout(c);
  }
}

bool Aligner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &container_ && event->type() == QEvent::Resize) Realign();
  return false;
}

// ---------------------------------------------------------------- BuildForm

namespace {

Align AlignFromName(const QString& name) {
  if (name == "alTop") return Align::Top;
  if (name == "alBottom") return Align::Bottom;
  if (name == "alLeft") return Align::Left;
  if (name == "alRight") return Align::Right;
  if (name == "alClient") return Align::Client;
  return Align::None;
}

bool UsesBase(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const MemoView*>(w) ||
         qobject_cast<const LinesView*>(w);
}

// Keeps the window's normal size: a frame dragged to another size goes back
// to the place and size it had before; maximised, minimised and full-screen
// states are left alone. The place is given as the client's, which the
// window manager cannot take for its frame's.
class FixedFrame : public QObject {
 public:
  FixedFrame(QWidget& window, QSize size) : QObject(&window), window_(window), size_(size) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || (event->type() != QEvent::Resize && event->type() != QEvent::Move)) return false;
    if (!Normal() || window_.size() == size_) {
      attempts_ = 0;
      if (Normal() && !pending_) kept_ = window_.geometry();
      return false;
    }
    if (event->type() != QEvent::Resize || pending_) return false;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      // A window manager that insists wins after a few rounds.
      if (!Normal() || window_.size() == size_ || attempts_++ >= 3) return;
      window_.setGeometry(kept_.isValid() ? kept_ : QRect(window_.geometry().topLeft(), size_));
    });
    return false;
  }

 private:
  bool Normal() const {
    return !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  }
  QWidget& window_;
  QSize size_;
  QRect kept_;  // the client's last place at its own size
  bool pending_ = false;
  int attempts_ = 0;
};

// Keeps the window inside the available area of its screen: at its designed
// position when it fits there, else moved left and up just enough (to the
// area's left or top edge when it is larger). Done when the window is first
// shown and again when a window manager gives it its frame, never after the
// user moved it.
class ScreenFit : public QObject {
 public:
  explicit ScreenFit(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    Fit();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      Fit();
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && shown_ && margins_.isNull() &&
               !Margins().isNull()) {
      // The frame's first arrival, once: later changes of the frame come
      // with maximising and restoring, when the frame's place is the window
      // manager's business (and may be known to Qt only half).
      Fit();
    }
    return false;
  }

 private:
  QSize Margins() const { return window_.frameGeometry().size() - window_.size(); }
  void Fit() {
    margins_ = Margins();
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window_.frameGeometry();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft()) window_.move(x, y);
  }
  QWidget& window_;
  QSize margins_;
  bool shown_ = false;
};

class Builder {
 public:
  explicit Builder(const DesignScale& scale) : scale_(scale) {}

  void Place(QWidget* w) {
    const QRect design = w->geometry();
    QRect g = scale_(design);
    if (auto* bar = qobject_cast<StatusBar*>(w)) {
      g.setHeight(design.height());  // a status bar keeps its height
      for (const QString& width : w->property("panels").toString().split(',', Qt::SkipEmptyParts))
        bar->AddPanel(width.trimmed().toInt());
      bar->setFont(WithChineseFallback(QApplication::font(bar)));
      QPalette p = bar->palette();
      p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
      bar->setPalette(p);
    }
    w->setGeometry(g);

    if (const QString color = w->property("color").toString(); !color.isEmpty()) {
      QPalette p = w->palette();
      if (UsesBase(w)) {
        p.setColor(QPalette::Base, NamedColor(color));
      } else {
        p.setColor(QPalette::Window, NamedColor(color));
        w->setAutoFillBackground(true);
      }
      w->setPalette(p);
    }
    if (const QString name = w->property("fontName").toString(); !name.isEmpty()) {
      w->setFont(DesignFont(name, scale_(w->property("fontHeight").toInt())));
      if (const QString color = w->property("fontColor").toString(); !color.isEmpty()) {
        QPalette p = w->palette();
        p.setColor(QPalette::Text, NamedColor(color));
        p.setColor(QPalette::WindowText, NamedColor(color));
        w->setPalette(p);
      }
    }
    if (auto* combo = qobject_cast<ComboBox*>(w)) combo->SetItemHeight(scale_(16));
    // Edits and drop-down lists take the height their font needs.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) w->resize(w->width(), w->sizeHint().height());
    if (auto* text = qobject_cast<StaticText*>(w); text && !qobject_cast<CoolBar*>(w->parentWidget()))
      text->AutoSize();

    if (const Align align = AlignFromName(w->property("align").toString()); align != Align::None) {
      QWidget* parent = w->parentWidget();
      Aligner* aligner = Aligner::Of(parent);
      if (!aligner) {
        aligner = new Aligner(*parent);
        aligners_.push_back(aligner);
      }
      aligner->Add(w, align);
      if (qobject_cast<Splitter*>(w))
        w->setCursor(align == Align::Left || align == Align::Right ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

    if (qobject_cast<Panel*>(w) || qobject_cast<GroupBox*>(w) || qobject_cast<CoolBar*>(w)) Children(w);
    if (auto* bar = qobject_cast<CoolBar*>(w)) bar->SetBandControl(bar->findChild<StaticText*>());
  }

  void Children(QWidget* parent) {
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!child->objectName().startsWith("qt_") && !child->isWindow()) Place(child);
  }

  const std::vector<Aligner*>& aligners() const { return aligners_; }

 private:
  const DesignScale& scale_;
  std::vector<Aligner*> aligners_;
};

}  // namespace

DesignScale SetFormFonts(QMainWindow& form, double dpi, const QString& font_name, int font_height) {
  QApplication::setFont(WithChineseFallback(QApplication::font()));
  const DesignScale scale = ComputeDesignScale(dpi, FamiliesFor(font_name), font_height);
  form.setFont(DesignFont(font_name, scale.font_pixels));
  return scale;
}

DesignScale BuildForm(QMainWindow& form, QWidget& client, double dpi) {
  const DesignScale scale =
      SetFormFonts(form, dpi, form.property("fontName").toString(), form.property("fontHeight").toInt());
  form.menuBar()->setFont(WithChineseFallback(QApplication::font(form.menuBar())));

  Builder builder(scale);
  builder.Children(&client);

  const QRect size = scale(QRect(0, 0, form.property("clientWidth").toInt(), form.property("clientHeight").toInt()));
  client.resize(size.size());
  if (Aligner* aligner = Aligner::Of(&client)) aligner->Realign();
  const QSize frame(size.width(), size.height() + form.menuBar()->sizeHint().height());
  form.resize(frame);
  form.move(form.property("designLeft").toInt(), form.property("designTop").toInt());
  new FixedFrame(form, frame);
  new ScreenFit(form);
  return scale;
}

}  // namespace ombrivax::ui
