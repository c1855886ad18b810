// The external programs sheet; see w_wjlxbm.h.
#include "docadmin/codetables/w_wjlxbm.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "database/transaction.h"
#include "docadmin/codetables/code_table_save.h"
#include "docadmin/codetables/m_rb_lr_wjlxbm.h"
#include "docshare/document/attachment_files.h"
#include "docshare/functions/find_reg_exec.h"
#include "runtime/globals.h"
#include "runtime/registry_store.h"
#include "runtime/system_functions.h"
#include "suite/globals.h"
#include "suite/m_main_mid.h"
#include "suite/rights.h"

namespace {

// Shows one list drawn from two stores: the shared columns come from the database, and three
// settings for each program come from this machine's registry. open retrieves the rows, lays the
// registry values over them and clears the change flags. Edits and search change cells alone; save
// then updates the database for the administrator and calls write_registry for every user who
// holds the save right. erase queues the removed code in sc, and its key is deleted at a later
// save. process stands apart and writes its template to the database at once.
const char* const kProductKey = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\";
// The program settings: the registry value, the list column that holds it, and whether the
// value is stored in double quotes (kept as it is when it begins with one).
struct Setting {
  const char* value;
  const char* column;
  bool quoted;
};
// Both open and write_registry walk this table, so an entry added here is read and written alike
// and needs a list column of that name.
constexpr Setting kSettings[] = {
    {"path", "glcx", true}, {"temp", "lswj", false}, {"windowsname", "wbckm", false}};

// An empty code gives the product key itself, so callers must rule that out before they write or
// delete.
std::string program_key(const std::string& code) { return kProductKey + code; }

// Registry names compare without case, so two codes that differ only so name one key.
bool same_key(const std::string& a, const std::string& b) {
  // The four-iterator form answers false for different lengths, so "ab" never matches "abc", while
  // "W1" matches "w1". The casts matter because tolower is undefined for a negative char.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

w_wjlxbm::w_wjlxbm() {
  Title = "外部关联程序定义";
  Resize(3534, Height);
  dw_1.Move(55, 60);
  dw_1.Resize(3337, 988);
  dw_1.doubleclicked = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    double_click(row);
  };
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    right_click(row);
  };
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("save", [this] { return save(); });
  define_function("print", [this] { return print(); });
  define_function("search", [this] { return search(); });
  define_function("process", [this] { return process(); });
}

int32_t w_wjlxbm::open() {
  // Leaving here keeps l_m null and rights_ at its initial state, which right_click relies on.
  if (suite::w_tycl1::open() != 0) return 0;
  administrator_ = suite::user_is_administrator();
  if (administrator_) {
    dw_1.SetDataObject("dw_wjlxbm");
    scgs = 0;
    sc.clear();
  } else {
    dw_1.SetDataObject("dw_wjlxbm1");
  }
  dw_1.SetTransObject(db::sqlca);
  dw_1.Retrieve();
  for (int32_t row = 1; row <= dw_1.RowCount(); ++row) {
    const std::string code = dw_1.GetItemString(row, "wjlxdm").str();
    for (const Setting& s : kSettings) {
      // Another user's list holds no window name.
      if (!administrator_ && std::string_view(s.column) == "wbckm") continue;
      std::string value;
      // value starts empty for each setting, so a code that names no key shows an empty cell and
      // not the previous setting's value.
      if (rt::registry_component_ok(code)) rt::RegistryGet(program_key(code), s.value, value);
      dw_1.SetItem(row, s.column, base::Value(value));
    }
  }
  // SetItem marked the rows as modified. Without this reset, closequery would ask to save a sheet
  // that nobody has touched.
  dw_1.ResetUpdate();
  l_m = std::make_unique<m_rb_lr_wjlxbm>();
  rights_ = codetables::RowRights::ask();
  // Only the administrator adds programs.
  rights_.insert = rights_.insert && administrator_;
  rights_.enable_row_items(*l_m);
  return 0;
}

