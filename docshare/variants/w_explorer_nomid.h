// w_explorer_nomid "归档文件浏览器": the archived-document browser, the explorer in a window
// class of its own. Other modules open it by name. It differs from the explorer in its
// geometry, its client edge, an empty close of its own and a list without begin-drag: the
// administrator's Ctrl-drag from the list still starts and the drop still asks, but nothing is
// ever recorded, so no document is reclassified here.
//
// Invariants: controls are created cb_1, tv_1, st_1, lv_1, so the bar's constructor leaves its
// values in the record that sizes both tree and bar, as in the explorer; open records the
// button distance before the first resize.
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

class w_explorer_nomid : public suite::w_tycl {
 public:
  w_explorer_nomid();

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
  // Replaces the sheet ancestor's close handling; the browser saves nothing.
  int32_t close() override { return 0; }
};
