// The external programs sheet: this machine's settings read into the list and written back to
// the registry, for the administrator and for another user; the administrator's save of the
// list through every way it ends; removed programs, codes that name no key and registry
// failures; the start-file search and the file dialogs; the blank template read in; rights,
// the right click, the frame's commands and the close question.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "docadmin/codetables/w_wjlxbm.h"
#include "runtime/file_functions.h"
#include "runtime/menu.h"
#include "tests/docadmin/codetables/codetables_fixture.h"

namespace {

using codetables_test::Lines;
using codetables_test::Sheets;

// The readers' spelling of the product key; the sheet writes "Software".
const std::string kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\";

// Each test drives a real sheet against two stores, the database tables and the fake registry, and
// then reads both back: settings() and program_keys() show the registry, stored() shows gw_bmwjlx,
// and listed() shows what the open list holds. Changes to either store last until the end of the
// test, so the order of blocks and cases inside a test matters.
class ExternalPrograms : public Sheets {
 protected:
  void SetUp() override {
    Sheets::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the inserts below would still run on a half-built fixture.
    if (HasFatalFailure()) return;
    // 001 gets a start file in the table that differs from the registry's, so a list filled from
    // the wrong source shows up. 002 has a null there.
    exec(
        "insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm, glcx) values "
        "('001', '文本文档', 'txt', 'stale'), ('002', '网页文档', 'htm', null)");
    // A row in a second table under the same code, used to show that removing program 001 leaves
    // it in place.
    exec("insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('001', '001', '通知')");
    // This value sits on the product key itself, above the program keys. The removal tests read it
    // again to prove that a deletion never reached the parent key.
    registry_store.set(kKey, "txbz", "2");
    machine_settings();
  }

  // This machine's settings of the two programs; 002 has no window name.
  void machine_settings() {
    // Loops call this again to restore the values between cases. It only sets values and deletes
    // nothing, so an extra value written under 002 would remain.
    registry_store.set(kKey + "001", "path", "\"/usr/bin/ed\"");
    registry_store.set(kKey + "001", "temp", "/tmp/t001.txt");
    registry_store.set(kKey + "001", "windowsname", "Ed");
    registry_store.set(kKey + "002", "path", "\"/usr/bin/lynx\"");
    registry_store.set(kKey + "002", "temp", "/tmp/t002.htm");
  }

  w_wjlxbm& open_sheet() { return sheet<w_wjlxbm>("w_wjlxbm"); }
  // The change of user is not undone when a sheet closes. A test that needs the administrator
  // again sets user_gzfl back to "manager", or runs its administrator cases first.
  void as_user(const std::string& rights = "ids") { user_with_rights("w_wjlxbm", rights); }

  // "path|temp|windowsname" of a program key, "-" for a missing value, "no key" for none.
  std::string settings(const std::string& code) {
    std::vector<std::string> names;
    // A negative answer is how a missing key is told from a key that merely lacks values: the
    // first gives "no key", the second gives dashes, as in "-|/tmp/again|-".
    if (registry_store.values(kKey + code, names) < 0) return "no key";
    std::string out;
    for (const char* v : {"path", "temp", "windowsname"}) {
      if (!out.empty()) out += "|";
      out += registry_store.get(kKey + code, v).value_or("-");
    }
    return out;
  }
  std::vector<std::string> program_keys() {
    std::vector<std::string> keys;
    registry_store.keys(kKey, keys);
    return keys;
  }
  // Each row as "code name glcx|lswj|wbckm suffix"; a column the list lacks reads "~".
  static Lines listed(const w_wjlxbm& w) {
    Lines out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      // An empty string and a null must stay apart here: a missing window name reads as nothing
      // for the administrator, while a column absent from the other user's list reads "~".
      auto cell = [&](const char* c) {
        const base::Str v = w.dw_1.GetItemString(r, c);
        return v.is_null() ? std::string("~") : v.str();
      };
      out.push_back(cell("wjlxdm") + " " + cell("wjlxmc") + " " + cell("glcx") + "|" +
                    cell("lswj") + "|" + cell("wbckm") + " " + cell("bzhzm"));
    }
    return out;
  }
  Lines stored() {
    // Joining text with a null gives null in SQL, so each column that may be null is wrapped. A
    // null start file then leaves a trailing blank, as in "002 网页文档 htm ".
    return column(
        "select wjlxdm || ' ' || coalesce(wjlxmc, '') || ' ' || coalesce(bzhzm, '') || ' ' || "
        "coalesce(glcx, '') as r from gw_bmwjlx order by 1");
  }
  // Items 1, 2 and 3 of the pop-up are add, delete and save, and these follow the role and rights.
  // Items 4 and 5 are expected enabled for every user tried here.
  static std::vector<bool> items(const w_wjlxbm& w) {
    std::vector<bool> out;
    for (int i = 1; i <= 5; ++i) out.push_back(w.l_m->Item(i).Enabled.get());
    return out;
  }
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    // Binary mode keeps the bytes as given on every platform. The temporary stream is destroyed at
    // the end of the statement, so the file is flushed and closed before its path is handed out.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  base::Blob template_of(const std::string& code) {
    base::Blob b;
    fixture_.select_blob("select mbwj from gw_bmwjlx where wjlxdm = ?", {base::Value(code)}, b);
    return b;
  }
};

