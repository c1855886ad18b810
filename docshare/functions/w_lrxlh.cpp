// The serial-number entry dialog. The check counts on execsql with the text bound as typed;
// a failed count leaves 0, so a database error reads as "not found" and replies nothing.
#include "docshare/functions/w_lrxlh.h"

#include <cstdint>

#include "database/transaction.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

w_lrxlh::w_lrxlh() : rt::Window(rt::WindowType::Response) {
  Title = "录入序列号";
  Icon = "AppIcon!";
  Center = true;
  Resize(1335, 480);
  for (rt::Control* c : std::initializer_list<rt::Control*>{&cb_2, &cb_1, &sle_1, &st_1}) {
    c->FaceName = "Arial";
    c->TextSize = -11;
    c->Weight = 400;
  }
  // the prompt's nine characters at 11 points need about 620 units
  st_1.Move(59, 64);
  st_1.Resize(630, 76);
  sle_1.Move(694, 52);
  sle_1.Resize(580, 92);
  sle_1.Border = true;
  sle_1.BorderStyle = rt::BorderStyle::Lowered;
  sle_1.TabOrder = 10;
  cb_1.Move(261, 220);
  cb_1.Resize(334, 108);
  cb_1.TabOrder = 20;
  cb_1.Default = true;
  cb_2.Move(727, 220);
  cb_2.Resize(334, 108);
  cb_2.TabOrder = 30;
  st_1.TabOrder = 0;

  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::CloseWithReturn(*this, "^"); };
}

void w_lrxlh::cb_1_clicked() {
  int16_t n = 0;
  db::execsql.select_into("select count(*) from gw_wjsx where xlh = ? and gdr is not null",
                          {base::Str(sle_1.Text.get())}, n);
  if (n < 1) {
    rt::MessageBox("提示", "该已归档文件不存在");
    return;
  }
  rt::CloseWithReturn(*this, base::Str(sle_1.Text.get()));
}
