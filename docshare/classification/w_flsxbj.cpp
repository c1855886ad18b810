// The classification attribute editor; see w_flsxbj.h.
#include "docshare/classification/w_flsxbj.h"

#include <cassert>
#include <vector>

#include "base/text.h"
#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/pass_var_bm.h"

namespace {

// The text stops inside the IN list on purpose: retrieve_ancestors() appends one parameter marker
// for each ancestor code and then the closing brackets. It is not a valid statement by itself.
const char* const kAncestorsQuery =
    "SELECT gw_gdgjc.gjcbm,gw_bmgjcbm.gjcsjlx,gw_bmgjcbm.gjcmc,gw_gdgjc.wjlb,gw_gdgjc.gjcsx "
    "FROM gw_bmgjcbm , gw_gdgjc WHERE ( gw_bmgjcbm.gjcbm = gw_gdgjc.gjcbm ) and ( "
    "gw_gdgjc.wjlb IN (";

}  // namespace

w_flsxbj::w_flsxbj() : rt::Window(rt::WindowType::Response) {
  Title = "分类属性编辑";
  ControlMenu = false;
  Resizable = false;
  ClientEdge = true;
  ToolbarVisible = false;
  Resize(2281, 1948);
  BackColor = 67108864;

  tab_jbsx.Move(32, 52);
  tab_jbsx.Resize(2181, 1540);
  tab_jbsx.FocusOnButtonDown = true;
  cb_5.Move(494, 1676);
  cb_6.Move(1330, 1676);
  for (rt::CommandButton* b : {&cb_5, &cb_6}) b->Resize(402, 112);
  for (rt::TabPage* p : {&tabpage_1, &tabpage_2, &tabpage_3, &tabpage_4}) {
    p->Move(18, 112);
    p->Resize(2144, 1412);
  }
  st_1.Move(224, 128);
  st_1.Resize(402, 64);
  sle_1.Move(631, 100);
  sle_1.Resize(1225, 112);
  st_5.Move(192, 324);
  st_5.Resize(498, 64);
  sle_2.Move(649, 288);
  sle_2.Resize(439, 112);
  sle_2.Limit = 6;
  st_6.Move(1138, 324);
  st_6.Resize(402, 64);
  st_2.Move(82, 540);
  st_2.Resize(965, 64);
  rb_1.Move(1029, 528);
  rb_1.Resize(402, 80);
  rb_2.Move(1458, 524);
  rb_2.Resize(402, 80);
  dw_3.Move(27, 44);
  dw_3.Resize(2085, 560);
  dw_3.Title = "上级绑定关键词";
  dw_1.Title = "本级绑定关键词";
  dw_1.Resize(2085, 560);
  for (rt::DataWindow* dw : {&dw_1, &dw_3}) dw->TitleBar = true;
  dw_2.Move(41, 64);
  dw_2.Resize(2075, 1288);
  st_3.Move(23, 64);
  st_3.Resize(453, 64);
  dw_4.Move(23, 140);
  dw_4.Resize(1006, 1268);
  st_4.Move(1047, 60);
  st_4.Resize(453, 64);
  dw_5.Move(1047, 140);
  dw_5.Resize(1065, 1264);
  for (rt::DataWindow* dw : {&dw_1, &dw_3, &dw_4, &dw_5}) dw->VScrollBar = true;
  for (rt::DataWindow* dw : {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5}) dw->LiveScroll = true;

  // The row commands are published by name as well as being methods. insertrow is a second name
  // for add, so both names have to stay registered.
  define_function("add", [this] { return add(); });
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });

  tab_jbsx.selectionchanged = [this](int32_t, int32_t newindex) {
    tab_jbsx_selectionchanged(newindex);
  };
  for (rt::DataWindow* dw : {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5}) {
    // The pointer is captured by value because the loop variable is gone when the event fires. Row
    // 0 means the click hit no row, and the current row then stays as it was.
    dw->clicked = [dw](int32_t, int32_t, int32_t row, const rt::DwObject&) {
      if (row > 0) dw->SetRow(row);
    };
  }
  dw_1.itemchanged = [this](int32_t, const rt::DwObject& dwo, const std::string& data) {
    dw_1.AcceptText();
    // The duplicate only brings a warning, and the answer 0 lets the value stand. Below level 1
    // the save removes such a row in drop_ancestor_bound(); at level 1 dw_3 is not filled, so
    // there is nothing to clash with.
    if (dwo.name == "gjcbm" && !check(base::Str(data)))
      rt::MessageBox("提示", "您所选择的关键词在上级绑定关键词中已有!!!");
    return 0;
  };
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    popup(dw_1, row);
  };
  dw_2.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    popup(dw_2, row);
  };
  dw_4.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    // Page 4 holds two lists, so dw_n has to name the one clicked before the menu opens; add() and
    // erase() choose their list by it.
    dw_n = 4;
    popup(dw_4, row);
  };
  dw_5.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    dw_n = 5;
    popup(dw_5, row);
  };
  sle_2.keydown = [this](rt::Key, int32_t) { sle_2_keydown(); };
  sle_2.modified = [this] { st_6.Text = name_of(sle_2.Text); };
  sle_2.losefocus = [this] { sle_2_losefocus(); };
  cb_5.clicked = [this] { cb_5_clicked(); };
  cb_6.clicked = [this] { rt::Close(*this); };
}

