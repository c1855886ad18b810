// The archiving sheet: its pages, open, activation and close, the unsaved-change test, the
// save and whole-document deletion, the call-up and the new document.
#include "docadmin/archive/w_yywjgd.h"

#include <string>

#include "base/convert.h"
#include "database/transaction.h"
#include "docadmin/archive/edit_lock.h"
#include "docshare/functions/dyqxjc.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/copy_file.h"
#include "suite/database_error.h"
#include "suite/djhcs.h"
#include "suite/m_main_mid.h"
#include "suite/rights.h"

namespace {

const char* const kChanged = "当前文件已修改过,是否保存？";
const char* const kNoClassification = "该文件没有确定文件类别，文件在某些情况下将不可用";
const char* const kHeld = "该文件正在被其他用户编辑修改";
const char* const kChangedElsewhere = "该文件已被其他用户修改，请重新调出后再修改";

std::string text_of(const base::Str& s) { return s.is_null() ? std::string() : s.str(); }

bool changed(const rt::DataWindow& dw) { return dw.ModifiedCount() > 0 || dw.DeletedCount() > 0; }

// The first row of `dw` whose `column` is null, or 0.
int32_t row_without(const rt::DataWindow& dw, const char* column) {
  for (int32_t r = 1; r <= dw.RowCount(); ++r) {
    if (dw.GetItem(r, column).is_null()) return r;
  }
  return 0;
}

}  // namespace

w_yywjgd::w_yywjgd() {
  Title = "已有文件归档";
  Resize(2560, 1804);

  tab_1.Move(9, 8);
  tab_1.Resize(2523, 1680);
  dw_1.Move(9, 12);
  dw_1.Resize(2480, 440);
  dw_1.Border = false;
  st_1.Move(9, 470);
  st_1.Resize(600, 64);
  mle_1.Move(9, 540);
  mle_1.Resize(1200, 1000);
  mle_1.VScrollBar = true;
  mle_1.Limit = 250;
  st_2.Move(1250, 470);
  st_2.Resize(600, 64);
  tv_1.Move(1250, 540);
  tv_1.Resize(1240, 1000);
  tv_1.FaceName = "宋体";
  tv_1.CharSet = 134;
  dw_2.Move(9, 24);
  dw_2.Resize(2480, 1520);
  dw_2.VScrollBar = true;
  dw_2.edit_enabled = true;
  for (rt::DataWindow* list : {&dw_3, &dw_4}) {
    list->Move(9, 24);
    list->Resize(2480, 1520);
    list->VScrollBar = true;
    list->HScrollBar = true;
  }
  gb_1.Move(9, 16);
  gb_1.Resize(1220, 1530);
  gb_2.Move(1260, 16);
  gb_2.Resize(1220, 1530);
  dw_5.Move(37, 88);
  dw_5.Resize(1164, 1430);
  dw_6.Move(1288, 88);
  dw_6.Resize(1164, 1430);
  for (rt::DataWindow* list : {&dw_5, &dw_6}) {
    list->VScrollBar = true;
    list->HScrollBar = true;
  }

  define_function("print", [this] { return print(); });
  define_function("erase", [this] { return erase(); });
  define_function("save", [this] { return save(); });
  define_function("check_modify", [this] { return check_modify(); });
  define_function("search", [this] { return search(); });
  define_function("insertrow", [this] { return insertrow(); });
  define_function("process", [this] { return process(); });
  define_function("retrievedw", [this] { return retrievedw(); });
  define_function("new", [this] { return new_(); });

  tab_1.selectionchanged = [this](int32_t, int32_t newindex) {
    dqy = static_cast<int16_t>(newindex);
  };
  mle_1.modified = [this] { xgf = true; };
  connect_attachment_page();
  connect_row_operations();
}

int32_t w_yywjgd::open() {
  suite::w_tycl::open();
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4, &dw_5, &dw_6}) dw->SetTransObject(db::sqlca);
  m_var_czwj = std::make_unique<suite::m_rb_tool>();
  m_var_czwj->Item(4).Enabled = false;
  m_var_fj = std::make_unique<suite::m_fjcl>();
  db::execsql.select_into("select ygbh from xt_user where uname = ?", {rt::global("user_name")},
                          ygbhh);
  this_w = this;
  sdf = false;
  return 0;
}

int32_t w_yywjgd::activate() {
  suite::w_tycl::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  suite::set_file_entry_text(1, "新建");
  suite::set_file_entry_text(2, "查询");
  return 0;
}

