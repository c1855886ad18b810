// Attachments of the document window in their external programs (a real program that edits
// the file it is given, and a recording runner), the temporary file and the edited copies,
// templates, and the import and export of real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/file_functions.h"
#include "runtime/program_runner.h"
#include "tests/docshare/document/document_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

using docshare_test::Documents;

const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\";

using test_files::bytes;
using test_files::pattern;
using test_files::read;
using test_files::Recorder;
using test_files::write;

class Attachments : public Documents {
 protected:
  void SetUp() override {
    Documents::SetUp();
    temp_ = (folder_ / "w01.tmp").string();
    editor_ = (folder_ / "edit.sh").string();
    std::ofstream(editor_) << "#!/bin/sh\nprintf ' edited' >> \"$1\"\n";
    ::chmod(editor_.c_str(), 0755);
    registry_store.set(std::string(kKey) + "W01", "path", "\"" + editor_ + "\"");
    registry_store.set(std::string(kKey) + "W01", "temp", "  " + temp_ + " ");
    document("0000000001");
    attachment("0000000001", "01", base::Value("W01"), base::Value(bytes("first")));
    attachment("0000000001", "02", base::Value("W01"), base::Value(bytes("second")));
    attachment("0000000001", "03", base::Value("W01"));
    attachment("0000000001", "04", base::Value::null());
    recorder_.temp = temp_;
  }
  void TearDown() override {
    rt::set_program_runner(nullptr);
    Documents::TearDown();
  }
  void record() { rt::set_program_runner(&recorder_); }
  int32_t open_row(w_wjsxjnr& w, int32_t row) {
    w.dw_3.SetRow(row);
    return w.openfj();
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::string temp_, editor_;
  Recorder recorder_;
};

TEST_F(Attachments, EditModeEditsADistinctCopyPerAttachment) {
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(open_row(*w, 1), 0);
  EXPECT_EQ(open_row(*w, 2), 0);
  EXPECT_EQ(read(path("lswj0001")), bytes("first edited"));
  EXPECT_EQ(read(path("lswj0002")), bytes("second edited"));
  EXPECT_EQ(w->dw_3.GetItemString(1, "bz").str(), path("lswj0001"));
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{1, 2}));
  // A second opening starts from the edited copy and lists the number once.
  EXPECT_EQ(open_row(*w, 1), 0);
  EXPECT_EQ(read(path("lswj0001")), bytes("first edited edited"));
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{1, 2}));

  // Another window's rows hold their names too: its row 1 gets the next free one.
  document("0000000002", base::Value("001"));
  attachment("0000000002", "01", base::Value("W01"), base::Value(bytes("other")));
  pass_var_wjsxjnr send;
  send.wj_xlh = base::Str("0000000002");
  send.dyfs = 0;
  rt::Window* ref = nullptr;
  rt::OpenWithParm(ref, send, "w_wjsxjnr");
  auto* other = dynamic_cast<w_wjsxjnr*>(ref);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(open_row(*other, 1), 0);
  EXPECT_EQ(other->dw_3.GetItemString(1, "bz").str(), path("lswj0003"));
  EXPECT_EQ(read(path("lswj0001")), bytes("first edited edited"));

  // The save uploads the edits.
  w->cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '01'"),
            "first edited edited");
  EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '02'"),
            "second edited");
}

TEST_F(Attachments, CommandLineAndConsultMode) {
  record();
  w_wjsxjnr* w = open("0000000001", 1);
  ASSERT_NE(w, nullptr);
  w->dw_3.double_click(2);
  ASSERT_EQ(recorder_.lines.size(), 1u);
  EXPECT_EQ(recorder_.lines[0], "\"" + editor_ + "\" \"" + temp_ + "\"");
  EXPECT_EQ(recorder_.seen[0], bytes("second"));
  EXPECT_TRUE(w->xzhbl.empty());
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), "");
  // No content in consult mode: nothing starts, nothing is said.
  EXPECT_EQ(open_row(*w, 3), 100);
  display.expect_message("提示", "您必须先选择一个附件的关联程序！！！");
  EXPECT_EQ(open_row(*w, 4), 100);
  w->dw_3.double_click(0);
  EXPECT_EQ(recorder_.lines.size(), 1u);
}

