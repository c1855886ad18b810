// The archived-document browser: its geometry and its own events; the tree, list,
// maintenance, drop and layout are the explorer family's parts.
#include "docshare/variants/w_explorer_nomid.h"

#include "docshare/explorer/explorer_sheet.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

w_explorer_nomid::w_explorer_nomid() {
  Title = "归档文件浏览器";
  Resize(2330, 1805);
  ClientEdge = true;
  ToolbarVisible = false;

  cb_1.Move(903, 1485);
  cb_1.Resize(402, 112);
  cb_1.TextSize = -9;
  tv_1.Move(18, 138);
  tv_1.Resize(1079, 1293);
  st_1.Move(1097, 138);
  st_1.Resize(15, 1293);
  lv_1.Move(1104, 138);
  lv_1.Resize(1145, 1293);
  docshare::compose_explorer_sheet(*this);
}

int32_t w_explorer_nomid::open() {
  panes.open();
  layout.note_button();
  return 0;
}

int32_t w_explorer_nomid::deactivate() {
  rt::Beep(1);
  return 0;
}

int32_t w_explorer_nomid::resize(int16_t, int16_t, int16_t) {
  layout.resize({&tv_1, &lv_1, &cb_1, &st_1});
  return 0;
}
