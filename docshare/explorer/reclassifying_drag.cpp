// The explorer family's reclassification by drag and drop; see reclassifying_drag.h.
#include "docshare/explorer/reclassifying_drag.h"

#include "database/transaction.h"
#include "docshare/explorer/explorer_panes.h"
#include "runtime/display.h"
#include "runtime/system_functions.h"
#include "suite/rights.h"

namespace docshare {

ReclassifyingDrag::ReclassifyingDrag(ExplorerPanes& panes) : p_(panes) {
  rt::ListView& lv_1 = p_.list();
  lv_1.clicked = [this](int32_t) { list_clicked(); };
  lv_1.mousemove = [this](int32_t f, int32_t, int32_t) { list_mousemove(f); };
  p_.tree().dragdrop = [this](rt::Control*, int64_t h) { tree_dragdrop(h); };
}

void ReclassifyingDrag::list_clicked() {
  // A press begins a new gesture: a begin-drag before it belongs to no later drag.
  record_pending_ = false;
}

void ReclassifyingDrag::list_mousemove(int32_t flags) {
  rt::ListView& lv_1 = p_.list();
  if (lv_1.TotalItems() <= 0) return;
  if (!suite::user_is_administrator()) return;  // only his drag moves a document; null fails
  if (flags != (rt::kMouseLeft | rt::kMouseCtrl)) return;
  b_p_handle = p_.tree().FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (b_p_handle <= 0) return;
  if (rt::DraggedObject() != &lv_1) {
    // A new drag: it owns the record only when a begin-drag came just before it; the record
    // of a drag that ended without a drop is not its own.
    drag_recorded_ = record_pending_;
    record_pending_ = false;
  }
  lv_1.Drag(rt::DragMode::Begin);
}

void ReclassifyingDrag::record(int32_t index) {
  rt::ListView& lv_1 = p_.list();
  i_index = index;
  b_handle = p_.tree().FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  rt::ListViewItem item;
  lv_1.GetItem(index, item);
  drag_xlh = item.Data.as_str();
  // The display may raise the begin-drag before or after the move that starts drag mode.
  if (rt::DraggedObject() == &lv_1) {
    drag_recorded_ = true;
  } else {
    record_pending_ = true;
  }
}

void ReclassifyingDrag::tree_dragdrop(rt::TreeHandle handle) {
  const bool recorded = drag_recorded_;
  drag_recorded_ = false;
  record_pending_ = false;
  e_handle = handle;
  if (e_handle <= 0 || e_handle == b_handle) return;
  if (rt::MessageBox("提示", "是否要改变被拖动文件所属分类？", rt::Icon::Question,
                     rt::Buttons::YesNo) != 1) {
    return;
  }
  if (i_index <= 0 || !recorded) return;
  if (change_wjlb(b_handle, e_handle) != 0) return;
  rt::ListView& lv_1 = p_.list();
  for (int32_t i = 1; i <= lv_1.TotalItems(); ++i) {
    rt::ListViewItem item;
    if (lv_1.GetItem(i, item) == 1 && item.Data.as_str().same(drag_xlh)) {
      lv_1.DeleteItem(i);
      break;
    }
  }
}

int32_t ReclassifyingDrag::change_wjlb(rt::TreeHandle b_h, rt::TreeHandle e_h) {
  if (!p_.wjsx) return 100;
  dw::DataStore& wjsx = *p_.wjsx;
  rt::TreeView& tv_1 = p_.tree();
  rt::TreeViewItem& test = p_.test;
  if (tv_1.GetItem(b_h, test) != 1) return 100;
  const base::Str source = test.Data.as_str();
  if (tv_1.GetItem(e_h, test) != 1) return 100;
  const base::Str target = test.Data.as_str();
  const int32_t row = wjsx.find_eq({{"xlh", base::Value(drag_xlh)}}, 1, wjsx.RowCount());
  if (row < 1) return 100;
  wjsx.SetItem(row, "wjlb", base::Value(target));
  if (wjsx.Update() != 1 || !db::sqlca.commit()) {
    db::sqlca.rollback();
    // The refused change is dropped, so no later update sends it again.
    wjsx.discard_changes();
    return -1;
  }
  wjsx.Retrieve(source);
  return 0;
}

}  // namespace docshare