int32_t w_yywjgd::check_modify() {
  if (changed(dw_1) || dw_2.ModifiedCount() > 0 || changed(dw_3) || changed(dw_4) ||
      changed(dw_5) || changed(dw_6)) {
    xgf = true;
  }
  return 0;
}

bool w_yywjgd::offer_save() {
  // A menu command leaves the focus in the main content: what was typed there counts.
  mle_1.end_typing();
  check_modify();
  if (!xgf) return true;
  if (rt::MessageBox("提示", kChanged, rt::Icon::Question, rt::Buttons::YesNo) != 1) return true;
  return save() >= 0;
}

int32_t w_yywjgd::closequery() {
  suite::w_tycl::closequery();
  return offer_save() ? 0 : 1;
}

int32_t w_yywjgd::close() {
  suite::w_tycl::close();
  leave_lock();
  return 0;
}

void w_yywjgd::leave_lock() {
  if (!sdf) return;
  edit_lock::release(sd_xlh);
  sdf = false;
  sd_xlh = base::Str("");
}

std::optional<w_yywjgd::StoredRows> w_yywjgd::stored_rows(const base::Str& xlh) {
  StoredRows out;
  db::RowSet rows;
  if (db::sqlca.retrieve("select * from gw_wjsx where xlh = ?", {xlh}, rows) < 0) return {};
  out.wjsx = std::move(rows.rows);
  rows = {};
  if (db::sqlca.retrieve("select * from gw_bmgjcnr where xlh = ? order by gjcbm", {xlh}, rows) <
      0) {
    return {};
  }
  out.gjcnr = std::move(rows.rows);
  return out;
}

int32_t w_yywjgd::stop_save(const std::string& title, const std::string& text, int32_t answer) {
  rt::MessageBox(title, text);
  db::sqlca.rollback();
  return answer;
}

