// The archiving sheet's attachment page: every opening edits (a real program that edits the
// file it is given, then the save stores the edit), a new row starts from the template
// chooser, the sheet keeps its display while the program runs, the import offers the
// program's suffix, the export writes what is stored, and the pop-up menu's items reach the
// sheet's functions by name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/program_runner.h"
#include "tests/docadmin/archive/archive_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

using archive_test::Archive;

const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\W01";

using test_files::bytes;
using test_files::read;

// Records each command line, what the temporary file held and whether the sheet was
// redrawing when the program started.
struct Recorder : rt::ProgramRunner {
  std::vector<std::string> lines;
  std::vector<base::Blob> seen;
  std::vector<bool> redrawing;
  std::string temp;
  rt::Window* sheet = nullptr;
  int32_t run_and_wait(const std::string& line) override {
    lines.push_back(line);
    seen.push_back(read(temp));
    redrawing.push_back(sheet != nullptr && sheet->redraw());
    return 0;
  }
};

class AttachmentPage : public Archive {
 protected:
  void SetUp() override {
    Archive::SetUp();
    if (HasFatalFailure()) return;
    temp_ = (folder_ / "w01.tmp").string();
    editor_ = (folder_ / "edit.sh").string();
    std::ofstream(editor_) << "#!/bin/sh\nprintf ' edited' >> \"$1\"\n";
    ::chmod(editor_.c_str(), 0755);
    registry_store.set(kKey, "path", "\"" + editor_ + "\"");
    registry_store.set(kKey, "temp", temp_);
    exec("update gw_bmwjlx set mbwj = ? where wjlxdm = 'W01'", {base::Value(bytes("blank"))});
    document("0000000001");
    attachment("0000000001", "01", base::Value(bytes("first")));
    attachment("0000000001", "02", base::Value(bytes("second")));
    recorder_.temp = temp_;
  }
  void TearDown() override {
    rt::set_program_runner(nullptr);
    Archive::TearDown();
  }
  w_yywjgd& shown() {
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    recorder_.sheet = &w;
    return w;
  }
  void record() { rt::set_program_runner(&recorder_); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::string stored(const std::string& fjh) {
    return one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = ?", {base::Value(fjh)});
  }

  std::string temp_, editor_;
  Recorder recorder_;
};

TEST_F(AttachmentPage, ARealProgramEditsTheAttachmentAndTheSaveStoresIt) {
  w_yywjgd& w = shown();
  w.dw_3.double_click(0);  // below the rows: nothing runs
  EXPECT_EQ(w.dw_3.GetItemString(1, "bz").str(), "");
  w.dw_3.double_click(2);
  EXPECT_EQ(read(path("lswj0002")), bytes("second edited"));
  EXPECT_EQ(w.dw_3.GetItemString(2, "bz").str(), path("lswj0002"));
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{2}));
  // Opened again, the program edits the copy once more; the number is listed once.
  w.dw_3.double_click(2);
  EXPECT_EQ(read(path("lswj0002")), bytes("second edited edited"));
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{2}));
  EXPECT_EQ(stored("02"), "second");

  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(stored("02"), "second edited edited");
  EXPECT_EQ(stored("01"), "first");
  rt::Close(w);
}

TEST_F(AttachmentPage, ANewRowStartsFromTheChosenTemplateAndTheSheetKeepsItsDisplay) {
  record();
  w_yywjgd& w = shown();
  w.tab_1.select_tab(3);
  w.add();
  w.dw_3.SetItem(3, "gw_wjnr_glcx", base::Value("W01"));
  // The program has no templates: the chooser answers "*" at once.
  display.expect_message("提示", "未选择任何有效模版，外部程序将使用默认空白模版");
  const int redraws = w.redraw_calls();
  w.dw_3.SetRow(3);
  EXPECT_EQ(w.openfj(), 0);
  ASSERT_EQ(recorder_.lines.size(), 1u);
  EXPECT_EQ(recorder_.lines[0], "\"" + editor_ + "\" \"" + temp_ + "\"");
  EXPECT_EQ(recorder_.seen[0], bytes("blank"));
  EXPECT_EQ(recorder_.redrawing, (std::vector<bool>{true}));
  EXPECT_EQ(w.redraw_calls(), redraws);
  EXPECT_EQ(w.dw_3.GetItemString(3, "bz").str(), path("lswj0003"));
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{3}));

  // A stored attachment opened on the sheet edits too, in a copy of its own.
  w.dw_3.SetRow(1);
  EXPECT_EQ(w.openfj(), 0);
  EXPECT_EQ(recorder_.seen.back(), bytes("first"));
  EXPECT_EQ(w.dw_3.GetItemString(1, "bz").str(), path("lswj0001"));
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{3, 1}));
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

