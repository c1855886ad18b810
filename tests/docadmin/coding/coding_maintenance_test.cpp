// Maintenance from the coding sheet: adding under or beside the selected classification with
// the next free code, deleting a classification with its subtree, editing it in the attribute
// editor; every write is tested, and a refused one leaves the tables and the tree as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "tests/docadmin/coding/coding_fixture.h"

namespace {

using coding_test::Coding;
using coding_test::Lines;

// The question before 001, which has children and no document, goes.
const char* const kAskedFor001 =
    "将删除该分类及其下级分类，其下的0份文件将不再显示在任何分类中，确定删除吗？";

TEST_F(Coding, AddsWhereTheSelectionAndTheAnswerSay) {
  struct Case {
    std::string selected;  // "" none
    int answer;            // to "是增加子级分类吗？"; 0 when it is not asked
    std::string tree_parent, new_code;
  };
  const Case cases[] = {
      {"", 0, "", "003"},
      {"002", 1, "002", "002002"},
      {"002", 2, "", "003"},
      {"001002", 1, "001002", "001002002"},
      {"001002001", 2, "001002", "001002002"},
      {"001002001001", 1, "001002001001", "001002001001002"},
      {"001002001001001", 0, "001002001001", "001002001001002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected + " answer " + std::to_string(c.answer));
    const Lines before = rows();
    w_wjflbm& w = sheet();
    select(w, c.selected);
    name("新");
    if (c.answer != 0) display.expect_message("提示", "是增加子级分类吗？", c.answer);
    EXPECT_EQ(w.call_function("insertrow"), 0);
    const std::vector<rt::TreeHandle> kids =
        w.tv_1.children(c.tree_parent.empty() ? 0 : handle_of(w.tv_1, c.tree_parent));
    rt::TreeViewItem added;
    w.tv_1.GetItem(kids.back(), added);
    EXPECT_EQ(added.Data.text() + " " + added.Label + " " + std::to_string(added.PictureIndex) +
                  "/" + std::to_string(added.SelectedPictureIndex),
              c.new_code + " 新 1/2");
    const size_t level = c.new_code.size() / 3;
    const std::string table = level == 1 ? "gw_bmwjlb" : "gw_bmfl" + std::to_string(level);
    const std::string code = level == 1 ? "wjlxdm" : "sjbm || bm";
    EXPECT_EQ(scalar("select count(*) from " + table + " where " + code + " = ?",
                     {base::Value(c.new_code)}),
              "1");
    rt::Close(w);
    exec("delete from " + table + " where " + code + " = ?", {base::Value(c.new_code)});
    EXPECT_EQ(rows(), before);
  }
}

TEST_F(Coding, TheNextCodeIsTheHighestInUsePlusOne) {
  struct Case {
    std::string setup;     // rows under 002 besides 001
    std::string expected;  // "" the level is full
  };
  const Case cases[] = {
      {"('002', '998', '甲')", "002999"},
      {"('002', '998', '甲'), ('002', '999', '乙')", ""},
      {"('002', '005', '甲')", "002006"},  // 002 to 004 free, never handed out again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    exec("delete from gw_bmfl2 where sjbm = '002' and bm <> '001'");
    exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values " + c.setup);
    w_wjflbm& w = sheet();
    select(w, "002");
    const Lines before = tree(w.tv_1);
    name("新");
    display.expect_message("提示", "是增加子级分类吗？", 1);
    if (c.expected.empty()) {
      display.expect_message("提示", "本级文件分类编码已满，不能再增加新的文件分类。");
      EXPECT_EQ(w.call_function("insertrow"), -1);
      EXPECT_EQ(tree(w.tv_1), before);
    } else {
      EXPECT_EQ(w.call_function("insertrow"), 0);
      EXPECT_NE(handle_of(w.tv_1, c.expected), 0);
    }
    rt::Close(w);
  }
  // An empty first level starts at 001; a code a document still carries is skipped.
  exec("delete from gw_bmwjlb");
  w_wjflbm& w = sheet();
  name("");
  EXPECT_EQ(w.call_function("insertrow"), 0);
  EXPECT_EQ(tree(w.tv_1).back(), "001  1/2");  // an empty name is taken as typed
  exec("insert into gw_wjsx (xlh, wjlb) values ('0000000009', '002003')");
  name("新");
  EXPECT_EQ(w.call_function("insertrow"), 0);
  EXPECT_EQ(tree(w.tv_1).back(), "003 新 1/2");
}

TEST_F(Coding, ACodeAnotherSheetTookMeanwhileIsRefused) {
  w_wjflbm& first = sheet();
  w_wjflbm& second = sheet();
  name("甲");
  ASSERT_EQ(first.call_function("insertrow"), 0);
  const Lines before = rows();
  const Lines shown = tree(second.tv_1);
  // The second sheet's read does not see the first sheet's code: it computes a code in use.
  db::Fault stale;
  stale.pattern = "max(c)";
  stale.sqlcode = 100;
  db::faults().add(stale);
  name("乙");
  display.expect_message("错误",
                         "数据库操作错！已有文件分类编码相同的记录，不能重复。UNIQUE constraint "
                         "failed: gw_bmwjlb.wjlxdm");
  EXPECT_EQ(second.call_function("insertrow"), -1);
  EXPECT_EQ(tree(second.tv_1), shown);
  EXPECT_EQ(rows(), before);
}

TEST_F(Coding, ARefusedWriteChangesNothingAndIsReported) {
  struct Case {
    std::string selected, pattern, message;
    const char* function;
  };
  const Case cases[] = {
      {"", "max(c)", "数据库操作错！refused", "insertrow"},
      {"", "INSERT INTO gw_bmwjlb", "数据库操作错！refused", "insertrow"},
      {"001002", "INSERT INTO gw_bmfl3", "数据库操作错！refused", "insertrow"},
      {"001", "count(*) FROM gw_wjsx", "数据库操作错！refused", "erase"},
      {"001", "DELETE FROM gw_bmwjlb", "数据库操作错！refused", "erase"},
      {"001", "DELETE FROM gw_bmfl2", "数据库操作错！refused", "erase"},
      {"001", "DELETE FROM gw_bmfl3", "数据库操作错！refused", "erase"},
      {"001", "DELETE FROM gw_bmfl4", "数据库操作错！refused", "erase"},
      {"001", "DELETE FROM gw_bmfl5", "数据库操作错！refused", "erase"},
      {"001", "COMMIT", "数据库操作错！refused", "erase"},
  };
  const Lines before = rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    w_wjflbm& w = sheet();
    const Lines shown = tree(w.tv_1);
    select(w, c.selected);
    if (std::string(c.function) == "insertrow") {
      name("新");
      if (!c.selected.empty()) display.expect_message("提示", "是增加子级分类吗？", 1);
    }
    // The delete of a classification with children asks first, once its count is read.
    if (std::string(c.function) == "erase" && c.pattern.rfind("count", 0) != 0) {
      display.expect_message("提示", kAskedFor001, 1);
    }
    db::faults().fail_matching(c.pattern, -1, "refused");
    display.expect_message("错误", c.message);
    EXPECT_EQ(w.call_function(c.function), -1);
    db::faults().clear();
    EXPECT_EQ(tree(w.tv_1), shown);
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(db::sqlca.pending());
    rt::Close(w);
  }
}

TEST_F(Coding, AnOverLongNameIsRefused) {
  w_wjflbm& w = sheet();
  const Lines before = tree(w.tv_1);
  name("一二三四五六七八九十一");  // 22 bytes for a 20-byte column
  display.expect_message("错误",
                         "数据库操作错！分类名称太长：最多20个字节（一个汉字算两个）。value too "
                         "long for column gw_bmwjlb.wjlxmc: at most 20 "
                         "bytes, a Chinese character counting 2 (CHECK constraint failed: wjlxmc)");
  EXPECT_EQ(w.call_function("insertrow"), -1);
  EXPECT_EQ(tree(w.tv_1), before);
  EXPECT_EQ(rows()[0], "001 公文, 002 档案");
}

TEST_F(Coding, DeletingTakesTheSubtreeAndKeepsTheRowsThatReferToIt) {
  exec("insert into gw_wjsx (xlh, wjlb) values ('0000000009', '001002')");
  exec("insert into gw_gdgjc (wjlb, gjcbm) values ('001', '00001')");
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002001001001', 'D1')");
  w_wjflbm& w = sheet();
  select(w, "001002001001001");
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(rows(), (Lines{"001 公文, 002 档案", "001001 收文, 001002 发文, 002001 合同",
                           "001002001 通知", "001002001001 会议", ""}));
  select(w, "001");
  display.expect_message(
      "提示", "将删除该分类及其下级分类，其下的1份文件将不再显示在任何分类中，确定删除吗？", 1);
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(rows(), (Lines{"002 档案", "002001 合同", "", "", ""}));
  EXPECT_EQ(tree(w.tv_1), (Lines{"002 档案 1/2", "  002001 合同 3/3"}));
  EXPECT_EQ(scalar("select count(*) from gw_wjsx") + scalar("select count(*) from gw_gdgjc") +
                scalar("select count(*) from gw_wjflkdyfw_bm"),
            "111");
  EXPECT_FALSE(db::sqlca.pending());
  select(w, "");
  EXPECT_EQ(w.call_function("erase"), -1);
}

// The editor's "确定" leaves its name in the row, "取消" leaves the row alone.
void edit_row(rt::Window& editor, bool confirm) {
  auto* p = rt::message.PowerObjectParmAs<pass_var_flbm1>();
  ASSERT_NE(p, nullptr);
  if (confirm) {
    const std::string column = p->js == 1 ? "wjlxmc" : "bmnr";
    p->jj->SetItem(p->currentrow, column,
                   base::Value(p->jj->GetItemString(p->currentrow, column) + "改"));
  }
  rt::Close(editor);
}

TEST_F(Coding, EditingRelabelsTheItemWithTheNameTheEditorLeft) {
  w_wjflbm& w = sheet();
  bool confirm = true;
  display.on_open("w_flsxbj", [&confirm](rt::Window& editor) { edit_row(editor, confirm); });
  struct Case {
    std::string code;
    bool confirm;
    std::string label;
  };
  for (const Case& c : {Case{"001", true, "公文改"}, Case{"001002001001001", true, "纪要改"},
                        Case{"002001", false, "合同"}}) {
    SCOPED_TRACE(c.code);
    confirm = c.confirm;
    select(w, c.code);
    EXPECT_EQ(w.call_function("process"), 0);
    EXPECT_EQ(item_of(w.tv_1, c.code).Label, c.label);
  }
  // save is process through another name.
  confirm = true;
  select(w, "002");
  EXPECT_EQ(w.call_function("save"), 0);
  EXPECT_EQ(item_of(w.tv_1, "002").Label, "档案改");
  EXPECT_EQ(w.panes.level, 1);
}

TEST_F(Coding, EditingWhatTheSheetCannotLocate) {
  w_wjflbm& w = sheet();
  // A root added since opening is not among the first-level rows read then; a deeper one is.
  name("新");
  ASSERT_EQ(w.call_function("insertrow"), 0);
  select(w, "003");
  display.expect_message("错误", "项目定位出错！！！1");
  EXPECT_EQ(w.call_function("process"), 100);
  name("子");
  display.expect_message("提示", "是增加子级分类吗？", 1);
  ASSERT_EQ(w.call_function("insertrow"), 0);
  display.on_open("w_flsxbj", [](rt::Window& editor) { edit_row(editor, true); });
  select(w, "003001");
  EXPECT_EQ(w.call_function("process"), 0);
  EXPECT_EQ(item_of(w.tv_1, "003001").Label, "子改");
  exec("delete from gw_bmfl4");  // by someone else
  select(w, "001002001001");
  display.expect_message("错误", "项目定位出错！！！4");
  EXPECT_EQ(w.call_function("process"), 100);
  rt::Close(w);
  // Opened with no first-level classification: nothing at all, whatever was added since.
  exec("delete from gw_bmwjlb");
  w_wjflbm& empty = sheet();
  name("新");
  ASSERT_EQ(empty.call_function("insertrow"), 0);
  select(empty, "001");
  EXPECT_EQ(empty.call_function("process"), 0);
}

}  // namespace
