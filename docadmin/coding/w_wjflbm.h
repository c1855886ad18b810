// w_wjflbm "文件分类编码": the administrator's sheet for the classification tree. The whole
// tree on the left, an empty list on the right and the splitter bar between them; the frame's
// commands and the pop-up menu l_m add a classification under or beside the selected one,
// delete it with its subtree, open the attribute editor on it and show its full code.
//
// The tree, the maintenance and the layout are the explorer family's parts with this sheet's
// pictures and columns; the sheet's own parts are its rights, its pop-up menu, its resize
// and the tree's drag.
//
// Invariants: controls are created st_1, tv_1, lv_1 and constructed in that order, so the
// tree's record, written after the bar's, is the one that sizes the tree; insertrow and erase
// do nothing without the right ckgnjc answered at open, whoever calls them; the sheet has no
// l_m, no tree and no level lists when its ancestor's open refused.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "docshare/explorer/classification_maintenance.h"
#include "docshare/explorer/explorer_panes.h"
#include "docshare/explorer/pane_layout.h"
#include "runtime/list_view.h"
#include "runtime/menu.h"
#include "runtime/static_text.h"
#include "runtime/tree_view.h"
#include "suite/w_tycl.h"

class w_wjflbm : public suite::w_tycl {
 public:
  w_wjflbm();

  rt::StaticText st_1{this, "st_1"};
  rt::TreeView tv_1{this, "tv_1"};
  rt::ListView lv_1{this, "lv_1"};

  docshare::PaneLayout layout{*this};
  docshare::ExplorerPanes panes;
  docshare::ClassificationMaintenance maintenance{panes};

  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;
  int32_t activate() override;
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;

  int32_t insertrow();
  int32_t erase();
  int32_t save();
  int32_t open_xj();
  int32_t listview_d(const base::Str& kmbmbl, int16_t cs);

 private:
  void popup_menu();

  // The insert and delete rights, as ckgnjc answered them at open.
  bool insert_right_ = false;
  bool delete_right_ = false;
};