TEST_F(AttachmentPage, ImportOffersTheSuffixAndExportWritesWhatIsStored) {
  record();
  exec("insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm) values ('X01', '无后缀', null)");
  w_yywjgd& w = shown();
  const std::string chosen = path("chosen.txt");
  std::ofstream(chosen) << "imported";
  w.dw_3.SetRow(1);
  display.expect_file_dialog(0);
  EXPECT_EQ(w.xz(), 0);
  EXPECT_TRUE(w.xzhbl.empty());
  EXPECT_EQ(w.dw_3.GetItemString(1, "bz").str(), "");
  display.expect_file_dialog(1, path("other.txt"));
  display.expect_file_dialog(1, chosen);
  EXPECT_EQ(w.xz(), 0);
  EXPECT_EQ(w.xz(), 0);
  const rt::FileDialogRequest& offered = display.file_dialogs().back();
  EXPECT_EQ(offered.title, "选择导入文件");
  EXPECT_EQ(offered.filter, "*.txt,*.txt");
  EXPECT_EQ(offered.extension, "txt");
  EXPECT_EQ(w.dw_3.GetItemString(1, "bz").str(), chosen);
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{1}));
  // Opening the imported row starts from the chosen file and goes on in a copy of its own.
  EXPECT_EQ(w.openfj(), 0);
  EXPECT_EQ(recorder_.seen.back(), bytes("imported"));
  EXPECT_EQ(w.dw_3.GetItemString(1, "bz").str(), path("lswj0001"));
  EXPECT_EQ(read(path("lswj0001")), bytes("imported"));
  w.dw_3.SetItem(2, "gw_wjnr_glcx", base::Value("X01"));
  w.dw_3.SetRow(2);
  display.expect_file_dialog(0);
  EXPECT_EQ(w.xz(), 0);
  EXPECT_EQ(display.file_dialogs().back().filter, "所有文件(*.*),*.*");
  EXPECT_EQ(display.file_dialogs().back().extension, "");

  // The export writes the stored content, not the pending one.
  const std::string target = path("out.txt");
  w.dw_3.SetRow(1);
  display.expect_file_dialog(1, target);
  EXPECT_EQ(w.saveas(), 0);
  EXPECT_EQ(display.file_dialogs().back().title, "选择保存目录");
  EXPECT_EQ(display.file_dialogs().back().filter, "*.txt,*.txt");
  EXPECT_EQ(read(target), bytes("first"));
  const std::string nowhere = path("missing/out.txt");
  display.expect_file_dialog(1, nowhere);
  display.expect_message("错误", "文件写入出错：" + nowhere);
  EXPECT_EQ(w.saveas(), -1);
  // A row never saved has no content: no dialog.
  w.tab_1.select_tab(3);
  w.add();
  w.dw_3.SetRow(3);
  const size_t dialogs = display.file_dialogs().size();
  display.expect_message("提示", "该附件没有内容！！！");
  EXPECT_EQ(w.saveas(), 100);
  EXPECT_EQ(display.file_dialogs().size(), dialogs);
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

// The items of both pop-up menus call the sheet's functions by name.
TEST_F(AttachmentPage, MenuItemsReachTheSheetsFunctions) {
  w_yywjgd& w = shown();
  w.tab_1.select_tab(3);
  display.expect_popmenu(2);  // add
  w.dw_3.right_click(0);
  ASSERT_EQ(w.dw_3.RowCount(), 3);
  display.expect_popmenu(4);  // saveas, on a row never saved
  display.expect_message("提示", "该附件没有内容！！！");
  w.dw_3.right_click(3);
  w.dw_3.SetItem(3, "gw_wjnr_glcx", base::Value("W01"));
  display.expect_popmenu(3);  // xz
  display.expect_file_dialog(0);
  w.dw_3.right_click(3);
  display.expect_popmenu(5);  // dele
  w.dw_3.right_click(3);
  EXPECT_EQ(w.dw_3.RowCount(), 2);
  EXPECT_EQ(w.zdxh, 2);

  w.tab_1.select_tab(5);
  display.expect_popmenu(2);  // add, on the person list
  w.dw_6.right_click(0);
  EXPECT_EQ(w.dw_6.RowCount(), 1);
  EXPECT_EQ(w.dw_6.GetItemString(1, "xlh").str(), "0000000001");
  w.dw_6.click(1);
  display.expect_popmenu(3);  // dele, of its current row
  w.dw_6.right_click(1);
  EXPECT_EQ(w.dw_6.RowCount(), 0);
  EXPECT_EQ(w.dqdw.str(), "dw_6");
  rt::Close(w);
}

}  // namespace
