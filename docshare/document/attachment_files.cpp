// The attachment routines; see attachment_files.h.
#include "docshare/document/attachment_files.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <utility>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docshare/functions/find_reg_exec.h"
#include "runtime/file_functions.h"
#include "runtime/message.h"
#include "runtime/registry_store.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace docshare {

namespace {

const char* const kProgramKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\";
// Upper limit for the open attempts in read_file_in_pieces(), so a file locked for a moment by
// another program can still be read.
constexpr int kOpenAttempts = 251;
// Attachment numbers have two digits.
constexpr int16_t kLastAttachment = 99;

// Every set alive, so an edited copy's name is checked against every open list.
std::set<const AttachmentFiles*>& live_sets() {
  // A function-local static is built on first use, so sets can register without depending on the
  // initialisation order of other files. The constructor and destructor of AttachmentFiles keep
  // the raw pointers in it valid.
  static std::set<const AttachmentFiles*> sets;
  return sets;
}

// "00" followed by the digits of n, its last `width` characters.
std::string padded(int64_t n, int width) {
  // For n = 7 and width 2 the string is "007" and the result "07"; for 12 and width 4 it is
  // "0012". A number with more digits than the width loses its leading ones, which is why
  // attachment numbers stop at 99.
  const std::string digits = std::string(static_cast<size_t>(width), '0') + std::to_string(n);
  return digits.substr(digits.size() - static_cast<size_t>(width));
}

int32_t number_of(const base::Str& fjh) { return base::Integer(fjh); }

int64_t pieces_for(int64_t length) {
  // An empty file still counts as one piece. Above that the division rounds up: 32,765 bytes make
  // one piece and 32,766 make two.
  if (length <= rt::kFilePiece) return 1;
  return (length + rt::kFilePiece - 1) / rt::kFilePiece;
}

// A registry value of the program `code`; false when it is missing (or the code names no key).
bool program_value(const base::Str& code, const char* name, std::string& out) {
  // The code becomes part of a registry path, so it is checked first and a code that does not fit
  // as a key component never reaches the registry.
  if (!rt::registry_component_ok(code.str())) return false;
  return rt::RegistryGet(kProgramKey + code.str(), name, out) == 1;
}

base::Str suffix_of(const base::Str& code) {
  // The value starts as null, and callers read null or empty text as "no known suffix".
  base::Str suffix = base::Str::null();
  db::execsql.select_into("select bzhzm from gw_bmwjlx where wjlxdm = ?", {code}, suffix);
  return suffix;
}

}  // namespace

namespace {

// Writes `content` through the write handle `h` in pieces of 32,765 bytes and closes it.
bool write_in_pieces(int32_t h, const base::Blob& content) {
  if (h < 1) return false;
  const int64_t n = static_cast<int64_t>(content.size());
  const int64_t pieces = pieces_for(n);
  bool ok = true;
  for (int64_t k = 0; k < pieces && ok; ++k) {
    const int64_t start = k * rt::kFilePiece;
    const int64_t length = std::min<int64_t>(rt::kFilePiece, n - start);
    const base::Blob piece(content.begin() + start, content.begin() + start + length);
    // A short write counts as a failure and ends the loop. For empty content the single piece has
    // length 0, so an empty file is still produced.
    ok = rt::FileWrite(h, piece) == length;
  }
  // FileClose stands first so that the handle is released even after a failed write; a close that
  // fails also makes the result false.
  return rt::FileClose(h) == 1 && ok;
}

// The private copies this process made, which an opening may write again; any other path a
// row names is the user's own file.
std::set<std::string>& own_copies() {
  // The record lasts as long as the process. open() consults it to tell a copy it may overwrite
  // from a file the user picked with import_file().
  static std::set<std::string> copies;
  return copies;
}

}  // namespace

bool write_file_in_pieces(const std::string& path, const base::Blob& content) {
  return write_in_pieces(rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Write,
                                      rt::FileLock::LockWrite, rt::WriteMode::Replace),
                         content);
}

bool write_temporary_in_pieces(const std::string& path, const base::Blob& content) {
  return write_in_pieces(rt::FileOpenPrivate(path), content);
}

