// A list view as a QTreeWidget: rows with column headers in report view, plain labels in
// the other views (which have no headers). Order and selection are the runtime's: a click
// goes to it, a header click runs columnclick (whose script sorts), a move of the current
// row with the keys selects that item in the runtime, and the rows are shown in the
// runtime's order. A change of all items (a batch fill) is shown in one rebuild.
#pragma once

#include <QIcon>
#include <vector>

#include "display/qt/widget_peer.h"
#include "runtime/list_view.h"

class QTreeWidgetItem;

namespace qtd {

class ListViewPeer : public WidgetPeer {
 public:
  ListViewPeer(rt::ListView& list, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;
  // The position (from 1) of the item at a global screen position; 0 for none.
  int32_t index_at_global(QPoint global) const;

 protected:
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  int32_t index_at(QPoint viewport_pos) const;
  void rebuild();
  void append(int32_t index);
  QTreeWidgetItem* make_item(const rt::ListViewItem& item);
  // The picture of `index` in the list of the current view, made once per list.
  const QIcon& icon(int index);
  void apply_columns();
  void apply_selection();
  rt::ListView& list_;
  std::vector<QIcon> icons_;  // [0] none, then the view's picture list from 1
  QPoint press_at_;
  bool drag_started_ = false;
};

}  // namespace qtd