bool w_flsxbj::row_exists() const {
  // Rows count from 1, so a currentrow of 0 fails the test just as a null datastore or a row past
  // the end does. item(), the save and the restore in close() depend on this guard.
  return rece.jj && rece.currentrow >= 1 && rece.currentrow <= rece.jj->RowCount();
}

base::Str w_flsxbj::item(const char* column) const {
  return row_exists() ? rece.jj->GetItemString(rece.currentrow, column) : base::Str::null();
}

std::string w_flsxbj::code() const {
  // With sjbm "001" and bm "002" a lower node gets "001002". retrieve_ancestors() relies on this
  // form to cut the ancestors' codes out of the node's own.
  if (rece.js < 2) return item("wjlxdm").str();
  return item("sjbm").str() + item("bm").str();
}

std::string w_flsxbj::name_of(const std::string& ygbh) const {
  std::string hzm;
  db::execsql.select_into("select hzm from xt_user where ygbh = ?", {base::Value(ygbh)}, hzm);
  return hzm;
}

int32_t w_flsxbj::open() {
  // The open sequence runs once for a window, so rece is set once.
  assert(closable() && !is_open());  // only the opening window takes its parameter
  if (auto* parm = rt::message.PowerObjectParmAs<pass_var_flbm1>()) rece = *parm;
  // The name sits in a different column at each level: wjlxmc at level 1, bmnr below. close() and
  // the save make the same choice and must stay in step with this line.
  const char* name = level1() ? "wjlxmc" : "bmnr";
  if (row_exists()) {
    // The values are kept as generic values rather than text, so close() can put back exactly what
    // was read, null included.
    name_at_open_ = rece.jj->GetItem(rece.currentrow, name);
    gdrbh_at_open_ = rece.jj->GetItem(rece.currentrow, "gdrbh");
    if (level1()) kfxg_at_open_ = rece.jj->GetItem(rece.currentrow, "kfxg");
  }
  sle_1.Text = item(name).str();
  if (level1()) {
    // Level 1 uses the modifiability buttons and the routing page, so dw_2 is connected and dw_1
    // fills its page. Lower levels hide those controls, disable page 3, and share page 2 between
    // dw_3 above and dw_1 below.
    for (rt::Control* c : std::initializer_list<rt::Control*>{&st_2, &rb_1, &rb_2}) c->Show();
    tabpage_2.Enabled = true;
    tabpage_3.Enabled = true;
    dw_1.Move(32, 32);
    dw_1.Resize(2085, 1344);
    dw_1.SetTransObject(db::sqlca);
    dw_2.SetTransObject(db::sqlca);
    // Anything but "1" counts as not modifiable, a null or a missing row included, so exactly one
    // of the two buttons starts checked.
    const bool modifiable = item("kfxg") == base::Str("1");
    rb_1.Checked = modifiable;
    rb_2.Checked = !modifiable;
  } else {
    for (rt::Control* c : std::initializer_list<rt::Control*>{&st_2, &rb_1, &rb_2, &sle_2, &st_5}) {
      c->Hide();
    }
    tabpage_2.Enabled = true;
    tabpage_3.Enabled = false;
    dw_1.Move(32, 656);
    dw_1.Resize(2085, 756);
    dw_1.SetTransObject(db::sqlca);
    dw_3.SetTransObject(db::sqlca);
  }
  const base::Str gdrbh = item("gdrbh");
  sle_2.Text = gdrbh.str();
  if (!gdrbh.is_null()) st_6.Text = name_of(gdrbh.str());
  // popup() uses the menu without testing it, so it has to exist before a list can be
  // right-clicked.
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  l_m->Item(3).Visible = false;
  l_m->Item(4).Visible = false;
  dw_4.SetTransObject(db::sqlca);
  dw_5.SetTransObject(db::sqlca);
  return 0;
}

