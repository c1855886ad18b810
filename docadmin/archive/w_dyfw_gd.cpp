// The document consult-scope window: both lists retrieved at open, rows added and removed,
// and the OK that checks, writes and commits them; see w_dyfw_gd.h.
#include "docadmin/archive/w_dyfw_gd.h"

#include <string>

#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace {

// The first row of `list` whose `column` holds no code; 0 when every row has one.
int32_t first_without(const rt::DataWindow& list, const char* column) {
  // Rows count from 1, which leaves 0 free to mean that none was found. Null and empty text both
  // count as no code.
  for (int32_t row = 1; row <= list.RowCount(); ++row) {
    const base::Str code = list.GetItemString(row, column);
    if (code.is_null() || code.str().empty()) return row;
  }
  return 0;
}

}  // namespace

w_dyfw_gd::w_dyfw_gd() : rt::Window(rt::WindowType::Main) {
  Title = "文件调阅范围";
  TitleBar = true;
  ControlMenu = true;
  MinBox = true;
  MaxBox = true;
  Resizable = true;
  Resize(1760, 1500);

  gb_1.Move(40, 30);
  gb_1.Resize(820, 1120);
  gb_2.Move(900, 30);
  gb_2.Resize(820, 1120);
  for (rt::DataWindow* list : {&dw_1, &dw_2}) {
    list->Resize(740, 880);
    list->VScrollBar = true;
    list->Border = true;
    list->BorderStyle = rt::BorderStyle::Lowered;
  }
  dw_1.Move(80, 110);
  dw_1.TabOrder = 10;
  dw_2.Move(940, 110);
  dw_2.TabOrder = 40;
  cb_3.Move(100, 1020);
  cb_3.TabOrder = 20;
  cb_4.Move(480, 1020);
  cb_4.TabOrder = 30;
  cb_5.Move(960, 1020);
  cb_5.TabOrder = 50;
  cb_6.Move(1340, 1020);
  cb_6.TabOrder = 60;
  for (rt::CommandButton* b : {&cb_3, &cb_4, &cb_5, &cb_6}) b->Resize(320, 100);
  cb_1.Move(260, 1230);
  cb_1.TabOrder = 70;
  cb_2.Move(1160, 1230);
  cb_2.TabOrder = 80;
  for (rt::CommandButton* b : {&cb_1, &cb_2}) b->Resize(340, 112);

  // Both lists share the same two methods; the captured list decides whether departments or
  // persons change.
  cb_3.clicked = [this] { add_row(dw_1); };
  cb_4.clicked = [this] { remove_row(dw_1); };
  cb_5.clicked = [this] { add_row(dw_2); };
  cb_6.clicked = [this] { remove_row(dw_2); };
  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::Close(*this); };
}

int32_t w_dyfw_gd::open() {
  // Kept in a member because add_row needs the serial long after the message object may have been
  // reused.
  xlh_fw = rt::message.StringParm;
  // The transaction has to be set before Retrieve, and the later Update goes through it too.
  dw_1.SetTransObject(db::sqlca);
  dw_1.Retrieve(xlh_fw);
  dw_2.SetTransObject(db::sqlca);
  dw_2.Retrieve(xlh_fw);
  return 0;
}

void w_dyfw_gd::add_row(rt::DataWindow& list) {
  // Row 0 asks for an append, and the answer is the new row's number. Only the serial is filled
  // in; until the user enters a code, OK refuses the list.
  const int32_t row = list.InsertRow(0);
  list.SetItem(row, "xlh", base::Value(xlh_fw));
  list.ScrollToRow(row);
  list.SetRow(row);
  list.SetFocus();
}

void w_dyfw_gd::remove_row(rt::DataWindow& list) {
  // GetRow gives 0 on an empty list, and then nothing is deleted. A removed row reaches the
  // database only with the Update at OK, so cancelling leaves it stored.
  if (list.GetRow() > 0) list.DeleteRow(list.GetRow());
}

void w_dyfw_gd::cb_1_clicked() {
  // Typing still in the edit field is moved into its row first, or the check would miss it. If row
  // 2 of 3 has no code, first_without answers 2 and the window stays open for a correction.
  dw_1.AcceptText();
  if (first_without(dw_1, "bmbm") > 0) {
    rt::MessageBox("注意", "部门记录不能为空！");
    return;
  }
  dw_2.AcceptText();
  if (first_without(dw_2, "ygbh") > 0) {
    rt::MessageBox("注意", "人员记录不能为空！");
    return;
  }
  // The persons are not sent once the departments were refused. The false keeps the rows' change
  // marks, as the commit is still to come.
  const bool written = dw_1.Update(true, false) == 1 && dw_2.Update(true, false) == 1;
  if (!written || !db::sqlca.commit()) {
    // The refusal's own text, read before the rollback replaces it.
    const std::string text = db::sqlca.SQLErrText;
    db::sqlca.rollback();
    rt::MessageBox("错误", "保存可调阅范围时，数据库操作错" + text);
  }
  rt::Close(*this);
}