TEST_F(Attachments, ProgramAndTemporaryFileComeFromTheRegistry) {
  record();
  w_wjsxjnr* w = open("0000000001", 1);
  ASSERT_NE(w, nullptr);
  const std::string w01 = std::string(kKey) + "W01";
  registry_store.remove(w01, "path");
  // No suffix program registered for "txt": the desktop association is absent here.
  registry_store.set_class_fallback({});
  display.expect_message("注意！", "外部运行程序未定义，请与系统管理员联系！");
  EXPECT_EQ(open_row(*w, 1), -1);
  registry_store.set("HKEY_CLASSES_ROOT\\.txt", "", "txtfile");
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "",
                     "\"/usr/bin/viewer\" %1");
  EXPECT_EQ(open_row(*w, 1), 0);
  EXPECT_EQ(recorder_.lines.back(), "\"/usr/bin/viewer\" \"" + temp_ + "\"");
  // A command without quotes gives an empty program: refused like "error".
  registry_store.set("HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command", "", "viewer %1");
  display.expect_message("注意！", "外部运行程序未定义，请与系统管理员联系！");
  EXPECT_EQ(open_row(*w, 1), -1);
  registry_store.set(w01, "path", "\"" + editor_ + "\"");
  registry_store.remove(w01, "temp");
  display.expect_message("注意！", "临时文件未定义，请与系统管理员联系！");
  EXPECT_EQ(open_row(*w, 1), -1);
  EXPECT_EQ(recorder_.lines.size(), 1u);
}

TEST_F(Attachments, ContentIsWrittenWholeInPieces) {
  record();
  for (const size_t n :
       {size_t{32765}, size_t{32766}, size_t{65530}, size_t{100000}, size_t{3'000'001}}) {
    SCOPED_TRACE(n);
    exec("update gw_wjnr set wjnr = ? where fjh = '01'", {base::Value(pattern(n))});
    w_wjsxjnr* w = open("0000000001", 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(open_row(*w, 1), 0);
    EXPECT_EQ(recorder_.seen.back(), pattern(n));
    rt::Close(*w);
  }
}

TEST_F(Attachments, AFailingTemporaryFileStartsNothing) {
  record();
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  // A folder that cannot take the file (here a plain file stands in its place), and an
  // open refused outright.
  registry_store.set(std::string(kKey) + "W01", "temp", editor_ + "/w01.tmp");
  display.expect_message("错误", "临时文件处理出错1");
  EXPECT_EQ(open_row(*w, 1), -1);
  registry_store.set(std::string(kKey) + "W01", "temp", temp_);
  rt::fail_next_file_opens(1);
  display.expect_message("错误", "临时文件处理出错1");
  EXPECT_EQ(open_row(*w, 1), -1);
  // A short write is a failed write too.
  rt::limit_file_writes(10);
  exec("update gw_wjnr set wjnr = ? where fjh = '01'", {base::Value(pattern(100))});
  display.expect_message("错误", "临时文件处理出错1");
  EXPECT_EQ(open_row(*w, 1), -1);
  rt::limit_file_writes(-1);
  EXPECT_TRUE(recorder_.lines.empty());
  EXPECT_TRUE(w->xzhbl.empty());
  EXPECT_EQ(w->dw_3.GetItemString(1, "bz").str(), "");

  // The edited copy cannot be made before the program: nothing starts.
  rt::fail_next_file_copies(1);
  display.expect_message("错误", "临时文件处理出错1");
  EXPECT_EQ(open_row(*w, 1), -1);
  EXPECT_TRUE(recorder_.lines.empty());

  // The copy back fails: bz and the list stay as they were.
  EXPECT_EQ(open_row(*w, 1), 0);
  struct FailingCopyBack : Recorder {
    int32_t run_and_wait(const std::string& line) override {
      rt::fail_next_file_copies(1);
      return Recorder::run_and_wait(line);
    }
  } failing;
  failing.temp = temp_;
  rt::set_program_runner(&failing);
  display.expect_message("错误", "临时文件处理出错2");
  EXPECT_EQ(open_row(*w, 2), -1);
  EXPECT_EQ(failing.lines.size(), 1u);
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), "");
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{1}));
}

