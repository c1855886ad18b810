// The template sheet: templates by program, the codes it hands out up to "999", the change
// of program with its save question, the save, the rights from the pop-up and by name, a file
// read in as a template, and a template consulted in a real external program that edits it
// (and in a recording runner), with every way the consult ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "docadmin/codetables/w_wbcxmb.h"
#include "runtime/file_functions.h"
#include "runtime/menu.h"
#include "runtime/program_runner.h"
#include "suite/globals.h"
#include "tests/docadmin/codetables/codetables_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

using codetables_test::Lines;
using codetables_test::Sheets;

// Exercises the template sheet against a database filled by plain SQL and a registry store that
// holds, under this key and a program's code, the command (path) and the temporary file (temp). In
// a consult the stored content is written to the temporary file, the program runs on it and the
// file is read back into the same row; a read-in takes a chosen file straight to the current row.
// A small shell script serves as the program, or a recorder notes the command lines instead.
// Boxes, menu choices and file dialogs are scripted on display before the step that raises them.
const char* const kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\";

using test_files::bytes;
using test_files::pattern;
using test_files::read;
using test_files::Recorder;
using test_files::write;

// Stores two programs, W01 with the suffix txt and W02 without one, and gives registry settings to
// W01 alone. The script really runs until a test calls record(), which puts recorder_ in its
// place.
class Templates : public Sheets {
 protected:
  void SetUp() override {
    Sheets::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm) values ('W01', '文本', 'txt'), "
        "('W02', '无后缀', null)");
    temp_ = (folder_ / "w01.tmp").string();
    editor_ = (folder_ / "edit.sh").string();
    // The script appends ' edited' to the file named by its first argument, so a consult leaves a
    // visible trace: content 002 becomes content 002 edited.
    std::ofstream(editor_) << "#!/bin/sh\nprintf ' edited' >> \"$1\"\n";
    ::chmod(editor_.c_str(), 0755);
    registry_store.set(std::string(kKey) + "W01", "path", "\"" + editor_ + "\"");
    // The name has blanks around it, while the command line expected later has none: the sheet has
    // to trim the setting.
    registry_store.set(std::string(kKey) + "W01", "temp", " " + temp_ + "  ");
    recorder_.temp = temp_;
  }
  void TearDown() override {
    // The runner is set globally and recorder_ is a member of this fixture, so the pointer has to
    // be withdrawn before the fixture is destroyed. The write limit is lifted here too, for tests
    // that end early.
    rt::set_program_runner(nullptr);
    rt::limit_file_writes(-1);
    Sheets::TearDown();
  }
  void record() { rt::set_program_runner(&recorder_); }

  void templates(const std::string& program, const std::vector<std::string>& codes) {
    for (const std::string& c : codes) {
      exec("insert into gw_wbwjmb (wjlxdm, mbbm, mbmc, mbnr) values (?, ?, ?, ?)",
           {base::Value(program), base::Value(c), base::Value("模板" + c),
            base::Value(bytes("content " + c))});
    }
  }
  w_wbcxmb& open_sheet() { return sheet<w_wbcxmb>("w_wbcxmb"); }
  static void current(w_wbcxmb& w, const std::string& mbbm) {
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      if (w.dw_1.GetItemString(r, "mbbm").str() == mbbm) w.dw_1.SetRow(r);
    }
  }
  static Lines listed(const w_wbcxmb& w) {
    Lines out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      out.push_back(w.dw_1.GetItemString(r, "wjlxdm").str() + " " +
                    w.dw_1.GetItemString(r, "mbbm").str() + " " +
                    w.dw_1.GetItemString(r, "mbmc").str());
    }
    return out;
  }
  Lines stored() {
    return column(
        "select wjlxdm || ' ' || mbbm || ' ' || coalesce(mbmc, '') as r from gw_wbwjmb "
        "order by 1");
  }
  // A missing row leaves the blob empty, which the tests use to show that nothing was stored.
  base::Blob content(const std::string& program, const std::string& mbbm) {
    base::Blob b;
    fixture_.select_blob("select mbnr from gw_wbwjmb where wjlxdm = ? and mbbm = ?",
                         {base::Value(program), base::Value(mbbm)}, b);
    return b;
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  static std::vector<bool> items(const w_wbcxmb& w) {
    std::vector<bool> out;
    for (int i = 1; i <= 5; ++i) out.push_back(w.l_m->Item(i).Enabled.get());
    return out;
  }

  std::string temp_, editor_;
  Recorder recorder_;
};

