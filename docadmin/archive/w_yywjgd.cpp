// The archiving sheet: its pages, open, activation and close, the unsaved-change test, the
// save and whole-document deletion, the call-up and the new document.
#include "docadmin/archive/w_yywjgd.h"

#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "database/transaction.h"
#include "docadmin/archive/edit_lock.h"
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
const char* const kHeld = "该文件正在被其他用户编辑修改";
const char* const kChangedElsewhere = "该文件已被其他用户修改，请重新调出后再修改";

bool changed(const rt::DataWindow& dw) { return dw.ModifiedCount() > 0 || dw.DeletedCount() > 0; }

// The first row of `dw` whose `column` is null, or 0.
int32_t row_without(const rt::DataWindow& dw, const char* column) {
  for (int32_t r = 1; r <= dw.RowCount(); ++r) {
    if (dw.GetItem(r, column).is_null()) return r;
  }
  return 0;
}

// A save refused at an edit lock the sheet could not take (`taken` < 0: the statement
// failed, 0: another user holds it), or could not compare after taking.
docshare::SaveFailure lock_failure(int taken) {
  const std::string text =
      taken < 0 ? "数据库操作错" + db::sqlca.SQLErrText : std::string("数据库操作错") + kHeld;
  return {"错误", text, docshare::SaveEnding::StayOpen, -100};
}

}  // namespace

w_yywjgd::w_yywjgd() {
  Title = "已有文件归档";
  Resize(2560, 1804);

  tab_1.Move(9, 8);
  tab_1.Resize(2523, 1680);
  attributes.lay_out({.form_width = 2480, .lower_height = 1000, .path_width = 1240});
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

void w_yywjgd::hold_lock(const base::Str& xlh) {
  // The dialog answers only a serial it found stored, and a save locks only a document's
  // own: sdf always names a document.
  assert(!xlh.str().empty());  // sdf true implies a non-empty sd_xlh
  sdf = true;
  sd_xlh = xlh;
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

std::optional<docshare::SaveFailure> w_yywjgd::lock_before_writing(const base::Str& xlh,
                                                                   bool& locked_here) {
  // A stored document this sheet does not hold is locked before anything of it is written,
  // so an editor who lost the lock never overwrites (or deletes) what the holder edits.
  if (sdf || xlh.str().empty()) return {};
  int32_t stored = 0;
  db::sqlca.select_into("select count(*) from gw_wjsx where xlh = ?", {xlh}, stored);
  // A document the sheet read that is gone now was deleted by someone else: the comparison
  // below refuses it, where a new document's pages would go in unchecked.
  if (stored == 0 && as_read.wjsx.empty()) return {};
  const int taken = edit_lock::take(db::sqlca, xlh);
  if (taken < 1) return lock_failure(taken);
  locked_here = true;
  // While the lock was free someone else may have saved this document: a save of the older
  // copy would write over that change unseen.
  const std::optional<StoredRows> now = stored_rows(xlh);
  if (!now) return lock_failure(-1);
  if (*now != as_read) return docshare::SaveFailure{"提示", kChangedElsewhere, {}, -100};
  return {};
}

std::optional<docshare::SaveFailure> w_yywjgd::lock_after_writing(bool& lock_taken) {
  if (sdf || lock_taken || wj_xlh.str().empty()) return {};
  const int taken = edit_lock::take(db::sqlca, wj_xlh);
  if (taken < 1) return lock_failure(taken);
  lock_taken = true;
  return {};
}

int32_t w_yywjgd::save() {
  db::sqlca.rollback();
  rt::SetPointer(rt::Pointer::HourGlass);

  using docshare::SaveFailure;
  using Result = std::optional<SaveFailure>;
  const base::Str lock_xlh = wj_xlh.str().empty() ? sc_xlh : wj_xlh;
  // Taken by this save, before its writes and not yet held as sdf.
  bool locked_here = false;
  std::vector<int32_t> unreadable;
  const auto scope = [](rt::DataWindow& list, const char* column, const char* empty,
                        const char* failed) {
    return [&list, column, empty, failed]() -> Result {
      list.AcceptText();
      if (row_without(list, column) > 0) return SaveFailure{"注意", empty};
      if (list.Update(true, false) == 1) return {};
      return SaveFailure{"错误", suite::with_reason(failed, db::sqlca.SQLErrText)};
    };
  };
  // No failure closes the sheet: it stays open for a correction.
  const std::vector<docshare::SaveStep> steps{
      [&] { return lock_before_writing(lock_xlh, locked_here); },
      // The main content is accepted too, so its typing does not count as a change after the
      // save.
      [&]() -> Result {
        mle_1.end_typing();
        return {};
      },
      docshare::update_attributes(attributes, str_wjlb),
      // The keyword values of a deleted document go in the same transaction as its row.
      [&]() -> Result {
        if (sc_xlh.str().empty() ||
            db::sqlca.execute("delete from gw_bmgjcnr where xlh = ?", {sc_xlh}) == 0) {
          return {};
        }
        return docshare::attributes_failure();
      },
      docshare::save_keywords(dw_2, wj_xlh,
                              [&] {
                                // That save committed the attributes (and an early lock): they
                                // are stored now, and a new row must not be sent again as an
                                // insert.
                                dw_1.ResetUpdate();
                                as_read = stored_rows(wj_xlh).value_or(StoredRows{});
                                if (locked_here) {
                                  hold_lock(lock_xlh);
                                  locked_here = false;
                                }
                              }),
      docshare::update_attachments(dw_3, docshare::SaveEnding::StayOpen),
      [&]() -> Result {
        if (dw_3.RowCount() < 1) return {};
        return docshare::upload_attachments(files, unreadable, docshare::SaveEnding::StayOpen)();
      },
      scope(dw_5, "bmbm", "部门记录不能为空！", "保存可调阅部门时，数据库操作错"),
      scope(dw_6, "ygbh", "人员记录不能为空！", "保存可调阅人员时，数据库操作错"),
      docshare::update_references(dw_4),
      [&] { return lock_after_writing(locked_here); },
  };
  if (const Result failed = docshare::run_save_steps(*this, steps)) return failed->answer;
  if (!docshare::commit_save(unreadable)) return -1;
  if (locked_here) hold_lock(lock_xlh);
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
  attributes.show_content();
  str_wjlb = attributes.classification();
  tv_1.xswjlb(base::Str(""));
  attributes.show_classification(str_wjlb, dw_2, wj_xlh);
  // Without a classification the keyword page still empties.
  if (str_wjlb.str().empty()) dw_2.create_dw(base::Str(""), wj_xlh);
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
  hold_lock(reply);

  if (!docshare::may_consult(reply)) {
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
