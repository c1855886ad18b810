// The template sheet; see w_wbcxmb.h.
#include "docadmin/codetables/w_wbcxmb.h"

#include <string>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docadmin/codetables/code_table_save.h"
#include "docadmin/codetables/m_rb_lr_wjlxbm.h"
#include "docshare/document/attachment_files.h"
#include "runtime/file_functions.h"
#include "runtime/globals.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/m_main_mid.h"
#include "suite/rights.h"

namespace {

// Maintains the file templates of the external program selected in ddlb_1. Changing the program
// reloads the rows, the number counter zdh and the suffix hzmm. Rows are edited in dw_1 and stored
// on sqlca, whereas a template's content bypasses the list and is read and written on execsql by
// wjlxdm and mbbm. process fills the current row's template from a chosen file; search writes the
// content to a temporary file, runs the program on it and stores what the file holds afterwards.
base::Str three_digits(int32_t n) { return base::Right("000" + std::to_string(n), 3); }

// A path of a command line without its first and last character (its double quotes).
std::string without_ends(const std::string& path) {
  // Mid counts from 1, so a quoted path of 10 characters yields the 8 from position 2 on. The path
  // must really be quoted, or its own first and last characters are lost.
  const base::Str s(path);
  return base::Mid(s, 2, base::Len(s) - 2).str();
}

}  // namespace

w_wbcxmb::w_wbcxmb() {
  Title = "定义外部程序模板";
  Move(22, 3);
  Resize(2181, Height);
  st_1.Move(50, 28);
  st_1.Resize(631, 76);
  st_1.FaceName = "Arial";
  st_1.TextSize = -12;
  st_1.Weight = 400;
  ddlb_1.Move(722, 28);
  ddlb_1.Resize(1344, 796);
  ddlb_1.TabOrder = 10;
  ddlb_1.selectionchanged.extend([this](int32_t) { change_program(); });
  dw_1.Move(41, 140);
  dw_1.Resize(2030, 900);
  dw_1.SetDataObject("dw_wbcxmb");
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    right_click(row);
  };
  define_function("print", [this] { return print(); });
  define_function("erase", [this] { return erase(); });
  define_function("insertrow", [this] { return insertrow(); });
  define_function("save", [this] { return save(); });
  define_function("search", [this] { return search(); });
  define_function("process", [this] { return process(); });
}

int32_t w_wbcxmb::open() {
  if (suite::w_tycl1::open() != 0) return 0;
  ddlb_1.createitem("select wjlxmc,wjlxdm from gw_bmwjlx");
  load_program();
  l_m = std::make_unique<m_rb_lr_wjlxbm>();
  rights_ = codetables::RowRights::ask();
  consult_ = suite::ckgnjc("f");
  read_in_ = suite::ckgnjc("p");
  l_m->Item(1).Enabled = rights_.insert;
  l_m->Item(2).Enabled = rights_.erase;
  l_m->Item(3).Enabled = rights_.save;
  l_m->Item(4).Enabled = consult_;
  // Only the caption changes; the item still calls search, as item 5 still calls process.
  l_m->Item(4).Text = "查阅外部程序模板";
  l_m->Item(5).Enabled = read_in_;
  l_m->Item(5).Text = "读入外部程序模版文件";
  return 0;
}

int32_t w_wbcxmb::activate() {
  suite::w_tycl1::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  suite::set_edit_entry_text(8, "读入");
  suite::set_edit_entry_text(7, "查阅");
  return 0;
}

base::Str w_wbcxmb::program() const {
  // Null marks that no program is selected; insertrow refuses to add a row then.
  if (ddlb_1.SelectedIndex() < 1) return base::Str::null();
  return base::Str(ddlb_1.getdata());
}

void w_wbcxmb::load_program() {
  const base::Str code = program();
  dw_1.Retrieve(code);
  // With no program selected the code is null, and a comparison with null matches no row, so the
  // maximum is null too. The same happens for a program without templates.
  db::execsql.select_into("select max(mbbm) from gw_wbwjmb where wjlxdm = ?", {code}, zdh);
}