TEST_F(Templates, OpensOnTheFirstProgramWithItsTemplatesAndTheItemsTexts) {
  templates("W01", {"001", "002"});
  templates("W02", {"001"});
  w_wbcxmb& w = open_sheet();
  EXPECT_EQ(w.Title.get(), "定义外部程序模板");
  EXPECT_EQ((std::vector<int>{w.X, w.Y, w.Width}), (std::vector<int>{22, 3, 2181}));
  EXPECT_EQ((std::vector<int>{w.dw_1.X, w.dw_1.Y, w.dw_1.Width, w.dw_1.Height}),
            (std::vector<int>{41, 140, 2030, 900}));
  EXPECT_EQ((std::vector<int>{w.ddlb_1.X, w.ddlb_1.Y, w.ddlb_1.Width, w.ddlb_1.Height}),
            (std::vector<int>{722, 28, 1344, 796}));
  EXPECT_EQ(w.st_1.Text.get(), "选择外部关联程序");
  EXPECT_EQ(w.dw_1.DataObject(), "dw_wbcxmb");
  ASSERT_EQ(w.ddlb_1.TotalItems(), 2);
  EXPECT_EQ(w.ddlb_1.item_text(1), "文本");
  EXPECT_EQ(w.ddlb_1.item_data(2), "W02");
  EXPECT_EQ(listed(w), (Lines{"W01 001 模板001", "W01 002 模板002"}));
  EXPECT_EQ(w.zdh.str(), "002");
  // The suffix is read only when a program is picked.
  EXPECT_EQ(w.hzmm.str(), "");
  ASSERT_TRUE(w.l_m);
  EXPECT_EQ(items(w), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(w.l_m->Item(4).Text.get(), "查阅外部程序模板");
  EXPECT_EQ(w.l_m->Item(5).Text.get(), "读入外部程序模版文件");
  // The sheet also sets the texts of two toolbar buttons of the frame; these belong to the global
  // menu and not to the sheet's own l_m.
  rt::Menu& m_edit = suite::m_id->Item(2);
  EXPECT_EQ(m_edit.Item(7).ToolbarItemText.get(), "查阅");
  EXPECT_EQ(m_edit.Item(8).ToolbarItemText.get(), "读入");
}

// Codes have three digits. The next one is the highest plus one, and deleting the highest steps
// back: without 005 the next is 005 again, without 003 it is 006. A list emptied of its single 001
// goes on with 002.
TEST_F(Templates, CodesFollowTheHighestAndStopAt999) {
  struct Case {
    std::string name;
    std::vector<std::string> stored;
    std::string erased;  // removed before adding, "" for none
    int adds;
    Lines added;  // codes of the rows added
    std::string zdh;
    bool full;  // the last add is refused with the notice
  };
  // The round that starts from 998 adds twice: the first add gives 999, the second is refused with
  // the notice, so a single new row is expected and zdh stays at 999.
  for (const Case& c : {
           Case{"no template yet", {}, "", 1, {"001"}, "001", false},
           Case{"three in a row", {}, "", 3, {"001", "002", "003"}, "003", false},
           Case{"after 041", {"041"}, "", 1, {"042"}, "042", false},
           Case{"the highest removed",
                {"001", "002", "003", "004", "005"},
                "005",
                1,
                {"005"},
                "005",
                false},
           Case{"a middle one removed",
                {"001", "002", "003", "004", "005"},
                "003",
                1,
                {"006"},
                "006",
                false},
           Case{"the only one removed", {"001"}, "001", 1, {"002"}, "002", false},
           Case{"up to the last code", {"998"}, "", 2, {"999"}, "999", true},
           Case{"full", {"999"}, "", 1, {}, "999", true},
           Case{"full until its highest goes", {"998", "999"}, "999", 1, {"999"}, "999", false},
       }) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_wbwjmb");
    templates("W01", c.stored);
    w_wbcxmb& w = open_sheet();
    if (!c.erased.empty()) {
      current(w, c.erased);
      EXPECT_EQ(w.erase(), 0);
    }
    // Counted after the deletion, so the rows beyond it are exactly the added ones. insertrow
    // returns 0 for a refused add too, which is why the rows themselves are compared.
    const int32_t before = w.dw_1.RowCount();
    if (c.full) display.expect_message("提示", "本外部程序的模板编码已满，不能再增加新的模板。");
    for (int i = 0; i < c.adds; ++i) EXPECT_EQ(w.insertrow(), 0);
    Lines added;
    for (int32_t r = before + 1; r <= w.dw_1.RowCount(); ++r) {
      EXPECT_EQ(w.dw_1.GetItemString(r, "wjlxdm").str(), "W01");
      added.push_back(w.dw_1.GetItemString(r, "mbbm").str());
    }
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(w.zdh.str(), c.zdh);
    if (!c.added.empty() || !c.erased.empty()) {
      close_unsaved(w);
    } else {
      rt::Close(w);
    }
  }
}

