// The edit lock as the sheet takes, takes over and frees it: the call-up's answers, a second
// sheet refused, the save's take (before anything is written for a stored document, at the
// end for a new one), and the lock freed when the sheet leaves the document.
#include "docadmin/archive/edit_lock.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "database/fault_injector.h"
#include "runtime/message.h"
#include "tests/docadmin/archive/archive_fixture.h"
#include "tests/support/save_failures.h"

namespace {

using archive_test::Archive;

class EditLock : public Archive {
 protected:
  void SetUp() override {
    Archive::SetUp();
    if (HasFatalFailure()) return;
    document("0000000001");
    keyword_value("0000000001", "旧");
    document("0000000002");
    document("0000000007", base::Value("001002"), "3");  // above the user's level
  }
  // The sheet's gw_wjsd statements sent since the log was cleared, as "connection: text".
  static std::vector<std::string> lock_statements() {
    std::vector<std::string> out;
    for (const auto& s : db::statement_log().entries()) {
      if (s.connection != "fixture" && s.text.find("gw_wjsd") != std::string::npos)
        out.push_back(s.connection + ": " + s.text);
    }
    return out;
  }
  // Changes the title, content and keyword of the called-up document.
  static void change(w_yywjgd& w) {
    w.dw_1.SetItem(1, "wjm", base::Value("改过"));
    w.dw_2.SetItem(1, 1, base::Value("改过"));
  }
  // Adds a reference to 0000000001 and saves, the reference write failing after the
  // keyword commit.
  void save_failing_at_the_references(w_yywjgd& w) {
    db::faults().add(test_support::save_fault("gw_czwjb"));
    w.dw_4.InsertRow(0);
    w.dw_4.SetItem(1, "xlh", base::Value("0000000001"));
    w.dw_4.SetItem(1, "czwjxlh", base::Value("0000000002"));
    display.expect_message("错误", "保存参照文件时，数据库操作错\ninjected fault");
    EXPECT_EQ(w.save(), -1);
    db::faults().clear();
  }
  std::string stored(const char* xlh) {
    return one("select wjm from gw_wjsx where xlh = ?", {base::Value(xlh)}) + " " +
           one("select gjcnr_str from gw_bmgjcnr where xlh = ?", {base::Value(xlh)});
  }
};

TEST_F(EditLock, CallUpAnswers) {
  struct Case {
    const char* what;
    const char* xlh;
    bool held, administrator;
    std::vector<std::pair<std::string, int>> boxes;  // text, answer
    int32_t answer;
    bool sdf, locked_after;
  };
  const std::string kRefused = "该文件正在被其他用户编辑修改，不能调出";
  const std::string kTakeOver = "该文件正在被其他用户编辑修改，要强制调出并解锁吗？";
  const std::vector<Case> cases = {
      {"free", "0000000001", false, false, {}, 0, true, true},
      {"held", "0000000001", true, false, {{kRefused, 1}}, 101, false, true},
      {"held, administrator Yes", "0000000001", true, true, {{kTakeOver, 1}}, 0, true, true},
      {"held, administrator No", "0000000001", true, true, {{kTakeOver, 2}}, 101, false, true},
      {"no consult right",
       "0000000007",
       false,
       false,
       {{"你没有调阅该文件的权限，也不能复制该文件", 1}},
       -1,
       false,
       false},
      {"held, no right, taken over",
       "0000000007",
       true,
       true,
       {{kTakeOver, 1}, {"你没有调阅该文件的权限，也不能复制该文件", 1}},
       -1,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("delete from gw_wjsd");
    if (c.held) lock(c.xlh);
    rt::global("user_gzfl") = base::Value(c.administrator ? "manager" : "");
    w_yywjgd& w = sheet();
    call_up(w, "0000000002");
    for (const auto& [text, answer] : c.boxes) {
      display.expect_message(text.find("权限") != std::string::npos ? "警告" : "提示", text,
                             answer);
    }
    db::statement_log().clear();
    call_up(w, c.xlh, c.answer);
    EXPECT_EQ(w.sdf, c.sdf);
    EXPECT_EQ(locked(c.xlh), c.locked_after);
    // Taking and testing are one statement; a take-over writes nothing more.
    ASSERT_GE(lock_statements().size(), 2u);
    EXPECT_EQ(lock_statements()[0], "execsql: DELETE FROM gw_wjsd WHERE xlh = ?");
    EXPECT_EQ(lock_statements()[1].rfind("execsql: INSERT INTO gw_wjsd", 0), 0u);
    EXPECT_EQ(lock_statements().size(), c.answer == -1 && !c.held ? 3u : 2u);
    // The previous document is freed before the dialog, and stays shown unless replaced.
    EXPECT_FALSE(locked("0000000002"));
    EXPECT_EQ(w.wj_xlh.str(), c.answer == 0 ? c.xlh : "0000000002");
    EXPECT_EQ(one("select mj from gw_wjsx where xlh = ?", {base::Value(c.xlh)}),
              c.xlh == std::string("0000000007") ? "3" : "1");
    // Whoever leaves a taken-over document first frees it.
    rt::Close(w);
    EXPECT_EQ(locked(c.xlh), c.held && !c.sdf);
  }
}

TEST_F(EditLock, ACancelledOrClosedDialogLocksNothing) {
  for (const bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "cancel");
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    rt::message.StringParm = base::Str("0000000002");
    display.on_open("w_lrxlh", [close_box](rt::Window& d) {
      if (close_box) return d.close_box();
      d.click("cb_2");
    });
    EXPECT_EQ(w.retrievedw(), 100);
    EXPECT_EQ(w.wj_xlh.str(), "0000000001");
    EXPECT_FALSE(w.sdf);
    EXPECT_EQ(one("select count(*) from gw_wjsd"), "0");
    db::statement_log().clear();
    rt::Close(w);
    EXPECT_TRUE(lock_statements().empty());
  }
}

TEST_F(EditLock, AFailedTakeAtTheCallUpIsShownAndLocksNothing) {
  w_yywjgd& w = sheet();
  db::Fault f;
  f.pattern = "INSERT INTO gw_wjsd";
  f.connection = "execsql";
  db::faults().add(f);
  display.expect_message("错误", "数据库操作错！injected fault");
  call_up(w, "0000000001", -1);
  EXPECT_FALSE(w.sdf);
  EXPECT_TRUE(w.wj_xlh.str().empty());
  EXPECT_EQ(one("select count(*) from gw_wjsd"), "0");
  rt::Close(w);
}

TEST_F(EditLock, ASecondSheetIsRefusedWhileTheFirstHoldsTheDocument) {
  w_yywjgd& first = sheet();
  call_up(first, "0000000001");
  rt::Window* ref = nullptr;
  ASSERT_EQ(rt::Open(ref, "w_yywjgd"), 1);
  auto& second = dynamic_cast<w_yywjgd&>(*ref);
  display.expect_message("提示", "该文件正在被其他用户编辑修改，不能调出");
  call_up(second, "0000000001", 101);
  EXPECT_TRUE(second.wj_xlh.str().empty());
  rt::Close(second);
  EXPECT_TRUE(locked("0000000001"));
  rt::Close(first);
  EXPECT_FALSE(locked("0000000001"));
}

TEST_F(EditLock, ASaveWithoutTheLockTakesItFirstAndWritesNothingWhenItIsHeld) {
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  change(w);
  // The dialog cancelled: the document stays on the pages, its lock free.
  display.on_open("w_lrxlh", [](rt::Window& d) { d.click("cb_2"); });
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  EXPECT_EQ(w.retrievedw(), 100);
  lock("0000000001");  // another editor has it now
  display.expect_message("错误", "数据库操作错该文件正在被其他用户编辑修改");
  EXPECT_EQ(w.save(), -100);
  EXPECT_FALSE(w.sdf);
  EXPECT_EQ(stored("0000000001"), "标题0000000001 旧");
  EXPECT_FALSE(db::sqlca.pending());

  // Free again: the save takes it with its first write, keeps it from the keyword commit on,
  // and also when a later step fails.
  exec("delete from gw_wjsd");
  db::statement_log().clear();
  save_failing_at_the_references(w);
  EXPECT_EQ(lock_statements().at(0).rfind("sqlca: INSERT INTO gw_wjsd", 0), 0u);
  EXPECT_TRUE(w.sdf);
  EXPECT_TRUE(locked("0000000001"));
  EXPECT_EQ(stored("0000000001"), "改过 改过");
  db::statement_log().clear();
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_TRUE(lock_statements().empty());
  EXPECT_EQ(one("select count(*) from gw_czwjb"), "1");
  rt::Close(w);
  EXPECT_FALSE(locked("0000000001"));
}

TEST_F(EditLock, ADeletionIsNotSavedOverADocumentSomeoneElseHolds) {
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  display.on_open("w_lrxlh", [](rt::Window& d) { d.click("cb_2"); });
  EXPECT_EQ(w.retrievedw(), 100);
  lock("0000000001");
  display.expect_message("提示", "确定要删除整个文件吗？");
  EXPECT_EQ(w.erase(), 0);
  display.expect_message("错误", "数据库操作错该文件正在被其他用户编辑修改");
  EXPECT_EQ(w.save(), -100);
  EXPECT_EQ(stored("0000000001"), "标题0000000001 旧");
  EXPECT_TRUE(locked("0000000001"));
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
  EXPECT_TRUE(locked("0000000001"));
}

// A consult check that fails to read refuses the call-up as a missing right does, and names
// the reason; the lock it took goes again.
TEST_F(EditLock, ACallUpWhoseCheckFailsSaysWhy) {
  w_yywjgd& w = sheet();
  consult_check_fails_to_read();
  call_up(w, "0000000001", -1);
  db::faults().clear();
  EXPECT_FALSE(locked("0000000001"));
  EXPECT_FALSE(w.sdf);
  rt::Close(w);
}

// After a cancelled call-up the lock is free: whatever another user saved meanwhile must not
// be overwritten by this sheet's older copy, even when only a keyword value changed.
TEST_F(EditLock, AStaleCopyIsNotSavedOverAnotherUsersChange) {
  // How the call-up that left the sheet's document without its lock ended.
  enum class Ending { Cancelled, Held, NoRight };
  struct Case {
    const char* what;
    bool by_another_sheet;  // else a keyword value changed through another connection
    bool erased;            // this sheet's copy is a pending whole-document deletion
    Ending ending = Ending::Cancelled;
  };
  for (const Case& c :
       {Case{"attributes, saved by another sheet", true, false},
        Case{"a keyword value only", false, false}, Case{"a pending deletion", true, true},
        Case{"after a call-up of a held document", true, false, Ending::Held},
        Case{"after a call-up without the right", false, false, Ending::NoRight}}) {
    SCOPED_TRACE(c.what);
    exec("delete from gw_wjsd");
    exec("update gw_wjsx set zynr = '内容0000000001', wjm = '标题0000000001'");
    exec("update gw_bmgjcnr set gjcnr_str = '旧'");
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    change(w);
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    switch (c.ending) {
      case Ending::Cancelled:
        display.on_open("w_lrxlh", [](rt::Window& d) { d.click("cb_2"); });
        EXPECT_EQ(w.retrievedw(), 100);
        break;
      case Ending::Held:
        lock("0000000002");
        display.expect_message("提示", "该文件正在被其他用户编辑修改，不能调出");
        call_up(w, "0000000002", 101);
        break;
      case Ending::NoRight:
        display.expect_message("警告", "你没有调阅该文件的权限，也不能复制该文件");
        call_up(w, "0000000007", -1);
        break;
    }
    ASSERT_EQ(w.wj_xlh.str(), "0000000001");

    if (c.by_another_sheet) {
      rt::Window* ref = nullptr;
      ASSERT_EQ(rt::Open(ref, "w_yywjgd"), 1);
      auto& other = dynamic_cast<w_yywjgd&>(*ref);
      call_up(other, "0000000001");
      other.mle_1.Text = "别人的内容";
      display.expect_message("提示", "保存成功！！！");
      EXPECT_EQ(other.save(), 0);
      rt::Close(other);
    } else {
      exec("update gw_bmgjcnr set gjcnr_str = '别人的' where xlh = '0000000001'");
    }
    const std::string theirs = one("select zynr from gw_wjsx") + " " + stored("0000000001");

    if (c.erased) {
      display.expect_message("提示", "确定要删除整个文件吗？");
      EXPECT_EQ(w.erase(), 0);
    }
    db::statement_log().clear();
    display.expect_message("提示", "该文件已被其他用户修改，请重新调出后再修改");
    EXPECT_EQ(w.save(), -100);
    EXPECT_EQ(one("select zynr from gw_wjsx") + " " + stored("0000000001"), theirs);
    EXPECT_FALSE(locked("0000000001"));
    EXPECT_FALSE(w.sdf);
    EXPECT_FALSE(db::sqlca.pending());
    // Nothing but the take was written before the check refused.
    for (const auto& s : sent("sqlca")) {
      if (s.text.rfind("INSERT INTO gw_wjsd", 0) == 0) continue;
      for (const char* write : {"insert", "update", "delete"})
        EXPECT_NE(base::Lower(base::Str(s.text)).str().rfind(write, 0), 0u) << s.text;
    }
    // The pages keep this user's edits.
    if (c.erased) {
      EXPECT_EQ(w.dw_1.RowCount(), 0);
    } else {
      EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "改过");
    }
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    rt::Close(w);
  }
}

