// w_flwjcx_bak "文件浏览器": the explorer sheet that runs the suite's rights check. The whole
// classification tree beside the archived documents of the classification clicked last, the
// splitter bar between them, no button. Other modules open it by name; the frame calls new,
// insertrow, process and erase on it. Every classification is listed; the consult right is
// decided per document. Each activation runs ckqx and gives the frame's Edit entries 3 and 8
// this sheet's wording. The tree drags itself and nothing takes the drag.
//
// Invariants: controls are created st_1, tv_1, lv_1, each pane sized by a record of its own;
// the sheet builds its datastores and tree only when the ancestor's open answered 0, and
// without them its functions do nothing.
#pragma once

#include <cstdint>

#include "docshare/explorer/classification_maintenance.h"
#include "docshare/explorer/explorer_panes.h"
#include "docshare/explorer/pane_layout.h"
#include "runtime/list_view.h"
#include "runtime/static_text.h"
#include "runtime/tree_view.h"
#include "suite/w_tycl.h"

class w_flwjcx_bak : public suite::w_tycl {
 public:
  w_flwjcx_bak();

  rt::StaticText st_1{this, "st_1"};
  rt::TreeView tv_1{this, "tv_1"};
  rt::ListView lv_1{this, "lv_1"};

  docshare::PaneLayout layout{*this};
  docshare::ExplorerPanes panes{*this, tv_1, lv_1, values()};
  docshare::ClassificationMaintenance maintenance{panes};

  int32_t open() override;
  int32_t activate() override;
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;

 private:
  static docshare::ExplorerPanes::Values values();
};