TEST_F(Templates, AnotherProgramWithoutTemplatesStartsAt001) {
  templates("W01", {"001", "002"});
  w_wbcxmb& w = open_sheet();
  w.ddlb_1.select(2);
  // No template means no highest code, so zdh is null; the first add then starts the count at 001.
  EXPECT_TRUE(w.zdh.is_null());
  EXPECT_EQ(w.insertrow(), 0);
  EXPECT_EQ(listed(w), (Lines{"W02 001 "}));
}

TEST_F(Templates, WithoutAProgramNothingIsListedOrAdded) {
  exec("delete from gw_bmwjlx");
  w_wbcxmb& w = open_sheet();
  EXPECT_EQ(w.ddlb_1.TotalItems(), 0);
  EXPECT_TRUE(w.zdh.is_null());
  // Here zdh is null as well, but there is no program to put the template under, so the add does
  // nothing and still returns 0.
  EXPECT_EQ(w.insertrow(), 0);
  EXPECT_EQ(w.dw_1.RowCount(), 0);
  EXPECT_TRUE(w.zdh.is_null());
}

// Whatever the answer and however the save ends, the sheet goes on to the other program. A refused
// save therefore loses the pending row: the list shows W02 and counts no changes.
TEST_F(Templates, ChangingTheProgramAsksToSavePendingChanges) {
  struct Case {
    std::string name;
    bool change;          // a template added before the change
    int answer;           // to the question, 0 when none is asked
    std::string fault;    // statement refused during the save, "" for none
    std::string message;  // the save's box, "" for none
    Lines stored;
  };
  for (const Case& c : {
           Case{"nothing pending", false, 0, "", "", {"W01 001 模板001", "W02 001 模板001"}},
           Case{"dropped", true, 2, "", "", {"W01 001 模板001", "W02 001 模板001"}},
           Case{"saved",
                true,
                1,
                "",
                "保存成功！！！",
                {"W01 001 模板001", "W01 002 新", "W02 001 模板001"}},
           Case{"the save refused",
                true,
                1,
                "gw_wbwjmb",
                "保存失败！！！injected fault",
                {"W01 001 模板001", "W02 001 模板001"}},
       }) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_wbwjmb");
    templates("W01", {"001"});
    templates("W02", {"001"});
    w_wbcxmb& w = open_sheet();
    if (c.change) {
      w.insertrow();
      w.dw_1.type(2, "mbmc", "新");
    }
    if (c.answer != 0) display.expect_message("提示", "刚作的改动要保存吗？", c.answer);
    if (!c.fault.empty()) db::faults().fail_matching(c.fault, -1, "injected fault");
    if (!c.message.empty()) display.expect_message("信息", c.message);
    w.ddlb_1.select(2);
    db::faults().clear();
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(listed(w), (Lines{"W02 001 模板001"}));
    EXPECT_EQ(w.zdh.str(), "001");
    EXPECT_EQ(w.hzmm.str(), "");  // W02 has no suffix
    EXPECT_EQ(w.dw_1.ModifiedCount() + w.dw_1.DeletedCount(), 0);
    w.ddlb_1.select(1);
    EXPECT_EQ(w.hzmm.str(), "txt");
    rt::Close(w);
  }
}

