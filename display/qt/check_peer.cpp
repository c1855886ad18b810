// QAbstractButton whose state follows the runtime.
#include "display/qt/check_peer.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qtd {

// Shows a runtime check box or radio button as its Qt counterpart, with exactly one of box_ and
// radio_ set by the constructor used. A click goes from Qt to the runtime's click(), and
// sync_state then writes the runtime's Checked back over whatever Qt toggled by itself. Writes to
// the widget from sync_state and changed happen under a Sync, and the click handler ignores clicks
// while syncing() holds.
CheckPeer::CheckPeer(rt::CheckBox& box, QWidget* parent)
    : WidgetPeer(box, new QCheckBox(parent)), control_(box), box_(&box) {
  setup();
}

CheckPeer::CheckPeer(rt::RadioButton& button, QWidget* parent)
    : WidgetPeer(button, new QRadioButton(parent)), control_(button), radio_(&button) {
  // Qt would otherwise uncheck sibling radio buttons with the same parent on its own, while the
  // runtime decides which one of a group is checked.
  static_cast<QRadioButton*>(widget())->setAutoExclusive(false);
  setup();
}

void CheckPeer::setup() {
  auto* b = static_cast<QAbstractButton*>(widget());
  b->setText(QString::fromStdString(control_.Text));
  QObject::connect(b, &QAbstractButton::clicked, b, [this, alive = guard()] {
    if (!*alive || syncing()) return;
    if (box_) box_->click();
    if (radio_) radio_->click();
    if (*alive) sync_state();
  });
  sync_state();
  apply_all();
}

void CheckPeer::sync_state() {
  Sync s(this);
  static_cast<QAbstractButton*>(widget())->setChecked(box_ ? box_->Checked.get()
                                                           : radio_->Checked.get());
}

void CheckPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  Sync s(this);
  if (property == rt::Property::Checked) {
    sync_state();
  } else if (property == rt::Property::Text) {
    static_cast<QAbstractButton*>(widget())->setText(QString::fromStdString(control_.Text));
  } else {
    WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
