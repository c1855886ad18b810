// The routing-relation sheet: the tree, the send targets and the edits of departments and
// persons; the pane layout and the picture switch are the explorer family's.
#include "docadmin/routing/w_wjcdgx.h"

#include "database/transaction.h"
#include "docshare/explorer/tree_drag.h"
#include "docshare/explorer/tree_pictures.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/pass_var2.h"
#include "suite/rights.h"

// Maintains who may send documents to whom, through a tree of departments and persons and a list
// of the clicked person's targets. open loads two stores and builds the tree from them; a click on
// a person makes listview_d retrieve his relations into a third, fwdx, and records him in fwrbm.
// insertrow and erase change fwdx, have save_fwdx store it and only then touch the list. Stores,
// tree and list are joined by employee number and department code, looked up with row_of. test is
// a shared buffer, so the methods reload it from the tree before reading it.
w_wjcdgx::w_wjcdgx() {
  Title = "文件传递关系定义";
  Resize(2011, 1628);

  st_2.Move(878, 120);
  st_2.Resize(14, 1348);
  st_2.Pointer = "SizeWE!";
  st_2.BackColor = 0;

  st_1.Move(896, 60);
  st_1.Resize(402, 48);

  tv_1.Move(23, 124);
  tv_1.Resize(850, 1344);
  tv_1.TabOrder = 10;
  tv_1.LinesAtRoot = true;
  tv_1.PictureWidth = 16;
  tv_1.PictureHeight = 16;
  // The position in this list is the picture's index: build_tree gives departments 1 and, when
  // selected, 2, and persons 3. Reordering the names would change the icons.
  for (const char* picture : {"Library!", "LibraryList!", "Custom076!", "Update!"}) {
    tv_1.AddPicture(picture);
  }

  lv_1.Move(896, 120);
  lv_1.Resize(1074, 1344);
  lv_1.TabOrder = 20;
  lv_1.AddLargePicture("Custom039!");
  lv_1.AddSmallPicture("Custom039!");
  // Two columns to match the tab in add_target's label: the department before it, the person's
  // name after it.
  lv_1.constructor = [this] {
    lv_1.AddColumn("部门名", rt::Alignment::Left, 400);
    lv_1.AddColumn("人员汉字名", rt::Alignment::Left, 500);
    return 0;
  };

  // The bar is not a pane: it keeps its design height whatever the window's size.
  layout.follow(tv_1, layout.record, docshare::Follow::Height);
  layout.follow(lv_1, layout.record1, docshare::Follow::WidthAndHeight);
  layout.splitter(st_2, tv_1, lv_1);
  docshare::switch_pictures_on_expansion(tv_1, test);
  docshare::drag_on_left_button(tv_1);

  tv_1.clicked = [this](rt::TreeHandle h) { tree_clicked(h); };
  tv_1.rightclicked = [this](rt::TreeHandle h) { tree_rightclicked(h); };
  lv_1.rightclicked = [this](int32_t) { pop_menu(); };

  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("process", [this] { return process(); });
}

w_wjcdgx::~w_wjcdgx() = default;

int32_t w_wjcdgx::open() {
  // When the ancestor's open refuses, the stores and l_m stay null; pop_menu, listview_d and
  // process test for that.
  if (w_tycl::open() != 0) return 0;
  gnkq = 1;
  fwdx = std::make_unique<dw::DataStore>("dw_rygx");
  fwdx->SetTransObject(db::sqlca);
  account = std::make_unique<dw::DataStore>("dw_bmgl");
  account->SetTransObject(db::sqlca);
  const int32_t d = account->Retrieve(rt::global("ztbm").as_str());
  rybm = std::make_unique<dw::DataStore>("dw_yhgl");
  rybm->SetTransObject(db::sqlca);
  const int32_t p = rybm->Retrieve();
  build_tree();
  fwrbm = "none";
  if (d == 0) {
    rt::MessageBox("提示", "系统内未设置任何部门，不能进行发文关系定义");
    gnkq = 0;
  }
  // With 2 persons gnkq becomes 0, with 3 it stays as it was; a failed retrieval, giving a
  // negative count, lands here too. activate turns a 0 into disabled menu entries.
  if (p < 3) {
    rt::MessageBox("提示", "系统内人员未超过2人，不能进行发文关系定义");
    gnkq = 0;
  }
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  // The rights are read once and used twice: for the pop-up entries here, and inside insertrow and
  // erase, which can also be called by name without this menu.
  right_i_ = suite::ckgnjc("i");
  right_d_ = suite::ckgnjc("d");
  l_m->Item(1).Enabled = right_i_;
  l_m->Item(2).Enabled = right_d_;
  l_m->Item(3).Enabled = false;
  l_m->Item(4).Enabled = false;
  return 0;
}

