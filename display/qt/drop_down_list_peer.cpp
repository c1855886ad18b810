// QComboBox mirroring the runtime's entries.
#include "display/qt/drop_down_list_peer.h"

#include <QComboBox>
#include <algorithm>

#include "display/qt/unit_scale.h"

namespace qtd {

// Keeps a QComboBox and the runtime list in step in both directions. A pick or typed text goes
// from the combo to list_, and changed() brings entries, selection and text back. Updates coming
// from the runtime run under a Sync, and both signal handlers ignore whatever arrives while
// syncing() holds, so a mirrored change is not reported back as a person's.
DropDownListPeer::DropDownListPeer(rt::DropDownListBox& list, QWidget* parent)
    : WidgetPeer(list, new QComboBox(parent)), list_(list) {
  auto* cb = static_cast<QComboBox*>(widget());
  QObject::connect(cb, qOverload<int>(&QComboBox::activated), cb, [this, alive = guard()](int i) {
    if (!*alive || syncing()) return;
    // Qt counts entries from 0 and the runtime from 1, so the first entry, i = 0, becomes 1.
    // select() can run script that destroys this peer, hence the second look at alive before the
    // combo is set to whatever the runtime settled on.
    list_.select(i + 1);
    if (*alive) apply_selection();
  });
  apply_items();
  apply_all();
}

void DropDownListPeer::apply_items() {
  Sync s(this);
  auto* cb = static_cast<QComboBox*>(widget());
  cb->setEditable(list_.AllowEdit);
  // Making a combo editable gives it a new line edit, while later calls find the same one.
  // Remembering it keeps a refresh from connecting twice and sending each keystroke twice.
  if (QLineEdit* edit = cb->lineEdit(); edit != nullptr && edit != typed_from_) {
    typed_from_ = edit;
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this, alive = guard()](const QString& text) {
                       if (*alive && !syncing()) list_.type(text.toStdString());
                     });
  }
  cb->clear();
  for (int32_t i = 1; i <= list_.TotalItems(); ++i) {
    cb->addItem(QString::fromStdString(list_.item_text(i)));
  }
  apply_selection();
}

void DropDownListPeer::apply_selection() {
  Sync s(this);
  auto* cb = static_cast<QComboBox*>(widget());
  const QString text = QString::fromStdString(list_.Text);
  // the text a person is typing is already there; setting it again would move the cursor
  if (list_.SelectedIndex() < 1 && cb->isEditable() && cb->currentText() == text) return;
  // No selection is 0 in the runtime and becomes -1, Qt's index for no entry.
  cb->setCurrentIndex(list_.SelectedIndex() - 1);
  if (list_.SelectedIndex() < 1 && cb->isEditable()) {
    cb->setEditText(QString::fromStdString(list_.Text));
  }
}

void DropDownListPeer::apply_geometry() {
  QWidget* cb = widget();
  if (cb == nullptr) return;
  Sync s(this);
  const QRect r = UnitScale::rect(list_.X, list_.Y, list_.Width, list_.Height);
  // With a one-line hint of 24 pixels, a Height of 200 gives a 24 pixel box and a Height of 18
  // stays 18.
  cb->setGeometry(r.x(), r.y(), r.width(), std::min(r.height(), cb->sizeHint().height()));
}

void DropDownListPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  switch (property) {
    case rt::Property::Items:
    case rt::Property::Style:
      apply_items();
      break;
    case rt::Property::Selection:
    case rt::Property::Text:
      apply_selection();
      break;
    case rt::Property::Font:
      // The font goes in first because the size hint that caps the height depends on it.
      WidgetPeer::changed(property, detail);
      apply_geometry();
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
