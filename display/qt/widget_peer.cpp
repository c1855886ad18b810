// Shared peer behaviour: property application, event relay and liveness.
#include "display/qt/widget_peer.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeView>
#include <unordered_map>

#include "display/qt/color_map.h"
#include "display/qt/font_chooser.h"
#include "display/qt/picture_store.h"
#include "display/qt/unit_scale.h"
#include "runtime/control.h"
#include "runtime/display.h"
#include "runtime/window.h"

namespace qtd {

namespace {
// Each owned widget's peer. A table rather than a dynamic property on the widget: setting
// and clearing one searches the widget's meta-object and sends it an event, at every open
// and close of every control.
std::unordered_map<const QWidget*, WidgetPeer*>& peers() {
  static std::unordered_map<const QWidget*, WidgetPeer*> table;
  return table;
}
}  // namespace

class WidgetPeer::Relay : public QObject {
 public:
  Relay(WidgetPeer* peer, QObject* parent) : QObject(parent), peer_(peer), alive_(peer->guard()) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!*alive_) return false;
    return peer_->on_event(watched, event);
  }

 private:
  WidgetPeer* peer_;
  std::shared_ptr<bool> alive_;
};

WidgetPeer::WidgetPeer(rt::GraphicObject& object, QWidget* widget, bool owns)
    : object_(object),
      widget_(widget),
      registered_(widget),
      alive_(std::make_shared<bool>(true)),
      owns_(owns) {
  if (owns_) peers()[widget] = this;
  relay(widget);
}

QPointer<QWidget> WidgetPeer::closing_widget_;

WidgetPeer::~WidgetPeer() {
  *alive_ = false;
  if (owns_) {
    // a widget Qt freed early may have left its address to a newer peer's
    if (auto it = peers().find(registered_); it != peers().end() && it->second == this)
      peers().erase(it);
  }
  if (widget_ && owns_) {
    // a control that goes alone leaves a window that stays shown
    if (closing_widget_ && closing_widget_ != widget_ && closing_widget_->isAncestorOf(widget_))
      return;
    widget_->hide();
    widget_->deleteLater();
  }
}

void WidgetPeer::relay(QObject* w) { w->installEventFilter(new Relay(this, w)); }

WidgetPeer* WidgetPeer::of(const QWidget* w) {
  const auto& table = peers();
  for (; w != nullptr; w = w->parentWidget()) {
    // an entry whose widget is gone stands for nothing, even at a reused address
    if (auto it = table.find(w); it != table.end() && it->second->widget() == w) return it->second;
  }
  return nullptr;
}

WidgetPeer* WidgetPeer::of(const rt::Object& object) {
  return dynamic_cast<WidgetPeer*>(object.peer());
}

QWidget* WidgetPeer::container_for(const rt::GraphicObject* parent) {
  if (parent == nullptr) return nullptr;
  WidgetPeer* p = of(*parent);
  return p ? p->content() : nullptr;
}

rt::Control* WidgetPeer::control() const { return dynamic_cast<rt::Control*>(&object_); }

void WidgetPeer::apply_all() {
  Sync s(this);
  apply_geometry();
  apply_font();
  apply_colours();
  widget_->setEnabled(object_.Enabled);
  if (rt::Control* c = control()) {
    widget_->setCursor(PictureStore::cursor(QString::fromStdString(c->Pointer)));
    // earlier controls lie in front of later ones
    if (c->BringToTop) {
      widget_->raise();
    } else {
      widget_->lower();
    }
    widget_->setVisible(object_.Visible);
  }
}

void WidgetPeer::apply_geometry() {
  if (!widget_) return;
  Sync s(this);
  widget_->setGeometry(UnitScale::rect(object_.X, object_.Y, object_.Width, object_.Height));
}

