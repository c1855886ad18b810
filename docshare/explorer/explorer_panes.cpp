// The explorer family's tree and list; see explorer_panes.h.
#include "docshare/explorer/explorer_panes.h"

#include "base/convert.h"
#include "database/transaction.h"
#include "docshare/explorer/tree_drag.h"
#include "docshare/explorer/tree_pictures.h"
#include "docshare/functions/dyqxjc.h"
#include "runtime/class_registry.h"
#include "runtime/display.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"

namespace docshare {

namespace {

constexpr int32_t kLeftAndCtrl = rt::kMouseLeft | rt::kMouseCtrl;

struct ListColumn {
  const char* header;
  int16_t width;
};
constexpr ListColumn kColumns[] = {
    {"文件序列号", 400}, {"文件名", 600}, {"创建人", 500}, {"创建日期", 500}, {"主要内容", 700}};

}  // namespace

ExplorerPanes::ExplorerPanes(rt::Window& window, rt::TreeView& tree, rt::ListView& list,
                             Switches switches)
    : w_(window), tv_1(tree), lv_1(list), s_(std::move(switches)) {
  tv_1.set_picture_names(s_.pictures);
  tv_1.clicked = [this](rt::TreeHandle h) { tree_clicked(h); };
  tv_1.rightclicked = [this](rt::TreeHandle h) { tree_rightclicked(h); };
  switch_pictures_on_expansion(tv_1, test);
  if (s_.tree_drags) drag_on_left_button(tv_1);
  lv_1.constructor.extend([this] { list_constructor(); });
  lv_1.doubleclicked = [this](int32_t index) { return list_doubleclicked(index); };
  lv_1.columnclick = [this](int32_t column) { list_columnclick(column); };
  if (s_.reclassify) {
    lv_1.clicked = [this](int32_t) { list_clicked(); };
    lv_1.mousemove = [this](int32_t f, int32_t, int32_t) { list_mousemove(f); };
    lv_1.begindrag = [this](int32_t index) { list_begindrag(index); };
    tv_1.dragdrop = [this](rt::Control*, int64_t h) { tree_dragdrop(h); };
  }
}

ExplorerPanes::~ExplorerPanes() = default;

void ExplorerPanes::open() {
  wjsx = std::make_unique<dw::DataStore>("dw_wjsx_flbm_gd");
  wjsx->SetTransObject(db::sqlca);
  levels = std::make_unique<ClassificationLevels>(db::sqlca);
  level = 1;
  levels->fill([this](const ClassificationLevels::Node& node, int64_t parent) {
    return insert(node, parent);
  });
}

rt::TreeHandle ExplorerPanes::insert(const ClassificationLevels::Node& node,
                                     rt::TreeHandle parent) {
  const auto [picture, selected] = s_.level_pictures(node.level);
  test.Label = node.name.str();
  test.Data = base::Value(node.code);
  test.PictureIndex = picture;
  test.SelectedPictureIndex = selected;
  return tv_1.InsertItemLast(parent, test);
}

void ExplorerPanes::tree_clicked(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  const base::Str code = test.Data.as_str();
  if (s_.check_classification && dyqxjc_wjfl(code) < 0) return;
  listview_d(code, test.Level);
}

void ExplorerPanes::tree_rightclicked(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  kmbm = test.Data.as_str();
  rt::MessageBox("显示编码", "《" + test.Label + "》的编码：" + kmbm.str());
}

// --- the document list -----------------------------------------------------------------

void ExplorerPanes::list_constructor() {
  for (const ListColumn& c : kColumns) lv_1.AddColumn(c.header, rt::Alignment::Left, c.width);
}

int32_t ExplorerPanes::listview_d(const base::Str& kmbmbl, int16_t cs) {
  (void)cs;
  lv_1.DeleteItems();
  if (kmbmbl.is_null()) return 100;
  if (!wjsx) return 0;
  const int32_t n = wjsx->Retrieve(kmbmbl);
  const auto text = [this](const base::Str& s) { return s.is_null() ? s_.missing : s.str(); };
  for (int32_t r = 1; r <= n; ++r) {
    const base::Str xlh = wjsx->GetItemString(r, "xlh");
    base::Str name = base::Str::null();
    db::execsql.select_into("SELECT hzm FROM xt_user WHERE ygbh = ?",
                            {base::Value(wjsx->GetItemString(r, "uname"))}, name);
    const base::Value cjrq = wjsx->GetItemDateTime(r, "cjrq");
    const std::string date =
        cjrq.is_null() ? s_.missing : base::String(cjrq, "yyyy年mm月dd日").str();
    rt::ListViewItem item;
    item.Label = (xlh.is_null() ? std::string(" ") : xlh.str()) + "\t" +
                 text(wjsx->GetItemString(r, "wjm")) + "\t" + text(name) + "\t" + date + "\t" +
                 text(wjsx->GetItemString(r, "zynr"));
    item.Data = base::Value(xlh);
    item.PictureIndex = 1;
    lv_1.AddItem(item);
    lv_1.View = rt::ListViewView::Report;
  }
  sort_bl.fill(0);
  return 0;
}

int32_t ExplorerPanes::list_doubleclicked(int32_t index) {
  if (index <= 0) return 0;
  rt::ListViewItem item;
  if (lv_1.GetItem(index, item) != 1) return 0;
  const base::Str xlh = item.Data.as_str();
  if (dyqxjc(xlh) < 0) {
    rt::MessageBox("警告", s_.refused);
    return -1;
  }
  if (s_.chosen) s_.chosen(xlh);
  return 0;
}

void ExplorerPanes::list_columnclick(int32_t column) {
  if (column < 1 || column > static_cast<int32_t>(sort_bl.size())) return;
  int16_t& state = sort_bl[static_cast<size_t>(column - 1)];
  const bool ascending = state != 1;
  lv_1.Sort(ascending ? rt::SortType::Ascending : rt::SortType::Descending, column);
  state = ascending ? 1 : 2;
}

// --- reclassification by drag and drop -----------------------------------------------------

void ExplorerPanes::list_clicked() {
  // A press begins a new gesture: a begin-drag before it belongs to no later drag.
  record_pending_ = false;
}

void ExplorerPanes::list_mousemove(int32_t flags) {
  if (lv_1.TotalItems() <= 0) return;
  if (!(rt::global("user_gzfl").as_str() == "manager")) return;  // null is no administrator
  if (flags != kLeftAndCtrl) return;
  b_p_handle = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (b_p_handle <= 0) return;
  if (rt::DraggedObject() != &lv_1) {
    // A new drag: it owns the record only when a begin-drag came just before it; the record
    // of a drag that ended without a drop is not its own.
    drag_recorded_ = record_pending_;
    record_pending_ = false;
  }
  lv_1.Drag(rt::DragMode::Begin);
}

void ExplorerPanes::list_begindrag(int32_t index) {
  i_index = index;
  b_handle = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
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

void ExplorerPanes::tree_dragdrop(rt::TreeHandle handle) {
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
  for (int32_t i = 1; i <= lv_1.TotalItems(); ++i) {
    rt::ListViewItem item;
    if (lv_1.GetItem(i, item) == 1 && item.Data.as_str().same(drag_xlh)) {
      lv_1.DeleteItem(i);
      break;
    }
  }
}

int32_t ExplorerPanes::change_wjlb(rt::TreeHandle b_h, rt::TreeHandle e_h) {
  if (!wjsx) return 100;
  if (tv_1.GetItem(b_h, test) != 1) return 100;
  const base::Str source = test.Data.as_str();
  if (tv_1.GetItem(e_h, test) != 1) return 100;
  const base::Str target = test.Data.as_str();
  const int32_t row = wjsx->find_eq({{"xlh", base::Value(drag_xlh)}}, 1, wjsx->RowCount());
  if (row < 1) return 100;
  wjsx->SetItem(row, "wjlb", base::Value(target));
  if (wjsx->Update() != 1 || !db::sqlca.commit()) {
    db::sqlca.rollback();
    // The refused change is dropped, so no later update sends it again.
    wjsx->discard_changes();
    return -1;
  }
  wjsx->Retrieve(source);
  return 0;
}

}  // namespace docshare