TEST_F(ExternalPrograms, OpensWithThisMachinesSettingsForEachView) {
  {
    SCOPED_TRACE("the administrator");
    w_wjlxbm& w = open_sheet();
    EXPECT_EQ(w.Title.get(), "外部关联程序定义");
    EXPECT_EQ(w.Width.get(), 3534);
    EXPECT_EQ((std::vector<int>{w.dw_1.X, w.dw_1.Y, w.dw_1.Width, w.dw_1.Height}),
              (std::vector<int>{55, 60, 3337, 988}));
    EXPECT_EQ(w.dw_1.DataObject(), "dw_wjlxbm");
    // The table's stale start file gives way to the registry's; a missing window name is empty.
    EXPECT_EQ(listed(w), (Lines{"001 文本文档 \"/usr/bin/ed\"|/tmp/t001.txt|Ed txt",
                                "002 网页文档 \"/usr/bin/lynx\"|/tmp/t002.htm| htm"}));
    // Filling the cells from the registry must not flag the rows as changed, or closing an
    // untouched sheet would ask whether to save.
    EXPECT_EQ(w.dw_1.ModifiedCount(), 0);
    ASSERT_TRUE(w.l_m);
    EXPECT_EQ(items(w), (std::vector<bool>{true, true, true, true, true}));
    rt::Close(w);  // nothing changed: no question
  }
  {
    SCOPED_TRACE("another user");
    // The default rights include "i", yet the add item is expected disabled below: adding belongs
    // to the administrator whatever the rights say.
    as_user();
    w_wjlxbm& w = open_sheet();
    EXPECT_EQ(w.dw_1.DataObject(), "dw_wjlxbm1");
    EXPECT_EQ(listed(w), (Lines{"001 文本文档 \"/usr/bin/ed\"|/tmp/t001.txt|~ ~",
                                "002 网页文档 \"/usr/bin/lynx\"|/tmp/t002.htm|~ ~"}));
    EXPECT_EQ(items(w), (std::vector<bool>{false, true, true, true, true}));
    rt::Close(w);
  }
}

