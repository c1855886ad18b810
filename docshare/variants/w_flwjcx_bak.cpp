// The explorer sheet with the rights check: its geometry and its own events; the tree, list,
// maintenance, tree drag and layout are the explorer family's parts.
#include "docshare/variants/w_flwjcx_bak.h"

#include "docshare/explorer/tree_drag.h"
#include "runtime/globals.h"
#include "suite/m_main_mid.h"
#include "suite/rights.h"

// Sets up the explorer sheet: the constructor places bar, tree and list, enters them in the layout
// and connects their events to the panes. open() then fills the panes, and each activate() renews
// the rights and the menu wording.
w_flwjcx_bak::w_flwjcx_bak() {
  Title = "文件浏览器";
  Resize(2011, 1629);

  // The bar starts where the tree ends (22 + 848 = 870) and reaches 885, four units over the
  // list's edge at 881; BringToTop keeps it in front.
  st_1.Move(870, 125);
  st_1.Resize(15, 1341);
  st_1.Pointer = "SizeWE!";
  st_1.BringToTop = true;
  st_1.TextColor = 255;
  st_1.BackColor = 67108864;
  st_1.TabOrder = 0;

  tv_1.Move(22, 125);
  tv_1.Resize(848, 1344);
  tv_1.TabOrder = 10;
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  tv_1.Border = true;
  tv_1.LinesAtRoot = true;
  tv_1.PictureMaskColor = 134217746;

  lv_1.Move(881, 125);
  lv_1.Resize(1075, 1344);
  lv_1.TabOrder = 20;
  lv_1.FaceName = "宋体";
  lv_1.TextSize = -9;
  lv_1.Weight = 400;
  lv_1.BorderStyle = rt::BorderStyle::Lowered;
  lv_1.Border = true;
  lv_1.AddLargePicture("Custom039!");
  lv_1.AddSmallPicture("Custom039!");

  // Bar and tree follow the height only, so extra window width goes to the list.
  layout.follow(st_1, layout.record2, docshare::Follow::Height);
  layout.follow(tv_1, layout.record, docshare::Follow::Height);
  layout.follow(lv_1, layout.record1, docshare::Follow::WidthAndHeight);
  layout.splitter(st_1, tv_1, lv_1);

  tv_1.clicked = [this](rt::TreeHandle h) { panes.list_classification(h); };
  tv_1.rightclicked = [this](rt::TreeHandle h) { panes.show_code(h); };
  docshare::drag_on_left_button(tv_1);
  lv_1.doubleclicked = [this](int32_t index) { return panes.consult_in_document_window(index); };
  lv_1.columnclick = [this](int32_t column) { panes.sort_by(column); };
}

// Static because the initializer of panes calls it while the window is still under construction.
docshare::ExplorerPanes::Values w_flwjcx_bak::values() {
  docshare::ExplorerPanes::Values v;
  v.missing = " ";
  v.refused = "你没有调阅该文件的权限";
  return v;
}

int32_t w_flwjcx_bak::open() {
  const int32_t ancestor = w_tycl::open();
  // A nonzero answer goes back unchanged and the panes stay unopened.
  if (ancestor != 0) return ancestor;
  panes.open();
  return 0;
}

int32_t w_flwjcx_bak::activate() {
  w_tycl::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  suite::set_edit_entry_text(3, "增加新的文件分类");
  suite::set_edit_entry_text(8, "编辑文件分类属性");
  return 0;
}

int32_t w_flwjcx_bak::resize(int16_t, int16_t, int16_t) {
  layout.resize({&tv_1, &lv_1, &st_1});
  return 0;
}
