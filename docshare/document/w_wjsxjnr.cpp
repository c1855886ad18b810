// The document window; see w_wjsxjnr.h.
#include "docshare/document/w_wjsxjnr.h"

#include <algorithm>
#include <string>

#include "base/convert.h"
#include "database/transaction.h"
#include "docshare/functions/dyqxjc.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace {

constexpr int32_t kConsultColour = 80269524;

std::string text_of(const base::Str& s) { return s.is_null() ? std::string() : s.str(); }

void enable_items(rt::Menu& menu, std::initializer_list<std::pair<int, bool>> items) {
  for (const auto& [n, on] : items) menu.Item(n).Enabled = on;
}

}  // namespace

w_wjsxjnr::w_wjsxjnr() : rt::Window(rt::WindowType::Main) {
  Title = "文件属性及内容";
  ControlMenu = true;
  Center = true;
  Resize(2615, 1868);
  BackColor = 67108864;

  tab_1.Move(18, 16);
  tab_1.Resize(2560, 1580);
  dw_1.Move(9, 12);
  dw_1.Resize(2500, 440);
  dw_1.Border = false;
  st_1.Move(9, 470);
  st_1.Resize(600, 64);
  mle_1.Move(9, 540);
  mle_1.Resize(1200, 880);
  mle_1.VScrollBar = true;
  mle_1.Limit = 250;
  st_2.Move(1250, 470);
  st_2.Resize(600, 64);
  tv_1.Move(1250, 540);
  tv_1.Resize(1260, 880);
  tv_1.FaceName = "宋体";
  tv_1.CharSet = 134;
  dw_2.Move(0, 0);
  dw_2.Resize(2520, 1450);
  dw_2.VScrollBar = true;
  dw_2.edit_enabled = true;
  for (rt::DataWindow* list : {&dw_3, &dw_4}) {
    list->Move(0, 0);
    list->Resize(2520, 1450);
    list->VScrollBar = true;
    list->HScrollBar = true;
  }
  dw_5.Move(9, 12);
  dw_5.Resize(2500, 900);
  mle_2.Move(9, 930);
  mle_2.Resize(2500, 500);
  mle_2.VScrollBar = true;
  cb_1.Move(1480, 1640);
  cb_3.Move(1840, 1640);
  cb_2.Move(2200, 1640);
  for (rt::CommandButton* b : {&cb_1, &cb_3, &cb_2}) b->Resize(320, 108);

  define_function("print", [this] { return print(); });
  define_function("add", [this] { return add(); });
  define_function("dele", [this] { return dele(); });
  define_function("openfj", [this] { return openfj(); });
  define_function("xz", [this] { return xz(); });
  define_function("saveas", [this] { return saveas(); });

  tab_1.selectionchanged = [this](int32_t, int32_t newindex) {
    dqy = static_cast<int16_t>(newindex);
  };
  tv_1.rightclicked = [this](rt::TreeHandle) { tv_1_rightclicked(); };
  dw_3.clicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) dw_3.SetRow(row);
  };
  dw_3.doubleclicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row < 1) return 0;
    dw_3.SetRow(row);
    openfj();
    return 0;
  };
  dw_3.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    dw_3_rbuttondown(row);
  };
  dw_4.doubleclicked = [this](int32_t, int32_t, int32_t, const rt::DwObject&) {
    dw_4_doubleclicked();
  };
  dw_4.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    dw_4_rbuttondown(row);
  };
  dw_5.clicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) dw_5.SetRow(row);
  };
  dw_5.rowfocuschanged = [this](int32_t row) { show_note(row); };
  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_3.clicked = [this] { rt::Close(*this); };
  cb_2.clicked = [this] { rt::Close(*this); };
}