// One save carries a rename, a deletion and an added row that takes over the deleted code 002. A
// failure at the update or at the commit must undo all three in the table while they stay pending
// in the list.
TEST_F(Templates, SavesThroughEveryWayItEnds) {
  struct Case {
    std::string name;
    std::string fault;    // "" for none
    std::string message;  // "" for none
    int32_t answer;
    Lines stored;
  };
  for (const Case& c : {
           Case{"stored", "", "保存成功！！！", 0, {"W01 001 改名", "W01 002 新"}},
           Case{"the update refused",
                "gw_wbwjmb",
                "保存失败！！！injected fault",
                -1,
                {"W01 001 模板001", "W01 002 模板002"}},
           Case{"the commit refused",
                "COMMIT",
                "保存失败！！！injected fault",
                -1,
                {"W01 001 模板001", "W01 002 模板002"}},
       }) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_wbwjmb");
    templates("W01", {"001", "002"});
    w_wbcxmb& w = open_sheet();
    db::statement_log().clear();
    EXPECT_EQ(w.save(), 0);  // nothing to store: no box, no statement
    EXPECT_TRUE(sent("sqlca").empty());
    w.dw_1.type(1, "mbmc", "改名");
    current(w, "002");
    w.erase();
    w.insertrow();
    w.dw_1.type(2, "mbmc", "新");
    if (!c.fault.empty()) db::faults().fail_matching(c.fault, -1, "injected fault");
    display.expect_message("信息", c.message);
    EXPECT_EQ(w.save(), c.answer);
    db::faults().clear();
    EXPECT_EQ(stored(), c.stored);
    // A refused save keeps every change in the list for the next one.
    EXPECT_EQ(w.dw_1.ModifiedCount() + w.dw_1.DeletedCount(), c.answer == 0 ? 0 : 3);
    if (c.answer == 0) {
      rt::Close(w);
    } else {
      close_unsaved(w);
    }
  }
}

// The letters i, d, s, f and p open add, delete, save, consult and read-in, in the order of the
// five items. save returns 0 with or without its right, so the box and the stored rows tell the
// difference.
TEST_F(Templates, EachFunctionKeepsItsRightFromThePopupAndByName) {
  struct Case {
    std::string rights;
    std::vector<bool> items;
  };
  for (const Case& c : {Case{"", {false, false, false, false, false}},
                        Case{"is", {true, false, true, false, false}},
                        Case{"dfp", {false, true, false, true, true}}}) {
    SCOPED_TRACE("rights '" + c.rights + "'");
    exec("delete from gw_wbwjmb");
    templates("W01", {"001", "002"});
    user_with_rights("w_wbcxmb", c.rights);
    record();
    // The recorder outlives a round, so its lines are emptied here. The file dialogs are not, and
    // their count holds because p appears in one round alone.
    recorder_.lines.clear();
    w_wbcxmb& w = open_sheet();
    ASSERT_TRUE(w.l_m);
    EXPECT_EQ(items(w), c.items);
    auto has = [&](char op) { return c.rights.find(op) != std::string::npos; };
    // Every road, whether its item is enabled or not: the pop-up on the first row, then the
    // frame's commands by name on the second.
    if (has('f')) display.expect_message("信息", "模板处理完成！");
    display.expect_popmenu(4);
    // Consult and read-in come before add and delete, while row 1 is still the stored template
    // 001.
    w.dw_1.right_click(1);
    if (has('p')) display.expect_file_dialog(0);
    display.expect_popmenu(5);
    w.dw_1.right_click(1);
    display.expect_popmenu(1);
    w.dw_1.right_click(1);
    display.expect_popmenu(2);
    w.dw_1.right_click(1);
    if (has('s')) display.expect_message("信息", "保存成功！！！");
    EXPECT_EQ(w.call_function("save"), 0);
    EXPECT_EQ(recorder_.lines.size(), has('f') ? 1u : 0u);
    EXPECT_EQ(display.file_dialogs().size(), has('p') ? 1u : 0u);
    Lines expected = {"W01 001 模板001", "W01 002 模板002"};
    // The added row is stored although nothing was typed into it: it already has its program and
    // its code.
    if (has('i') && has('s')) expected.push_back("W01 003 ");
    if (has('d') && has('s')) expected.erase(expected.begin());
    EXPECT_EQ(stored(), expected);
    // By name, a function without its right does nothing on a current row.
    w.dw_1.SetRow(1);
    const int32_t rows = w.dw_1.RowCount();
    for (const auto& [fn, op] : {std::pair{"erase", 'd'}, {"search", 'f'}, {"process", 'p'}}) {
      if (!has(op)) {
        // Delete, consult and read-in answer 100 without their right; add answers 0 and is judged
        // by the row count.
        EXPECT_EQ(w.call_function(fn), 100) << fn;
      }
    }
    if (!has('i')) {
      EXPECT_EQ(w.call_function("insertrow"), 0);
    }
    EXPECT_EQ(w.dw_1.RowCount(), rows);
    EXPECT_EQ(recorder_.lines.size(), has('f') ? 1u : 0u);
    EXPECT_EQ(display.file_dialogs().size(), has('p') ? 1u : 0u);
    db::faults().clear();
    if ((has('i') || has('d')) && !has('s')) {
      close_unsaved(w);
    } else {
      rt::Close(w);
    }
  }
}

