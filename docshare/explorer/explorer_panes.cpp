// The explorer family's tree and list; see explorer_panes.h.
#include "docshare/explorer/explorer_panes.h"

#include <string>

#include "base/convert.h"
#include "database/transaction.h"
#include "docshare/explorer/tree_pictures.h"
#include "docshare/functions/dyqxjc.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace docshare {

// Fills a classification tree and lists the documents of the item picked in it. open creates the
// datastore wjsx and the level lists, then builds the tree with each item's full code in its Data.
// The tree handlers read an item into the shared test and pass its code to listview_d, which
// retrieves wjsx and stores the serial number in each list item's Data. consult takes that number
// back, checks it with dyqxjc and hands it to the window's own action. Until open has run, a
// listing just leaves the list empty.
ExplorerPanes::ExplorerPanes(rt::Window& window, rt::TreeView& tree, rt::ListView& list,
                             Values values)
    : w_(window), tv_1(tree), lv_1(list), v_(std::move(values)) {
  tv_1.set_picture_names(v_.pictures);
  switch_pictures_on_expansion(tv_1, test);
  lv_1.constructor.extend([this] {
    for (const Column& c : v_.columns) lv_1.AddColumn(c.header, rt::Alignment::Left, c.width);
  });
}

ExplorerPanes::~ExplorerPanes() = default;

void ExplorerPanes::open() {
  wjsx = std::make_unique<dw::DataStore>("dw_wjsx_flbm_gd");
  wjsx->SetTransObject(db::sqlca);
  // A listing reads four texts of every row; their columns' numbers are looked up once.
  const auto id = [this](const char* name) {
    // Describe answers in text, and std::stoi throws if that is not a number, so these names must
    // match columns of dw_wjsx_flbm_gd.
    return std::stoi(wjsx->Describe(std::string(name) + ".id"));
  };
  listed_ = {id("xlh"), id("uname"), id("wjm"), id("zynr")};
  levels = std::make_unique<ClassificationLevels>(db::sqlca);
  level = 1;
  const rt::ItemBatch batch(tv_1);
  filled_last_ = 0;
  levels->fill([this](const ClassificationLevels::Node& node, int64_t parent) {
    return insert(node, parent);
  });
  // `test` ends as though every item had been written through it, as the handlers expect.
  if (const rt::TreeViewItem* last = tv_1.stored_item(filled_last_)) {
    test.Label = tv_1.stored_label(filled_last_);
    test.Data = last->Data;
    test.PictureIndex = last->PictureIndex;
    test.SelectedPictureIndex = last->SelectedPictureIndex;
  }
}

rt::TreeHandle ExplorerPanes::insert(const ClassificationLevels::Node& node,
                                     rt::TreeHandle parent) {
  // Each item's record is written once, in the tree; `test` takes the last one's afterwards.
  const auto [picture, selected] = v_.level_pictures(node.level);
  const auto write = [&](rt::TreeViewItem& record) {
    node.code_into(record.Data);
    record.PictureIndex = picture;
    record.SelectedPictureIndex = selected;
  };
  filled_last_ = tv_1.emplace_last(parent, node.name, write);
  if (filled_last_ > 0) return filled_last_;
  // A failed insert still leaves its record in test; filled_last_ goes back to 0 so that open does
  // not overwrite it with an earlier item's.
  test.Label = node.name;
  write(test);
  filled_last_ = 0;
  return -1;
}

void ExplorerPanes::list_classification(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  listview_d(test.Data.as_str(), test.Level);
}

void ExplorerPanes::list_consultable_classification(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  const base::Str code = test.Data.as_str();
  if (dyqxjc_wjfl(code) < 0) return;
  listview_d(code, test.Level);
}

void ExplorerPanes::show_code(rt::TreeHandle handle) {
  if (tv_1.GetItem(handle, test) != 1) return;
  kmbm = test.Data.as_str();
  rt::MessageBox("显示编码", "《" + test.Label + "》的编码：" + kmbm.str());
}

// --- the document list -----------------------------------------------------------------

int32_t ExplorerPanes::listview_d(const base::Str& kmbmbl, int16_t cs) {
  (void)cs;
  const rt::ItemBatch batch(lv_1);
  // Clearing comes before the checks, so a null code or a call before open also ends with an empty
  // list.
  lv_1.DeleteItems();
  if (kmbmbl.is_null()) return 100;
  if (!wjsx) return 0;
  const int32_t n = wjsx->Retrieve(kmbmbl);
  const db::ReadScope creators(db::execsql);
  for (int32_t r = 1; r <= n; ++r) {
    const base::Str xlh = wjsx->GetItemString(r, listed_.xlh);
    // Reset for each row, so a creator not found in xt_user shows the missing text and not the
    // previous row's name.
    base::Str name = base::Str::null();
    db::execsql.select_into("SELECT hzm FROM xt_user WHERE ygbh = ?",
                            {base::Value(wjsx->GetItemString(r, listed_.uname))}, name);
    const base::Value cjrq = wjsx->GetItemDateTime(r, "cjrq");
    rt::ListViewItem item;
    // The columns' texts joined by tabs, built in place.
    std::string& label = item.Label;
    const auto add = [&label, this](const base::Str& s) {
      label += '\t';
      label += s.is_null() ? v_.missing : s.str();
    };
    label = xlh.is_null() ? std::string(" ") : xlh.str();
    add(wjsx->GetItemString(r, listed_.wjm));
    add(name);
    label += '\t';
    label += cjrq.is_null() ? v_.missing : base::String(cjrq, "yyyy年mm月dd日").str();
    add(wjsx->GetItemString(r, listed_.zynr));
    item.Data = base::Value(xlh);
    item.PictureIndex = 1;
    lv_1.AddItem(std::move(item));
    lv_1.View = rt::ListViewView::Report;
  }
  // The new rows are in retrieval order, so the first click on any column sorts ascending again.
  sort_bl.fill(0);
  return 0;
}

int32_t ExplorerPanes::consult(int32_t index, const Chosen& chosen) {
  // A position outside the list and a failed item read both answer 0; -1 is kept for a refused
  // document.
  if (index <= 0) return 0;
  rt::ListViewItem item;
  if (lv_1.GetItem(index, item) != 1) return 0;
  const base::Str xlh = item.Data.as_str();
  if (dyqxjc(xlh) < 0) {
    rt::MessageBox("警告", v_.refused);
    return -1;
  }
  chosen(xlh);
  return 0;
}

int32_t ExplorerPanes::consult_in_document_window(int32_t index) {
  return consult(index, [this](const base::Str& xlh) {
    pass_var_wjsxjnr send;
    send.wj_xlh = xlh;
    send.dyfs = 1;
    rt::OpenWithParm("w_wjsxjnr", send, &w_);
  });
}

void ExplorerPanes::sort_by(int32_t column) {
  // The limit is the size of sort_bl, so a sixth column would not sort.
  if (column < 1 || column > static_cast<int32_t>(sort_bl.size())) return;
  int16_t& state = sort_bl[static_cast<size_t>(column - 1)];
  // States run 0, 1, 2, 1 and so on, separately per column. After clicks on columns 2 and 3, a
  // second click on 2 finds state 1 and sorts descending.
  const bool ascending = state != 1;
  lv_1.Sort(ascending ? rt::SortType::Ascending : rt::SortType::Descending, column);
  state = ascending ? 1 : 2;
}

}  // namespace docshare