TEST_F(ExternalPrograms, ASaveWritesEveryRowsSettingsThatAreNotEmpty) {
  // edit runs on the open sheet before the save; s001 and s002 are what settings() must give for
  // the two programs afterwards.
  struct Case {
    std::string name;
    bool administrator;
    std::function<void(w_wjlxbm&)> edit;
    std::string s001, s002;
  };
  const std::vector<Case> cases = {
      {"no change rewrites what the list holds", true, [](w_wjlxbm&) {},
       "\"/usr/bin/ed\"|/tmp/t001.txt|Ed", "\"/usr/bin/lynx\"|/tmp/t002.htm|-"},
      {"a start file typed without quotes gets them, one with a quote is kept, temp as typed", true,
       [](w_wjlxbm& w) {
         // The path has no quote, so it is stored as "\"/opt/my ed\"". The next one already
         // contains quotes and is kept whole, arguments included. The temporary file is never
         // wrapped, even with quotes inside.
         w.dw_1.type(1, "glcx", "/opt/my ed");
         w.dw_1.type(2, "glcx", "\"/opt/lynx\" -x");
         w.dw_1.type(2, "lswj", "/tmp/my \"t\".htm");
       },
       "\"/opt/my ed\"|/tmp/t001.txt|Ed", "\"/opt/lynx\" -x|/tmp/my \"t\".htm|-"},
      {"an emptied cell leaves the stored value", true,
       [](w_wjlxbm& w) {
         // An empty string and a null are both tried, since either one means that nothing is
         // written for that value; the path and window name from machine_settings() must survive.
         w.dw_1.type(1, "glcx", "");
         w.dw_1.SetItem(1, "wbckm", base::Value(base::Str::null()));
       },
       "\"/usr/bin/ed\"|/tmp/t001.txt|Ed", "\"/usr/bin/lynx\"|/tmp/t002.htm|-"},
      {"another user writes path and temp, and no window name", false,
       [](w_wjlxbm& w) {
         // This user's list has no window name column, so the "Ed" expected below is the value
         // machine_settings() stored, left alone by the save.
         w.dw_1.type(1, "glcx", "/home/u/ed");
         w.dw_1.type(2, "lswj", "/home/u/t.htm");
       },
       "\"/home/u/ed\"|/tmp/t001.txt|Ed", "\"/usr/bin/lynx\"|/home/u/t.htm|-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine_settings();
    if (c.administrator) {
      rt::global("user_gzfl") = base::Value("manager");
    } else {
      as_user();
    }
    w_wjlxbm& w = open_sheet();
    c.edit(w);
    // Changed elsewhere since the open: the save writes the list's values again.
    registry_store.set(kKey + "001", "temp", "/elsewhere");
    // Cleared after the open, so that the check on sqlca below sees only what the save itself
    // sent.
    db::statement_log().clear();
    EXPECT_EQ(w.save(), 0);
    EXPECT_EQ(settings("001"), c.s001);
    EXPECT_EQ(settings("002"), c.s002);
    // The table is written only for the administrator, and only what the list stores.
    EXPECT_EQ(stored(), (Lines{"001 文本文档 txt stale", "002 网页文档 htm "}));
    if (!c.administrator) {
      EXPECT_TRUE(sent("sqlca").empty());
      EXPECT_GT(w.dw_1.ModifiedCount(), 0);  // another user's changes stay flagged
      display.expect_message("注意", "修改的记录要保存吗？", 2);
    }
    // For the other user the answer 2, No, has been queued, because the flagged rows make the
    // close ask. The administrator's save reset the flags, so no question is expected there.
    rt::Close(w);
  }
}

TEST_F(ExternalPrograms, TheAdministratorsSaveStoresTheListBeforeTheRegistry) {
  {
    SCOPED_TRACE("a new program");
    w_wjlxbm& w = open_sheet();
    EXPECT_EQ(w.insertrow(), 0);
    // Later code must therefore name row 3 itself, or call SetRow, to work on the new row.
    EXPECT_EQ(w.dw_1.GetRow(), 1);  // the new row does not become current
    w.dw_1.type(3, "wjlxdm", "004");
    w.dw_1.type(3, "wjlxmc", "图片");
    w.dw_1.type(3, "bzhzm", "png");
    w.dw_1.type(3, "glcx", "/usr/bin/feh");
    EXPECT_EQ(w.save(), 0);  // silent
    EXPECT_EQ(sent("sqlca").back().text, "COMMIT");
    EXPECT_EQ(stored(), (Lines{"001 文本文档 txt stale", "002 网页文档 htm ", "004 图片 png "}));
    // The start file gains its quotes, and the two cells left empty create no values.
    EXPECT_EQ(settings("004"), "\"/usr/bin/feh\"|-|-");
    EXPECT_EQ(w.dw_1.ModifiedCount(), 0);
    rt::Close(w);
  }
  // The first fault hits a statement on the table, the second hits the commit after the statements
  // succeeded. Both must end in a rollback with the registry untouched.
  for (const char* fault : {"gw_bmwjlx", "COMMIT"}) {
    SCOPED_TRACE(std::string("refused: ") + fault);
    w_wjlxbm& w = open_sheet();
    w.dw_1.type(1, "wjlxmc", "文本");
    w.dw_1.type(1, "glcx", "/opt/ed");
    // Set only after the sheet is open, so that the fault meets the save and not the reading of
    // the list.
    db::faults().fail_matching(fault, -1, "injected fault");
    display.expect_message("信息", "保存失败！！！injected fault");
    EXPECT_EQ(w.save(), -1);
    EXPECT_EQ(sent("sqlca").back().text, "ROLLBACK");
    EXPECT_EQ(stored()[0], "001 文本文档 txt stale");
    EXPECT_EQ(settings("001"), "\"/usr/bin/ed\"|/tmp/t001.txt|Ed");  // registry not written
    // The row stays flagged, so the user's edit is not lost and the save can be tried again.
    EXPECT_EQ(w.dw_1.ModifiedCount(), 1);
    db::faults().clear();
    display.expect_message("注意", "修改的记录要保存吗？", 2);
    rt::Close(w);
  }
}

// The three blocks build on each other: the first leaves only program 002 in the table, so in the
// second and third that program is row 1.
TEST_F(ExternalPrograms, ARemovedProgramLosesItsKeyUnlessItsCodeIsEnteredAgain) {
  {
    SCOPED_TRACE("the administrator removes a program");
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    EXPECT_EQ(w.erase(), 0);
    // erase() only notes the code in sc and counts it in scgs; the key itself goes at the next
    // save, which then empties the note.
    EXPECT_EQ(w.sc, (std::vector<base::Str>{"001"}));
    EXPECT_EQ(w.scgs, 1);
    EXPECT_EQ(w.save(), 0);
    EXPECT_EQ(stored(), (Lines{"002 网页文档 htm "}));
    // The template row of the removed program, code 001 with number 001, is still there.
    EXPECT_EQ(column("select wjlxdm || mbbm as r from gw_wbwjmb"), (Lines{"001001"}));
    EXPECT_EQ(settings("001"), "no key");
    EXPECT_EQ(registry_store.get(kKey, "txbz").value_or("-"), "2");
    EXPECT_EQ(w.scgs, 0);
    // The removed codes were forgotten: a key made again later stays at the next save.
    registry_store.set(kKey + "001", "temp", "/tmp/again");
    EXPECT_EQ(w.save(), 0);
    EXPECT_EQ(settings("001"), "-|/tmp/again|-");
    rt::Close(w);
  }
  {
    SCOPED_TRACE("a code removed and entered again keeps its new values");
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    EXPECT_EQ(w.erase(), 0);
    // The list is empty after the erase, so the new row is row 1.
    w.insertrow();
    w.dw_1.type(1, "wjlxdm", "002");
    w.dw_1.type(1, "wjlxmc", "网页");
    w.dw_1.type(1, "lswj", "/tmp/new.htm");
    EXPECT_EQ(w.save(), 0);
    // No start file was typed, yet the old path is still there. That shows the key was left
    // standing and only the filled cells were written over it, not deleted and built anew.
    EXPECT_EQ(settings("002"), "\"/usr/bin/lynx\"|/tmp/new.htm|-");
    EXPECT_EQ(stored(), (Lines{"002 网页  "}));
    rt::Close(w);
  }
  {
    SCOPED_TRACE("another user removes only this machine's key");
    as_user();
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    EXPECT_EQ(w.erase(), 0);
    EXPECT_EQ(w.save(), 0);
    EXPECT_EQ(settings("002"), "no key");
    // The save of another user touches only the registry, so the program is still defined for
    // everyone.
    EXPECT_EQ(stored(), (Lines{"002 网页  "}));
    // The removed row stays flagged as deleted, because nothing was written to the table, and so
    // the close asks.
    display.expect_message("注意", "修改的记录要保存吗？", 2);
    rt::Close(w);
    w_wjlxbm& again = open_sheet();
    // The program is listed again from the table, now with empty settings since its key is gone.
    EXPECT_EQ(listed(again), (Lines{"002 网页 ||~ ~"}));
    rt::Close(again);
  }
  // What remains is the key that the first block made again by hand, although no program in the
  // table carries that code any more.
  EXPECT_EQ(program_keys(), (std::vector<std::string>{"001"}));
}

TEST_F(ExternalPrograms, CodesThatNameNoKeyAndFailedWritesAreReported) {
  const std::string head = "保存失败！！！注册表写入出错：\n";
  // Messages name keys in the sheet's own spelling, so they are compared with this prefix and not
  // with kKey.
  const std::string k = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\";
  {
    SCOPED_TRACE("codes with a backslash or a control character");
    w_wjlxbm& w = open_sheet();
    w.insertrow();
    w.dw_1.type(3, "wjlxdm", "a\\b");
    w.dw_1.type(3, "wjlxmc", "坏");
    w.dw_1.type(3, "glcx", "/bin/x");
    w.insertrow();
    w.dw_1.SetItem(4, "wjlxdm", base::Value("c\td"));
    w.dw_1.SetItem(4, "lswj", base::Value("/tmp/y"));
    // Each refused value gives one line, and empty cells give none: row 3 has only a start file,
    // row 4 only a temporary file.
    display.expect_message("信息", head + k + "a\\b \"path\"\n" + k + "c\td \"temp\"");
    EXPECT_EQ(w.save(), -1);
    EXPECT_EQ(program_keys(), (std::vector<std::string>{"001", "002"}));
    // Removing them cannot delete anything, least of all the product key.
    w.dw_1.SetRow(3);
    w.erase();
    // Row 3 again, because the second bad row moved up when the first was removed.
    w.dw_1.SetRow(3);
    w.erase();
    // The codes are refused on deletion just as on writing, so each is reported with the deletion
    // mark in place of a value name.
    display.expect_message("信息", head + k + "a\\b 删除\n" + k + "c\td 删除");
    EXPECT_EQ(w.save(), -1);
    EXPECT_EQ(registry_store.get(kKey, "txbz").value_or("-"), "2");
    EXPECT_EQ(program_keys(), (std::vector<std::string>{"001", "002"}));
    rt::Close(w);
  }
  {
    SCOPED_TRACE("the registry refuses writes and a deletion");
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(2);
    w.erase();
    // The first two writes are the path and the temporary file of 001. Its window name and the
    // deletion of 002 come after them and succeed.
    registry_store.fail_next_writes(2);
    display.expect_message("信息", head + k + "001 \"path\"\n" + k + "001 \"temp\"");
    EXPECT_EQ(w.save(), -1);
    EXPECT_EQ(settings("002"), "no key");  // the save went on
    // The key is put back so that the next deletion has something to fail on. A save that reported
    // an error keeps its removed codes, so 002 is tried again although it was already deleted
    // once.
    registry_store.set(kKey + "002", "temp", "/tmp/back");
    // Four failures cover the three values of 001 and then the deletion, which shows that values
    // are written before keys are deleted.
    registry_store.fail_next_writes(4);
    display.expect_message("信息", head + k + "001 \"path\"\n" + k + "001 \"temp\"\n" + k +
                                       "001 \"windowsname\"\n" + k + "002 删除");
    EXPECT_EQ(w.save(), -1);
    EXPECT_EQ(settings("002"), "-|/tmp/back|-");
    EXPECT_EQ(w.save(), 0);  // the failed deletion is tried again
    EXPECT_EQ(settings("002"), "no key");
    rt::Close(w);
  }
}

TEST_F(ExternalPrograms, SearchFindsTheStartFileThroughTheSuffixAssociation) {
  // The lookup runs in two steps: the suffix key's default value names a file type, and that
  // type's open command holds the program. From the command "\"/usr/bin/mousepad\" %1" only the
  // quoted part is taken, quotes included.
  registry_store.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "",
                     "\"/usr/bin/mousepad\" %1");
  registry_store.set("HKEY_CLASSES_ROOT\\.htm", "", "htmfile");
  registry_store.set("HKEY_CLASSES_ROOT\\htmfile\\shell\\open\\command", "", "/usr/bin/w3m %1");
  struct Case {
    std::string name;
    int32_t row;
    std::string suffix;  // typed into the row; "-" leaves it
    std::string message;
    std::string glcx;  // of the row afterwards
  };
  const std::vector<Case> cases = {
      {"found", 1, "-", "", "\"/usr/bin/mousepad\""},
      {"a command without quotes answers empty", 2, "-", "外部程序启动文件未找到",
       "\"/usr/bin/lynx\""},
      {"no association", 2, "pdf", "外部程序启动文件未找到", "\"/usr/bin/lynx\""},
      {"no suffix", 2, "", "必须要先确定<标准后缀名>才能搜索外部程序启动文件", "\"/usr/bin/lynx\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w_wjlxbm& w = open_sheet();
    if (c.suffix != "-") w.dw_1.type(c.row, "bzhzm", c.suffix);
    w.dw_1.SetRow(c.row);
    if (!c.message.empty()) display.expect_message("提示", c.message);
    // The answer is 0 whether or not a program was found, so the cell and the message are what
    // tell the cases apart.
    EXPECT_EQ(w.call_function("search"), 0);
    EXPECT_EQ(w.dw_1.GetItemString(c.row, "glcx").str(), c.glcx);
    // Drops the change flags so that the close does not ask and no answer has to be queued.
    w.dw_1.ResetUpdate();
    rt::Close(w);
  }
  // This user's list has no suffix column, so the search stops at the message about the missing
  // suffix even though row 1 has one in the table.
  as_user();
  w_wjlxbm& w = open_sheet();
  w.dw_1.SetRow(1);
  display.expect_message("提示", "必须要先确定<标准后缀名>才能搜索外部程序启动文件");
  EXPECT_EQ(w.search(), 0);
}

TEST_F(ExternalPrograms, DoubleClicksOnTheFileColumnsOpenTheirDialogs) {
  registry_store.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "",
                     "\"/usr/bin/mousepad\" %1");
  auto double_click = [](w_wjlxbm& w, int32_t row, const char* column) {
    w.dw_1.SetRow(row);
    w.dw_1.SetColumn(column);
    w.dw_1.double_click(row, column);
  };
  w_wjlxbm& w = open_sheet();
  const std::string question = "要根据<标准后缀名>自动搜索可执行程序文件吗？";
  // Yes leads straight to the search result, with no file dialog; No opens the dialog instead.
  display.expect_message("提示", question, 1);  // Yes: the search
  double_click(w, 1, "glcx");
  EXPECT_EQ(w.dw_1.GetItemString(1, "glcx").str(), "\"/usr/bin/mousepad\"");
  display.expect_message("提示", question, 2);  // No: the dialog
  display.expect_file_dialog(1, "/opt/bin/ed");
  double_click(w, 1, "glcx");
  // A chosen program is put in quotes, while the temporary file chosen below goes in exactly as
  // the dialog gave it.
  EXPECT_EQ(w.dw_1.GetItemString(1, "glcx").str(), "\"/opt/bin/ed\"");
  display.expect_file_dialog(1, "/tmp/x \"1\".txt");
  double_click(w, 1, "lswj");
  EXPECT_EQ(w.dw_1.GetItemString(1, "lswj").str(), "/tmp/x \"1\".txt");
  // An answer of 0 is a cancelled dialog and must leave the cell as it was.
  display.expect_file_dialog(0);
  double_click(w, 1, "lswj");
  EXPECT_EQ(w.dw_1.GetItemString(1, "lswj").str(), "/tmp/x \"1\".txt");
  double_click(w, 1, "wjlxmc");  // nothing
  w.dw_1.ResetUpdate();
  rt::Close(w);

  as_user();
  w_wjlxbm& other = open_sheet();
  // No question is queued here: without a suffix column there is nothing to search by, so the
  // dialog opens at once.
  display.expect_file_dialog(0);
  double_click(other, 1, "glcx");
  display.expect_file_dialog(0);
  double_click(other, 1, "lswj");
  // One program and two temporary file dialogs for the administrator, then one of each for the
  // other user. The search and the double click on the name column added none.
  ASSERT_EQ(display.file_dialogs().size(), 5u);
  struct Seen {
    bool save;
    std::string title, extension, filter;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const auto& d : display.file_dialogs())
    seen.push_back({d.save, d.title, d.extension, d.filter});
  // The program is picked with an open dialog, the temporary file with a save dialog. The latter's
  // filter starts with the row's suffix, here txt, and offers just all files where the list has no
  // suffix.
  const Seen exe{false, "请选择一个可执行程序文件", "exe", "exe,*.exe,com,*.com"};
  EXPECT_EQ(seen, (std::vector<Seen>{
                      exe,
                      {true, "请选择一个外部程序临时文件", "", "*.txt,*.txt,全部,*.*"},
                      {true, "请选择一个外部程序临时文件", "", "*.txt,*.txt,全部,*.*"},
                      exe,
                      {true, "请选择一个外部程序临时文件", "", "全部,*.*"},
                  }));
}