TEST_F(EditLock, TheSheetsOwnSavesAreNotTakenForAnotherUsers) {
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  change(w);
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  display.on_open("w_lrxlh", [](rt::Window& d) { d.click("cb_2"); });
  EXPECT_EQ(w.retrievedw(), 100);
  w.dw_1.SetItem(1, "wjm", base::Value("再改"));
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(stored("0000000001"), "再改 改过");

  // A save stopped after the keyword commit: what that commit stored counts as this sheet's.
  EXPECT_EQ(w.retrievedw(), 100);
  w.dw_1.SetItem(1, "wjm", base::Value("三改"));
  save_failing_at_the_references(w);
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  EXPECT_EQ(w.retrievedw(), 100);
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(stored("0000000001"), "三改 改过");
  rt::Close(w);
}

// A document another user deleted while its lock was free has changed too: the save is refused
// as such, not as a failed statement, and writes nothing.
TEST_F(EditLock, ADocumentDeletedMeanwhileIsNotWrittenAgain) {
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  display.on_open("w_lrxlh", [](rt::Window& d) { d.click("cb_2"); });
  EXPECT_EQ(w.retrievedw(), 100);

  rt::Window* ref = nullptr;
  ASSERT_EQ(rt::Open(ref, "w_yywjgd"), 1);
  auto& other = dynamic_cast<w_yywjgd&>(*ref);
  call_up(other, "0000000001");
  display.expect_message("提示", "确定要删除整个文件吗？");
  EXPECT_EQ(other.erase(), 0);
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(other.save(), 0);
  rt::Close(other);
  ASSERT_EQ(one("select count(*) from gw_wjsx where xlh = '0000000001'"), "0");

  w.dw_4.InsertRow(0);
  w.dw_4.SetItem(1, "xlh", base::Value("0000000001"));
  w.dw_4.SetItem(1, "czwjxlh", base::Value("0000000002"));
  display.expect_message("提示", "该文件已被其他用户修改，请重新调出后再修改");
  EXPECT_EQ(w.save(), -100);
  EXPECT_EQ(one("select count(*) from gw_czwjb where xlh = '0000000001'"), "0");
  EXPECT_FALSE(locked("0000000001"));
  EXPECT_FALSE(w.sdf);

  // A new document begun afterwards is this sheet's own: its first save is not refused.
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  EXPECT_EQ(w.new_(), 0);
  w.dw_1.SetItem(1, "wjm", base::Value("新的"));
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  rt::Close(w);
}