int32_t w_wjcdgx::activate() {
  w_tycl::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  rt::Menu* edit = suite::m_id == nullptr ? nullptr : suite::m_id->find("m_edit");
  if (edit == nullptr) return 0;
  rt::Menu* m_insert = edit->find("m_insert");
  rt::Menu* m_delete = edit->find("m_delete");
  if (m_insert != nullptr) m_insert->ToolbarItemText = "增加新的可发文人员";
  // Comes after ckqx, so whatever that call set, both entries end up disabled when open found too
  // few departments or persons.
  if (gnkq == 0) {
    if (m_insert != nullptr) m_insert->Enabled = false;
    if (m_delete != nullptr) m_delete->Enabled = false;
  }
  return 0;
}

int32_t w_wjcdgx::resize(int16_t, int16_t, int16_t) {
  layout.resize({&tv_1, &lv_1});
  return 0;
}

// Relies on rybm being ordered by department code. With codes 01, 01, null, 02 department 01 takes
// rows 1 to 3 and stops at row 4, where 02 begins; with 01, 02, 01 the third person would appear
// nowhere.
void w_wjcdgx::build_tree() {
  const int32_t persons = rybm->RowCount();
  for (int32_t d = 1; d <= account->RowCount(); ++d) {
    const base::Str bmbm = account->GetItemString(d, "bmbm");
    rt::TreeViewItem department;
    department.Label = account->GetItemString(d, "bmm").str();
    department.Data = base::Value(bmbm);
    department.PictureIndex = 1;
    department.SelectedPictureIndex = 2;
    const rt::TreeHandle parent = tv_1.InsertItemLast(0, department);
    const int32_t first = row_of(*rybm, "bmbm", bmbm);
    // A department without persons keeps its node and simply gets no children.
    if (first < 1) continue;
    // The department's persons are the consecutive rows from its first one; a row without a
    // code goes with them.
    for (int32_t p = first; p <= persons; ++p) {
      const base::Str code = rybm->GetItemString(p, "bmbm");
      if (!code.is_null() && !code.same(bmbm)) break;
      rt::TreeViewItem person;
      person.Label = rybm->GetItemString(p, "hzm").str();
      person.Data = base::Value(rybm->GetItemString(p, "ygbh"));
      person.PictureIndex = 3;
      person.SelectedPictureIndex = 3;
      tv_1.InsertItemLast(parent, person);
    }
  }
}

void w_wjcdgx::tree_clicked(rt::TreeHandle handle) {
  if (handle < 1 || tv_1.GetItem(handle, test) != 1) return;
  kmbm = test.Data.as_str();
  // Level 1 is a department, inserted at the root; deeper items are persons. fwrbm has to follow
  // the list, because erase uses it as the sender of the relation to delete.
  if (test.Level > 1) {
    listview_d(kmbm, test.Level);
    fwrbm = kmbm;
  } else {
    fwrbm = "none";
    lv_1.DeleteItems();
  }
}

void w_wjcdgx::tree_rightclicked(rt::TreeHandle handle) {
  if (handle < 1 || tv_1.GetItem(handle, test) != 1) return;
  if (test.Level > 1) pop_menu();
}

void w_wjcdgx::pop_menu() {
  if (!l_m) return;
  pop_at_frame_pointer(*l_m);
}

// Returns 100 with the list emptied when the employee number is null or unknown. A relation whose
// receiver, or the receiver's department, is not among the loaded rows is skipped, so list
// positions can differ from fwdx rows: if row 2 is skipped, item 2 stands for row 3.
int32_t w_wjcdgx::listview_d(const base::Str& kmbmbl, int16_t) {
  lv_1.DeleteItems();
  if (kmbmbl.is_null() || !rybm || row_of(*rybm, "ygbh", kmbmbl) < 1) return 100;
  const int32_t n = fwdx->Retrieve(kmbmbl);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t person = row_of(*rybm, "ygbh", fwdx->GetItemString(i, "swrybm"));
    if (person < 1) continue;
    const int32_t department = row_of(*account, "bmbm", rybm->GetItemString(person, "bmbm"));
    if (department < 1) continue;
    add_target(account->GetItemString(department, "bmm"), rybm->GetItemString(person, "hzm"),
               rybm->GetItemString(person, "ygbh"));
  }
  return 0;
}