int32_t w_wjsxjnr::open() {
  if (auto* parm = rt::message.PowerObjectParmAs<pass_var_wjsxjnr>()) rece = *parm;
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4}) dw->SetTransObject(db::sqlca);
  if (dw_1.Retrieve(rece.wj_xlh) < 1) {
    // A failed retrieval shows the same box: the database's reason tells it from a missing row.
    rt::MessageBox("错误提示", suite::with_reason(
                                   "该文件在系统中已不存在，你的个人信箱数据有误，请整理个人信箱",
                                   db::sqlca.SQLErrText));
    rt::Close(*this);
    return 0;
  }
  const int32_t n = dw_3.Retrieve(rece.wj_xlh);
  files.forget_paths();
  zdxh = n > 0 ? base::Integer(dw_3.GetItemString(n, "gw_wjnr_fjh")) : int16_t{0};
  dw_4.Retrieve(rece.wj_xlh);
  mle_1.Text = text_of(dw_1.GetItemString(1, "zynr"));
  db::execsql.select_into("select ygbh from xt_user where uname = ?", {rt::global("user_name")},
                          ygbhh);

  if (edit_mode()) {
    dw_2.edit_enabled = true;
    cb_1.Show();
    cb_2.Show();
    cb_3.Hide();
  } else {
    dw_3.Modify("datawindow.color=80269524");
    dw_4.Modify("datawindow.color=80269524");
    // Nothing typed in consult mode could be stored, so the fields take no entry.
    dw_1.Modify("wjm.tabsequence=0 cjrq.tabsequence=0 uname.tabsequence=0");
    dw_3.Modify("gw_wjnr_glcx.tabsequence=0 gw_wjnr_fjmc.tabsequence=0");
    mle_1.DisplayOnly = true;
    mle_1.BackColor = kConsultColour;
    dw_2.edit_enabled = false;
    cb_1.Hide();
    cb_2.Hide();
    cb_3.Show();
  }

  str_wjlb = base::Str(text_of(dw_1.GetItemString(1, "wjlb")));
  if (str_wjlb.str().empty()) {
    rt::MessageBox("提示", "该文件没有确定文件类别，文件在某些情况下将不可用");
  } else {
    tv_1.xswjlb(str_wjlb);
    dw_2.create_dw(str_wjlb, rece.wj_xlh);
  }

  m_var_czwj = std::make_unique<suite::m_rb_tool>();
  m_var_czwj->Item(4).Enabled = false;
  m_var_fj = std::make_unique<suite::m_fjcl>();

  base::Str gdr = base::Str::null();
  db::execsql.select_into("select gdr from gw_wjsx where xlh = ?", {rece.wj_xlh}, gdr);
  dw_5.SetDataObject(gdr.is_null() ? "dw_wjcdzt" : "dw_wjcdzt_gdwj");
  dw_5.SetRowFocusIndicator("Hand!");
  dw_3.SetRowFocusIndicator("Hand!");
  dw_5.SetTransObject(db::sqlca);
  if (dw_5.Retrieve(rece.wj_xlh) > 0) {
    dw_5.ScrollToRow(1);
    show_note(1);
  }
  return 0;
}

void w_wjsxjnr::show_note(int32_t row) {
  if (row < 1 || row > dw_5.RowCount()) return;
  mle_2.Text = text_of(dw_5.GetItemString(row, "dxx"));
}

void w_wjsxjnr::tv_1_rightclicked() {
  if (dw_1.RowCount() < 1) return;
  rt::OpenWithParm("w_xzwjlb", str_wjlb, this);
  // A chooser closed through its frame replies nothing: that is a cancel.
  if (!rt::message.ReplySet()) return;
  const base::Str r = rt::message.StringParm;
  if (r.is_null() || r.str() == "^" || r.str().empty()) return;
  if (r.str() == str_wjlb.str()) return;
  tv_1.DeleteItem(0);
  str_wjlb = base::Str(r.str().substr(0, r.str().size() - 1));
  dw_2.create_dw(str_wjlb, rece.wj_xlh);
  tv_1.xswjlb(str_wjlb);
}

int32_t w_wjsxjnr::add() {
  if (dqy == 3) {
    files.add_row(zdxh, ygbhh);
    return 0;
  }
  if (dqy == 4) {
    rt::Open("w_explorer_nomid_xz", this);
    if (!rt::message.ReplySet()) return 100;
    const base::Str r = rt::message.StringParm;
    if (r.is_null() || r.str() == "none") return 100;
    for (int32_t i = 1; i <= dw_4.RowCount(); ++i) {
      if (text_of(dw_4.GetItemString(i, "czwjxlh")) == r.str()) {
        rt::MessageBox("提示", "您选择的文件已有，不能重复选择！！！");
        return 0;
      }
    }
    const int32_t row = dw_4.InsertRow(0);
    dw_4.SetItem(row, "xlh", base::Value(rece.wj_xlh));
    dw_4.SetItem(row, "czwjxlh", base::Value(r));
  }
  return 0;
}

