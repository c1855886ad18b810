// QGroupBox kept at the back so the controls inside it take the clicks.
#include "display/qt/group_box_peer.h"

#include <QGroupBox>

namespace qtd {

GroupBoxPeer::GroupBoxPeer(rt::GroupBox& box, QWidget* parent)
    : WidgetPeer(box, new QGroupBox(parent)), box_(box) {
  static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(box.Text));
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  apply_all();
  widget()->lower();
}

void GroupBoxPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  if (property == rt::Property::Text) {
    static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(box_.Text));
  } else {
    WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
