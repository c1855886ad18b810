// w_explorer_nomid_xz "归档文件浏览器": the document chooser, the explorer as a response
// window. The caller opens it by name without a parameter and reads message.StringParm when
// the call returns: the serial number of the document double-clicked (once dyqxjc allows it),
// or "none" however the chooser ends without a choice. Every classification is listed; the
// consult right is decided per document.
//
// Invariants: the reply is never empty and never left over from another window; controls are
// created st_2, cb_1, tv_1, st_1, lv_1; each pane sizes itself by a record of its own.
#pragma once

#include <cstdint>

#include "docshare/explorer/classification_maintenance.h"
#include "docshare/explorer/explorer_panes.h"
#include "docshare/explorer/pane_layout.h"
#include "runtime/command_button.h"
#include "runtime/list_view.h"
#include "runtime/static_text.h"
#include "runtime/tree_view.h"
#include "suite/w_tycl.h"

class w_explorer_nomid_xz : public suite::w_tycl {
 public:
  w_explorer_nomid_xz();

  rt::StaticText st_2{this, "st_2", "请用鼠标双击要选择的文件"};
  rt::CommandButton cb_1{this, "cb_1", "关闭"};
  rt::TreeView tv_1{this, "tv_1"};
  rt::StaticText st_1{this, "st_1"};
  rt::ListView lv_1{this, "lv_1"};

  docshare::PaneLayout layout{*this};
  docshare::ExplorerPanes panes{*this, tv_1, lv_1, {}};
  docshare::ClassificationMaintenance maintenance{panes};

  int32_t open() override;
  int32_t activate() override { return 0; }
  int32_t deactivate() override;
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;
  int32_t close() override;

  // Closes the chooser with `answer` as its reply.
  void reply(const base::Str& answer);

 private:
  bool replied_ = false;
};