bool refuse_database_file(const std::string& path) {
  // True means the file was refused and the user has been told, so callers stop without a message
  // of their own.
  if (!rt::IsDatabaseFile(path)) return false;
  rt::MessageBox("错误", "文件" + path + "是本系统正在使用的数据库文件，不能读写");
  return true;
}

bool read_file_in_pieces(const std::string& path, base::Blob& content) {
  content.clear();
  const int64_t length = rt::FileLength(path);
  int32_t h = -1;
  // The loop ends at the first valid handle. There is no pause between attempts, and after the
  // last one the function returns false with empty content.
  for (int attempt = 0; attempt < kOpenAttempts && h < 1; ++attempt)
    h = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read, rt::FileLock::LockRead);
  if (h < 1) return false;
  const int64_t pieces = pieces_for(length);
  for (int64_t k = 0; k < pieces; ++k) {
    base::Blob piece;
    // Pieces are appended in reading order. The count comes from the length taken before the file
    // was opened, so it sets how much is read.
    if (rt::FileRead(h, piece) > 0) content.insert(content.end(), piece.begin(), piece.end());
  }
  rt::FileClose(h);
  return true;
}

ProgramFiles program_files(const base::Str& code, std::string& prog, std::string& temp) {
  // The program's own registry entry wins. Only without one is the suffix used to find a program,
  // and that path is put in quotes so that spaces in it do not split the command line.
  if (!program_value(code, "path", prog)) {
    const std::string suffix = suffix_of(code).str();
    const std::string found = suffix.empty() ? "" : find_reg_exec(base::Str(suffix)).str();
    if (found.empty() || found == "error") {
      rt::MessageBox("注意！", "外部运行程序未定义，请与系统管理员联系！");
      return ProgramFiles::no_program;
    }
    prog = "\"" + found + "\"";
  }
  // There is no fallback for the temporary file: without an entry nothing can be opened, even if
  // the program was found.
  if (!program_value(code, "temp", temp)) {
    rt::MessageBox("注意！", "临时文件未定义，请与系统管理员联系！");
    return ProgramFiles::no_temporary;
  }
  prog = base::Trim(base::Str(prog)).str();
  temp = base::Trim(base::Str(temp)).str();
  return ProgramFiles::found;
}

std::string quoted_path(const std::string& path) {
  // A path that already starts with a quote is returned unchanged, which avoids doubled quotes
  // when the configured value carries its own.
  return !path.empty() && path.front() == '"' ? path : "\"" + path + "\"";
}

AttachmentFiles::AttachmentFiles(rt::Window& owner, rt::DataWindow& list, const base::Str& xlh,
                                 std::vector<int32_t>& pending, Options options)
    : owner_(owner), list_(list), xlh_(xlh), pending_(pending), options_(options) {
  // From here on the paths in this list are seen by held(), whichever set asks.
  live_sets().insert(this);
}

// Leaving the set registered would make held() read a list through a dangling pointer.
AttachmentFiles::~AttachmentFiles() { live_sets().erase(this); }

bool AttachmentFiles::held(const std::string& path) {
  for (const AttachmentFiles* set : live_sets()) {
    for (int32_t r = 1; r <= set->list_.RowCount(); ++r) {
      if (set->list_.GetItemString(r, "bz").str() == path) return true;
    }
  }
  return false;
}

void AttachmentFiles::forget_paths() {
  // The change flags are cleared after the loop so that the blanked paths do not count as edits.
  // That covers the list as a whole, so edits still to be saved must be stored before this is
  // called.
  for (int32_t r = 1; r <= list_.RowCount(); ++r) list_.SetItem(r, "bz", base::Value(""));
  list_.ResetUpdate();
}

void AttachmentFiles::open_on_double_click(std::function<int32_t()> openfj) {
  list_.doubleclicked = [this, openfj = std::move(openfj)](int32_t, int32_t, int32_t row,
                                                           const rt::DwObject&) {
    if (row < 1) return 0;
    // openfj takes no row, so the clicked row has to be current first; open() reads it back with
    // GetRow(). A double-click outside the rows is ignored.
    list_.SetRow(row);
    openfj();
    return 0;
  };
}

