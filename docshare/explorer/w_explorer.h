// w_explorer "文件浏览器": the document explorer sheet. The whole classification tree on the
// left, the archived documents of the classification clicked last on the right, the splitter
// bar between them and the close button below. The frame opens it by name and calls new,
// insertrow, process and erase on it; the administrator reclassifies a listed document by
// dragging it onto a tree item with the left button and Ctrl held.
//
// Invariants: controls are created cb_1, tv_1, st_1, lv_1 and constructed in that order, so
// the bar's constructor leaves its values in the record that sizes both tree and bar; open
// records the button distance before the first resize; the sheet's own code commits only a
// reclassification (and a delete, which runs in one transaction).
#pragma once

#include <cstdint>

#include "docshare/explorer/classification_maintenance.h"
#include "docshare/explorer/explorer_panes.h"
#include "docshare/explorer/pane_layout.h"
#include "docshare/explorer/reclassifying_drag.h"
#include "runtime/command_button.h"
#include "runtime/list_view.h"
#include "runtime/static_text.h"
#include "runtime/tree_view.h"
#include "suite/w_tycl.h"

class w_explorer : public suite::w_tycl {
 public:
  w_explorer();

  rt::CommandButton cb_1{this, "cb_1", "关闭"};
  rt::TreeView tv_1{this, "tv_1"};
  rt::StaticText st_1{this, "st_1"};
  rt::ListView lv_1{this, "lv_1"};

  docshare::PaneLayout layout{*this};
  docshare::ExplorerPanes panes{*this, tv_1, lv_1, {}};
  docshare::ClassificationMaintenance maintenance{panes};
  docshare::ReclassifyingDrag drag{panes};

  int32_t open() override;
  int32_t activate() override { return 0; }
  int32_t deactivate() override;
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;
};
