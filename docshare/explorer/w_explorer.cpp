// The explorer sheet: its geometry and its own events; the tree, list, maintenance, drag and
// layout are the explorer family's parts.
#include "docshare/explorer/w_explorer.h"

#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

w_explorer::w_explorer() {
  Title = "文件浏览器";
  Resize(2311, 1843);
  ToolbarVisible = true;

  cb_1.Move(808, 1600);
  cb_1.Resize(402, 112);
  cb_1.TabOrder = 20;
  cb_1.FaceName = "Arial";
  cb_1.TextSize = -10;
  cb_1.Weight = 400;
  cb_1.CharSet = 0;

  tv_1.Move(22, 160);
  tv_1.Resize(903, 1344);
  tv_1.TabOrder = 10;
  tv_1.BringToTop = true;
  tv_1.FaceName = "宋体";
  tv_1.TextSize = -11;
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  tv_1.Border = true;
  tv_1.LinesAtRoot = true;
  tv_1.PictureMaskColor = 134217746;

  st_1.Move(922, 157);
  st_1.Resize(15, 1347);
  st_1.Pointer = "SizeWE!";
  st_1.DragIcon = "Exclamation!";
  st_1.TextColor = 255;
  st_1.BackColor = 67108864;
  st_1.TextSize = -8;
  st_1.FaceName = "MS Sans Serif";
  st_1.CharSet = 0;
  st_1.TabOrder = 0;

  lv_1.Move(936, 157);
  lv_1.Resize(1317, 1347);
  lv_1.TabOrder = 20;
  lv_1.BringToTop = true;
  lv_1.FaceName = "宋体";
  lv_1.TextSize = -9;
  lv_1.BorderStyle = rt::BorderStyle::Lowered;
  lv_1.Border = true;
  lv_1.AddLargePicture("Custom039!");
  lv_1.AddSmallPicture("Custom039!");

  // The bar's constructor runs after the tree's and writes the same record.
  layout.follow(tv_1, layout.record, docshare::Follow::Height);
  layout.follow(st_1, layout.record, docshare::Follow::Height);
  layout.follow(lv_1, layout.record1, docshare::Follow::WidthAndHeight);
  layout.splitter(st_1, tv_1, lv_1);
  layout.button(cb_1, docshare::LowerEdge::YPlusHeight);

  tv_1.clicked = [this](rt::TreeHandle h) { panes.list_consultable_classification(h); };
  tv_1.rightclicked = [this](rt::TreeHandle h) { panes.show_code(h); };
  lv_1.doubleclicked = [this](int32_t index) { return panes.consult_in_document_window(index); };
  lv_1.columnclick = [this](int32_t column) { panes.sort_by(column); };
  lv_1.begindrag = [this](int32_t index) { drag.record(index); };

  cb_1.clicked = [this] { rt::Close(*this); };
}

int32_t w_explorer::open() {
  panes.open();
  layout.note_button();
  return 0;
}

int32_t w_explorer::deactivate() {
  rt::Beep(1);
  return 0;
}

int32_t w_explorer::resize(int16_t, int16_t, int16_t) {
  layout.resize({&tv_1, &lv_1, &cb_1, &st_1});
  return 0;
}