TEST_F(Attachments, EmptyAttachmentStartsFromATemplateInEditMode) {
  record();
  exec(
      "insert into gw_wbwjmb (wjlxdm, mbbm, mbmc, mbnr) values ('W01', '001', '公文', ?), "
      "('W01', '002', '空', null)",
      {base::Value(bytes("template"))});
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  std::vector<std::string> picks = {"", "001", "002", ""};
  display.on_open("w_fjmbxz", [&](rt::Window& c) {
    EXPECT_EQ(rt::message.StringParm.str(), "W01");
    const std::string p = picks.front();
    picks.erase(picks.begin());
    p.empty() ? c.close_box() : (void)rt::CloseWithReturn(c, base::Str(p));
  });
  display.expect_message("提示", "未选择任何有效模版，外部程序将使用默认空白模版");
  display.expect_message("警告！", "默认模版文件不存在！请在系统管理中加入默认模版");
  EXPECT_EQ(open_row(*w, 3), -1);
  EXPECT_TRUE(recorder_.lines.empty());
  EXPECT_EQ(open_row(*w, 3), 0);
  EXPECT_EQ(recorder_.seen.back(), bytes("template"));
  // Opened once, the row now starts from its edited copy: a new row for the empty template.
  w->tab_1.select_tab(3);
  w->add();
  w->dw_3.SetItem(5, "gw_wjnr_glcx", base::Value("W01"));
  display.expect_message("警告！", "模版文件不存在！");
  EXPECT_EQ(open_row(*w, 5), 0);
  EXPECT_EQ(recorder_.seen.back(), bytes(""));
  exec("update gw_bmwjlx set mbwj = ? where wjlxdm = 'W01'", {base::Value(bytes("blank"))});
  w->add();
  w->dw_3.SetItem(6, "gw_wjnr_glcx", base::Value("W01"));
  display.expect_message("提示", "未选择任何有效模版，外部程序将使用默认空白模版");
  EXPECT_EQ(open_row(*w, 6), 0);
  EXPECT_EQ(recorder_.seen.back(), bytes("blank"));
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{3, 5, 6}));
}

mode_t mode_of(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Names planted in the temporary folder (a link to another file, another file's hard link)
// are replaced by private files of ours: what they lead to keeps its content and mode through
// an opening, an edit and the save. A name that cannot be replaced starts no program.
TEST_F(Attachments, NamesPlantedInTheTemporaryFolderAreReplacedNotWrittenThrough) {
  const std::string victim = path("victim"), foreign = path("foreign");
  write(victim, bytes("victim"));
  write(foreign, bytes("foreign"));
  ::chmod(victim.c_str(), 0644);
  ::chmod(foreign.c_str(), 0644);
  std::filesystem::create_symlink(victim, temp_);
  std::filesystem::create_hard_link(foreign, path("lswj0001"));
  std::filesystem::create_directories(path("lswj0002") + "/held");
  const mode_t old_mask = ::umask(0);
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);

  record();
  display.expect_message("错误", "临时文件处理出错1");
  EXPECT_EQ(open_row(*w, 2), -1);
  EXPECT_TRUE(recorder_.lines.empty());
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), "");
  EXPECT_TRUE(w->xzhbl.empty());

  rt::set_program_runner(nullptr);
  EXPECT_EQ(open_row(*w, 1), 0);
  EXPECT_EQ(w->dw_3.GetItemString(1, "bz").str(), path("lswj0001"));
  EXPECT_EQ(open_row(*w, 1), 0);
  for (const std::string& p : {temp_, path("lswj0001")}) EXPECT_EQ(mode_of(p), S_IFREG | 0600) << p;
  w->cb_1.click();
  ::umask(old_mask);
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '01'"),
            "first edited edited");
  EXPECT_EQ(read(victim), bytes("victim"));
  EXPECT_EQ(read(foreign), bytes("foreign"));
  EXPECT_EQ(mode_of(victim), S_IFREG | 0644);
  EXPECT_EQ(mode_of(foreign), S_IFREG | 0644);
}

// A file chosen at an import is read, never written: the first opening in edit mode edits a
// private copy, which the later openings and the save go on with.
TEST_F(Attachments, AnImportedFileIsNeverWritten) {
  const std::string home = path("home");
  std::filesystem::create_directories(home);
  const std::string chosen = home + "/att1.txt";
  write(chosen, bytes("mine"));
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  w->dw_3.SetRow(2);
  display.expect_file_dialog(1, chosen);
  EXPECT_EQ(w->xz(), 0);
  EXPECT_EQ(open_row(*w, 2), 0);
  EXPECT_EQ(read(chosen), bytes("mine"));
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), path("lswj0002"));
  EXPECT_EQ(mode_of(path("lswj0002")), S_IFREG | 0600);
  EXPECT_EQ(open_row(*w, 2), 0);
  EXPECT_EQ(read(path("lswj0002")), bytes("mine edited edited"));
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{2}));
  w->cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '02'"),
            "mine edited edited");
  EXPECT_EQ(read(chosen), bytes("mine"));
}

