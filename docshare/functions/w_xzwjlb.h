// w_xzwjlb "选择文件类别": the classification chooser. Its string parameter is the code to
// preselect, followed by "*" for wizard mode ("下一步" and "上一步"). Replies: the code chosen
// last (or the preselected one) followed by "*"; "!" back (wizard mode only); "^" cancel;
// nothing on a close from the control menu. The whole tree is read when it opens.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "docshare/functions/classification_levels.h"
#include "runtime/command_button.h"
#include "runtime/tree_view.h"
#include "runtime/window.h"

class w_xzwjlb : public rt::Window {
 public:
  w_xzwjlb();

  base::Str yxbm;           // the current choice; never null after open
  rt::TreeHandle xzjd = 0;  // the item carrying the chosen mark, 0 for none
  rt::TreeViewItem test;    // the one record every item is read into and written from
  // The level datastores yj .. wj, created by open and owned until the window goes.
  std::unique_ptr<docshare::ClassificationLevels> levels;

  rt::CommandButton cb_2{this, "cb_2", "上一步"};
  rt::CommandButton cb_3{this, "cb_3", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::TreeView tv_1{this, "tv_1"};

  int32_t open() override;

 private:
  // Inserts one classification: picture 4 (the chosen mark) for the preselected code, 3
  // otherwise.
  rt::TreeHandle insert_item(const docshare::ClassificationLevels::Node& node,
                             rt::TreeHandle parent);
  void tv_1_doubleclicked(rt::TreeHandle handle);
};
