// The document chooser: its geometry, its replies and its own events; the tree, list,
// maintenance and layout are the explorer family's parts.
#include "docshare/chooser/w_explorer_nomid_xz.h"

#include "docshare/explorer/tree_drag.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

// The constructor fixes the geometry and connects the events: tree and list actions go to panes,
// sizing rules go to layout, and both the button and a granted double-click end in reply. No data
// is loaded here; that waits for open().
w_explorer_nomid_xz::w_explorer_nomid_xz() {
  set_window_type(rt::WindowType::Response);
  Title = "归档文件浏览器";
  Resize(2311, 1802);
  Center = true;
  Resizable = true;
  MinBox = true;
  MaxBox = true;
  ClientEdge = true;

  st_2.Move(44, 48);
  st_2.Resize(713, 74);
  st_2.FaceName = "Arial";
  st_2.TextSize = -9;
  st_2.CharSet = 0;
  st_2.TextColor = 65535;
  st_2.BackColor = 67108864;

  cb_1.Move(903, 1485);
  cb_1.Resize(402, 112);
  cb_1.FaceName = "Arial";
  cb_1.TextSize = -9;
  cb_1.CharSet = 0;
  cb_1.TabOrder = 20;

  tv_1.Move(18, 134);
  tv_1.Resize(1079, 1290);
  tv_1.TabOrder = 10;
  tv_1.FaceName = "宋体";
  tv_1.TextSize = -11;
  tv_1.BorderStyle = rt::BorderStyle::Lowered;
  tv_1.Border = true;
  tv_1.LinesAtRoot = true;

  st_1.Move(1097, 134);
  st_1.Resize(15, 1290);
  st_1.Pointer = "SizeWE!";
  st_1.TabOrder = 0;

  lv_1.Move(1104, 134);
  lv_1.Resize(1145, 1290);
  lv_1.TabOrder = 20;
  lv_1.FaceName = "宋体";
  lv_1.TextSize = -9;
  lv_1.BorderStyle = rt::BorderStyle::Lowered;
  lv_1.Border = true;
  lv_1.AddLargePicture("Custom039!");
  lv_1.AddSmallPicture("Custom039!");

  // The tree and the splitter bar follow the window in height alone, while the list also takes up
  // the width. The split between tree and list is left to the splitter registered below.
  layout.follow(tv_1, layout.record, docshare::Follow::Height);
  layout.follow(st_1, layout.record2, docshare::Follow::Height);
  layout.follow(lv_1, layout.record1, docshare::Follow::WidthAndHeight);
  layout.splitter(st_1, tv_1, lv_1);
  layout.button(cb_1, docshare::LowerEdge::Height);

  // Every classification is listed; the consult right is decided per document.
  tv_1.clicked = [this](rt::TreeHandle h) { panes.list_classification(h); };
  tv_1.rightclicked = [this](rt::TreeHandle h) { panes.show_code(h); };
  docshare::drag_on_left_button(tv_1);
  lv_1.doubleclicked = [this](int32_t index) {
    // consult decides whether the callback runs; a double-click that does not reach it leaves the
    // chooser open with no answer given.
    return panes.consult(index, [this](const base::Str& xlh) { reply(xlh); });
  };
  lv_1.columnclick = [this](int32_t column) { panes.sort_by(column); };

  cb_1.clicked = [this] { reply("none"); };
}

void w_explorer_nomid_xz::reply(const base::Str& answer) {
  // The flag must be set before the window closes, because close() would otherwise replace the
  // chosen answer with "none".
  replied_ = true;
  rt::CloseWithReturn(*this, answer);
}

int32_t w_explorer_nomid_xz::open() {
  panes.open();
  layout.note_button();
  return 0;
}

int32_t w_explorer_nomid_xz::deactivate() {
  rt::Beep(1);
  return 0;
}

int32_t w_explorer_nomid_xz::resize(int16_t, int16_t, int16_t) {
  layout.resize({&tv_1, &lv_1, &st_1, &cb_1});
  return 0;
}

int32_t w_explorer_nomid_xz::close() {
  // Closed through the control menu: the caller still gets an answer, never a stale one.
  if (!replied_) {
    // This path has no CloseWithReturn behind it, so the answer is put into the message directly
    // and marked there as a reply.
    rt::message.StringParm = "none";
    rt::message.set_reply(true);
  }
  return 0;
}
