// The keyword-value dialog: the list's retrieval, the value checks, the edit-style switch of
// the value column and the confirm.
#include "docshare/keywords/w_xzgjc.h"

#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace {

// Runs a dialog that lists the keywords bound along a classification path, shows a document's
// stored values as text in one column and writes them back on confirm. Opening splits the
// parameter, retrieves the list and fills in the values; moving between rows switches the column's
// edit style, and editing checks the entry. Confirming replaces the document's values in one sqlca
// transaction. The handlers share member variables for the current keyword, type and value, so
// each sets str_gjcbm and calls look_up_type before it tests the type.
constexpr const char* kValue = "gw_gdgjc_lsgjc";
constexpr const char* kCode = "gw_bmgjcbm_gjcbm";

using docshare::is_keyword_type_either_case;

// Covers code keywords as well, since both kinds are stored in gjcnr_str. Where the two must be
// told apart, is_code_list is used.
bool is_text(const base::Str& t) {
  return is_keyword_type_either_case(t, docshare::kTextType) ||
         is_keyword_type_either_case(t, docshare::kCodeType);
}
bool is_date(const base::Str& t) { return is_keyword_type_either_case(t, docshare::kDateType); }
bool is_number(const base::Str& t) { return is_keyword_type_either_case(t, docshare::kNumberType); }
bool is_code_list(const base::Str& t) {
  return is_keyword_type_either_case(t, docshare::kCodeType);
}

// Midnight on 1 January 1900 is what dw_1_itemchanged takes as a sign of unreadable text, so
// typing that very date draws the message too.
const base::DateTime kNoDate{base::Date(1900, 1, 1), base::Time()};

// DateTime(Date(text), 00:00:00); null for a null text.
base::Value date_of(const base::Str& text) {
  // Keeps a cleared date null instead of converting it, which also lets it pass the check for
  // kNoDate.
  if (text.is_null()) return base::Value::null(base::Kind::DateTime);
  return base::Value(base::DateTime{base::Date(text), base::Time()});
}

}  // namespace

w_xzgjc::w_xzgjc() : rt::Window(rt::WindowType::Response) {
  Title = "选择关键词";
  Resize(2053, 1408);
  BackColor = 67108864;

  dw_1.Move(73, 60);
  dw_1.Resize(1879, 1032);
  dw_1.TabOrder = 10;
  dw_1.HScrollBar = true;
  dw_1.VScrollBar = true;
  dw_1.HSplitScroll = true;
  dw_1.LiveScroll = true;
  dw_1.Border = true;
  dw_1.BorderStyle = rt::BorderStyle::Lowered;

  cb_2.Move(1344, 1176);
  cb_2.TabOrder = 30;
  cb_1.Move(315, 1184);
  cb_1.TabOrder = 20;
  for (rt::CommandButton* b : {&cb_2, &cb_1}) {
    b->Resize(402, 112);
    b->FaceName = "Arial";
    b->TextSize = -10;
    b->Weight = 400;
  }

  // The handlers capture this, so they must not be called once the window is gone.
  dw_1.itemchanged = [this](int32_t, const rt::DwObject&, const std::string&) {
    return dw_1_itemchanged();
  };
  dw_1.rowfocuschanged = [this](int32_t) {
    dw_1_rowfocuschanged();
    return 0;
  };
  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::Close(*this); };
}

