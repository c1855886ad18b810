// Key state from key events; modifiers and buttons from QGuiApplication.
#include "display/qt/key_tracker.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace qtd {

// Answers whether a runtime key is down by combining two sources. The event filter keeps held_, a
// set of Qt key codes, up to date from presses and releases, and down() translates those codes
// through to_rt() when asked. Mouse buttons, Shift, Control and Alt bypass held_ and are read from
// Qt at the moment of the call.
KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {}

bool KeyTracker::to_rt(int k, rt::Key& out) {
  using K = rt::Key;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
    // The offset carries over because the keys run consecutively in both enumerations: F3 lies 2
    // past F1 in each. Letters and digits below work the same way.
    out = K(int(K::F1) + (k - Qt::Key_F1));
    return true;
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) {
    out = K(int(K::A) + (k - Qt::Key_A));
    return true;
  }
  if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    out = K(int(K::Num0) + (k - Qt::Key_0));
    return true;
  }
  switch (k) {
    // Both Enter keys become one runtime key, so holding either counts as Enter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      out = K::Enter;
      return true;
    case Qt::Key_Escape:
      out = K::Escape;
      return true;
    case Qt::Key_Tab:
      out = K::Tab;
      return true;
    case Qt::Key_Backspace:
      out = K::Back;
      return true;
    case Qt::Key_Delete:
      out = K::Delete;
      return true;
    case Qt::Key_Insert:
      out = K::Insert;
      return true;
    case Qt::Key_Space:
      out = K::Space;
      return true;
    case Qt::Key_Up:
      out = K::Up;
      return true;
    case Qt::Key_Down:
      out = K::Down;
      return true;
    case Qt::Key_Left:
      out = K::Left;
      return true;
    case Qt::Key_Right:
      out = K::Right;
      return true;
    case Qt::Key_Home:
      out = K::Home;
      return true;
    case Qt::Key_End:
      out = K::End;
      return true;
    case Qt::Key_PageUp:
      out = K::PageUp;
      return true;
    case Qt::Key_PageDown:
      out = K::PageDown;
      return true;
    default:
      // out is left unset here, so callers must test the answer before reading it.
      return false;
  }
}

bool KeyTracker::down(rt::Key key) const {
  const Qt::MouseButtons b = QGuiApplication::mouseButtons();
  const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  switch (key) {
    case rt::Key::LeftButton:
      return b & Qt::LeftButton;
    case rt::Key::RightButton:
      return b & Qt::RightButton;
    case rt::Key::MiddleButton:
      return b & Qt::MiddleButton;
    case rt::Key::Shift:
      return m & Qt::ShiftModifier;
    case rt::Key::Control:
      return m & Qt::ControlModifier;
    case rt::Key::Alt:
      return m & Qt::AltModifier;
    default:
      break;
  }
  // The held codes are translated rather than the wanted key, since two Qt codes can mean one
  // runtime key. Releasing one Enter while the other is held still answers true.
  for (int k : held_) {
    rt::Key r;
    if (to_rt(k, r) && r == key) return true;
  }
  return false;
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* ke = static_cast<QKeyEvent*>(event);
    // A key held down repeats as release and press pairs; taking those releases would make it look
    // let go for a moment. One press may also pass here several times on its way through parent
    // widgets, which a set absorbs.
    if (!ke->isAutoRepeat()) {
      if (event->type() == QEvent::KeyPress) {
        held_.insert(ke->key());
      } else {
        held_.remove(ke->key());
      }
    }
  } else if (event->type() == QEvent::ApplicationDeactivate) {
    held_.clear();  // releases outside our windows never reach us
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qtd