int32_t w_wjlxbm::activate() {
  suite::w_tycl1::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  // The counts are checked first because Item(2), Item(3) and Item(4) may be absent from the
  // frame's menu.
  if (suite::m_id != nullptr && suite::m_id->item_count() >= 2) {
    rt::Menu& m_edit = suite::m_id->Item(2);
    if (m_edit.item_count() >= 4) {
      m_edit.Item(3).Enabled = administrator_;
      m_edit.Item(4).Enabled = administrator_;
    }
  }
  suite::set_edit_entry_text(7, "自动搜索外部程序启动文件");
  suite::set_edit_entry_text(8, "读入外部程序默认空白模版文件");
  return 0;
}

int32_t w_wjlxbm::closequery() {
  // A cell still being edited reaches the buffer here; otherwise its change would not be counted
  // below.
  dw_1.AcceptText();
  if (dw_1.ModifiedCount() > 0 || dw_1.DeletedCount() > 0) {
    // The last argument makes the second button, No, the default, so pressing Enter does not save.
    if (rt::MessageBox("注意", "修改的记录要保存吗？", rt::Icon::Exclamation, rt::Buttons::YesNo,
                       2) == 1)
      save();
  }
  return 0;
}

int32_t w_wjlxbm::insertrow() {
  if (rights_.insert) dw_1.InsertRow(0);
  return 0;
}

int32_t w_wjlxbm::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1 || !rights_.erase) return 100;
  // The code must be read before DeleteRow, while the row can still be addressed.
  sc.push_back(dw_1.GetItemString(row, "wjlxdm"));
  scgs = static_cast<int32_t>(sc.size());
  dw_1.DeleteRow(row);
  return 0;
}

int32_t w_wjlxbm::save() {
  if (!rights_.save) return 0;
  dw_1.AcceptText();
  // The database goes first: when its update fails, the registry stays untouched and sc keeps its
  // codes for the next save.
  if (administrator_ && codetables::save_list(dw_1, codetables::OnSuccess::Quiet) == -1) return -1;
  const std::vector<std::string> failed = write_registry();
  // The removed codes are dropped only after a complete write. After a failure they stay, and the
  // next save tries their deletion again.
  if (failed.empty()) {
    sc.clear();
    scgs = 0;
    return 0;
  }
  std::string text = "保存失败！！！注册表写入出错：";
  for (const std::string& line : failed) text += "\n" + line;
  rt::MessageBox("信息", text);
  return -1;
}

std::vector<std::string> w_wjlxbm::write_registry() {
  std::vector<std::string> failed;
  std::vector<std::string> carried;
  for (int32_t row = 1; row <= dw_1.RowCount(); ++row) {
    const std::string code = dw_1.GetItemString(row, "wjlxdm").str();
    const bool names_key = rt::registry_component_ok(code);
    // A row counts as carrying its code even when all its settings are empty, so its key is kept
    // below.
    if (names_key) carried.push_back(code);
    for (const Setting& s : kSettings) {
      std::string value = dw_1.GetItemString(row, s.column).str();
      if (value.empty()) continue;
      if (s.quoted && value.front() != '"') value = quoted(value);
      // The test short-circuits: a code that names no key is never passed to RegistrySet, yet each
      // of its filled cells is reported as failed.
      if (!names_key || rt::RegistrySet(program_key(code), s.value, value) != 1)
        failed.push_back(program_key(code) + " " + quoted(s.value));
    }
  }
  for (int32_t i = 0; i < scgs && i < static_cast<int32_t>(sc.size()); ++i) {
    const std::string code = sc[static_cast<size_t>(i)].str();
    // With an empty code, key would be the product key, and deleting it would take every program's
    // settings along.
    if (code.empty()) continue;
    const std::string key = program_key(code);
    if (!rt::registry_component_ok(code)) {
      failed.push_back(key + " 删除");
      continue;
    }
    // A code entered again keeps the values just written for its new row.
    if (std::any_of(carried.begin(), carried.end(),
                    [&](const std::string& c) { return same_key(c, code); }))
      continue;
    std::vector<std::string> names;
    if (rt::RegistryValues(key, names) < 0) continue;  // no key: nothing to delete
    if (rt::RegistryDelete(key, "") != 1) failed.push_back(key + " 删除");
  }
  return failed;
}

int32_t w_wjlxbm::print() {
  dw_1.Print();
  return 0;
}