int32_t w_xzgjc::open() {
  str_wjlb = rt::message.StringParm;
  dw_1.SetTransObject(db::sqlca);
  // The parameter is a document number, a comma and the path. For 57,001002 the comma is at
  // position 3, so Left takes 2 characters and Mid starts at 4. Without a comma the whole text is
  // the path.
  const int32_t comma = base::Pos(str_wjlb, ",");
  if (comma > 0) {
    str_xlh = base::Left(str_wjlb, comma - 1);
    str_wjlb = base::Mid(str_wjlb, comma + 1);
  } else {
    str_xlh = "";
  }

  // A code that names no whole level would give an incomplete statement: no SQL runs.
  const int32_t length = base::Len(str_wjlb);
  if (length >= 3 && length % 3 == 0) {
    std::string sql =
        "SELECT gw_bmgjcbm.gjcbm , gw_bmgjcbm.gjcsjlx , gw_bmgjcbm.gjcmc , gw_gdgjc.wjlb "
        ",gw_gdgjc.lsgjc FROM gw_bmgjcbm , gw_gdgjc WHERE ( gw_bmgjcbm.gjcbm = gw_gdgjc.gjcbm ) "
        "and ( ";
    std::vector<base::Value> prefixes;
    // Adds one placeholder and one prefix per level, so both stay in step. A path of length 6
    // gives two comparisons joined by or, with prefixes of 3 and 6 characters, and the last one
    // closes the parenthesis.
    for (int32_t n = 3; n <= length; n += 3) {
      sql += "gw_gdgjc.wjlb = ?";
      sql += n < length ? " or " : " )";
      prefixes.emplace_back(base::Left(str_wjlb, n));
    }
    dw_1.SetSQLSelect(sql, std::move(prefixes));
    retrieved_ = dw_1.Retrieve();
    // Kept now because later statements on sqlca replace the text; the confirm shows it.
    if (retrieved_ < 0) retrieve_error_ = db::sqlca.SQLErrText;
  }

  for (int32_t row = 1; row <= retrieved_; ++row) {
    str_gjcbm = dw_1.GetItemString(row, kCode);
    look_up_type();
    base::Value shown;
    // Stays negative unless a select succeeds.
    int rc = -1;
    if (is_text(str_sjlx)) {
      rc = db::execsql.select_into("select gjcnr_str from gw_bmgjcnr where xlh = ? and gjcbm = ?",
                                   {str_xlh, str_gjcbm}, str_gjcnr);
      shown = base::Value(str_gjcnr);
    } else if (is_date(str_sjlx)) {
      rc = db::execsql.select_into(
          "select gjcnr_datetime from gw_bmgjcnr where xlh = ? and gjcbm = ?", {str_xlh, str_gjcbm},
          datetime_gjcnr);
      // The value column holds text for every type, so dates are formatted here to the 10
      // characters that dw_1_itemchanged also cuts to.
      str_gjcnr = base::String(datetime_gjcnr, "yyyy/mm/dd");
      shown = base::Value(str_gjcnr);
    } else if (is_number(str_sjlx)) {
      rc = db::execsql.select_into("select gjcnr_money from gw_bmgjcnr where xlh = ? and gjcbm = ?",
                                   {str_xlh, str_gjcbm}, money_gjcnr);
      str_gjcnr = base::String(money_gjcnr);
      shown = base::Value(str_gjcnr);
    } else {
      continue;
    }
    // Without a stored row the cell becomes an empty string, so a value left in the shared members
    // by an earlier row cannot show up here.
    dw_1.SetItem(row, kValue, rc == 0 ? shown : base::Value(base::Str()));
  }
  return 0;
}

// Takes its input from str_gjcbm, which must be set first. Clearing str_sjlx keeps the previous
// keyword's type from surviving when no definition is found.
void w_xzgjc::look_up_type() {
  str_sjlx = "";
  db::execsql.select_into("select gjcsjlx from gw_bmgjcbm where gjcbm = ?", {str_gjcbm}, str_sjlx);
}

// Checks the current row's entry against its keyword's type and leaves the converted value in the
// shared members. The answer is 0 with or without a message.
int32_t w_xzgjc::dw_1_itemchanged() {
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  str_gjcnr = dw_1.GetItemString(row, kValue);
  str_gjcbm = dw_1.GetItemString(row, kCode);
  look_up_type();
  if (is_date(str_sjlx)) {
    // Drops a time part: 2024/05/06 00:00:00 becomes 2024/05/06.
    if (base::Len(base::Trim(str_gjcnr)) > 10) str_gjcnr = base::Left(str_gjcnr, 10);
    datetime_gjcnr = date_of(str_gjcnr);
    if (!datetime_gjcnr.is_null() && datetime_gjcnr.datetime() == kNoDate) {
      rt::MessageBox("错误！", "日期格式不对");
      return 0;
    }
  } else if (is_number(str_sjlx)) {
    // A cleared number is allowed and stays null; other text must pass IsNumber before Dec
    // converts it.
    if (str_gjcnr.is_null()) {
      money_gjcnr = base::Value::null(base::Kind::Decimal);
    } else if (!base::IsNumber(str_gjcnr)) {
      rt::MessageBox("错误！", "数字格式不对");
      return 0;
    } else {
      money_gjcnr = base::Value(base::Dec(str_gjcnr));
    }
  }
  return 0;
}

