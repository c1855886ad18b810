// The document consult-scope window: both lists of the one document at open, rows added,
// changed and removed, the code checks that stop OK before anything is written, and OK's
// writes as one transaction whose refusal is rolled back and shown before the window closes.
#include <gtest/gtest.h>

#include <string>

#include "database/fault_injector.h"
#include "docadmin/archive/w_dyfw_gd.h"
#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

constexpr const char* kFailed = "保存可调阅范围时，数据库操作错";

class ConsultScope : public docshare_test::Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    exec(
        "insert into xt_bm (bmbm, bmm) values ('D1', '办公室'), ('D2', '财务部'), ('D3', "
        "'后勤部')");
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm) values ('E001', 'u1', '张三', 'D1'), "
        "('E002', 'u2', '李四', 'D2')");
    exec(
        "insert into gw_wjkdyfw_bm (xlh, bmbm) values ('0000000001', 'D1'), "
        "('0000000001', 'D2'), ('0000000002', 'D3')");
    exec(
        "insert into gw_wjkdyfw_ry (xlh, ygbh) values ('0000000001', 'E002'), "
        "('0000000002', 'E001')");
    db::statement_log().clear();
  }

  // Opened by name as another module opens it: the serial as the string parameter.
  static w_dyfw_gd& open(const std::string& xlh) {
    EXPECT_EQ(rt::OpenWithParm("w_dyfw_gd", base::Str(xlh)), 1);
    return dynamic_cast<w_dyfw_gd&>(*rt::classes().global_window("w_dyfw_gd"));
  }

  // The stored scope of `xlh` as the fixture's own connection sees it (committed rows only).
  std::string stored(const char* table, const char* column, const std::string& xlh = "0000000001") {
    return joined(
        std::string("select ") + column + " from " + table + " where xlh = ? order by " + column,
        ",", {base::Value(xlh)});
  }
  std::string departments(const std::string& xlh = "0000000001") {
    return stored("gw_wjkdyfw_bm", "bmbm", xlh);
  }
  std::string persons(const std::string& xlh = "0000000001") {
    return stored("gw_wjkdyfw_ry", "ygbh", xlh);
  }
  static std::string codes(const rt::DataWindow& list, const char* column) {
    std::string out;
    for (int32_t row = 1; row <= list.RowCount(); ++row) {
      if (row > 1) out += ",";
      const base::Str code = list.GetItemString(row, column);
      out += code.is_null() ? "<null>" : code.str();
    }
    return out;
  }
};

TEST_F(ConsultScope, OpensWithTheDocumentsOwnRowsAndOkWithoutChangesOnlyCommits) {
  w_dyfw_gd& w = open("0000000001");
  EXPECT_EQ(w.xlh_fw.str(), "0000000001");
  EXPECT_EQ(w.Title.get(), "文件调阅范围");
  EXPECT_EQ(codes(w.dw_1, "bmbm"), "D1,D2");
  EXPECT_EQ(w.dw_1.display_text(1, "bmbm"), "办公室");
  EXPECT_EQ(codes(w.dw_2, "ygbh"), "E002");
  EXPECT_EQ(w.dw_2.display_text(1, "ygbh"), "李四");
  EXPECT_EQ(w.dw_1.transaction(), &db::sqlca);
  EXPECT_EQ(w.dw_2.transaction(), &db::sqlca);

  db::statement_log().clear();
  w.cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  for (const db::LoggedStatement& s : sent("sqlca")) EXPECT_TRUE(s.text == "COMMIT") << s.text;
  EXPECT_EQ(departments(), "D1,D2");
  EXPECT_EQ(persons(), "E002");
}

TEST_F(ConsultScope, ADocumentWithoutScopeOpensEmpty) {
  w_dyfw_gd& w = open("0000000009");
  EXPECT_EQ(w.dw_1.RowCount(), 0);
  EXPECT_EQ(w.dw_2.RowCount(), 0);
  w.cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(departments("0000000009"), "");
}

TEST_F(ConsultScope, AddedChangedAndRemovedRowsAreStoredByKey) {
  w_dyfw_gd& w = open("0000000001");
  w.cb_3.click();
  ASSERT_EQ(w.dw_1.RowCount(), 3);
  EXPECT_EQ(w.dw_1.GetRow(), 3);
  EXPECT_EQ(w.dw_1.GetItemString(3, "xlh").str(), "0000000001");
  w.dw_1.type(3, "bmbm", "D3");
  w.dw_1.type(1, "bmbm", "D2");  // the stored D1 becomes D2 ...
  w.dw_1.type(2, "bmbm", "D1");  // ... and D2 becomes D1: the same set, written as replacements
  w.dw_2.click(1);
  w.cb_6.click();
  w.cb_5.click();
  w.dw_2.type(1, "ygbh", "E001");
  w.cb_1.click();
  EXPECT_TRUE(display.messages().empty());
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(departments(), "D1,D2,D3");
  EXPECT_EQ(persons(), "E001");
  EXPECT_EQ(departments("0000000002"), "D3");
  EXPECT_EQ(persons("0000000002"), "E001");
}