void WidgetPeer::apply_font() {
  rt::Control* c = control();
  if (c == nullptr || !widget_) return;
  int points = c->TextSize;
  if (points < 0) points = -points;
  // A list or tree not shown yet is laid out when it shows, and its font change asks for a
  // layout on the next pass as well; its header's demand to lay the view out at once, with
  // the sections measured in the new font, would be done again before anything is drawn.
  QHeaderView* header = nullptr;
  if (auto* view = qobject_cast<QTreeView*>(widget_.data()); view && !view->isVisible())
    header = view->header();
  const QSignalBlocker quiet(header);
  widget_->setFont(FontChooser::font(QString::fromStdString(c->FaceName), points, c->Weight));
}

void WidgetPeer::apply_colours() {
  if (!widget_) return;
  // the default codes bring back the style's own colours, whatever was set before
  QPalette pal = widget_->palette();
  const QPalette plain = QApplication::palette(widget_);
  const QColor back = ColorMap::color(object_.BackColor);
  if (back.isValid() && object_.BackColor != rt::GraphicObject::kButtonFace) {
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    widget_->setAutoFillBackground(back.alpha() > 0);
    filled_ = true;
  } else if (filled_) {
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      pal.setColor(g, QPalette::Window, plain.color(g, QPalette::Window));
      pal.setColor(g, QPalette::Base, plain.color(g, QPalette::Base));
    }
    widget_->setAutoFillBackground(false);
    filled_ = false;
  }
  if (rt::Control* c = control()) {
    const QColor fore = c->TextColor != 33554432 ? ColorMap::color(c->TextColor) : QColor();
    // a disabled control keeps the style's grey text
    for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      for (auto g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, r, fore.isValid() ? fore : plain.color(g, r));
      }
      pal.setColor(QPalette::Disabled, r, plain.color(QPalette::Disabled, r));
    }
    // A control placed on its window that would get the colours it has already keeps the
    // palette it shares: the style keeps its drawings (a button's face) by the palette's
    // identity, and a copy of its own at each open has them drawn afresh. A window sets no
    // text colours, so nothing it inherits can change them later.
    if (!filled_ && pal == widget_->palette() && c->GetParent() == c->ParentWindow()) return;
  }
  widget_->setPalette(pal);
}

void WidgetPeer::changed(rt::Property property, int64_t) {
  if (!widget_) return;
  Sync s(this);
  switch (property) {
    case rt::Property::Geometry:
      apply_geometry();
      break;
    case rt::Property::Visible:
      widget_->setVisible(object_.Visible);
      break;
    case rt::Property::Enabled:
      widget_->setEnabled(object_.Enabled);
      break;
    case rt::Property::Font:
      apply_font();
      break;
    case rt::Property::Colour:
      apply_colours();
      break;
    case rt::Property::Pointer:
      if (rt::Control* c = control()) {
        widget_->setCursor(PictureStore::cursor(QString::fromStdString(c->Pointer)));
      }
      break;
    default:
      break;
  }
}

void WidgetPeer::set_redraw(bool on) {
  if (!widget_) return;
  widget_->setUpdatesEnabled(on);
  if (on) widget_->update();
}

void WidgetPeer::set_focus() {
  if (!widget_) return;
  Sync s(this);
  widget_->setFocus(Qt::OtherFocusReason);
}

void WidgetPeer::closed() {}

bool WidgetPeer::on_event(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn && !syncing()) note_focus_in();
  return false;
}

void WidgetPeer::note_focus_in() {
  rt::Control* c = control();
  if (c == nullptr || c->has_focus() || !c->takes_focus()) return;
  // Hiding a closing window's controls passes Qt's focus along them; the runtime is done
  // with the window and runs none of its scripts for that.
  if (rt::Window* w = c->ParentWindow(); w != nullptr && !w->closable()) return;
  auto alive = guard();
  c->SetFocus();
  (void)alive;
}

int WidgetPeer::mouse_flags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  int f = 0;
  if (b & Qt::LeftButton) f |= rt::kMouseLeft;
  if (b & Qt::RightButton) f |= rt::kMouseRight;
  if (m & Qt::ShiftModifier) f |= rt::kMouseShift;
  if (m & Qt::ControlModifier) f |= rt::kMouseCtrl;
  if (b & Qt::MiddleButton) f |= rt::kMouseMiddle;
  return f;
}

}  // namespace qtd
