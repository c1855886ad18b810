// w_fzgj: "辅助工具", three maintenance tools on the pages of one tab control: the document
// clean-up (a document deleted with its routing steps, attachments and keyword values), the
// release of the general query's shared conflict (gw_zhjg emptied) and the keyword-value
// check (one value deleted). Opened by name by other modules; it checks no rights.
// A document's deletions run as one transaction on sqlca: all of them or none, and the list
// changes only after the commit; a failure is reported and leaves list and database as they
// were.
#pragma once

#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/window.h"

class w_fzgj : public rt::Window {
 public:
  w_fzgj();

  rt::Tab tab_fzgj{this, "tab_fzgj"};
  rt::TabPage tabpage_wjql{&tab_fzgj, "tabpage_wjql", "文件清理"};
  rt::DataWindow dw_wjql{&tabpage_wjql, "dw_wjql", "dw_qlwj"};
  rt::TabPage tabpage_gxct{&tab_fzgj, "tabpage_gxct", "共享冲突"};
  rt::StaticText st_gxct{&tabpage_gxct, "st_gxct",
                         "当通用查询出现共享文件冲突时，点击下面的按钮即可解除共享冲突。"};
  rt::CommandButton cb_gxct{&tabpage_gxct, "cb_gxct", "解除共享冲突"};
  rt::TabPage tabpage_dmjc{&tab_fzgj, "tabpage_dmjc", "代码检查"};
  rt::DataWindow dw_dmjc{&tabpage_dmjc, "dw_dmjc", "dw_dm"};

  int32_t open() override;
  // The tab and the lists fill the window at the margins they are created with, so the
  // window opened maximised uses its whole size.
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;

  // The row to make current after deleting row `row` of `count`: the row now standing where
  // the deleted one stood, the new last row, or 0 for none.
  static int32_t row_target(int32_t row, int32_t count);

 private:
  void dw_wjql_buttonclicked();
  void dw_dmjc_buttonclicked();
  // Deletes document `xlh` with its routing steps, attachments and keyword values; answers
  // whether all of it was committed.
  bool purge_document(const base::Str& xlh);
};
