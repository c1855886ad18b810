// The internal-mail management sheet: search, open, archive, purge and the person picker.
#include "docadmin/routing/w_nbyjcdgl.h"

#include "database/transaction.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"
#include "suite/pass_var_bm.h"
#include "suite/rights.h"

// Wires an internal-mail list to three commands registered by name: retrievedw fills dw_1 from the
// search fields, and process and erase act on its current row. The mouse handlers move that row to
// the one hit, so a command meets the document last clicked. open must have read ygbhh before
// process stamps it into a row. process and erase both ask first, change dw_1 in memory and hand
// the serial number to write_with, where the database is written.
w_nbyjcdgl::w_nbyjcdgl() {
  Title = "内部邮件传递管理";
  Resize(3013, 1800);

  gb_1.Move(23, 8);
  gb_1.Resize(2949, 272);
  st_1.Move(69, 72);
  st_1.Resize(416, 64);
  sle_2.Move(498, 64);
  sle_2.Resize(503, 80);
  st_2.Move(1193, 72);
  st_2.Resize(416, 64);
  sle_1.Move(1622, 64);
  sle_1.Resize(503, 80);
  st_3.Move(69, 176);
  st_3.Resize(521, 64);
  em_1.Move(603, 168);
  em_1.Resize(398, 80);
  st_4.Move(1193, 176);
  st_4.Resize(110, 64);
  em_2.Move(1316, 168);
  em_2.Resize(398, 80);
  dw_1.Move(23, 300);
  dw_1.Resize(2949, 1392);
  dw_1.SetDataObject("dw_nbcdgl");

  // A click outside the rows arrives with a row below 1 and leaves the current row as it is.
  dw_1.clicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) dw_1.SetRow(row);
  };
  dw_1.buttonclicked = [this](int32_t row, int32_t, const rt::DwObject&) {
    if (row > 0) dw_1.SetRow(row);
  };
  dw_1.doubleclicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row < 1) return;
    pass_var_wjsxjnr send;
    send.wj_xlh = dw_1.GetItemString(row, "xlh");
    send.dyfs = 1;
    rt::OpenWithParm("w_wjsxjnr", send, this);
    dw_1.SetRow(row);
  };
  sle_1.keydown = [this](rt::Key key, int32_t) { sle_1_keydown(key); };

  define_function("retrievedw", [this] { return retrievedw(); });
  define_function("process", [this] { return process(); });
  define_function("erase", [this] { return erase(); });
}

int32_t w_nbyjcdgl::open() {
  const int32_t r = w_tycx::open();
  db::execsql.select_into("SELECT ygbh FROM xt_user WHERE uname = ?",
                          {base::Value(rt::global("user_name").as_str())}, ygbhh);
  return r;
}

int32_t w_nbyjcdgl::activate() {
  w_tycx::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  return 0;
}

// The serial number wins: when it is filled, creator and dates are ignored. Otherwise the dates
// count only if both masks yield one; with a creator and just a start date, dates is false and
// dw_nbcdgl3 searches by creator alone.
int32_t w_nbyjcdgl::retrievedw() {
  const base::Str xlh(sle_2.Text.get());
  const base::Str cjr(sle_1.Text.get());
  if (xlh.empty() && cjr.empty()) {
    rt::MessageBox("提示", "《文件序列号》或《创建人编号》其中之一必须有内容");
    return 0;
  }
  base::Date first;
  base::Date last;
  const bool dates = em_1.GetData(first) == 1 && em_2.GetData(last) == 1;
  if (!xlh.empty()) {
    dw_1.SetDataObject("dw_nbcdgl");
    // Changing the data object drops the transaction set before, so each branch sets sqlca again
    // ahead of its Retrieve.
    dw_1.SetTransObject(db::sqlca);
    dw_1.Retrieve(xlh);
  } else if (dates) {
    dw_1.SetDataObject("dw_nbcdgl1");
    dw_1.SetTransObject(db::sqlca);
    dw_1.Retrieve(base::DateTime(first), base::DateTime(last), cjr);
  } else {
    dw_1.SetDataObject("dw_nbcdgl3");
    dw_1.SetTransObject(db::sqlca);
    dw_1.Retrieve(cjr);
  }
  return 0;
}

int32_t w_nbyjcdgl::process() {
  const int32_t row = dw_1.GetRow();
  // An empty list has no current row: GetRow gives 0 and nothing happens.
  if (row < 1 || row > dw_1.RowCount()) return 0;
  const base::DateTime now = rt::DateTimeNow();
  const base::Str xlh = dw_1.GetItemString(row, "xlh");
  if (rt::MessageBox("提示", "确实要将该文件归档吗？", rt::Icon::Question, rt::Buttons::YesNo) !=
      1) {
    return 0;
  }
  // Set only after the yes, so a no leaves no pending change for a later Update to write.
  dw_1.SetItem(row, "gdr", base::Value(ygbhh));
  dw_1.SetItem(row, "gdrq", base::Value(now));
  // The routing steps stay with the archived document.
  if (write_with(xlh, {"gw_wjcsdx", "gw_wjhfxx", "gw_mailbox_nb"})) retrievedw();
  return 0;
}

int32_t w_nbyjcdgl::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1 || row > dw_1.RowCount()) return 0;
  // Read before DeleteRow: afterwards the row is no longer at this position, and write_with needs
  // its number for the other tables.
  const base::Str xlh = dw_1.GetItemString(row, "xlh");
  if (rt::MessageBox("提示", "是否确定要删除", rt::Icon::Question, rt::Buttons::YesNo) != 1) {
    return 0;
  }
  dw_1.DeleteRow(row);
  // Keyword values and consult scopes stay: serial numbers are never given again.
  write_with(xlh, {"gw_wjzt", "gw_wjcsdx", "gw_wjhfxx", "gw_czwjb", "gw_mailbox_nb", "gw_wjnr"});
  return 0;
}

bool w_nbyjcdgl::write_with(const base::Str& xlh, const std::vector<const char*>& tables) {
  // The second argument keeps the change flags until the commit has succeeded; discard_changes
  // needs them to undo the archive stamp or bring back the deleted row.
  bool written = dw_1.Update(true, false) == 1;
  for (size_t i = 0; written && i < tables.size(); ++i) {
    // Zero deleted rows count as success, since a document need not have rows in each table; a
    // negative result ends the loop through written. The table name is joined into the text
    // because a parameter can stand only for a value; process and erase pass literals.
    written = db::sqlca.execute(std::string("DELETE FROM ") + tables[i] + " WHERE xlh = ?",
                                {base::Value(xlh)}) >= 0;
  }
  if (written && db::sqlca.commit()) {
    dw_1.ResetUpdate();
    return true;
  }
  dw_1.discard_changes();
  suite::roll_back_with_error(db::sqlca);
  return false;
}

void w_nbyjcdgl::sle_1_keydown(rt::Key key) {
  if (key != rt::Key::F2) return;
  suite::pass_var_bm request;
  request.sqlsyn = "select ygbh,hzm from xt_user";
  request.dwform = "ygbh_t.text='员工编号'\thzm_t.text='员工姓名'";
  request.return_colname = "ygbh";
  rt::OpenWithParm("w_choose_bm", request, this);
  // A close without a choice leaves the field.
  if (rt::message.ReplySet()) sle_1.Text = rt::message.StringParm.str();
}
