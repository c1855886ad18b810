// The user attribute window; see w_qxgl_yfsxbj.h.
#include "suite/w_qxgl_yfsxbj.h"

#include "runtime/window_manager.h"
#include "suite/row_edit.h"

namespace suite {

// Edits the name and department of one row of the sender's datastore, held in rece_ from open
// until the reply. open fills the fields and the department list, then selects the row's
// department. OK compares both values with the row, and store_row_edit gets them together, so one
// statement covers a change to either. close supplies the no-change reply when no button has
// replied.
w_qxgl_yfsxbj::w_qxgl_yfsxbj() : rt::Window(rt::WindowType::Response) {
  Title = "用户属性";
  Center = true;
  Resize(1400, 760);
  st_1.Move(80, 80);
  st_2.Move(80, 220);
  st_3.Move(80, 360);
  for (rt::StaticText* t : {&st_1, &st_2, &st_3}) t->Resize(300, 72);
  sle_1.Move(400, 68);
  sle_2.Move(400, 208);
  for (rt::SingleLineEdit* e : {&sle_1, &sle_2}) {
    e->Resize(880, 92);
    e->Border = true;
    e->BorderStyle = rt::BorderStyle::Lowered;
  }
  sle_1.DisplayOnly = true;
  sle_2.Limit = 8;
  sle_2.TabOrder = 10;
  ddlb_1.Move(400, 348);
  ddlb_1.Resize(880, 600);
  ddlb_1.VScrollBar = true;
  ddlb_1.TabOrder = 20;
  cb_1.Move(340, 520);
  cb_2.Move(740, 520);
  for (rt::CommandButton* b : {&cb_1, &cb_2}) b->Resize(320, 100);
  cb_1.TabOrder = 30;
  cb_2.TabOrder = 40;
  cb_1.Default = true;
  cb_2.Cancel = true;
  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::CloseWithReturn(*this, kNoChange); };
}

int32_t w_qxgl_yfsxbj::open() {
  if (!take_row_edit_request(*this, rece_)) return 0;
  sle_1.Text = row_text(*rece_.dw, rece_.row, "ygbh");
  sle_2.Text = row_text(*rece_.dw, rece_.row, "hzm");
  ddlb_1.createitem("select bmm, bmbm from xt_bm order by bmbm");
  // the person's department is current, or none when it is not among them
  const std::string bmbm = row_text(*rece_.dw, rece_.row, "bmbm");
  // Items count from 1, which leaves 0 to mean no match. With items 01, 02, 03 and a bmbm of 02,
  // the pass with i = 2 sets current to 2 and the loop condition ends the search.
  int32_t current = 0;
  for (int32_t i = 1; i <= ddlb_1.TotalItems() && current == 0; ++i) {
    if (ddlb_1.item_data(i) == bmbm) current = i;
  }
  ddlb_1.SelectItem(current);
  return 0;
}

void w_qxgl_yfsxbj::cb_1_clicked() {
  const std::string hzm = sle_2.Text;
  const std::string bmbm = ddlb_1.getdata();
  if (hzm == row_text(*rece_.dw, rece_.row, "hzm") &&
      bmbm == row_text(*rece_.dw, rece_.row, "bmbm")) {
    rt::CloseWithReturn(*this, kNoChange);
    return;
  }
  const base::Str ygbh = rece_.dw->GetItemString(rece_.row, "ygbh");
  // An empty code becomes null, and the same value goes to the statement and to the row, so the
  // two agree.
  const base::Str new_bmbm = bmbm.empty() ? base::Str::null() : base::Str(bmbm);
  if (!store_row_edit("update xt_user set hzm = ?, bmbm = ? where ygbh = ?",
                      {base::Value(hzm), base::Value(new_bmbm), base::Value(ygbh)},
                      "该用户已不存在", *rece_.dw, rece_.row,
                      {{"hzm", base::Str(hzm)}, {"bmbm", new_bmbm}})) {
    return;
  }
  rt::CloseWithReturn(*this, kStored);
}

int32_t w_qxgl_yfsxbj::close() {
  reply_no_change_unless_replied();
  return 0;
}

}  // namespace suite
