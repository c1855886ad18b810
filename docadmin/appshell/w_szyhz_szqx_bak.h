// w_szyhz_szqx_bak: "绑定应用模块", a response window that binds application modules of the
// suite to the number its opener passes (the message's numeric parameter). A tree shows the
// systems with their modules, the bound ones with picture 4; a double-click on a module flips
// it between bound (the number) and unbound (0) in the datastore mk; "确定" saves mk on sqlca
// and commits (a failed save or commit is reported and rolled back), "取消" drops the changes.
// Bindings compare as 16-bit integers. Module rows are found by typed column equality, so a
// code or name holding a quote finds its own row.
#pragma once

#include <cstdint>
#include <memory>

#include "datawindow/data_store.h"
#include "runtime/command_button.h"
#include "runtime/tree_view.h"
#include "runtime/tree_view_item.h"
#include "runtime/window.h"

class w_szyhz_szqx_bak : public rt::Window {
 public:
  w_szyhz_szqx_bak();

  int32_t txbh = 0;
  std::unique_ptr<dw::DataStore> zxt;
  std::unique_ptr<dw::DataStore> mk;
  rt::TreeViewItem test;

  rt::CommandButton cb_3{this, "cb_3", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::TreeView tv_1{this, "tv_1"};

  int32_t open() override;

 private:
  // Whether a module row's number binds it to txbh (null or another number: no).
  bool bound(int32_t row) const;
  void tv_1_doubleclicked(rt::TreeHandle handle);
  void cb_1_clicked();
};