TEST_F(EditLock, ANewDocumentIsLockedByItsFirstSaveOnly) {
  w_yywjgd& w = sheet();
  EXPECT_EQ(w.new_(), 0);
  const std::string xlh = w.wj_xlh.str();
  ASSERT_EQ(xlh.size(), 10u);
  EXPECT_FALSE(w.sdf);
  // Held by someone (a stale row): the take at the end fails and nothing is stored.
  lock(xlh);
  display.expect_message("错误", "数据库操作错该文件正在被其他用户编辑修改");
  EXPECT_EQ(w.save(), -100);
  EXPECT_EQ(one("select count(*) from gw_wjsx where xlh = ?", {base::Value(xlh)}), "0");
  exec("delete from gw_wjsd");
  // A write error at the take.
  db::Fault f;
  f.pattern = "INSERT INTO gw_wjsd";
  f.connection = "sqlca";
  db::faults().add(f);
  display.expect_message("错误", "数据库操作错injected fault");
  EXPECT_EQ(w.save(), -100);
  db::faults().clear();
  EXPECT_FALSE(w.sdf);

  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_TRUE(w.sdf);
  EXPECT_TRUE(locked(xlh));
  w.dw_1.SetItem(1, "wjm", base::Value("第二次"));
  db::statement_log().clear();
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_TRUE(lock_statements().empty());
  rt::Close(w);
  EXPECT_FALSE(locked(xlh));
}

