// The new-attachment dialog; see w_fj.h.
#include "docshare/document/w_fj.h"

#include "base/convert.h"
#include "database/transaction.h"
#include "docshare/functions/sql_literal.h"
#include "runtime/globals.h"
#include "runtime/menu.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace {

const char* const kCancelled = "-1";

bool empty_text(const base::Str& s) { return s.is_null() || s.str().empty(); }

}  // namespace

w_fj::w_fj() {
  set_window_type(rt::WindowType::Response);
  Title = "新增附件录入";
  ChangeMenu(nullptr);
  MinBox = false;
  MaxBox = false;
  Resizable = false;
  Resize(2377, 1088);

  st_1.Move(69, 60);
  st_1.Resize(453, 88);
  dw_1.SetDataObject("dw_fj_new");
  dw_1.Move(69, 160);
  dw_1.Resize(2190, 276);
  dw_1.TabOrder = 10;
  dw_1.VScrollBar = false;
  dw_1.HScrollBar = false;
  cbx_1.Move(73, 504);
  cbx_1.Resize(521, 80);
  st_2.Move(622, 508);
  st_2.Resize(590, 72);
  ddlb_1.Move(1106, 492);
  ddlb_1.Resize(750, 480);
  ddlb_1.TabOrder = 11;
  ddlb_1.Enabled = false;
  cb_ok.Move(1911, 492);
  cb_ok.Resize(302, 112);
  cb_ok.TabOrder = 20;
  cb_cancel.Move(1897, 672);
  cb_cancel.Resize(325, 112);
  cb_cancel.TabOrder = 30;
  for (rt::Control* c :
       std::initializer_list<rt::Control*>{&st_1, &st_2, &cbx_1, &cb_ok, &cb_cancel}) {
    c->FaceName = "Arial";
    c->TextSize = -10;
    c->Weight = 400;
  }

  dw_1.itemchanged = [this](int32_t, const rt::DwObject& dwo, const std::string& data) {
    dw_1_itemchanged(dwo.name, data);
  };
  // Ticking the box switches the template list off; cb_ok_clicked then leaves the list's choice
  // out of the reply.
  cbx_1.clicked = [this] { ddlb_1.Enabled = !cbx_1.Checked; };
  cb_ok.clicked = [this] { cb_ok_clicked(); };
  cb_cancel.clicked = [this] { rt::CloseWithReturn(*this, kCancelled); };
}

// Prepares one new row for the document whose serial number arrives in StringParm. The number,
// creator and date are filled in here; the program and the title are left to the user and checked
// at OK.
int32_t w_fj::open() {
  w_tycl1::open();
  str_xlh = rt::message.StringParm;
  db::execsql.select_into("select ygbh from qdb.xt_user where uname = ?", {rt::global("user_name")},
                          ygbh);
  const int32_t row = dw_1.InsertRow(0);
  dw_1.ScrollToRow(row);

  str_fjh = base::Str::null();
  db::execsql.select_into("select max(fjh) from qdb.gw_wjnr where xlh = ?", {str_xlh}, str_fjh);
  // SQL's max over no rows is null, so a document without attachments starts from "00" and its
  // first attachment gets "01".
  if (str_fjh.is_null()) str_fjh = base::Str("00");
  const int64_t next = static_cast<int64_t>(base::Double(str_fjh)) + 1;
  // Two digits have no number after 99: none is proposed, and OK refuses.
  if (next > 99) {
    // The null number is the mark that cb_ok_clicked tests to refuse the save.
    str_fjh = base::Str::null();
  } else {
    // Pads to two digits by keeping the last two characters: 8 becomes "008" and then "08", while
    // 12 becomes "0012" and then "12". The fixed width keeps max(fjh) right if the column compares
    // as text.
    const std::string digits = "00" + std::to_string(next);
    str_fjh = base::Str(digits.substr(digits.size() - 2));
  }

  dw_1.SetItem(row, "xlh", base::Value(str_xlh));
  dw_1.SetItem(row, "fjh", base::Value(str_fjh));
  dw_1.SetItem(row, "cjr", base::Value(ygbh));
  dw_1.SetItem(row, "cjrq", base::Value(rt::DateTimeNow()));
  return 0;
}

int32_t w_fj::close() {
  // A close other than through the buttons answers as a cancel.
  if (!rt::message.ReplySet()) {
    // A reply set by a button is left alone. Otherwise the cancel value is stored and marked as a
    // reply, so the opener finds an answer either way.
    rt::message.StringParm = kCancelled;
    rt::message.set_reply(true);
  }
  return 0;
}

void w_fj::dw_1_itemchanged(const std::string& column, const std::string& data) {
  // Only a change of program matters, because the templates offered depend on it. The query is
  // built as text, so the entered value goes through sql_string_literal to become a quoted
  // literal.
  if (column != "glcx") return;
  ddlb_1.Enabled = true;
  ddlb_1.createitem("SELECT mbmc, mbbm FROM gw_wbwjmb WHERE wjlxdm = " +
                    docshare::sql_string_literal(data));
}

void w_fj::cb_ok_clicked() {
  // Accepts the field still being edited, so that the checks below see what the user typed last.
  // Each refused check returns with the dialog open and the entries kept.
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  if (str_fjh.is_null()) {
    rt::MessageBox("提示", "附件编号已满，不能再增加新的附件。");
    return;
  }
  const base::Str glcx = dw_1.GetItemString(row, "glcx");
  if (empty_text(glcx)) {
    rt::MessageBox("注意！", "关联程序不正确！");
    return;
  }
  if (empty_text(dw_1.GetItemString(row, "fjmc"))) {
    rt::MessageBox("注意！", "附件标题不正确！");
    return;
  }
  // The commit is tried only when the update answered 1. If either fails, the dialog closes with
  // the cancel reply, so the opener does not take the attachment as added.
  if (dw_1.Update() != 1 || !db::sqlca.commit()) {
    rt::MessageBox("注意！", "保存失败！");
    rt::CloseWithReturn(*this, kCancelled);
    return;
  }
  // The reply is the program code, with ";" and the template code added when the box is unticked
  // and a template is chosen. Program "01" with template "003" gives "01;003", otherwise just
  // "01".
  std::string reply = glcx.str();
  if (!cbx_1.Checked) {
    const std::string mbbm = ddlb_1.getdata();
    if (!mbbm.empty()) reply += ";" + mbbm;
  }
  rt::CloseWithReturn(*this, base::Str(reply));
}
