// The base of every Qt peer of a window or control: one QWidget that draws one runtime
// object. It applies what all graphic objects share (geometry in window units, visibility,
// enabledness, font, colours, pointer) and relays the widget's events to the subclass.
//
// Invariants:
// - The runtime owns the object and destroys the peer synchronously, possibly inside one of
//   the widget's own event handlers. The widget is therefore only scheduled for deletion,
//   and every relay from Qt first checks alive(), which turns false with the peer.
// - While the peer applies a runtime change to its widget, syncing() is true, so the
//   widget's signals about that change are not taken for a person's action.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "runtime/graphic_object.h"
#include "runtime/peer.h"

namespace rt {
class Control;
}

namespace qtd {

class WidgetPeer : public rt::Peer {
 public:
  // `owns` false: the widget belongs to another peer and is left alone at the end.
  WidgetPeer(rt::GraphicObject& object, QWidget* widget, bool owns = true);
  ~WidgetPeer() override;

  rt::GraphicObject& object() const { return object_; }
  QWidget* widget() const { return widget_.data(); }
  // Where the object's child controls are placed (a window's client area, a tab page).
  virtual QWidget* content() const { return widget(); }

  // The peer a widget belongs to (its own or its nearest ancestor's), or nullptr.
  static WidgetPeer* of(const QWidget* w);
  // The peer drawing `object`, if it has a Qt one.
  static WidgetPeer* of(const rt::Object& object);
  // The widget a control of `parent` goes into; nullptr when the parent has no Qt peer.
  static QWidget* container_for(const rt::GraphicObject* parent);

  void changed(rt::Property property, int64_t detail) override;
  void set_redraw(bool on) override;
  void set_focus() override;
  void closed() override;

  // Applies every property once, after construction.
  void apply_all();

 protected:
  // The widget of the window being torn down: it is hidden already, and its delete frees
  // the widgets of its controls with it.
  static QPointer<QWidget> closing_widget_;
  // Events of the widget (and of widgets registered with relay()); answer true to eat one.
  virtual bool on_event(QObject* watched, QEvent* event);
  // Forwards `w`'s events to on_event as well.
  void relay(QObject* w);
  // The shared liveness flag for lambdas connected to Qt signals.
  std::shared_ptr<bool> guard() const { return alive_; }
  bool syncing() const { return syncing_ > 0; }
  struct Sync {
    explicit Sync(WidgetPeer* p) : p_(p) { ++p_->syncing_; }
    ~Sync() { --p_->syncing_; }
    WidgetPeer* p_;
  };
  virtual void apply_geometry();
  void apply_font();
  void apply_colours();
  // The mouse flags of the runtime for Qt's buttons and modifiers.
  static int mouse_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
  // Gives the control the focus in the runtime when Qt gave it to its widget.
  void note_focus_in();
  rt::Control* control() const;

 private:
  class Relay;
  rt::GraphicObject& object_;
  QPointer<QWidget> widget_;
  const QWidget* registered_;  // the key of this peer's entry in the table of()
  std::shared_ptr<bool> alive_;
  bool owns_;
  bool filled_ = false;  // the background was painted in a colour of the runtime's
  int syncing_ = 0;
};

}  // namespace qtd
