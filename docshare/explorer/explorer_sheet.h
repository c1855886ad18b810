// What the explorer sheet and the archived-document browser share beyond their geometry: the
// controls' looks, the panes' layout and the events that reach the panes. Each window places
// its controls and wires anything of its own (the explorer's list drag) in its constructor.
#pragma once

#include "docshare/explorer/pane_layout.h"
#include "runtime/window_manager.h"

namespace docshare {

// W has the controls cb_1, tv_1, st_1, lv_1 and the parts layout and panes.
template <class W>
void compose_explorer_sheet(W& w) {
  w.cb_1.TabOrder = 20;
  w.cb_1.FaceName = "Arial";
  w.cb_1.Weight = 400;
  w.cb_1.CharSet = 0;

  w.tv_1.TabOrder = 10;
  w.tv_1.BringToTop = true;
  w.tv_1.FaceName = "宋体";
  w.tv_1.TextSize = -11;
  w.tv_1.BorderStyle = rt::BorderStyle::Lowered;
  w.tv_1.Border = true;
  w.tv_1.LinesAtRoot = true;
  w.tv_1.PictureMaskColor = 134217746;

  w.st_1.Pointer = "SizeWE!";
  w.st_1.DragIcon = "Exclamation!";
  w.st_1.TextColor = 255;
  w.st_1.BackColor = 67108864;
  w.st_1.TextSize = -8;
  w.st_1.FaceName = "MS Sans Serif";
  w.st_1.CharSet = 0;
  w.st_1.TabOrder = 0;

  w.lv_1.TabOrder = 20;
  w.lv_1.BringToTop = true;
  w.lv_1.FaceName = "宋体";
  w.lv_1.TextSize = -9;
  w.lv_1.BorderStyle = rt::BorderStyle::Lowered;
  w.lv_1.Border = true;
  w.lv_1.AddLargePicture("Custom039!");
  w.lv_1.AddSmallPicture("Custom039!");

  // The bar's constructor runs after the tree's and writes the same record.
  w.layout.follow(w.tv_1, w.layout.record, Follow::Height);
  w.layout.follow(w.st_1, w.layout.record, Follow::Height);
  w.layout.follow(w.lv_1, w.layout.record1, Follow::WidthAndHeight);
  w.layout.splitter(w.st_1, w.tv_1, w.lv_1);
  w.layout.button(w.cb_1, LowerEdge::YPlusHeight);

  w.tv_1.clicked = [&w](rt::TreeHandle h) { w.panes.list_consultable_classification(h); };
  w.tv_1.rightclicked = [&w](rt::TreeHandle h) { w.panes.show_code(h); };
  w.lv_1.doubleclicked = [&w](int32_t index) { return w.panes.consult_in_document_window(index); };
  w.lv_1.columnclick = [&w](int32_t column) { w.panes.sort_by(column); };
  w.cb_1.clicked = [&w] { rt::Close(w); };
}

}  // namespace docshare