void AttachmentFiles::set_path(int32_t row, const std::string& path) {
  list_.SetItem(row, "bz", base::Value(path));
}

void AttachmentFiles::add_pending(int32_t row) {
  assert(!list_.GetItemString(row, "bz").str().empty());  // the path comes before the number
  // The list stores the number as text, such as "07", while pending_ holds 7. A number goes in
  // once however often the attachment is edited, so upload() sends it once.
  const int32_t number = number_of(list_.GetItemString(row, "gw_wjnr_fjh"));
  if (std::find(pending_.begin(), pending_.end(), number) == pending_.end())
    pending_.push_back(number);
}

std::string AttachmentFiles::edited_copy_name(const std::string& folder, int32_t row) const {
  // The search starts at the row's own number and wraps after 9999. Row 3 tries lswj0003 first,
  // then lswj0004 if an open list already holds that path; row 10000 starts again at 1.
  int32_t k = (row - 1) % 9999 + 1;
  for (int tries = 0; tries < 9999; ++tries) {
    const std::string name = folder + "lswj" + padded(k, 4);
    if (!held(name)) return name;
    k = k % 9999 + 1;
  }
  return folder + "lswj" + padded(row, 4);
}

bool AttachmentFiles::fill_temporary(int32_t row, const base::Str& code, const std::string& local,
                                     const std::string& temp, bool edit, int32_t& answer) {
  // temp is filled from the first source that applies: the local copy, the stored content, then,
  // for editing only, a template. answer is set only when the result is false, and open() returns
  // it unchanged.
  if (refuse_database_file(temp)) {
    answer = -1;
    return false;
  }
  // A local path holds work not yet uploaded, so it takes precedence over the content in the
  // database.
  if (!local.empty()) {
    if (rt::FileCopyPrivate(local, temp) < 1) {
      rt::MessageBox("错误", "临时文件处理出错1");
      answer = -1;
      return false;
    }
    return true;
  }
  rt::SetPointer(rt::Pointer::HourGlass);
  base::Blob content;
  if (db::execsql.select_blob("select wjnr from gw_wjnr where xlh = ? and fjh = ?",
                              {xlh_, list_.GetItemString(row, "gw_wjnr_fjh")}, content) < 0) {
    rt::MessageBox("db err", db::execsql.SQLErrText);
    content.clear();
  }
  if (content.empty()) {
    // Viewing an attachment without content has nothing to show and answers 100; a template is
    // offered only for editing.
    if (!edit) {
      answer = 100;
      return false;
    }
    rt::OpenWithParm("w_fjmbxz", code, &owner_);
    const base::Str t = rt::message.StringParm;
    // No reply and the reply "*" both mean that no template was picked, and the program type's
    // default is used instead. If that is empty as well, the opening ends with -1.
    if (!rt::message.ReplySet() || t.str() == "*") {
      rt::MessageBox("提示", "未选择任何有效模版，外部程序将使用默认空白模版");
      db::execsql.select_blob("select mbwj from gw_bmwjlx where wjlxdm = ?", {code}, content);
      if (content.empty()) {
        rt::MessageBox("警告！", "默认模版文件不存在！请在系统管理中加入默认模版");
        answer = -1;
        return false;
      }
    } else {
      db::execsql.select_blob("select mbnr from gw_wbwjmb where wjlxdm = ? and mbbm = ?", {code, t},
                              content);
      if (content.empty()) rt::MessageBox("警告！", "模版文件不存在！");
    }
  }
  if (!write_temporary_in_pieces(temp, content)) {
    rt::MessageBox("错误", "临时文件处理出错1");
    answer = -1;
    return false;
  }
  return true;
}