int32_t w_wjlxbm::search() {
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 0;
  const std::string suffix = dw_1.GetItemString(row, "bzhzm").str();
  if (suffix.empty()) {
    rt::MessageBox("提示", "必须要先确定<标准后缀名>才能搜索外部程序启动文件");
    return 0;
  }
  const base::Str found = find_reg_exec(suffix);
  // Two answers mean not found: the text "error" and an empty string. The cell then keeps its old
  // value.
  if (found == "error" || found.empty()) {
    rt::MessageBox("提示", "外部程序启动文件未找到");
    return 0;
  }
  // The quoted path lands in the cell; the registry receives it at the next save.
  dw_1.SetItem(row, "glcx", base::Value(quoted(found.str())));
  return 0;
}

int32_t w_wjlxbm::process() {
  if (!administrator_) return 0;
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  // Row 0 means no current row, so the buffer is not read and the empty code leads to the refusal
  // below.
  const std::string code = row > 0 ? dw_1.GetItemString(row, "wjlxdm").str() : "";
  if (code.empty()) {
    rt::MessageBox("错误", "本行未定义合法的外部程序代码", rt::Icon::StopSign);
    return -1;
  }
  const std::string suffix = dw_1.GetItemString(row, "bzhzm").str();
  // The filter is made of label and pattern pairs: suffix "doc" gives "*.doc,*.doc", an empty one
  // offers all files.
  const std::string filter = suffix.empty() ? "全部文件,*.*" : "*." + suffix + ",*." + suffix;
  std::string path, name;
  if (rt::GetFileOpenName("选择空白模版文件", path, name, "", filter) != 1) return 0;
  if (docshare::refuse_database_file(path)) return 0;
  base::Blob content;
  docshare::read_file_in_pieces(path, content);
  // Stopping here keeps an empty content from replacing the template already stored.
  if (content.empty()) {
    rt::MessageBox("提示", "所选文件没有内容，模板未读入");
    return 0;
  }
  // The row is found by its code in the table, not in the list. A row just added and not yet saved
  // matches nothing, which gives SQLCode 100 below.
  db::execsql.update_blob("update gw_bmwjlx set mbwj = ? where wjlxdm = ?",
                          {base::Value(std::move(content)), base::Value(code)});
  if (db::execsql.SQLCode == 100) {
    rt::MessageBox("提示", "请先保存本行，模板未读入");
    return 0;
  }
  if (db::execsql.SQLCode != 0) {
    rt::MessageBox("提示", "数据库出错，模板未读入" + db::execsql.SQLErrText);
    return -1;
  }
  return 0;
}

int32_t w_wjlxbm::find_glcx(const base::Str&) { return 0; }

void w_wjlxbm::right_click(int32_t row) {
  if (!l_m) return;
  // erase and search work on the current row, so the clicked row must become current before the
  // menu opens. A click outside the rows leaves the current row alone and disables deletion.
  if (row > 0) dw_1.SetRow(row);
  l_m->Item(2).Enabled = row > 0 && rights_.erase;
  pop_at_frame_pointer(*l_m);
}

void w_wjlxbm::double_click(int32_t row) {
  // A suffix just typed must be in the buffer before it is read on the next line.
  dw_1.AcceptText();
  const std::string suffix = dw_1.GetItemString(row, "bzhzm").str();
  const std::string column = dw_1.GetColumnName();
  std::string path, name;
  if (column == "glcx") {
    // Any answer but Yes falls through to the file dialog, as does an empty suffix, which search
    // would refuse.
    if (!suffix.empty() && rt::MessageBox("提示", "要根据<标准后缀名>自动搜索可执行程序文件吗？",
                                          rt::Icon::Question, rt::Buttons::YesNo) == 1) {
      search();
      return;
    }
    if (rt::GetFileOpenName("请选择一个可执行程序文件", path, name, "exe", "exe,*.exe,com,*.com") ==
        1)
      dw_1.SetItem(dw_1.GetRow(), "glcx", base::Value(quoted(path)));
  } else if (column == "lswj") {
    // Suffix "doc" gives "*.doc,*.doc,全部,*.*", so the program's own type comes first and all files
    // remain available.
    const std::string filter =
        suffix.empty() ? "全部,*.*" : "*." + suffix + ",*." + suffix + ",全部,*.*";
    if (rt::GetFileSaveName("请选择一个外部程序临时文件", path, name, "", filter) == 1)
      dw_1.SetItem(dw_1.GetRow(), "lswj", base::Value(path));
  }
}