int32_t w_flsxbj::close() {
  // A failed save left its values in the opener's row; put the stored ones back, so the opener
  // shows them and no later update of its datastore sends the abandoned ones.
  if (row_written_ && row_exists()) {
    dw::DataStore& jj = *rece.jj;
    jj.SetItem(rece.currentrow, level1() ? "wjlxmc" : "bmnr", name_at_open_);
    jj.SetItem(rece.currentrow, "gdrbh", gdrbh_at_open_);
    if (level1()) jj.SetItem(rece.currentrow, "kfxg", kfxg_at_open_);
    // The status is reset last because the SetItem calls above mark the row as modified
    // themselves. Column 0 addresses the row as a whole.
    jj.SetItemStatus(rece.currentrow, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
  }
  return 0;
}

void w_flsxbj::tab_jbsx_selectionchanged(int32_t newindex) {
  switch (newindex) {
    case 2:
      // Lists load when their page is first shown, and the row count serves as the "already
      // loaded" test. Rows added but not yet saved therefore survive switching pages; an empty
      // list is queried again on each visit.
      if (dw_1.RowCount() < 1) dw_1.Retrieve(code());
      if (!level1() && dw_3.RowCount() < 1) retrieve_ancestors();
      break;
    case 3: {
      const std::string wjlxdm = item("wjlxdm").str();
      // Leaving early keeps cstjbhh as it is. Reading the stored maximum again would give numbers
      // already handed to unsaved rows a second time.
      if (dw_2.RowCount() > 0) break;
      if (dw_2.Retrieve(wjlxdm) < 1) {
        cstjbhh = 0;
      } else {
        db::execsql.select_into("select max(cstjbh) from gw_gdcstj where flbm = ?",
                                {base::Value(wjlxdm)}, cstjbhh);
      }
      break;
    }
    case 4: {
      const std::string flbm = code();
      if (dw_4.RowCount() < 1) dw_4.Retrieve(flbm);
      if (dw_5.RowCount() < 1) dw_5.Retrieve(flbm);
      break;
    }
    default:
      break;
  }
  // add() and erase() act on the page recorded here, so the number is stored for every page,
  // including those that load nothing.
  tab_n = static_cast<int16_t>(newindex);
}

void w_flsxbj::retrieve_ancestors() {
  const std::string own = code();
  // Each level takes three characters, and dropping the last three gives the parent. For
  // "001002003" the parent is "001002", the loop collects "001" and "001002", and the condition
  // ends as "IN (?, ?) )". A code of three characters or fewer has no ancestors and leaves the
  // list of codes empty.
  const std::string parent = own.size() >= 3 ? own.substr(0, own.size() - 3) : std::string();
  std::string sql = kAncestorsQuery;
  std::vector<base::Value> codes;
  for (std::size_t p = 3; p <= parent.size(); p += 3) {
    sql += codes.empty() ? "?" : ", ?";
    codes.emplace_back(parent.substr(0, p));
  }
  sql += ") )";
  // A refused replacement would leave the stored query, which is not limited to the
  // ancestors; the save's clean-up would then drop the node's own bindings.
  if (codes.empty() || dw_3.SetSQLSelect(sql, std::move(codes)) != 1) {
    dw_3.Reset();
    return;
  }
  dw_3.Retrieve();
}

bool w_flsxbj::check(const base::Str& gjcbm) const {
  // The answer depends on dw_3 having been retrieved. Page 2 loads dw_1 and dw_3 on the same
  // visit, so below level 1 dw_1 has no rows to test before the ancestors have been looked up.
  return dw_3.find_eq({{"gjcbm_lx", base::Value(gjcbm)}}, 1, dw_3.RowCount()) < 1;
}

void w_flsxbj::popup(rt::DataWindow& list, int32_t row) {
  if (row < 1) {
    l_m->Item(2).Enabled = false;
  } else {
    l_m->Item(2).Enabled = true;
    // The clicked row becomes the current one because erase() takes its target from GetRow(), not
    // from the mouse position.
    list.SetRow(row);
  }
  l_m->PopMenu(PointerX(), PointerY(), this);
}

int32_t w_flsxbj::add() {
  switch (tab_n) {
    case 2: {
      // InsertRow(0) appends and returns the new row's number. The node's code is filled in at
      // once, since the new row has to carry the classification it belongs to when it is saved.
      const int32_t row = dw_1.InsertRow(0);
      dw_1.SetItem(row, "wjlb", base::Value(code()));
      dw_1.SetItem(row, "gw_gdgjc_sfbl", base::Value(int32_t{0}));
      break;
    }
    case 3: {
      // The counter goes up before it is used: with a stored maximum of 4 the new step gets number
      // 5, and the first step of an empty path gets 1.
      ++cstjbhh;
      const int32_t row = dw_2.InsertRow(0);
      dw_2.SetItem(row, "cstjbh", base::Value(int32_t{cstjbhh}));
      dw_2.SetItem(row, "flbm", base::Value(item("wjlxdm")));
      break;
    }
    case 4: {
      rt::DataWindow& list = dw_n == 4 ? dw_4 : dw_5;
      const int32_t row = list.InsertRow(0);
      list.SetItem(row, "wjflbm", base::Value(code()));
      break;
    }
    default:
      break;
  }
  return 0;
}

int32_t w_flsxbj::erase() {
  switch (tab_n) {
    case 2:
      if (dw_1.GetRow() > 0) dw_1.DeleteRow(dw_1.GetRow());
      break;
    case 3:
      // Steps can only be taken off the end, so no number is removed from the middle of a path.
      // With three rows, row 2 is refused and row 3 goes; in an empty list both tests fail and
      // nothing happens.
      if (dw_2.GetRow() < dw_2.RowCount()) {
        rt::MessageBox("提示", "您只能删除最后一条记录");
      } else if (dw_2.GetRow() > 0) {
        dw_2.DeleteRow(dw_2.GetRow());
      }
      break;
    case 4: {
      rt::DataWindow& list = dw_n == 4 ? dw_4 : dw_5;
      if (list.GetRow() > 0) list.DeleteRow(list.GetRow());
      break;
    }
    default:
      break;
  }
  return 0;
}

void w_flsxbj::drop_ancestor_bound() {
  int32_t n = dw_1.RowCount();
  for (int32_t i = 1; i <= n; ++i) {
    const base::Str gjcbm = dw_1.GetItemString(i, "gjcbm");
    if (gjcbm.is_null() || !check(gjcbm)) {
      dw_1.DeleteRow(i);
      // The rows below move up after a deletion, so the index steps back to look at the same
      // position again. If row 2 of 3 goes, the old row 3 is now row 2 and n is 2; without the
      // step it would be skipped.
      --i;
      --n;
    }
  }
}

void w_flsxbj::error_exit() {
  // The message is copied before the rollback, which is itself a database call and may overwrite
  // SQLErrText.
  const std::string error = db::sqlca.SQLErrText;
  db::sqlca.rollback();
  rt::MessageBox("错误", "保存变更时出现错误，请记录错误信息：" + error, rt::Icon::StopSign);
}

void w_flsxbj::cb_5_clicked() {
  const bool row = row_exists();
  dw::DataStore* jj = rece.jj;
  // Writes into the opener's row go through this helper, so row_written_ is set whenever the row
  // differs from what close() may have to restore. Without a row it does nothing.
  auto put = [&](const char* column, const base::Value& value) {
    if (row) {
      jj->SetItem(rece.currentrow, column, value);
      row_written_ = true;
    }
  };
  // Change flags stay until the commit, so a save that fails later sends everything again.
  if (level1()) {
    put("wjlxmc", base::Value(std::string(sle_1.Text)));
    put("kfxg", base::Value(int32_t{rb_1.Checked ? 1 : 0}));
    // The second argument false keeps the change flags after a successful update. If dw_1 fails,
    // dw_2 is not tried, and the rollback undoes what was already sent.
    if (dw_1.Update(true, false) != 1 || dw_2.Update(true, false) != 1) {
      error_exit();
      return;
    }
  } else {
    put("bmnr", base::Value(std::string(sle_1.Text)));
    // This has to run before the update of dw_1, so that keywords bound by an ancestor, and rows
    // with no keyword, are not stored for this node.
    drop_ancestor_bound();
    if (dw_1.Update(true, false) != 1) {
      error_exit();
      return;
    }
  }
  put("gdrbh", base::Value(std::string(sle_2.Text)));
  // Each list's update writes all of its rows or none of them.
  if (dw_4.Update(true, false) != 1) rt::MessageBox("提示", "部门可调阅范围未保存成功！！！");
  if (dw_5.Update(true, false) != 1) rt::MessageBox("提示", "人员可调阅范围未保存成功！！！");
  if (row && jj->Update(true, false) != 1) {
    error_exit();
    return;
  }
  if (!db::sqlca.commit()) {
    error_exit();
    return;
  }
  // dw_3 is left out because it only shows the ancestors' keywords and is not updated here.
  for (dw::DataStore* dw : std::initializer_list<dw::DataStore*>{&dw_1, &dw_2, &dw_4, &dw_5})
    dw->ResetUpdate();
  if (row) jj->ResetUpdate();
  // Cleared before closing, since close() would otherwise put the old values back over the ones
  // just committed.
  row_written_ = false;
  rt::Close(*this);
}

void w_flsxbj::sle_2_keydown() {
  // The event comes for each key pressed in the field; only F2 opens the list of users.
  if (!rt::KeyDown(rt::Key::F2)) return;
  suite::pass_var_bm request;
  request.sqlsyn = base::Str("select ygbh,hzm from xt_user");
  request.dwform = base::Str("ygbh_t.text='员工编号'\thzm_t.text='员工姓名'");
  request.return_colname = base::Str("ygbh");
  rt::OpenWithParm("w_choose_bm", request);
  // A chooser closed without a reply leaves the field as it was.
  if (!rt::message.ReplySet()) return;
  sle_2.Text = rt::message.StringParm.str();
  // The name is looked up here directly, so it follows the chosen number without waiting for an
  // edit event.
  st_6.Text = name_of(sle_2.Text);
}

void w_flsxbj::sle_2_losefocus() {
  const std::string stored = item("gdrbh").str();
  const std::string text = sle_2.Text;
  // An empty or unchanged number leaves the displayed name alone and saves a query.
  if (text != stored && !text.empty()) st_6.Text = name_of(text);
}