// Delete, consult and read-in need a row under the pointer; add and save do not. A click outside
// the rows therefore switches items 2, 4 and 5 off and leaves row 1 current.
TEST_F(Templates, ARightClickSetsDeleteConsultAndReadInByTheRow) {
  templates("W01", {"001", "002"});
  w_wbcxmb& w = open_sheet();
  w.dw_1.SetRow(1);
  display.set_pointer_position(300, 200);
  struct Case {
    int32_t row;
    int32_t current;
    std::vector<bool> items;
  };
  for (const Case& c : {Case{0, 1, {true, false, true, false, false}},
                        Case{2, 2, {true, true, true, true, true}}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    display.expect_popmenu(0);
    w.dw_1.right_click(c.row);
    EXPECT_EQ(w.dw_1.GetRow(), c.current);
    EXPECT_EQ(items(w), c.items);
  }
  ASSERT_EQ(display.popups().size(), 2u);
  EXPECT_EQ(display.popups()[0].menu, w.l_m.get());
  EXPECT_EQ(display.popups()[0].origin, frame_);
}

TEST_F(Templates, AFileIsReadInWholeAsTheCurrentTemplate) {
  templates("W01", {"001"});
  w_wbcxmb& w = open_sheet();
  const std::string chosen = path("chosen.txt");
  // The filter follows the suffix read at a change of program.
  w.dw_1.SetRow(1);
  // 0 cancels the dialog, so this call shows its title and filter and stores nothing. No program
  // has been picked yet, hzmm is empty and the filter takes in all files.
  display.expect_file_dialog(0);
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(display.file_dialogs().back().title, "选择用于模版的文件");
  EXPECT_EQ(display.file_dialogs().back().filter, "全部文件,*.*");
  // Picking a program, even the one already shown, reads its suffix and fills the list again, so
  // the current row is set anew.
  w.ddlb_1.select(1);
  w.dw_1.SetRow(1);
  // The content has to come back byte for byte at sizes from one byte to over a million, so a lost
  // or doubled piece at the end of a long file would show.
  for (const size_t n :
       {size_t{1}, size_t{32765}, size_t{32766}, size_t{65530}, size_t{1'000'001}}) {
    SCOPED_TRACE(n);
    write(chosen, pattern(n));
    display.expect_file_dialog(1, chosen);
    display.expect_message("提示", "模板读入成功");
    EXPECT_EQ(w.process(), 0);
    EXPECT_EQ(display.file_dialogs().back().filter, "*.txt,*.txt");
    EXPECT_EQ(content("W01", "001"), pattern(n));
  }
  // The 251st open attempt still reads the file; when every one fails, nothing is stored.
  write(chosen, bytes("again"));
  rt::fail_next_file_opens(250);
  display.expect_file_dialog(1, chosen);
  display.expect_message("提示", "模板读入成功");
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(content("W01", "001"), bytes("again"));
  // 251 failures use up every attempt, and the outcome is the same as for an empty file: a notice,
  // and the stored template stays.
  rt::fail_next_file_opens(251);
  display.expect_file_dialog(1, chosen);
  display.expect_message("提示", "所选文件没有内容，模板未读入");
  EXPECT_EQ(w.process(), 0);
  write(chosen, {});
  display.expect_file_dialog(1, chosen);
  display.expect_message("提示", "所选文件没有内容，模板未读入");
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(content("W01", "001"), bytes("again"));
}

TEST_F(Templates, AReadInThatStoresNothingSaysSo) {
  templates("W01", {"001"});
  w_wbcxmb& w = open_sheet();
  const std::string chosen = path("chosen.txt");
  write(chosen, bytes("new"));
  // A row not saved yet has no stored row to take the content.
  w.insertrow();
  w.dw_1.SetRow(2);
  display.expect_file_dialog(1, chosen);
  display.expect_message("提示", "请先保存本行，模板未读入");
  EXPECT_EQ(w.process(), 0);
  EXPECT_TRUE(content("W01", "002").empty());
  w.dw_1.SetRow(1);
  db::faults().fail_matching("update gw_wbwjmb", -1, "disk full");
  display.expect_file_dialog(1, chosen);
  display.expect_message("提示", "数据库出错，模板未读入disk full");
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(content("W01", "001"), bytes("content 001"));
  db::faults().clear();
  // The database's own file is never read in.
  const bool on_file = db::sqlca.ServerName.empty();
  if (on_file) {
    display.expect_file_dialog(1, db::sqlca.Database);
    display.expect_message("错误",
                           "文件" + db::sqlca.Database + "是本系统正在使用的数据库文件，不能读写");
    EXPECT_EQ(w.process(), 0);
    EXPECT_EQ(content("W01", "001"), bytes("content 001"));
  }
  // Without a current row (a program without templates) nothing is asked.
  display.expect_message("提示", "刚作的改动要保存吗？", 2);
  // The row added above is still pending, so the change of program asks first, and the answer 2
  // drops it.
  w.ddlb_1.select(2);
  EXPECT_EQ(w.process(), 100);
  EXPECT_EQ(display.file_dialogs().size(), on_file ? 3u : 2u);
}

// Runs the script for real. The consult first saves the new name silently, then the script turns
// content 002 into content 002 edited, and that goes back to row 002 alone. The temporary file is
// left behind with the same content.
TEST_F(Templates, AConsultedTemplateIsEditedInItsProgramAndStoredBack) {
  templates("W01", {"001", "002"});
  w_wbcxmb& w = open_sheet();
  // The name changed meanwhile is stored by the consult without a word.
  w.dw_1.type(2, "mbmc", "改名");
  w.dw_1.SetRow(2);
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  EXPECT_EQ(content("W01", "002"), bytes("content 002 edited"));
  EXPECT_EQ(read(temp_), bytes("content 002 edited"));
  EXPECT_EQ(stored(), (Lines{"W01 001 模板001", "W01 002 改名"}));
  EXPECT_EQ(w.dw_1.ModifiedCount(), 0);
  // Consulted again, it starts from what was stored.
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  EXPECT_EQ(content("W01", "002"), bytes("content 002 edited edited"));
  EXPECT_EQ(content("W01", "001"), bytes("content 001"));
}

TEST_F(Templates, TheConsultStoresTheListOnlyWithTheSaveRight) {
  record();
  templates("W01", {"001"});
  user_with_rights("w_wbcxmb", "f");
  w_wbcxmb& w = open_sheet();
  w.dw_1.type(1, "mbmc", "改名");
  // Leaving the cell makes the typed name part of the row, so that there is a pending change for
  // the consult to pass over.
  w.dw_1.leave_cell();
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  EXPECT_EQ(stored(), (Lines{"W01 001 模板001"}));
  EXPECT_EQ(w.dw_1.ModifiedCount(), 1);
}

TEST_F(Templates, TheConsultsCommandLineProgramAndTemporaryFile) {
  record();
  templates("W01", {"001"});
  exec("update gw_wbwjmb set mbnr = ?", {base::Value(pattern(65531))});
  w_wbcxmb& w = open_sheet();
  w.dw_1.SetRow(1);
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  ASSERT_EQ(recorder_.lines.size(), 1u);
  // path already has its quotes and is used as it is; temp is trimmed and gets its quotes from the
  // sheet. The file seen by the program holds the whole stored content.
  EXPECT_EQ(recorder_.lines[0], "\"" + editor_ + "\" \"" + temp_ + "\"");
  EXPECT_EQ(recorder_.seen[0], pattern(65531));

  // Without "path" the program that the suffix is associated with runs, quoted.
  const std::string w01 = std::string(kKey) + "W01";
  // The lookup goes from the suffix .txt to the type txtfile and on to its open command, where the
  // quoted part is the program. The trailing %1 is dropped and the temporary file takes its place.
  registry_store.remove(w01, "path");
  registry_store.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "",
                     "\"" + editor_ + "\" %1");
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  EXPECT_EQ(recorder_.lines.back(), "\"" + editor_ + "\" \"" + temp_ + "\"");
  // A command without quotes gives no program, as no association does.
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "", "viewer %1");
  display.expect_message("注意！", "外部运行程序未定义，请与系统管理员联系！");
  EXPECT_EQ(w.search(), 100);
  // No program was picked in this sheet, so hzmm is empty and the consult takes the suffix from
  // gw_bmwjlx itself; without one there is no association to follow.
  exec("update gw_bmwjlx set bzhzm = null");
  display.expect_message("注意！", "外部运行程序未定义，请与系统管理员联系！");
  EXPECT_EQ(w.search(), 100);
  registry_store.set(w01, "path", "\"" + editor_ + "\"");
  registry_store.remove(w01, "temp");
  display.expect_message("注意！", "临时文件未定义，请与系统管理员联系！");
  EXPECT_EQ(w.search(), -1);
  EXPECT_EQ(recorder_.lines.size(), 2u);
}