void w_wbcxmb::right_click(int32_t row) {
  if (row > 0) dw_1.SetRow(row);
  if (!l_m) return;
  // Rights are asked again only when a row was hit; beside the rows the three items go off
  // whatever the rights are.
  if (row > 0) {
    rights_.erase = suite::ckgnjc("d");
    consult_ = suite::ckgnjc("f");
    read_in_ = suite::ckgnjc("p");
  }
  l_m->Item(2).Enabled = row > 0 && rights_.erase;
  l_m->Item(4).Enabled = row > 0 && consult_;
  l_m->Item(5).Enabled = row > 0 && read_in_;
  pop_at_frame_pointer(*l_m);
}

void w_wbcxmb::change_program() {
  // Must come before Reset, which drops the rows with their pending changes. The list box already
  // shows the new program here, but each inserted row carries its own wjlxdm, so a save still
  // files it under the former one.
  if (dw_1.ModifiedCount() > 0 || dw_1.DeletedCount() > 0) {
    if (rt::MessageBox("提示", "刚作的改动要保存吗？", rt::Icon::Question, rt::Buttons::YesNo) == 1)
      save();
  }
  dw_1.Reset();
  load_program();
  base::Str suffix = base::Str::null();
  db::execsql.select_into("select bzhzm from gw_bmwjlx where wjlxdm = ?", {program()}, suffix);
  // A program without a suffix gets an empty one, which makes process offer all files.
  hzmm = suffix.is_null() ? base::Str("") : suffix;
}

int32_t w_wbcxmb::print() {
  dw_1.Print();
  return 0;
}

int32_t w_wbcxmb::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1 || !rights_.erase) return 100;
  const int32_t n = base::Long(zdh);
  // Deleting the highest number frees it: with "007" gone the counter is "006" and the next insert
  // takes "007" again. Deleting another row leaves the counter alone.
  if (dw_1.GetItemString(row, "mbbm") == zdh && n > 1) zdh = three_digits(n - 1);
  dw_1.DeleteRow(row);
  return 0;
}

int32_t w_wbcxmb::insertrow() {
  const base::Str code = program();
  if (!rights_.insert || code.is_null()) return 0;
  // Stops at the last three-digit number, as three_digits(1000) would give "000".
  if (base::Long(zdh) >= 999) {
    rt::MessageBox("提示", "本外部程序的模板编码已满，不能再增加新的模板。");
    return 0;
  }
  const int32_t row = dw_1.InsertRow(0);
  if (zdh.is_null()) zdh = "";
  zdh = three_digits(base::Long(zdh) + 1);
  // The two columns set here form the key by which process and search find the template's content.
  dw_1.SetItem(row, "mbbm", base::Value(zdh));
  dw_1.SetItem(row, "wjlxdm", base::Value(code));
  return 0;
}

int32_t w_wbcxmb::save() {
  if (!rights_.save) return 0;
  return codetables::save_list(dw_1) < 0 ? -1 : 0;
}

int32_t w_wbcxmb::process() {
  // The filter is a pair of shown text and pattern: the suffix "doc" gives "*.doc,*.doc".
  const std::string filter =
      hzmm.empty() ? std::string("全部文件,*.*") : "*." + hzmm.str() + ",*." + hzmm.str();
  const int32_t row = dw_1.GetRow();
  if (row < 1 || !read_in_) return 100;
  const base::Str wjlxdm = dw_1.GetItemString(row, "wjlxdm");
  const base::Str mbbm = dw_1.GetItemString(row, "mbbm");
  std::string path, name;
  if (rt::GetFileOpenName("选择用于模版的文件", path, name, "", filter) != 1) return 0;
  if (docshare::refuse_database_file(path)) return 0;
  base::Blob content;
  docshare::read_file_in_pieces(path, content);
  // Leaves before the update, so an empty file cannot replace a stored template.
  if (content.empty()) {
    rt::MessageBox("提示", "所选文件没有内容，模板未读入");
    return 0;
  }
  db::execsql.update_blob("update gw_wbwjmb set mbnr = ? where wjlxdm = ? and mbbm = ?",
                          {base::Value(std::move(content)), wjlxdm, mbbm});
  // A negative code is a database error. No error but no row changed means the row exists only in
  // the list so far, hence the request to save it first.
  if (db::execsql.SQLCode < 0) {
    rt::MessageBox("提示", "数据库出错，模板未读入" + db::execsql.SQLErrText);
  } else if (db::execsql.SQLNRows < 1) {
    rt::MessageBox("提示", "请先保存本行，模板未读入");
  } else {
    rt::MessageBox("提示", "模板读入成功");
  }
  return 0;
}