// Fits the value column to the current row's keyword, a plain edit or a drop-down of codes. Modify
// changes the column as a whole, so this has to run again at each change of row.
void w_xzgjc::dw_1_rowfocuschanged() {
  // Stores a pending edit before the column's edit style changes.
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  if (row < 1) return;
  str_gjcbm = dw_1.GetItemString(row, kCode);
  look_up_type();
  if (!is_code_list(str_sjlx)) {
    // Each Modify result lands in str_sjlx, which then no longer holds a type; look_up_type must
    // run before the next type test.
    for (const char* m :
         {"gw_gdgjc_lsgjc.dddw.name = \"\"", "gw_gdgjc_lsgjc.edit.style =edit",
          "gw_gdgjc_lsgjc.edit.limit=40  ", "gw_gdgjc_lsgjc.edit.case=any ",
          "gw_gdgjc_lsgjc.edit.focusrectangle=no ", "gw_gdgjc_lsgjc.edit.autoselect=yes ",
          "gw_gdgjc_lsgjc.edit.autohscroll=yes"})
      str_sjlx = dw_1.Modify(m);
    return;
  }
  // The drop-down's name goes first, as the other settings describe that drop-down. Both display
  // and data column are bm, so the user sees the code itself.
  for (const char* m :
       {"gw_gdgjc_lsgjc.dddw.name = dddw_zhbm ", "gw_gdgjc_lsgjc.dddw.displaycolumn=bm",
        "gw_gdgjc_lsgjc.dddw.datacolumn=bm", "gw_gdgjc_lsgjc.dddw.percentwidth=0 ",
        "gw_gdgjc_lsgjc.dddw.lines=0 ", "gw_gdgjc_lsgjc.dddw.limit=0 ",
        "gw_gdgjc_lsgjc.dddw.allowedit=yes ", "gw_gdgjc_lsgjc.dddw.useasborder=no ",
        "gw_gdgjc_lsgjc.dddw.case=any ", "gw_gdgjc_lsgjc.dddw.hscrollbar=yes ",
        "gw_gdgjc_lsgjc.dddw.vscrollbar=yes "})
    str_sjlx = dw_1.Modify(m);
  dw::DataStore* child = nullptr;
  // Has to follow the settings above, since the child exists only once the column has a drop-down.
  if (dw_1.GetChild(kValue, child) == -1) {
    rt::MessageBox("Error", "Not a DataWindowChild");
    return;
  }
  child->SetTransObject(db::sqlca);
  // Binds the list to the current keyword, so only its codes are offered, in bmsx order.
  i = child->SetSQLSelect(
      "SELECT gw_zhbmb.gjcbm, gw_zhbmb.bm, gw_zhbmb.bmnr FROM gw_zhbmb where gw_zhbmb.gjcbm= ? "
      "order by gw_zhbmb.bmsx",
      {str_gjcbm});
  i = child->Retrieve();
}

// Closes the window as well, so callers return straight after it and do their rollback before it.
void w_xzgjc::fail(const std::string& text) {
  rt::MessageBox("erro", text);
  rt::Close(*this);
}

// Deletes all of the document's values and inserts one per listed row, so the table ends up
// matching the list. Nothing is final until the commit after the loop.
int32_t w_xzgjc::cb_1_clicked() {
  dw_1.AcceptText();
  // After a failed retrieve the list has no rows to put back, and the delete below would wipe the
  // stored values.
  if (retrieved_ < 0) {
    fail(retrieve_error_.empty() ? "数据库操作错！" : retrieve_error_);
    return 0;
  }
  gjchs = dw_1.RowCount();
  // Its failure would leave values the inserts do not replace.
  if (db::sqlca.execute("delete from gw_bmgjcnr where xlh = ?", {str_xlh}) < 0) {
    // Copied before the rollback, which clears the error text.
    const std::string text = db::sqlca.SQLErrText;
    db::sqlca.rollback();
    fail(text);
    return 0;
  }
  for (i = 1; i <= gjchs; ++i) {
    str_gjcnr = dw_1.GetItemString(i, kValue);
    str_gjcbm = dw_1.GetItemString(i, kCode);
    look_up_type();
    if (is_text(str_sjlx)) {
      db::sqlca.execute(
          "insert into qdb.gw_bmgjcnr ( xlh , gjcbm , gjcnr_str ) values ( ? , ? , ? )",
          {str_xlh, str_gjcbm, str_gjcnr});
    } else if (is_date(str_sjlx)) {
      // Converted again from the cell, because the shared member may hold the date of another row.
      datetime_gjcnr = date_of(str_gjcnr);
      db::sqlca.execute(
          "insert into qdb.gw_bmgjcnr ( xlh , gjcbm , gjcnr_datetime ) values ( ? , ? , ? )",
          {str_xlh, str_gjcbm, datetime_gjcnr});
    } else if (is_number(str_sjlx)) {
      money_gjcnr = str_gjcnr.is_null() ? base::Value::null(base::Kind::Decimal)
                                        : base::Value(base::Dec(str_gjcnr));
      db::sqlca.execute("insert into gw_bmgjcnr ( xlh , gjcbm , gjcnr_money ) values ( ? , ? , ? )",
                        {str_xlh, str_gjcbm, money_gjcnr});
    } else {
      continue;
    }
    if (db::sqlca.SQLCode < 0) {
      const std::string text = db::sqlca.SQLErrText;
      // Brings back the deleted values together with undoing the earlier inserts, so a failed
      // confirm leaves the document as it was.
      db::sqlca.rollback();
      fail(text);
      return 0;
    }
  }
  if (!db::sqlca.commit()) {
    fail(db::sqlca.SQLErrText);
    return 0;
  }
  rt::Close(*this);
  return 0;
}