TEST_F(Templates, AConsultThatCannotGoOnStartsNothing) {
  record();
  templates("W01", {"001"});
  exec("insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('W01', '002', '空')");
  w_wbcxmb& w = open_sheet();
  const std::string w01 = std::string(kKey) + "W01";
  struct Case {
    std::string name;
    // Runs after the registry settings are put back, so a round starts from a working consult and
    // upsets one thing.
    std::function<void()> arrange;
    std::vector<std::pair<std::string, std::string>> messages;
    std::string row = "001";
  };
  // A single refused open ends the consult when the temporary file is written, unlike the repeated
  // tries when a file is read in. A limit of 3 bytes cuts the 11 bytes of content 001 short, and
  // that is reported in the same words.
  std::vector<Case> cases = {
      {"no content", [] {}, {{"提示", "没有任何可查阅的模版文件"}}, "002"},
      {"the content unreadable",
       [] { db::faults().fail_matching("select mbnr", -1, "read error"); },
       {{"db err", "read error"}, {"提示", "没有任何可查阅的模版文件"}}},
      {"a folder that cannot take the file",
       [&] { registry_store.set(w01, "temp", editor_ + "/w01.tmp"); },
       {{"错误", "临时文件处理出错1"}}},
      {"the open refused", [] { rt::fail_next_file_opens(1); }, {{"错误", "临时文件处理出错1"}}},
      {"a short write", [] { rt::limit_file_writes(3); }, {{"错误", "临时文件处理出错1"}}},
      {"no program file",
       [&] { registry_store.set(w01, "path", "\"" + path("none.sh") + "\""); },
       {{"错误提示", "外部程序" + path("none.sh") + "未找到"}}},
      {"an unquoted program",
       [&] { registry_store.set(w01, "path", editor_); },
       {{"错误提示", "外部程序" + editor_.substr(1, editor_.size() - 2) + "未找到"}}},
  };
  if (db::sqlca.ServerName.empty())
    cases.push_back(
        {"the database file as the temporary file",
         [&] { registry_store.set(w01, "temp", db::sqlca.Database); },
         {{"错误", "文件" + db::sqlca.Database + "是本系统正在使用的数据库文件，不能读写"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry_store.set(w01, "path", "\"" + editor_ + "\"");
    registry_store.set(w01, "temp", temp_);
    current(w, c.row);
    c.arrange();
    for (const auto& [title, text] : c.messages) display.expect_message(title, text);
    EXPECT_EQ(w.search(), -1);
    db::faults().clear();
    rt::limit_file_writes(-1);
  }
  EXPECT_TRUE(recorder_.lines.empty());
  EXPECT_EQ(content("W01", "001"), bytes("content 001"));
  // Without a current row (a program without templates) nothing is looked up.
  w.ddlb_1.select(2);
  EXPECT_EQ(w.search(), 100);
}

TEST_F(Templates, ATemporaryFileInQuotesGoesOnTheCommandLineAsItIs) {
  record();
  templates("W01", {"001"});
  w_wbcxmb& w = open_sheet();
  const std::string here = rt::GetCurrentDirectory();
  // The temp setting below is a relative name, so the working directory decides where the file
  // lands.
  ASSERT_EQ(rt::ChangeDirectory(folder_.string()), 1);
  // The content goes to the file of that very name, quotes included; the test for it, and
  // the program, take the name without them.
  registry_store.set(std::string(kKey) + "W01", "temp", "\"w.tmp\"");
  w.dw_1.SetRow(1);
  display.expect_message("错误提示", "外部程序使用的临时文件w.tmp未找到");
  EXPECT_EQ(w.search(), -1);
  EXPECT_EQ(read(path("\"w.tmp\"")), bytes("content 001"));
  write(path("w.tmp"), bytes("x"));
  recorder_.temp = path("w.tmp");
  display.expect_message("信息", "模板处理完成！");
  EXPECT_EQ(w.search(), 0);
  // Put back before the ASSERT that follows, as the working directory belongs to the whole process
  // and outlasts this test.
  rt::ChangeDirectory(here);
  ASSERT_EQ(recorder_.lines.size(), 1u);
  EXPECT_EQ(recorder_.lines[0], "\"" + editor_ + "\" \"w.tmp\"");
}

TEST_F(Templates, AWriteBackThatStoresNothingSaysSo) {
  templates("W01", {"001"});
  w_wbcxmb& w = open_sheet();
  w.dw_1.SetRow(1);
  // The pattern hits the write-back alone: the content is still read and written out and the
  // program runs, so the failure comes at the last step.
  db::faults().fail_matching("update gw_wbwjmb", -1, "disk full");
  display.expect_message("提示", "数据库出错，模板未读入disk full");
  EXPECT_EQ(w.search(), -1);
  EXPECT_EQ(content("W01", "001"), bytes("content 001"));
  db::faults().clear();
  // The stored row gone meanwhile: no row takes the content.
  db::Fault gone;
  gone.pattern = "update gw_wbwjmb";
  // 100 is the code for no row found: the statement is not an error but touches nothing, and the
  // consult must not report success.
  gone.sqlcode = 100;
  gone.text = "";
  db::faults().add(gone);
  display.expect_message("提示", "数据库出错，模板未读入");
  EXPECT_EQ(w.search(), -1);
  db::faults().clear();
  // A program that leaves the file empty: the stored content stays.
  std::ofstream(editor_) << "#!/bin/sh\n: > \"$1\"\n";
  // The script now empties its file. The consult takes that for nothing to read and does not
  // overwrite the stored template with an empty one.
  display.expect_message("提示", "所选文件没有内容，模板未读入");
  EXPECT_EQ(w.search(), -1);
  EXPECT_EQ(content("W01", "001"), bytes("content 001"));
}

TEST_F(Templates, TheConsultsSilentSaveKeepsARefusedChangeInTheList) {
  templates("W01", {"001"});
  w_wbcxmb& w = open_sheet();
  // The list's save fails at the update in one round and at the commit in the other, yet the
  // consult goes on to its end: both rounds append ' edited' to the stored content, while the new
  // name stays pending.
  for (const std::string fault : {"set mbmc", "COMMIT"}) {
    SCOPED_TRACE(fault);
    w.dw_1.type(1, "mbmc", "改名");
    db::faults().fail_matching(fault, -1, "injected fault");
    display.expect_message("信息", "模板处理完成！");
    EXPECT_EQ(w.search(), 0);
    db::faults().clear();
    EXPECT_EQ(stored(), (Lines{"W01 001 模板001"}));
    EXPECT_EQ(w.dw_1.ModifiedCount(), 1);
  }
  EXPECT_EQ(content("W01", "001"), bytes("content 001 edited edited"));
}

}  // namespace
