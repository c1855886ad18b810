// A tree view as a QTreeWidget mirroring the runtime's items by handle. The runtime decides
// selection: a left click goes to it (it selects, then runs clicked), a right click never
// selects, and a selection Qt makes by keyboard is reported as a keyboard selection.
// Expanding and collapsing with the item buttons go to the runtime after Qt made them. A
// change of all items (a batch fill) is shown in one rebuild.
#pragma once

#include <QIcon>
#include <vector>

#include "display/qt/widget_peer.h"
#include "runtime/tree_view.h"

class QTreeWidgetItem;

namespace qtd {

class TreeViewPeer : public WidgetPeer {
 public:
  TreeViewPeer(rt::TreeView& tree, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;
  // The handle of the item at a global screen position; 0 for none.
  rt::TreeHandle handle_at_global(QPoint global) const;
  QTreeWidgetItem* item(rt::TreeHandle handle) const {
    const rt::TreeHandle i = handle - first_;
    return i >= 0 && i < rt::TreeHandle(items_.size()) ? items_[size_t(i)] : nullptr;
  }

 protected:
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  rt::TreeHandle handle_at(QPoint viewport_pos) const;
  void rebuild();
  void update_item(rt::TreeHandle handle);
  void add_item(rt::TreeHandle handle);
  void remove_item(rt::TreeHandle handle);
  void apply_item(QTreeWidgetItem* qi, const rt::TreeViewItem& item, bool selected);
  // The picture of `index` in the tree's list, made once per list and size.
  const QIcon& icon(int index) {
    if (icons_.empty()) make_icons();
    return index >= 1 && index < int(icons_.size()) ? icons_[size_t(index)] : icons_.front();
  }
  void make_icons();
  void apply_selection();
  void apply_pictures();
  void keep(rt::TreeHandle handle, QTreeWidgetItem* qi);
  rt::TreeView& tree_;
  // By handle from first_ on, as the tree keeps its own; nullptr where no item is shown.
  std::vector<QTreeWidgetItem*> items_;
  rt::TreeHandle first_ = 1;
  std::vector<QIcon> icons_;  // [0] none, then the picture list's from 1
  rt::TreeHandle shown_selected_ = 0;
};

}  // namespace qtd
