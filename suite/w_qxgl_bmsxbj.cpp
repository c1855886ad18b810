// The department attribute window; see w_qxgl_bmsxbj.h.
#include "suite/w_qxgl_bmsxbj.h"

#include "runtime/window_manager.h"
#include "suite/row_edit.h"

namespace suite {

// Edits one row of the sender's datastore, reached through rece_, which open fills and
// cb_1_clicked reads again. OK compares the entry with the row, and a real difference goes through
// store_row_edit. The buttons close with a reply of their own; close supplies the no-change reply
// for an end that set none.
w_qxgl_bmsxbj::w_qxgl_bmsxbj() : rt::Window(rt::WindowType::Response) {
  Title = "部门属性";
  Center = true;
  Resize(1400, 620);
  st_1.Move(80, 80);
  st_2.Move(80, 220);
  for (rt::StaticText* t : {&st_1, &st_2}) t->Resize(300, 72);
  sle_1.Move(400, 68);
  sle_2.Move(400, 208);
  for (rt::SingleLineEdit* e : {&sle_1, &sle_2}) {
    e->Resize(880, 92);
    e->Border = true;
    e->BorderStyle = rt::BorderStyle::Lowered;
  }
  sle_1.DisplayOnly = true;
  sle_2.Limit = 40;
  sle_2.TabOrder = 10;
  cb_1.Move(340, 380);
  cb_2.Move(740, 380);
  for (rt::CommandButton* b : {&cb_1, &cb_2}) b->Resize(320, 100);
  cb_1.TabOrder = 20;
  cb_2.TabOrder = 30;
  cb_1.Default = true;
  cb_2.Cancel = true;
  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::CloseWithReturn(*this, kNoChange); };
}

int32_t w_qxgl_bmsxbj::open() {
  if (!take_row_edit_request(*this, rece_)) return 0;
  sle_1.Text = row_text(*rece_.dw, rece_.row, "bmbm");
  sle_2.Text = row_text(*rece_.dw, rece_.row, "bmm");
  return 0;
}

void w_qxgl_bmsxbj::cb_1_clicked() {
  const std::string bmm = sle_2.Text;
  // Compared with the same row_text reading that filled the field, so an untouched name causes no
  // write.
  if (bmm == row_text(*rece_.dw, rece_.row, "bmm")) {
    rt::CloseWithReturn(*this, kNoChange);
    return;
  }
  const base::Str bmbm = rece_.dw->GetItemString(rece_.row, "bmbm");
  if (!store_row_edit("update xt_bm set bmm = ? where bmbm = ?",
                      {base::Value(bmm), base::Value(bmbm)}, "该部门已不存在", *rece_.dw, rece_.row,
                      {{"bmm", base::Str(bmm)}})) {
    // No reply and no close here: the entry stays, and OK can be pressed again.
    return;
  }
  rt::CloseWithReturn(*this, kStored);
}

int32_t w_qxgl_bmsxbj::close() {
  reply_no_change_unless_replied();
  return 0;
}

}  // namespace suite
