// Which keys are held down now, for KeyDown(): an application-wide event filter that sees
// every key press and release before any widget does. Modifiers and mouse buttons come from
// Qt's own state, which is exact even when the press happened outside our windows.
#pragma once

#include <QObject>
#include <QSet>

#include "runtime/display.h"

namespace qtd {

class KeyTracker : public QObject {
  Q_OBJECT
 public:
  explicit KeyTracker(QObject* parent = nullptr);
  bool down(rt::Key key) const;
  // The runtime key for a Qt key code; false when it has none.
  static bool to_rt(int qt_key, rt::Key& out);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSet<int> held_;  // Qt key codes
};

}  // namespace qtd
