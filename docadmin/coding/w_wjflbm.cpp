// The classification coding sheet: its geometry, its rights, its pop-up menu and its own
// events; the tree, the maintenance and the layout are the explorer family's parts.
#include "docadmin/coding/w_wjflbm.h"

#include <utility>

#include "docshare/explorer/tree_drag.h"
#include "runtime/globals.h"
#include "suite/globals.h"
#include "suite/m_main_mid.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/rights.h"

namespace {

// Joins the tree, the list and the splitter bar to the shared explorer parts and puts this sheet's
// rights in front of them. The constructor sets geometry and wiring, and open fills the panes and
// then builds the menu. Commands pass through the sheet's own methods to maintenance or panes,
// which work on the same tree.
docshare::ExplorerPanes::Values coding_values() {
  docshare::ExplorerPanes::Values v;
  v.pictures = {"Library!", "LibraryList!", "Library!", "LibraryList!"};
  v.level_pictures = [](int16_t level) {
    return level == 1 ? std::pair<int16_t, int16_t>(1, 2) : std::pair<int16_t, int16_t>(3, 3);
  };
  v.columns = {{"部门名", 400}, {"人员汉字名", 500}};
  return v;
}

}  // namespace

// panes takes tv_1 and lv_1, and maintenance takes panes, so the members must stay declared in
// that order.
w_wjflbm::w_wjflbm() : panes(*this, tv_1, lv_1, coding_values()) {
  Title = "文件分类编码";
  Move(22, 3);
  Resize(2011, 1628);

  st_1.Move(873, 124);
  st_1.Resize(14, 1348);
  st_1.BackColor = 0;
  st_1.Pointer = "SizeWE!";

  tv_1.Move(27, 124);
  tv_1.Resize(850, 1344);
  tv_1.TabOrder = 10;
  tv_1.LinesAtRoot = true;
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  tv_1.Border = true;
  tv_1.FaceName = "宋体";
  tv_1.TextSize = -11;
  tv_1.CharSet = 134;

  lv_1.Move(882, 124);
  lv_1.Resize(1065, 1344);
  lv_1.TabOrder = 20;
  lv_1.BorderStyle = rt::BorderStyle::Lowered;
  lv_1.Border = true;
  lv_1.FaceName = "宋体";
  lv_1.TextSize = -9;
  lv_1.CharSet = 134;
  lv_1.AddLargePicture("Custom039!");
  lv_1.AddSmallPicture("Custom039!");
  // Nothing fills the list: it shows its column headings from the start.
  lv_1.View = rt::ListViewView::Report;

  // The bar's constructor runs before the tree's, which replaces the bar's values.
  layout.follow(st_1, layout.record, docshare::Follow::Height);
  // The tree shares layout.record with the bar, while the list has record1 to itself; moving this
  // call above the bar's would leave the bar's values in the shared record.
  layout.follow(tv_1, layout.record, docshare::Follow::Height);
  layout.follow(lv_1, layout.record1, docshare::Follow::WidthAndHeight);
  layout.splitter(st_1, tv_1, lv_1);

  tv_1.rightclicked = [this](rt::TreeHandle) { popup_menu(); };
  docshare::drag_on_left_button(tv_1);

  // The maintenance's own insertrow and erase, behind the rights.
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("save", [this] { return save(); });
  define_function("open_xj", [this] { return open_xj(); });
}

int32_t w_wjflbm::open() {
  // An early return leaves both rights false, so insertrow and erase go on refusing.
  if (suite::w_tycl::open() != 0) return 0;
  panes.open();
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  insert_right_ = suite::ckgnjc("i");
  delete_right_ = suite::ckgnjc("d");
  l_m->Item(1).Enabled = insert_right_;
  l_m->Item(2).Enabled = delete_right_;
  // Items 3 and 4 of the standard menu get new texts here and are enabled without asking for a
  // right.
  l_m->Item(3).Enabled = true;
  l_m->Item(3).Text = "编辑属性";
  l_m->Item(4).Enabled = true;
  l_m->Item(4).Text = "显示编码";
  return 0;
}

int32_t w_wjflbm::activate() {
  suite::w_tycl::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  suite::set_edit_entry_text(3, "新增");
  suite::set_edit_entry_text(8, "编辑属性");
  return 0;
}

int32_t w_wjflbm::resize(int16_t, int16_t, int16_t) {
  // The bar is not passed in this list; the layout knows it from the splitter call in the
  // constructor.
  layout.resize({&tv_1, &lv_1});
  return 0;
}

int32_t w_wjflbm::insertrow() { return insert_right_ ? maintenance.insertrow() : 0; }

int32_t w_wjflbm::erase() { return delete_right_ ? maintenance.erase() : 0; }

int32_t w_wjflbm::save() {
  // The save command is reused here: it runs the maintenance's process, in line with the text
  // "编辑属性" given to menu item 3.
  maintenance.process();
  return 0;
}

int32_t w_wjflbm::open_xj() {
  // The current item is looked up at each call, so the code shown belongs to the selection of that
  // moment.
  panes.show_code(tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0));
  return 0;
}

int32_t w_wjflbm::listview_d(const base::Str&, int16_t) { return 0; }

void w_wjflbm::popup_menu() {
  if (!l_m) return;
  pop_at_frame_pointer(*l_m);
}
