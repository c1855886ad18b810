// The explorer family's tree and list; see explorer_panes.h. Classification writes are
// tested: an add INSERTs before it appends its item, a delete runs its DELETEs in one
// transaction on sqlca and removes its item only after the COMMIT.
#include "docshare/explorer/explorer_panes.h"

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docshare/explorer/tree_drag.h"
#include "docshare/explorer/tree_pictures.h"
#include "docshare/functions/dyqxjc.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "runtime/class_registry.h"
#include "runtime/display.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace docshare {

namespace {

constexpr int16_t kLevels = 5;
constexpr int32_t kFull = 999;
constexpr int32_t kLeftAndCtrl = rt::kMouseLeft | rt::kMouseCtrl;

struct ListColumn {
  const char* header;
  int16_t width;
};
constexpr ListColumn kColumns[] = {
    {"文件序列号", 400}, {"文件名", 600}, {"创建人", 500}, {"创建日期", 500}, {"主要内容", 700}};

const char* level_table(int16_t level) {
  switch (level) {
    case 2:
      return "gw_bmfl2";
    case 3:
      return "gw_bmfl3";
    case 4:
      return "gw_bmfl4";
    default:
      return "gw_bmfl5";
  }
}

// The columns that carry a full classification code, whose groups a new code must not take.
constexpr std::pair<const char*, const char*> kCarriers[] = {
    {"gw_wjsx", "wjlb"},           {"gw_gdgjc", "wjlb"},          {"gw_gdcstj", "flbm"},
    {"gw_wjflkdyfw_bm", "wjflbm"}, {"gw_wjflkdyfw_ry", "wjflbm"}, {"gw_dzcx_sz", "flbm"}};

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
  w_.define_function("new", [this] { return new_(); });
  w_.define_function("insertrow", [this] { return insertrow(); });
  w_.define_function("process", [this] { return process(); });
  w_.define_function("erase", [this] { return erase(); });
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

// --- classification maintenance ------------------------------------------------------------

int32_t ExplorerPanes::new_() { return 0; }

int32_t ExplorerPanes::highest_code(int16_t new_level, const base::Str& parent,
                                    base::Str& highest) {
  const int32_t group = static_cast<int32_t>(parent.str().size()) + 1;
  const int32_t prefix = group - 1;
  std::string sql = "SELECT max(c) FROM (";
  db::Params params;
  if (new_level == 1) {
    sql += "SELECT wjlxdm AS c FROM gw_bmwjlb";
  } else {
    sql += std::string("SELECT bm AS c FROM ") + level_table(new_level) + " WHERE sjbm = ?";
    params.push_back(base::Value(parent));
  }
  for (const auto& [table, column] : kCarriers) {
    sql += std::string(" UNION ALL SELECT substr(") + column + ", ?, 3) FROM " + table +
           " WHERE substr(" + column + ", 1, ?) = ?";
    params.push_back(base::Value(group));
    params.push_back(base::Value(prefix));
    params.push_back(base::Value(parent));
  }
  sql += ") WHERE c GLOB '[0-9][0-9][0-9]'";
  highest = base::Str::null();
  return db::execsql.select_into(sql, params, highest) < 0 ? -1 : 0;
}

int32_t ExplorerPanes::insertrow() {
  if (!levels) return 0;
  const rt::TreeHandle node = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  rt::TreeHandle parent_node = tv_1.FindItem(rt::TreeNavigation::ParentTreeItem, node);
  if (parent_node < 0) parent_node = 0;

  rt::Open("w_flmc", &w_);
  const base::Str bmnrr = rt::message.StringParm;

  int16_t cs1 = 1;
  base::Str sxzc;  // the parent code of the new classification
  rt::TreeHandle tree_parent = 0;
  if (node > 0 && tv_1.GetItem(node, test) == 1) {
    const int16_t cs = test.Level;
    const base::Str code = test.Data.as_str();
    const bool child = cs < kLevels && rt::MessageBox("提示", "是增加子级分类吗？",
                                                      rt::Icon::Question, rt::Buttons::YesNo) == 1;
    if (child) {
      cs1 = static_cast<int16_t>(cs + 1);
      sxzc = code;
      tree_parent = node;
    } else if (cs > 1) {
      cs1 = cs;
      sxzc = base::Left(code, base::Len(code) - 3);
      tree_parent = parent_node;
    }
  }

  base::Str bmm;
  if (highest_code(cs1, sxzc, bmm) != 0) {
    suite::database_error(db::execsql.SQLErrText);
    return -1;
  }
  const int32_t ii = (bmm.is_null() ? 0 : base::Long(bmm)) + 1;
  if (ii > kFull) {
    rt::MessageBox("提示", "本级文件分类编码已满，不能再增加新的文件分类。");
    return -1;
  }
  const base::Str own = base::Right("000" + std::to_string(ii), 3);
  const base::Str code = sxzc + own;

  const int rc =
      cs1 == 1 ? db::execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)",
                                     {base::Value(own), base::Value(bmnrr)})
               : db::execsql.execute(std::string("INSERT INTO ") + level_table(cs1) +
                                         " (sjbm, bm, bmnr) VALUES (?, ?, ?)",
                                     {base::Value(sxzc), base::Value(own), base::Value(bmnrr)});
  if (rc != 0) {
    suite::database_error(db::execsql.SQLErrText);
    return -1;
  }
  test.Label = bmnrr.str();
  test.Data = base::Value(code);
  test.PictureIndex = 1;
  test.SelectedPictureIndex = 2;
  tv_1.InsertItemLast(tree_parent, test);
  return 0;
}