int32_t AttachmentFiles::open(bool edit) {
  const int32_t row = list_.GetRow();
  // The answer is 100 when there is nothing to open, -1 after an error and 0 on success.
  if (row < 1) return 100;
  const base::Str code = list_.GetItemString(row, "gw_wjnr_glcx");
  if (code.is_null()) {
    rt::MessageBox("提示", "您必须先选择一个附件的关联程序！！！");
    return 100;
  }
  const std::string local = list_.GetItemString(row, "bz").str();

  std::string prog, temp;
  if (program_files(code, prog, temp) != ProgramFiles::found) return -1;
  const size_t cut = temp.find_last_of("\\/");
  // The separator is kept: "C:\tmp\a.doc" gives "C:\tmp\". A path without one gives an empty
  // folder, and copy names are then relative.
  const std::string folder = cut == std::string::npos ? "" : temp.substr(0, cut + 1);

  int32_t answer = 0;
  if (!fill_temporary(row, code, local, temp, edit, answer)) return answer;
  // The edit goes back into a private copy of ours, never into a file the user chose: the
  // first opening makes the copy, before the program starts, so a name that cannot be made
  // starts nothing.
  const bool own = !local.empty() && own_copies().count(local) > 0;
  // Three cases: a copy of ours is edited again under the same name, a first edit gets a new name
  // beside temp, and viewing keeps local, which is not written.
  const std::string name = own || !edit ? local : edited_copy_name(folder, row);
  if (edit && !own) {
    if (rt::FileCopyPrivate(temp, name) < 1) {
      rt::MessageBox("错误", "临时文件处理出错1");
      return -1;
    }
    own_copies().insert(name);
  }

  const bool hold = options_.hold_owner_while_running;
  if (hold) owner_.SetRedraw(false);
  // The code below takes temp as the program left it, so it relies on this call returning only
  // when the program is done.
  rt::OpenWithParm("w_run_extr", base::Str(prog + " " + quoted_path(temp)), &owner_);
  if (hold) {
    owner_.SetRedraw(true);
    rt::WindowManager::get().activate(owner_);
  }
  if (!edit) return 0;

  // The copy comes first: bz and the pending entry change only once it is written.
  if (rt::FileCopyPrivate(temp, name) < 1) {
    rt::MessageBox("错误", "临时文件处理出错2");
    return -1;
  }
  set_path(row, name);
  // The path is set first, since add_pending() asserts that the row has one.
  add_pending(row);
  return 0;
}

int32_t AttachmentFiles::import_file() {
  const int32_t row = list_.GetRow();
  if (row < 1) return 100;
  const base::Str code = list_.GetItemString(row, "gw_wjnr_glcx");
  if (code.is_null()) {
    rt::MessageBox("提示", "您必须先选择确定一个关联程序");
    return 100;
  }
  const base::Str suffix = suffix_of(code);
  const std::string filter = suffix.is_null() ? std::string("所有文件(*.*),*.*")
                                              : "*." + suffix.str() + ",*." + suffix.str();
  const std::string extension =
      options_.suffix_as_default_extension && !suffix.is_null() ? suffix.str() : "";
  std::string path, name;
  if (rt::GetFileOpenName("选择导入文件", path, name, extension, filter) != 1) return 0;
  if (refuse_database_file(path)) return 0;
  // Only the path is recorded; upload() reads the file later, so it has to stay in place until
  // then. As it is not in own_copies(), a later edit works on a private copy.
  set_path(row, path);
  add_pending(row);
  return 0;
}

int32_t AttachmentFiles::export_file() {
  const int32_t row = list_.GetRow();
  if (row < 1) return 100;
  base::Blob content;
  // The content comes from the database and not from the path in bz, so local edits not yet
  // uploaded are not part of the export.
  db::execsql.select_blob("select wjnr from gw_wjnr where xlh = ? and fjh = ?",
                          {xlh_, list_.GetItemString(row, "gw_wjnr_fjh")}, content);
  if (db::execsql.SQLCode < 0) rt::MessageBox("错误", "数据库错误" + db::execsql.SQLErrText);
  if (content.empty()) {
    rt::MessageBox("提示", "该附件没有内容！！！");
    return 100;
  }
  const std::string suffix = suffix_of(list_.GetItemString(row, "gw_wjnr_glcx")).str();
  const std::string pattern = suffix.empty() ? "*.*" : "*." + suffix;
  // the dialog proposes the attachment's own name, with its program's suffix
  std::string name = list_.GetItemString(row, "gw_wjnr_fjmc").str();
  // A slash would be taken as a folder separator, so "a/b" is proposed as "a_b". With suffix doc
  // that becomes "a_b.doc", while a name already ending in ".doc" is left alone.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string ending = "." + suffix;
  if (!name.empty() && !suffix.empty() &&
      (name.size() < ending.size() ||
       name.compare(name.size() - ending.size(), ending.size(), ending) != 0)) {
    name += ending;
  }
  std::string path = name;
  // a cancel leaves the proposal in path: only a chosen path is written
  if (rt::GetFileSaveName("选择保存目录", path, name, "", pattern + "," + pattern) != 1 ||
      path.empty()) {
    return 0;
  }
  if (refuse_database_file(path)) return -1;
  if (!write_file_in_pieces(path, content)) {
    rt::MessageBox("错误", "文件写入出错：" + path);
    return -1;
  }
  return 0;
}