int32_t w_wjsxjnr::dele() {
  if (dqy == 3) {
    files.remove_row(zdxh);
  } else if (dqy == 4) {
    const int32_t row = dw_4.GetRow();
    if (row > 0) dw_4.DeleteRow(row);
  }
  return 0;
}

int32_t w_wjsxjnr::openfj() { return files.open(edit_mode()); }
int32_t w_wjsxjnr::xz() { return files.import_file(); }
int32_t w_wjsxjnr::saveas() { return files.export_file(); }

void w_wjsxjnr::dw_3_rbuttondown(int32_t row) {
  const bool hit = row > 0;
  if (hit) dw_3.SetRow(row);
  if (edit_mode()) {
    enable_items(*m_var_fj, {{1, hit}, {2, true}, {3, hit}, {4, hit}, {5, hit}});
  } else {
    enable_items(*m_var_fj, {{1, hit}, {2, false}, {3, false}, {4, false}, {5, false}});
  }
  m_var_fj->PopMenu(tabpage_3.PointerX(), tabpage_3.PointerY(), this);
}

void w_wjsxjnr::dw_4_rbuttondown(int32_t row) {
  if (rece.dyfs == 2) return;
  const bool hit = row > 0;
  if (edit_mode()) {
    enable_items(*m_var_czwj, {{1, hit}, {3, hit}});
  } else {
    enable_items(*m_var_czwj, {{1, hit}, {2, false}, {3, false}});
  }
  m_var_czwj->PopMenu(tabpage_4.PointerX(), tabpage_4.PointerY(), this);
}

void w_wjsxjnr::dw_4_doubleclicked() {
  if (rece.dyfs >= 2) return;
  const int32_t row = dw_4.GetRow();
  if (row < 1) return;
  const base::Str s = dw_4.GetItemString(row, "czwjxlh");
  if (dyqxjc(s) < 0) {
    // A check that could not be read refuses too; its reason tells it from a missing right.
    rt::MessageBox("警告", suite::with_reason("你没有调阅该文件的权限，也不能复制该文件",
                                              db::execsql.SQLErrText));
    return;
  }
  pass_var_wjsxjnr send;
  send.wj_xlh = s;
  send.dyfs = 2;
  rt::Window* further = nullptr;
  rt::OpenWithParm(further, send, "w_wjsxjnr");
}

void w_wjsxjnr::stop_save(const std::string& title, const std::string& text) {
  rt::MessageBox(title, text);
  db::sqlca.rollback();
}

void w_wjsxjnr::cb_1_clicked() {
  db::sqlca.rollback();

  dw_1.AcceptText();
  const int32_t row = std::max<int32_t>(dw_1.GetRow(), 1);
  dw_1.SetItem(row, "zynr", base::Value(std::string(mle_1.Text)));
  dw_1.SetItem(row, "wjlb", base::Value(str_wjlb));
  // Change flags stay until the final commit, so a save that fails later sends them again.
  if (dw_1.Update(true, false) != 1) {
    stop_save("错误",
              suite::with_reason("保存基本属性时，数据库操作错！！！", db::sqlca.SQLErrText));
    return;
  }

  dw_2.AcceptText();
  if (dw_2.RowCount() > 0) {
    const int16_t r = dw_2.save(rece.wj_xlh);
    if (r == -10000) {
      stop_save("提示", "有必录的关键词未录入内容，请检查，保存中断");
      return;
    }
    if (r < 0) {
      stop_save("提示", suite::with_reason(
                            "保存关键词时，数据库出错，保存中断，出错码：" + std::to_string(r),
                            dw_2.save_error));
      return;
    }
  }

  if (dw_3.Update(true, false) != 1) {
    const std::string error = db::sqlca.SQLErrText;
    db::sqlca.rollback();
    rt::MessageBox("错误", "数据库保存错" + error);
    rt::Close(*this);
    return;
  }

  std::vector<int32_t> unreadable;
  if (!files.upload(unreadable)) {
    db::sqlca.rollback();
    rt::Close(*this);
    return;
  }

  dw_4.AcceptText();
  if (dw_4.Update(true, false) != 1) {
    stop_save("错误", suite::with_reason("保存参照文件时，数据库操作错", db::sqlca.SQLErrText));
    return;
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
    return;
  }
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4}) dw->ResetUpdate();
  rt::Close(*this);
}