int32_t w_wbcxmb::search() {
  const int32_t row = dw_1.GetRow();
  if (row < 1 || !consult_) return 100;
  const base::Str wjlxdm = dw_1.GetItemString(row, "wjlxdm");
  const base::Str mbbm = dw_1.GetItemString(row, "mbbm");
  std::string prog, temp;
  // Only found goes on, with prog and temp filled; the other answers end the consult before
  // anything is read.
  switch (docshare::program_files(wjlxdm, prog, temp)) {
    case docshare::ProgramFiles::no_program:
      return 100;
    case docshare::ProgramFiles::no_temporary:
      return -1;
    case docshare::ProgramFiles::found:
      break;
  }
  rt::SetPointer(rt::Pointer::HourGlass);
  base::Blob content;
  if (db::execsql.select_blob("select mbnr from gw_wbwjmb where wjlxdm = ? and mbbm = ?",
                              {wjlxdm, mbbm}, content) < 0) {
    rt::MessageBox("db err", db::execsql.SQLErrText);
    // Drops anything partly read, so a failed read ends in the empty check below.
    content.clear();
  }
  if (content.empty()) {
    rt::MessageBox("提示", "没有任何可查阅的模版文件");
    return -1;
  }
  // The program must never run on what an earlier consult left in the file.
  if (docshare::refuse_database_file(temp)) return -1;
  if (!docshare::write_temporary_in_pieces(temp, content)) {
    rt::MessageBox("错误", "临时文件处理出错1");
    return -1;
  }
  const std::string qtemp = docshare::quoted_path(temp);
  // prog keeps its quotes for the command line, while FileExists needs the bare path.
  const std::string program_path = without_ends(prog);
  if (!rt::FileExists(program_path)) {
    rt::MessageBox("错误提示", "外部程序" + program_path + "未找到");
    return -1;
  }
  const std::string temp_path = without_ends(qtemp);
  if (!rt::FileExists(temp_path)) {
    rt::MessageBox("错误提示", "外部程序使用的临时文件" + temp_path + "未找到");
    return -1;
  }
  // The steps below read the temporary file back, so they depend on this call returning only once
  // the program is finished with it.
  rt::OpenWithParm("w_run_extr", base::Str(prog + " " + qtemp), this);

  rt::SetPointer(rt::Pointer::HourGlass);
  docshare::read_file_in_pieces(temp, content);
  // The list's changes are stored silently, and only with the save right; the flags go only
  // with a stored commit.
  if (rights_.save) {
    if (dw_1.Update(true, false) == 1 && db::sqlca.commit()) {
      dw_1.ResetUpdate();
    } else {
      db::sqlca.rollback();
    }
  }
  // An emptied file ends here and the stored template keeps its former content. The list's changes
  // have been handled by then, independently of this outcome.
  if (content.empty()) {
    rt::MessageBox("提示", "所选文件没有内容，模板未读入");
    return -1;
  }
  db::execsql.update_blob("update gw_wbwjmb set mbnr = ? where wjlxdm = ? and mbbm = ?",
                          {base::Value(std::move(content)), wjlxdm, mbbm});
  // No row changed counts as a failure too, for instance when the template's row was deleted in
  // the meantime.
  if (db::execsql.SQLCode < 0 || db::execsql.SQLNRows < 1) {
    rt::MessageBox("提示", "数据库出错，模板未读入" + db::execsql.SQLErrText);
    return -1;
  }
  rt::MessageBox("信息", "模板处理完成！");
  return 0;
}
