// QPushButton relaying clicks.
#include "display/qt/command_button_peer.h"

#include <QPushButton>

namespace qtd {

// Shows a runtime command button as a QPushButton, passing clicks to the runtime and text and
// default changes back to the widget. The click handler holds the guard and does nothing once the
// peer is gone or while it is syncing.
CommandButtonPeer::CommandButtonPeer(rt::CommandButton& button, QWidget* parent)
    : WidgetPeer(button, new QPushButton(parent)), button_(button) {
  auto* b = static_cast<QPushButton*>(widget());
  b->setText(QString::fromStdString(button.Text));
  b->setDefault(button.Default);
  // In a dialog Qt would make the focused button the default; only the runtime's Default may
  // decide that.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [this, alive = guard()] {
    if (*alive && !syncing()) button_.click();
  });
  apply_all();
}

void CommandButtonPeer::changed(rt::Property property, int64_t detail) {
  auto* b = static_cast<QPushButton*>(widget());
  if (b == nullptr) return;
  Sync s(this);
  if (property == rt::Property::Text) {
    b->setText(QString::fromStdString(button_.Text));
  } else if (property == rt::Property::Style) {
    b->setDefault(button_.Default);
  } else {
    WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