int32_t w_yywjgd::save() {
  db::sqlca.rollback();
  rt::SetPointer(rt::Pointer::HourGlass);

  // A stored document this sheet does not hold is locked before anything of it is written,
  // so an editor who lost the lock never overwrites (or deletes) what the holder edits.
  const base::Str lock_xlh = wj_xlh.str().empty() ? sc_xlh : wj_xlh;
  bool locked_here = false;
  if (!sdf && !lock_xlh.str().empty()) {
    int32_t stored = 0;
    db::sqlca.select_into("select count(*) from gw_wjsx where xlh = ?", {lock_xlh}, stored);
    // A document the sheet read that is gone now was deleted by someone else: the comparison
    // below refuses it, where a new document's pages would go in unchecked.
    if (stored > 0 || !as_read.wjsx.empty()) {
      const int taken = edit_lock::take(db::sqlca, lock_xlh);
      if (taken < 0) return stop_save("错误", "数据库操作错" + db::sqlca.SQLErrText, -100);
      if (taken == 0) return stop_save("错误", std::string("数据库操作错") + kHeld, -100);
      locked_here = true;
      // While the lock was free someone else may have saved this document: a save of the
      // older copy would write over that change unseen.
      const std::optional<StoredRows> now = stored_rows(lock_xlh);
      if (!now) return stop_save("错误", "数据库操作错" + db::sqlca.SQLErrText, -100);
      if (*now != as_read) return stop_save("提示", kChangedElsewhere, -100);
    }
  }

  dw_1.AcceptText();
  // The main content is accepted too, so its typing does not count as a change after the save.
  mle_1.end_typing();
  if (dw_1.RowCount() > 0) {
    const int32_t row = dw_1.GetRow() > 0 ? dw_1.GetRow() : 1;
    dw_1.SetItem(row, "zynr", base::Value(std::string(mle_1.Text)));
    dw_1.SetItem(row, "wjlb", base::Value(str_wjlb));
  }
  if (dw_1.Update(true, false) != 1) {
    return stop_save(
        "错误", suite::with_reason("保存基本属性时，数据库操作错！！！", db::sqlca.SQLErrText));
  }
  // The keyword values of a deleted document go in the same transaction as its row.
  if (!sc_xlh.str().empty() &&
      db::sqlca.execute("delete from gw_bmgjcnr where xlh = ?", {sc_xlh}) != 0) {
    return stop_save(
        "错误", suite::with_reason("保存基本属性时，数据库操作错！！！", db::sqlca.SQLErrText));
  }

  dw_2.AcceptText();
  if (dw_2.RowCount() > 0) {
    const int16_t r = dw_2.save(wj_xlh);
    if (r == -10000) return stop_save("提示", "有必录的关键词未录入内容，请检查，保存中断");
    if (r < 0) {
      return stop_save("提示", suite::with_reason("保存关键词时，数据库出错，保存中断，出错码：" +
                                                      std::to_string(r),
                                                  dw_2.save_error));
    }
    if (r == 0) {
      // That save committed the attributes (and an early lock): they are stored now, and a
      // new row must not be sent again as an insert.
      dw_1.ResetUpdate();
      as_read = stored_rows(wj_xlh).value_or(StoredRows{});
      if (locked_here) {
        sdf = true;
        sd_xlh = lock_xlh;
        locked_here = false;
      }
    }
  }

  if (dw_3.Update(true, false) != 1) {
    return stop_save("错误", "数据库保存错" + db::sqlca.SQLErrText);
  }
  std::vector<int32_t> unreadable;
  if (dw_3.RowCount() > 0 && !files.upload(unreadable)) {
    db::sqlca.rollback();
    return -1;
  }

  dw_5.AcceptText();
  if (row_without(dw_5, "bmbm") > 0) return stop_save("注意", "部门记录不能为空！");
  if (dw_5.Update(true, false) != 1) {
    return stop_save("错误",
                     suite::with_reason("保存可调阅部门时，数据库操作错", db::sqlca.SQLErrText));
  }
  dw_6.AcceptText();
  if (row_without(dw_6, "ygbh") > 0) return stop_save("注意", "人员记录不能为空！");
  if (dw_6.Update(true, false) != 1) {
    return stop_save("错误",
                     suite::with_reason("保存可调阅人员时，数据库操作错", db::sqlca.SQLErrText));
  }
  dw_4.AcceptText();
  if (dw_4.Update(true, false) != 1) {
    return stop_save("错误",
                     suite::with_reason("保存参照文件时，数据库操作错", db::sqlca.SQLErrText));
  }

  bool lock_taken = locked_here;
  if (!sdf && !locked_here && !wj_xlh.str().empty()) {
    const int taken = edit_lock::take(db::sqlca, wj_xlh);
    if (taken < 0) return stop_save("错误", "数据库操作错" + db::sqlca.SQLErrText, -100);
    if (taken == 0) return stop_save("错误", std::string("数据库操作错") + kHeld, -100);
    lock_taken = true;
  }

  if (!unreadable.empty()) {
    std::string lines;
    for (const int32_t r : unreadable) {
      if (!lines.empty()) lines += "\n";
      lines += "第" + std::to_string(r) + "行记录附件的文件无法读取，其内容未保存";
    }
    rt::MessageBox("提示", lines);
  }
  if (!db::sqlca.commit()) {
    rt::MessageBox("错误", "数据库保存错" + db::sqlca.SQLErrText);
    return -1;
  }
  if (lock_taken) {
    sdf = true;
    sd_xlh = lock_xlh;
  }
  sc_xlh = base::Str("");
  as_read = stored_rows(wj_xlh).value_or(StoredRows{});
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4, &dw_5, &dw_6}) dw->ResetUpdate();
  dw_2.ResetUpdate();
  xgf = false;
  rt::MessageBox("提示", "保存成功！！！");
  return 0;
}

int32_t w_yywjgd::erase() {
  if (rt::MessageBox("提示", "确定要删除整个文件吗？", rt::Icon::Question, rt::Buttons::YesNo) !=
      1) {
    return 100;
  }
  if (dw_1.GetRow() > 0) dw_1.DeleteRow(0);
  for (rt::DataWindow* dw : {&dw_3, &dw_4, &dw_5, &dw_6}) {
    while (dw->RowCount() > 0) dw->DeleteRow(1);
  }
  if (!wj_xlh.str().empty()) sc_xlh = wj_xlh;
  wj_xlh = base::Str("");
  str_wjlb = base::Str("");
  tv_1.xswjlb(base::Str(""));
  return 0;
}

