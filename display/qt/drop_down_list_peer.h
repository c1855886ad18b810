// A drop-down list box as a QComboBox. Entries and the current entry follow the runtime; a
// person's pick goes to the runtime, which runs selectionchanged, and so does the text a
// person types into a list that allows editing. The list's Height is how far it drops down;
// the closed box keeps the height of one line, at most that.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "display/qt/widget_peer.h"
#include "runtime/drop_down_list_box.h"

namespace qtd {

class DropDownListPeer : public WidgetPeer {
 public:
  DropDownListPeer(rt::DropDownListBox& list, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 protected:
  void apply_geometry() override;

 private:
  void apply_items();
  void apply_selection();
  rt::DropDownListBox& list_;
  QPointer<QLineEdit> typed_from_;  // the combo's edit whose typing goes to the runtime
};

}  // namespace qtd