// The database's own files are never taken in, written out or used as the temporary file,
// however they are reached; each refusal says why.
TEST_F(Attachments, TheDatabasesOwnFilesAreRefused) {
  if (!db::sqlca.ServerName.empty()) GTEST_SKIP() << "a server database has no file here";
  record();
  const std::string database = db::sqlca.Database;
  const std::string link = path("looks-harmless.txt");
  std::filesystem::create_symlink(database, link);
  const auto refusal = [](const std::string& p) {
    return "文件" + p + "是本系统正在使用的数据库文件，不能读写";
  };
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  w->dw_3.SetRow(2);
  for (const std::string& p : {database, database + "-wal", database + "-shm", link}) {
    SCOPED_TRACE(p);
    display.expect_file_dialog(1, p);
    display.expect_message("错误", refusal(p));
    EXPECT_EQ(w->xz(), 0);
    display.expect_file_dialog(1, p);
    display.expect_message("错误", refusal(p));
    EXPECT_EQ(w->saveas(), -1);
  }
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), "");
  EXPECT_TRUE(w->xzhbl.empty());

  registry_store.set(std::string(kKey) + "W01", "temp", database);
  display.expect_message("错误", refusal(database));
  EXPECT_EQ(open_row(*w, 1), -1);
  EXPECT_TRUE(recorder_.lines.empty());
  EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '02'"), "second");
}

TEST_F(Attachments, ImportAndExportMoveRealFilesByteForByte) {
  record();
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  const base::Blob big = pattern(5'000'000);
  const std::string chosen = path("chosen.txt");
  write(chosen, big);

  display.expect_message("提示", "您必须先选择确定一个关联程序");
  w->dw_3.SetRow(4);
  EXPECT_EQ(w->xz(), 100);
  w->dw_3.SetRow(2);
  display.expect_file_dialog(0);
  EXPECT_EQ(w->xz(), 0);
  EXPECT_TRUE(w->xzhbl.empty());
  w->xzhbl = {0, 5};
  display.expect_file_dialog(1, chosen);
  EXPECT_EQ(w->xz(), 0);
  display.expect_file_dialog(1, chosen);
  EXPECT_EQ(w->xz(), 0);
  EXPECT_EQ(display.file_dialogs().back().title, "选择导入文件");
  EXPECT_EQ(display.file_dialogs().back().filter, "*.txt,*.txt");
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{0, 5, 2}));
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), chosen);
  // A path longer than the column stays whole in the window.
  const std::string long_path = path(std::string(240, 'n') + ".txt");
  display.expect_file_dialog(1, long_path);
  EXPECT_EQ(w->xz(), 0);
  EXPECT_EQ(w->dw_3.GetItemString(2, "bz").str(), long_path);
  display.expect_file_dialog(1, chosen);
  EXPECT_EQ(w->xz(), 0);
  // A code that names no program offers every file.
  w->dw_3.SetItem(4, "gw_wjnr_glcx", base::Value("Z99"));
  w->dw_3.SetRow(4);
  display.expect_file_dialog(0);
  EXPECT_EQ(w->xz(), 0);
  EXPECT_EQ(display.file_dialogs().back().filter, "所有文件(*.*),*.*");

  // Opening an imported attachment starts from the chosen file.
  EXPECT_EQ(open_row(*w, 2), 0);
  EXPECT_EQ(recorder_.seen.back(), big);

  // The export writes what is stored, not the chosen file.
  const std::string target = path("out.txt");
  write(target, pattern(6'000'000));
  w->dw_3.SetRow(2);
  display.expect_file_dialog(1, target);
  EXPECT_EQ(w->saveas(), 0);
  EXPECT_EQ(display.file_dialogs().back().title, "选择保存目录");
  EXPECT_EQ(display.file_dialogs().back().path, "附件02.txt");  // the attachment's own name
  EXPECT_EQ(read(target), bytes("second"));
  w->dw_3.SetRow(3);
  display.expect_message("提示", "该附件没有内容！！！");
  EXPECT_EQ(w->saveas(), 100);

  // The save stores the several megabytes, and they come back out whole.
  w->cb_1.click();
  ASSERT_FALSE(rt::IsValid(w));
  w = open("0000000001", 1);
  ASSERT_NE(w, nullptr);
  w->dw_3.SetRow(2);
  display.expect_file_dialog(1, target);
  EXPECT_EQ(w->saveas(), 0);
  EXPECT_EQ(read(target), big);

  // A file that cannot be written is reported; a cancel says nothing.
  const std::string nowhere = path("missing/out.txt");
  display.expect_file_dialog(1, nowhere);
  display.expect_message("错误", "文件写入出错：" + nowhere);
  EXPECT_EQ(w->saveas(), -1);
  display.expect_file_dialog(0);
  EXPECT_EQ(w->saveas(), 0);
  EXPECT_FALSE(std::filesystem::exists("附件02.txt"));  // the cancelled proposal
  EXPECT_EQ(display.file_dialogs().size(), 10u);
  EXPECT_EQ(display.file_dialogs().back().filter, "*.txt,*.txt");
}

}  // namespace