void w_yywjgd::show_document() {
  sc_xlh = base::Str("");
  {
    // One snapshot for the attributes page and the copy a later save compares against.
    const db::ReadScope reads(db::sqlca);
    as_read = stored_rows(wj_xlh).value_or(StoredRows{});
    dw_1.Retrieve(wj_xlh);
  }
  dw_3.Retrieve(wj_xlh);
  files.forget_paths();
  dw_4.Retrieve(wj_xlh);
  dw_5.Retrieve(wj_xlh);
  dw_6.Retrieve(wj_xlh);
  mle_1.Text = text_of(dw_1.GetItemString(1, "zynr"));
  str_wjlb = base::Str(text_of(dw_1.GetItemString(1, "wjlb")));
  tv_1.xswjlb(base::Str(""));
  if (str_wjlb.str().empty()) {
    rt::MessageBox("提示", kNoClassification);
    dw_2.create_dw(base::Str(""), wj_xlh);
  } else {
    tv_1.xswjlb(str_wjlb);
    dw_2.create_dw(str_wjlb, wj_xlh);
  }
  dw_2.ResetUpdate();
  xgf = false;
  base::Str highest = base::Str::null();
  db::execsql.select_into("select max(fjh) from gw_wjnr where xlh = ?", {wj_xlh}, highest);
  zdxh = highest.is_null() ? int16_t{0} : base::Integer(highest);
}

int32_t w_yywjgd::retrievedw() {
  if (!offer_save()) return -1;
  leave_lock();

  rt::Open("w_lrxlh", this);
  // A dialog closed through its frame replies nothing: that is a cancel.
  if (!rt::message.ReplySet()) return 100;
  const base::Str reply = rt::message.StringParm;
  if (reply.is_null() || reply.str() == "^") return 100;

  const int taken = edit_lock::take(db::execsql, reply);
  if (taken < 0) {
    rt::MessageBox("错误", "数据库操作错！" + db::execsql.SQLErrText);
    return -1;
  }
  if (taken == 0) {
    if (!suite::user_is_administrator()) {
      rt::MessageBox("提示", std::string(kHeld) + "，不能调出");
      return 101;
    }
    if (rt::MessageBox("提示", std::string(kHeld) + "，要强制调出并解锁吗？", rt::Icon::Question,
                       rt::Buttons::YesNo) != 1) {
      return 101;
    }
  }
  sdf = true;
  sd_xlh = reply;

  if (dyqxjc(reply) < 0) {
    // A check that could not be read refuses too; its reason tells it from a missing right.
    rt::MessageBox("警告", suite::with_reason("你没有调阅该文件的权限，也不能复制该文件",
                                              db::execsql.SQLErrText));
    if (taken == 1) edit_lock::release(reply);
    sdf = false;
    sd_xlh = base::Str("");
    return -1;
  }
  wj_xlh = reply;
  show_document();
  return 0;
}

int32_t w_yywjgd::new_() {
  const base::DateTime start = rt::DateTimeNow();
  if (!offer_save()) return -1;
  leave_lock();

  if (suite::user_is_administrator() &&
      rt::MessageBox("提示", "需要复制一个已归档文件吗？", rt::Icon::Question,
                     rt::Buttons::YesNo) == 1) {
    const base::Str copy = suite::copy_file(base::Str(""));
    if (copy.is_null() || copy.str().empty() || copy.str() == "error") return 0;
    db::execsql.execute(
        "update gw_wjsx set gdr = ?, gdrq = ?, cjrq = ? where xlh = ?",
        {base::Value(ygbhh), base::Value(start), base::Value(start), base::Value(copy)});
    wj_xlh = copy;
    show_document();
    return 0;
  }

  sc_xlh = base::Str("");
  // Nothing of the new document is stored yet; what was read belongs to the last one.
  as_read = {};
  dw_1.Reset();
  const int32_t row = dw_1.InsertRow(0);
  dw_1.SetRow(row);
  wj_xlh = suite::djhcs(base::Str("w"));
  dw_1.SetItem(row, "xlh", base::Value(wj_xlh));
  dw_1.SetItem(row, "cjrq", base::Value(start));
  dw_1.SetItem(row, "gdrq", base::Value(start));
  dw_1.SetItem(row, "gdr", base::Value(ygbhh));
  for (rt::DataWindow* dw : {static_cast<rt::DataWindow*>(&dw_2), &dw_3, &dw_4, &dw_5, &dw_6})
    dw->Reset();
  tv_1.xswjlb(base::Str(""));
  // A blank document starts without the shown one's classification, content and numbering.
  str_wjlb = base::Str("");
  mle_1.Text = "";
  zdxh = 0;
  sdf = false;
  return 0;
}
