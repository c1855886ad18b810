// The explorer sheet: its geometry and its own events; the tree, list, maintenance, drag and
// layout are the explorer family's parts.
#include "docshare/explorer/w_explorer.h"

#include "docshare/explorer/explorer_sheet.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

w_explorer::w_explorer() {
  Title = "文件浏览器";
  Resize(2311, 1843);
  ToolbarVisible = true;

  cb_1.Move(808, 1600);
  cb_1.Resize(402, 112);
  cb_1.TextSize = -10;
  tv_1.Move(22, 160);
  tv_1.Resize(903, 1344);
  st_1.Move(922, 157);
  st_1.Resize(15, 1347);
  lv_1.Move(936, 157);
  lv_1.Resize(1317, 1347);
  docshare::compose_explorer_sheet(*this);
  lv_1.begindrag = [this](int32_t index) { drag.record(index); };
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