TEST_F(ExternalPrograms, ABlankTemplateIsReadInWhole) {
  // The sizes lie at and one past 32765 and its double, 65530, where a reader working in blocks of
  // that length could drop or repeat bytes.
  for (const size_t size : {1u, 32765u, 32766u, 65530u, 65531u, 100000u}) {
    SCOPED_TRACE(size);
    std::string content(size, 'x');
    // A repeating alphabet makes a lost or doubled block visible: 32765 is not a multiple of 26,
    // so the byte at that offset is 'f' and not 'a', and everything after a gap would be shifted.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
    const std::string path = file("blank.txt", content);
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    display.expect_file_dialog(1, path);
    EXPECT_EQ(w.call_function("process"), 0);
    // Read without any save in between: process() stores the template in the database itself.
    EXPECT_EQ(template_of("001"), base::Blob(content.begin(), content.end()));
    rt::Close(w);
  }
  const auto& d = display.file_dialogs().back();
  EXPECT_EQ(d.title, "选择空白模版文件");
  EXPECT_EQ(d.filter, "*.txt,*.txt");
  EXPECT_EQ(d.extension, "");
}

TEST_F(ExternalPrograms, ABlankTemplateThatCannotBeStoredIsReported) {
  exec("update gw_bmwjlx set mbwj = cast('old' as blob)");
  const std::string path = file("blank.txt", "new");
  const std::string empty = file("empty.txt", "");
  struct Case {
    std::string name;
    // Runs once the sheet is open and row 1 is current, so injected failures strike process() and
    // not the opening.
    std::function<void(w_wjlxbm&)> before;
    int dialog;  // the dialog's answer; -9 for no dialog
    std::string file;
    std::string title, message;
    int32_t answer;
    std::string stored;  // mbwj of 001 afterwards
  };
  std::vector<Case> cases = {
      {"stored after 250 failed opens", [](w_wjlxbm&) { rt::fail_next_file_opens(250); }, 1, path,
       "", "", 0, "new"},
      {"every one of 251 opens failed", [](w_wjlxbm&) { rt::fail_next_file_opens(251); }, 1, path,
       "提示", "所选文件没有内容，模板未读入", 0, "old"},
      {"an empty file", [](w_wjlxbm&) {}, 1, empty, "提示", "所选文件没有内容，模板未读入", 0,
       "old"},
      {"the dialog cancelled", [](w_wjlxbm&) {}, 0, "", "", "", 0, "old"},
      {"a row not saved yet",
       [](w_wjlxbm& w) {
         // Code 009 exists only in the list, so there is no table row yet that could take the
         // template.
         w.insertrow();
         w.dw_1.type(3, "wjlxdm", "009");
       },
       1, path, "提示", "请先保存本行，模板未读入", 0, "old"},
      {"the database refuses",
       [](w_wjlxbm&) { db::faults().fail_matching("set mbwj", -1, "injected fault"); }, 1, path,
       "提示", "数据库出错，模板未读入injected fault", -1, "old"},
      {"no program code",
       [](w_wjlxbm& w) {
         w.insertrow();
         // insertrow() leaves the current row alone, so the new row without a code must be
         // selected by hand.
         w.dw_1.SetRow(3);
       },
       -9, "", "错误", "本行未定义合法的外部程序代码", -1, "old"},
  };
  // Kept ahead of the last case, whose box the icon check below reads.
  if (db::sqlca.ServerName.empty())
    cases.insert(
        cases.begin(),
        {"the database's own file", [](w_wjlxbm&) {}, 1, db::sqlca.Database, "错误",
         "文件" + db::sqlca.Database + "是本系统正在使用的数据库文件，不能读写", 0, "old"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restored for each case, since the case that succeeds replaces the old template.
    exec("update gw_bmwjlx set mbwj = cast('old' as blob)");
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    c.before(w);
    if (c.dialog != -9) display.expect_file_dialog(c.dialog, c.file);
    if (!c.message.empty()) display.expect_message(c.title, c.message);
    EXPECT_EQ(w.process(), c.answer);
    const base::Blob b = template_of("001");
    EXPECT_EQ(std::string(b.begin(), b.end()), c.stored);
    db::faults().clear();
    // Takes back failures that a case left unused, so they cannot spill into the next one.
    rt::fail_next_file_opens(0);
    w.dw_1.ResetUpdate();
    rt::Close(w);
  }
  EXPECT_EQ(display.messages().back().box.icon, rt::Icon::StopSign);
  as_user();
  w_wjlxbm& w = open_sheet();
  w.dw_1.SetRow(1);
  EXPECT_EQ(w.process(), 0);  // no dialog
}

TEST_F(ExternalPrograms, EachFunctionKeepsItsRightFromThePopupAndByName) {
  struct Case {
    std::string name;
    bool administrator;
    std::string rights;
    std::vector<bool> items;
    // The list starts with two rows. The administrator adds one and deletes one, giving 2; a user
    // with "d" only deletes, giving 1; without that right both choices do nothing.
    int32_t rows;      // in the list after the pop-up's add and delete
    std::string s001;  // after the save by name
  };
  const std::string kept = "\"/usr/bin/ed\"|/tmp/t001.txt|Ed";
  const std::vector<Case> cases = {
      {"the administrator", true, "", {true, true, true, true, true}, 2, "no key"},
      {"no right", false, "", {false, false, false, true, true}, 2, kept},
      {"delete only", false, "d", {false, true, false, true, true}, 1, kept},
      {"delete and save", false, "ds", {false, true, true, true, true}, 1, "no key"},
      {"insert is the administrator's", false, "is", {false, false, true, true, true}, 2, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine_settings();
    if (c.administrator) {
      rt::global("user_gzfl") = base::Value("manager");
    } else {
      as_user(c.rights);
    }
    w_wjlxbm& w = open_sheet();
    ASSERT_TRUE(w.l_m);
    EXPECT_EQ(items(w), c.items);
    // Every road, whether its item is enabled or not: the pop-up's add, then its delete on
    // the first row, then the save by name.
    display.expect_popmenu(1);
    w.dw_1.right_click(1);
    display.expect_popmenu(2);
    w.dw_1.right_click(1);
    EXPECT_EQ(w.dw_1.RowCount(), c.rows);
    // The save answers 0 even when the right is missing, so only the registry shows whether it did
    // anything: with "d" alone the row is gone from the list but the key stays.
    EXPECT_EQ(w.call_function("save"), 0);
    EXPECT_EQ(settings("001"), c.s001);
    // Whether rows are still flagged depends on role and rights, so the question is expected only
    // when the list itself reports pending changes.
    if (w.dw_1.ModifiedCount() + w.dw_1.DeletedCount() > 0)
      display.expect_message("注意", "修改的记录要保存吗？", 2);
    rt::Close(w);
    // The administrator's case changes the table itself, so it is rebuilt for the next one;
    // machine_settings() does the same for the registry at the top of the loop.
    exec("delete from gw_bmwjlx");
    exec(
        "insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm) values "
        "('001', '文本文档', 'txt'), ('002', '网页文档', 'htm')");
  }
}

TEST_F(ExternalPrograms, ARightClickEnablesDeleteOnARowOnlyWithItsRight) {
  for (const std::string rights : {"d", ""}) {
    SCOPED_TRACE("rights '" + rights + "'");
    as_user(rights);
    w_wjlxbm& w = open_sheet();
    w.dw_1.SetRow(1);
    display.set_pointer_position(300, 200);
    display.expect_popmenu(0);
    // A click on no row disables delete and keeps the current row, whereas the click on row 2
    // below first makes that row current.
    w.dw_1.right_click(0);
    EXPECT_FALSE(w.l_m->Item(2).Enabled.get());
    EXPECT_EQ(w.dw_1.GetRow(), 1);
    display.expect_popmenu(0);
    w.dw_1.right_click(2);
    EXPECT_EQ(w.l_m->Item(2).Enabled.get(), !rights.empty());
    EXPECT_EQ(w.dw_1.GetRow(), 2);
    EXPECT_EQ(display.popups().back().menu, w.l_m.get());
    EXPECT_EQ(display.popups().back().origin, frame_);
    rt::Close(w);
  }
}

TEST_F(ExternalPrograms, ActivationSetsTheFramesCommandsByTheRole) {
  rt::Menu& edit = suite::m_id->Item(2);
  // The administrator comes first because as_user() is not undone within the test.
  for (const bool administrator : {true, false}) {
    SCOPED_TRACE(administrator);
    if (!administrator) as_user("ids");
    w_wjlxbm& w = open_sheet();
    EXPECT_EQ(edit.Item(3).Enabled.get(), administrator);
    EXPECT_EQ(edit.Item(4).Enabled.get(), administrator);
    EXPECT_EQ(edit.Item(7).ToolbarItemText.get(), "自动搜索外部程序启动文件");
    EXPECT_EQ(edit.Item(8).ToolbarItemText.get(), "读入外部程序默认空白模版文件");
    // Only the toolbar text is replaced; the menu entry keeps its own wording.
    EXPECT_EQ(edit.Item(7).Text.get(), "&F查找");
    rt::Close(w);
  }
}

TEST_F(ExternalPrograms, ClosingAsksToSaveOnlyAChangedList) {
  struct Case {
    int answer;
    std::string typed;
  };
  // The first answer, Yes, stores its text. The second, No, must leave that text in place, which
  // is why both passes expect the same stored row.
  for (const Case& c : {Case{1, "文本一"}, Case{2, "文本二"}}) {
    SCOPED_TRACE(c.answer);
    w_wjlxbm& w = open_sheet();
    w.dw_1.type(1, "wjlxmc", c.typed);
    display.expect_message("注意", "修改的记录要保存吗？", c.answer);
    rt::Close(w);
    EXPECT_FALSE(rt::IsValid(&w));
    EXPECT_EQ(stored()[0], "001 文本一 txt stale");
  }
  const auto& box = display.messages().back().box;
  EXPECT_EQ(box.icon, rt::Icon::Exclamation);
  EXPECT_EQ(box.buttons, rt::Buttons::YesNo);
  // The second button is No, so confirming the box without choosing discards the changes.
  EXPECT_EQ(box.default_button, 2);
}

}  // namespace