TEST_F(EditLock, LeavingAnErasedDocumentFreesItsLock) {
  for (const bool by_new : {false, true}) {
    SCOPED_TRACE(by_new ? "new document" : "close");
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    display.expect_message("提示", "确定要删除整个文件吗？");
    EXPECT_EQ(w.erase(), 0);
    EXPECT_TRUE(locked("0000000001"));
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    if (by_new) {
      EXPECT_EQ(w.new_(), 0);
      EXPECT_FALSE(locked("0000000001"));
      display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    }
    rt::Close(w);
    EXPECT_FALSE(rt::IsValid(&w));
    EXPECT_FALSE(locked("0000000001"));
    EXPECT_EQ(one("select count(*) from gw_wjsx where xlh = '0000000001'"), "1");
  }
}

// Two sessions released at the same moment to take the same free document, many times over:
// each time one takes it and the other finds it held, never a database error.
TEST_F(EditLock, TwoSessionsTakingAtOnceGetOneTakeAndOneHeld) {
  constexpr int kRounds = 300;
  std::array<db::Transaction, 2> sessions{db::Transaction("one", db::Commit::Auto),
                                          db::Transaction("two", db::Commit::Auto)};
  for (db::Transaction& t : sessions) {
    database_->point_at(t);
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  }
  std::array<std::vector<int>, 2> answers;
  std::array<std::string, 2> errors;
  std::barrier start(2);
  auto take = [&](int who) {
    for (int i = 0; i < kRounds; ++i) {
      char xlh[11];
      std::snprintf(xlh, sizeof xlh, "R%09d", i);
      start.arrive_and_wait();
      answers[who].push_back(edit_lock::take(sessions[who], base::Str(xlh)));
      if (answers[who].back() < 0 && errors[who].empty()) errors[who] = sessions[who].SQLErrText;
    }
  };
  std::thread a(take, 0), b(take, 1);
  a.join();
  b.join();
  int wrong = 0;
  for (int i = 0; i < kRounds; ++i)
    if (answers[0][i] + answers[1][i] != 1 || answers[0][i] * answers[1][i] != 0) ++wrong;
  EXPECT_EQ(wrong, 0) << errors[0] << errors[1];
  EXPECT_EQ(one("select count(*) from gw_wjsd where xlh like 'R%'"), std::to_string(kRounds));
}

}  // namespace