int32_t w_wjcdgx::insertrow() {
  if (!right_i_) return 0;
  // The sender is the tree's current item, not fwrbm: an arrow key can move the current item while
  // the list still shows the person clicked before.
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 1 || tv_1.GetItem(current, test) != 1) return 0;
  const base::Str sender = test.Data.as_str();
  if (sender.is_null()) {
    rt::MessageBox("错误", "该人员未定义员工编号，不能增加可发文对象");
    return -1;
  }
  if (test.Level == 1) return 0;
  rt::OpenWithParm("w_xzry", sender, this);
  const base::Str reply = rt::message.StringParm;
  if (reply == "no select") return 0;
  // The reply is matched against uname, while relations are stored by employee number, hence the
  // detour through rybm; an unknown name ends without a change.
  const int32_t person = row_of(*rybm, "uname", reply);
  if (person < 1) return 0;
  const base::Str receiver = rybm->GetItemString(person, "ygbh");
  const base::Str hzm = rybm->GetItemString(person, "hzm");
  const int32_t department = row_of(*account, "bmbm", rybm->GetItemString(person, "bmbm"));
  const base::Str bmm = department > 0 ? account->GetItemString(department, "bmm") : base::Str();
  const int32_t row = fwdx->InsertRow(0);
  fwdx->SetItem(row, "fwrybm", base::Value(sender));
  fwdx->SetItem(row, "swrybm", base::Value(receiver));
  if (!save_fwdx()) return 0;
  // Stored for the selected person; shown only when the list is his.
  if (sender == fwrbm) add_target(bmm, hzm, receiver);
  return 0;
}

int32_t w_wjcdgx::erase() {
  if (!right_d_) return 0;
  const int32_t index = lv_1.SelectedIndex();
  if (index < 1) return 0;
  rt::ListViewItem item;
  if (lv_1.GetItem(index, item) != 1) return 0;
  // Searched by sender and receiver, since a list index is no row number in fwdx; add_target put
  // the receiver's employee number into Data.
  const int32_t row =
      fwdx->find_eq({{"fwrybm", base::Value(fwrbm)}, {"swrybm", base::Value(item.Data.as_str())}},
                    1, fwdx->RowCount());
  if (row < 1) return 0;
  fwdx->DeleteRow(row);
  if (save_fwdx()) lv_1.DeleteItem(index);
  return 0;
}

bool w_wjcdgx::save_fwdx() {
  // Update leaves the change flags set, so that after a failed write or commit discard_changes can
  // remove the inserted row or bring back the deleted one; they are cleared only once the commit
  // has succeeded.
  if (fwdx->Update(true, false) == 1 && db::sqlca.commit()) {
    fwdx->ResetUpdate();
    return true;
  }
  db::sqlca.rollback();
  fwdx->discard_changes();
  return false;
}

void w_wjcdgx::add_target(const base::Str& bmm, const base::Str& hzm, const base::Str& ygbh) {
  rt::ListViewItem item;
  item.Label = bmm.str() + "\t" + hzm.str();
  item.Data = base::Value(ygbh);
  item.PictureIndex = 1;
  lv_1.AddItem(item);
  lv_1.View = rt::ListViewView::Report;
}

int32_t w_wjcdgx::process() {
  if (!account || account->RowCount() == 0) return 0;
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 1 || tv_1.GetItem(current, test) != 1) return 0;
  if (test.Level > 1) {
    // A negative answer means the person is the logged-in user. That check is skipped for
    // departments, so the call with "be" below can ignore its result.
    if (sxbj("ye") < 0) {
      rt::MessageBox("错误", "编辑用户错", rt::Icon::StopSign);
      return -1;
    }
    return 0;
  }
  sxbj("be");
  return 0;
}

int32_t w_wjcdgx::sxbj(const base::Str& dyfs) {
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 1 || tv_1.GetItem(current, test) != 1) return 0;
  const bool department = dyfs == "be";
  // A reference, not a copy: the attribute window receives a pointer to this same store, and the
  // label and key are read back from it after the window closes.
  dw::DataStore& ds = department ? *account : *rybm;
  const char* key = department ? "bmbm" : "ygbh";
  const char* name = department ? "bmm" : "hzm";
  const int32_t row = row_of(ds, key, test.Data.as_str());
  if (row < 1) return 0;
  if (!department && rybm->GetItemString(row, "uname") == rt::global("user_name").as_str()) {
    rt::MessageBox("错误", "不能编辑正在使用的用户", rt::Icon::StopSign);
    return -1;
  }
  suite::pass_var2 parm;
  parm.dw = &ds;
  parm.row = row;
  parm.dyfs = dyfs;
  rt::OpenWithParm(department ? "w_qxgl_bmsxbj" : "w_qxgl_yfsxbj", parm, this);
  // On "error" the node stays as it was. Otherwise label and key are both refreshed, because later
  // lookups go by the node's Data and would miss a changed code.
  if (rt::message.StringParm == "error") return 0;
  test.Label = ds.GetItemString(row, name).str();
  test.Data = base::Value(ds.GetItemString(row, key));
  tv_1.SetItem(current, test);
  return 0;
}

// The search starts at row 1, so the first match counts; build_tree depends on that to find where
// a department's persons begin.
int32_t w_wjcdgx::row_of(const dw::DataStore& ds, const char* column, const base::Str& value) {
  return ds.find_eq({{column, base::Value(value)}}, 1, ds.RowCount());
}