int32_t AttachmentFiles::add_row(int16_t& counter, const base::Str& creator) {
  // The counter is the highest number handed out. From 4 the new row gets "05"; at 99 no row is
  // added and the answer 0 tells the caller so.
  if (counter >= kLastAttachment) {
    rt::MessageBox("提示", "附件编号已满，不能再增加新的附件。");
    return 0;
  }
  const int32_t row = list_.InsertRow(0);
  ++counter;
  list_.SetItem(row, "gw_wjnr_xlh", base::Value(xlh_));
  list_.SetItem(row, "gw_wjnr_fjh", base::Value(padded(counter, 2)));
  list_.SetItem(row, "gw_wjnr_cjrq", base::Value(rt::DateTimeNow()));
  list_.SetItem(row, "gw_wjnr_cjr", base::Value(creator));
  return row;
}

void AttachmentFiles::remove_row(int16_t& counter) {
  const int32_t row = list_.GetRow();
  if (row < 1) return;
  // The number is read before DeleteRow, while the row still exists.
  const int32_t n = number_of(list_.GetItemString(row, "gw_wjnr_fjh"));
  // Only removing the highest number frees it: with the counter at 5, removing 5 gives 4, but
  // removing 3 leaves 5 and a gap.
  if (counter == n) --counter;
  const auto it = std::find(pending_.begin(), pending_.end(), n);
  // The entry becomes 0, which upload() skips. A stale 5 could otherwise match a new attachment
  // that was given the freed number.
  if (it != pending_.end()) *it = 0;
  list_.DeleteRow(row);
}

bool AttachmentFiles::upload(std::vector<int32_t>& unreadable) {
  for (const int32_t n : pending_) {
    if (n <= 0) continue;
    const std::string fjh = padded(n, 2);
    // Rows may have moved since the number was noted, so the row is looked up again by its number
    // in the two-digit form the list stores.
    const int32_t row = list_.find_eq({{"gw_wjnr_fjh", base::Value(fjh)}}, 1, list_.RowCount());
    const std::string path = row > 0 ? list_.GetItemString(row, "bz").str() : "";
    base::Blob content;
    if (!read_file_in_pieces(path, content)) {
      // An unreadable file does not stop the upload; its row number is passed back to the caller
      // and the next attachment follows.
      if (row > 0 && !path.empty()) unreadable.push_back(row);
      continue;
    }
    // An empty file is skipped, so it does not overwrite the content already stored.
    if (content.empty()) continue;
    db::sqlca.update_blob("update gw_wjnr set wjnr = ? where xlh = ? and fjh = ?",
                          {base::Value(std::move(content)), xlh_, base::Value(fjh)});
    if (db::sqlca.SQLCode == 0) continue;
    const std::string question = "第" + std::to_string(row) + "行记录附件内容保存错，错误信息：" +
                                 db::sqlca.SQLErrText + "；要继续保存其它附件吗？";
    // Only a refusal to go on gives false. A true result can still include failed attachments, and
    // neither the commit nor emptying pending_ happens here; both are left to the caller.
    if (rt::MessageBox("错误", question, rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
      return false;
  }
  return true;
}

}  // namespace docshare
