// The document window; see w_wjsxjnr.h.
#include "docshare/document/w_wjsxjnr.h"

#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "database/transaction.h"
#include "docshare/document/save_chain.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace {

// Shows one document on its tab pages, for editing or for consulting, and saves it. The
// constructor lays out the controls and wires the events. After that, open takes the passed record
// into rece, retrieves the pages by rece.wj_xlh, lets rece.dyfs decide which controls accept
// entry, and builds the two pop-up menus. From then on the handlers pass the work to attributes,
// files and references, choosing by the current page dqy or the row that was hit. cb_1_clicked
// gathers the pages' writes into one ordered list of steps and commits at the end.
constexpr int32_t kConsultColour = 80269524;

// Items not listed keep the state they had. dw_4_rbuttondown relies on this: it does not mention
// item 4, which stays off because open disabled it.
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
  attributes.lay_out({.form_width = 2500, .lower_height = 880, .path_width = 1260});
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

  // dqy is the page number that add and dele test: 3 for attachments, 4 for references. It starts
  // at 0, so until a selection change arrives both do nothing.
  tab_1.selectionchanged = [this](int32_t, int32_t newindex) {
    dqy = static_cast<int16_t>(newindex);
  };
  tv_1.rightclicked = [this](rt::TreeHandle) { tv_1_rightclicked(); };
  dw_3.clicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) dw_3.SetRow(row);
  };
  files.open_on_double_click([this] { return openfj(); });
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
  // The open sequence runs once for a window, so rece is set once.
  assert(closable() && !is_open());  // only the opening window takes its parameter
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
  // The last row supplies the number, so the rows must come back in ascending order for zdxh to be
  // the highest in use. A last row holding "07" gives 7; an empty list or a failed retrieval gives
  // 0.
  zdxh = n > 0 ? base::Integer(dw_3.GetItemString(n, "gw_wjnr_fjh")) : int16_t{0};
  dw_4.Retrieve(rece.wj_xlh);
  attributes.show_content();
  db::execsql.select_into("select ygbh from xt_user where uname = ?", {rt::global("user_name")},
                          ygbhh);

  if (edit_mode()) {
    dw_2.edit_enabled = true;
    cb_1.Show();
    cb_2.Show();
    cb_3.Hide();
  } else {
    // This is the value of kConsultColour written as text; change them together, or the lists and
    // mle_1 differ in colour.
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

  str_wjlb = attributes.classification();
  attributes.show_classification(str_wjlb, dw_2, rece.wj_xlh);

  m_var_czwj = std::make_unique<suite::m_rb_tool>();
  m_var_czwj->Item(4).Enabled = false;
  m_var_fj = std::make_unique<suite::m_fjcl>();

  // A document whose gdr is null gets the routing list dw_wjcdzt, the others dw_wjcdzt_gdwj. dw_5
  // is left out of the transaction loop above because its data object is settled only here, ahead
  // of SetTransObject and Retrieve.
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
  // A focus change can report row 0 when the list is empty; such a row is ignored and mle_2 keeps
  // its text.
  if (row < 1 || row > dw_5.RowCount()) return;
  mle_2.Text = dw_5.GetItemString(row, "dxx").str();
}

void w_wjsxjnr::tv_1_rightclicked() {
  const std::optional<base::Str> r = attributes.choose_classification(*this, str_wjlb);
  // An empty reply, like the shown classification, changes nothing here.
  if (!r || r->str().empty() || r->str() == str_wjlb.str()) return;
  // Handle 0 addresses the whole tree, so the old path is cleared before reclassify works with the
  // new code.
  tv_1.DeleteItem(0);
  str_wjlb = docshare::AttributesPage::chosen_code(*r);
  attributes.reclassify(str_wjlb, dw_2, rece.wj_xlh);
}

int32_t w_wjsxjnr::add() {
  if (dqy == 3) {
    files.add_row(zdxh, ygbhh);
    return 0;
  }
  if (dqy == 4) return references.choose();
  return 0;
}

int32_t w_wjsxjnr::dele() {
  if (dqy == 3) {
    files.remove_row(zdxh);
  } else if (dqy == 4) {
    references.remove_current();
  }
  return 0;
}

int32_t w_wjsxjnr::openfj() { return files.open(edit_mode()); }
int32_t w_wjsxjnr::xz() { return files.import_file(); }
int32_t w_wjsxjnr::saveas() { return files.export_file(); }

void w_wjsxjnr::dw_3_rbuttondown(int32_t row) {
  // A hit row becomes current first, so the menu opens with the row under the pointer selected. In
  // edit mode a click beside the rows leaves item 2 alone enabled; in consult mode item 1 is the
  // most a click can offer.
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
  // A reference opens in a further instance, leaving this one as it is.
  references.open_cited([](const pass_var_wjsxjnr& send) {
    rt::Window* further = nullptr;
    rt::OpenWithParm(further, send, "w_wjsxjnr");
  });
}

void w_wjsxjnr::cb_1_clicked() {
  // Ends whatever was still open on sqlca, so the commit below covers this save's own statements.
  db::sqlca.rollback();
  // A failed attachment update or upload closes the window; any other failure leaves it
  // open.
  std::vector<int32_t> unreadable;
  const std::vector<docshare::SaveStep> steps{
      docshare::update_attributes(attributes, str_wjlb),
      docshare::save_keywords(dw_2, rece.wj_xlh),
      docshare::update_attachments(dw_3, docshare::SaveEnding::Close),
      docshare::upload_attachments(files, unreadable, docshare::SaveEnding::Close),
      docshare::update_references(dw_4),
  };
  // A true answer stops the save before the commit and before the change flags are reset. Where
  // the window stays open, the flags still mark the changes, so another click on cb_1 attempts the
  // same rows again.
  if (docshare::run_save_steps(*this, steps)) return;
  if (!docshare::commit_save(unreadable)) return;
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4}) dw->ResetUpdate();
  rt::Close(*this);
}
