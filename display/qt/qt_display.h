// The runtime's display for people: Qt peers for windows, controls and menus, response
// windows run in nested event loops, message boxes and file dialogs, pop-up menus at the
// pointer, the pointer shape, beeps, key state, and drag and drop between controls.
//
// Invariants:
// - One QApplication exists before the display is made; the display installs itself as
//   the runtime's display and uninstalls itself when destroyed.
// - While wait_until() runs, no input of a person reaches any window; paints, timers and
//   posted events go on.
// - While a control is in drag mode, the control under the pointer hears of every move and
//   the release, whichever widget Qt delivers the mouse events to.
#pragma once

#include <QObject>
#include <memory>

#include "display/qt/peer_factory.h"
#include "runtime/control.h"
#include "runtime/display.h"

namespace qtd {

class KeyTracker;

class QtDisplay : public QObject, public rt::Display {
  Q_OBJECT
 public:
  QtDisplay();
  ~QtDisplay() override;

  std::unique_ptr<rt::Peer> make_peer(rt::Object& object) override;
  void run_modal(rt::Window& window) override;
  // A nested loop that asks `done` on a short timer; meanwhile a person's clicks, keys and
  // close requests reach no window, as under an application-modal one.
  void wait_until(const std::function<bool()>& done) override;
  int message_box(const rt::MessageBoxRequest& request) override;
  int file_dialog(rt::FileDialogRequest& request) override;
  rt::Menu* pop_menu(rt::Menu& menu, rt::Window& origin, int32_t x, int32_t y) override;
  rt::Point pointer_position(const rt::GraphicObject& relative_to) override;
  bool key_down(rt::Key key) override;
  void beep(int32_t count) override;
  void set_pointer(rt::Pointer pointer) override;
  // Asks for a printer, then prints a DataWindow's rows page by page, or a window as shown.
  int print(rt::GraphicObject& source) override;
  void run_event_loop() override;
  void quit_event_loop() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The control under a global position, and the tree item handle there.
  rt::Control* control_at(QPoint global, int64_t& handle) const;
  void end_drag_cursor();

  PeerFactory peers_;
  KeyTracker* keys_;
  rt::Display* previous_;
  bool pointer_overridden_ = false;
  bool drag_cursor_ = false;
  bool in_main_loop_ = false;
  int waiting_ = 0;  // nested wait_until() calls
};

}  // namespace qtd