TEST_F(ConsultScope, RemovingEveryRowDeletesTheDocumentsScope) {
  w_dyfw_gd& w = open("0000000001");
  while (w.dw_1.RowCount() > 0) {
    w.dw_1.click(1);
    w.cb_4.click();
  }
  w.dw_2.click(1);
  w.cb_6.click();
  w.cb_6.click();  // no row left: nothing happens
  w.cb_1.click();
  EXPECT_EQ(departments(), "");
  EXPECT_EQ(persons(), "");
  EXPECT_EQ(departments("0000000002"), "D3");
}

TEST_F(ConsultScope, ARowWithoutItsCodeStopsOkBeforeAnythingIsWritten) {
  w_dyfw_gd& w = open("0000000001");
  w.cb_3.click();   // an empty department row below ...
  w.dw_1.click(1);  // ... while the current row is the first
  w.dw_1.type(1, "bmbm", "D3");
  display.expect_message("注意", "部门记录不能为空！");
  w.cb_1.click();
  ASSERT_TRUE(rt::IsValid(w));
  EXPECT_EQ(w.dw_1.RowCount(), 3);
  w.dw_1.type(3, "bmbm", "D1");

  w.cb_5.click();
  display.expect_message("注意", "人员记录不能为空！");
  w.cb_1.click();
  ASSERT_TRUE(rt::IsValid(w));
  EXPECT_EQ(departments(), "D1,D2");  // the complete department list is not written either

  w.dw_2.type(2, "ygbh", "E001");
  w.cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(departments(), "D1,D2,D3");
  EXPECT_EQ(persons(), "E001,E002");
}

// A refused write or commit leaves nothing of this OK stored, is shown with the database's
// text and the window still closes.
TEST_F(ConsultScope, ARefusedWriteOrCommitIsRolledBackAndShown) {
  struct Case {
    const char* what;
    const char* pattern;  // the injected refusal; "" for the key refusing a second D2
    std::string text;     // the database's text that the box appends
  };
  const std::string repeated_key =
      "已有文件序列号、可调阅部门相同的记录，不能重复。UNIQUE constraint failed: "
      "gw_wjkdyfw_bm.xlh, gw_wjkdyfw_bm.bmbm";
  for (const Case& c :
       {Case{"the key refuses a second D2", "", repeated_key},
        Case{"the person insert", "insert into gw_wjkdyfw_ry", "injected fault"},
        Case{"the department delete", "delete from gw_wjkdyfw_bm", "injected fault"},
        Case{"the commit", "COMMIT", "injected fault"}}) {
    SCOPED_TRACE(c.what);
    const std::string pattern = c.pattern;
    w_dyfw_gd& w = open("0000000001");
    w.dw_1.click(1);
    w.cb_4.click();  // D1 removed
    w.cb_3.click();
    w.dw_1.type(2, "bmbm", pattern.empty() ? "D2" : "D3");
    w.cb_5.click();
    w.dw_2.type(2, "ygbh", "E001");
    if (!pattern.empty()) db::faults().fail_matching(pattern, -1, c.text);
    display.expect_message("错误", std::string(kFailed) + c.text);
    w.cb_1.click();
    display.verify();
    EXPECT_FALSE(rt::IsValid(w));
    EXPECT_EQ(departments(), "D1,D2");
    EXPECT_EQ(persons(), "E002");
    EXPECT_FALSE(db::sqlca.pending());
    db::faults().clear();
  }
}

TEST_F(ConsultScope, CancelAndTheCloseBoxDropTheEdits) {
  for (bool close_box : {false, true}) {
    w_dyfw_gd& w = open("0000000001");
    w.dw_1.click(1);
    w.cb_4.click();
    w.cb_5.click();
    w.dw_2.type(2, "ygbh", "E001");
    if (close_box) {
      w.close_box();
    } else {
      w.cb_2.click();
    }
    EXPECT_FALSE(rt::IsValid(w));
    EXPECT_EQ(departments(), "D1,D2");
    EXPECT_EQ(persons(), "E002");
  }
}

}  // namespace
