// w_fj "新增附件录入": the new-attachment dialog. Opened by name with a document's serial
// number, it proposes the next attachment number, takes the external program and the title,
// and on OK inserts the row and commits sqlca. Replies: the program code; the code, ";" and
// the selected template code; or "-1" (cancelled, the close box, or the save failed). At
// "99" it proposes no number and OK refuses.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"
#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/static_text.h"
#include "suite/u_ddlb_sqlselect_new1.h"
#include "suite/w_tycl1.h"

class w_fj : public suite::w_tycl1 {
 public:
  w_fj();

  base::Str str_xlh;
  base::Str ygbh{""};
  base::Str str_fjh;

  rt::CommandButton cb_ok{this, "cb_ok", "确    定"};
  rt::CommandButton cb_cancel{this, "cb_cancel", "放    弃"};
  rt::StaticText st_1{this, "st_1", "新增附件录入"};
  rt::StaticText st_2{this, "st_2", "选择附件模板："};
  suite::u_ddlb_sqlselect_new1 ddlb_1{this, "ddlb_1"};
  rt::CheckBox cbx_1{this, "cbx_1", "使用空白模板"};

  int32_t open() override;
  int32_t close() override;

 private:
  void dw_1_itemchanged(const std::string& column, const std::string& data);
  void cb_ok_clicked();
};