int32_t ExplorerPanes::process() {
  if (!levels) return 100;
  if (levels->yj.RowCount() <= 0) return 0;
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 0 || tv_1.GetItem(current, test) != 1) return -1;
  kmbm = test.Data.as_str();
  kmmc = base::Str(test.Label);
  level = test.Level;

  pass_var_flbm1 send;
  send.js = level;
  send.jj = &levels->level(level);
  if (level == 1) {
    send.currentrow = levels->yj.find_eq({{"wjlxdm", base::Value(kmbm)}}, 1, levels->yj.RowCount());
  } else {
    const int32_t n = levels->retrieve(level, base::Left(kmbm, base::Len(kmbm) - 3));
    send.currentrow =
        n < 1 ? 0 : send.jj->find_eq({{"bm", base::Value(base::Right(kmbm, 3))}}, 1, n);
  }
  if (send.currentrow < 1) {
    rt::MessageBox("错误", "项目定位出错！！！" + std::to_string(level));
    return 100;
  }
  rt::OpenWithParm("w_flsxbj", send, &w_);
  test.Label = send.jj->GetItemString(send.currentrow, level == 1 ? "wjlxmc" : "bmnr").str();
  tv_1.SetItem(current, test);
  return 0;
}

int32_t ExplorerPanes::erase() {
  if (!levels) return 0;
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 0 || tv_1.GetItem(current, test) != 1) return -1;
  const base::Str code = test.Data.as_str();
  const int16_t n = test.Level;
  const base::Str own = base::Right(code, 3);
  const base::Str parent = base::Left(code, base::Len(code) - 3);

  struct Delete {
    std::string sql;
    db::Params params;
  };
  std::vector<Delete> deletes;
  if (n == 1) {
    deletes.push_back({"DELETE FROM gw_bmwjlb WHERE wjlxdm = ?", {base::Value(own)}});
  } else {
    deletes.push_back({std::string("DELETE FROM ") + level_table(n) + " WHERE sjbm = ? AND bm = ?",
                       {base::Value(parent), base::Value(own)}});
  }
  for (int16_t below = static_cast<int16_t>(n + 1); below <= kLevels; ++below) {
    if (below == n + 1) {
      deletes.push_back({std::string("DELETE FROM ") + level_table(below) + " WHERE sjbm = ?",
                         {base::Value(code)}});
    } else {
      deletes.push_back(
          {std::string("DELETE FROM ") + level_table(below) + " WHERE substr(sjbm, 1, ?) = ?",
           {base::Value(int32_t{3} * n), base::Value(code)}});
    }
  }
  for (const Delete& d : deletes) {
    if (db::sqlca.execute(d.sql, d.params) < 0) {
      suite::roll_back_with_error(db::sqlca);
      return -1;
    }
  }
  if (!suite::commit_or_error(db::sqlca)) return -1;
  tv_1.DeleteItem(current);
  return 0;
}

}  // namespace docshare
