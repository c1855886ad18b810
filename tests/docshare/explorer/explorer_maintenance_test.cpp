// Classification maintenance from the explorer's tree: adding (name dialog, child or sibling,
// the next code, the full level), editing in the attribute editor and deleting a subtree
// (asked first unless it is an empty leaf); writes are tested before the tree changes,
// deletes run in one transaction, and no code is handed out while documents or
// per-classification rows still carry it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/fault_injector.h"
#include "runtime/single_line_edit.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::Explorer;
using Lines = std::vector<std::string>;

class Maintenance : public Explorer {
 protected:
  // The next name typed into w_flmc.
  void name(const std::string& typed) {
    display.on_open("w_flmc", [typed](rt::Window& w) {
      w.control<rt::SingleLineEdit>("sle_1").type(typed);
      w.click("cb_1");
    });
  }
  void select(w_explorer& w, const std::string& code) {
    if (code.empty()) {
      w.tv_1.SelectItem(0);
    } else {
      w.tv_1.keyboard_select(handle_of(w.tv_1, code));
    }
  }
  // The children of `code` ("" the root) as "code label pictures".
  static Lines children(const rt::TreeView& tv, const std::string& code) {
    Lines out;
    for (rt::TreeHandle h : tv.children(code.empty() ? 0 : handle_of(tv, code))) {
      rt::TreeViewItem item;
      tv.GetItem(h, item);
      out.push_back(item.Data.text() + " " + item.Label + " " + std::to_string(item.PictureIndex) +
                    "/" + std::to_string(item.SelectedPictureIndex));
    }
    return out;
  }
  int count(const std::string& table) { return std::stoi(scalar("select count(*) from " + table)); }
  // The question before a classification with children or documents goes.
  static std::string ask(int documents) {
    return "将删除该分类及其下级分类，其下的" + std::to_string(documents) +
           "份文件将不再显示在任何分类中，确定删除吗？";
  }
};

TEST_F(Maintenance, AddsAChildOrASiblingWithTheNextCodeAfterTheName) {
  struct Case {
    std::string selected;  // "" none
    int answer;            // to "是增加子级分类吗？"; 0 when it is not asked
    std::string tree_parent, new_code, table_row;
  };
  const Case cases[] = {
      {"", 0, "", "003", "gw_bmwjlb 003 新"},
      {"001", 2, "", "003", "gw_bmwjlb 003 新"},  // a first-level sibling goes to the root
      {"001", 1, "001", "001003", "gw_bmfl2 001 003 新"},
      {"001002", 1, "001002", "001002002", "gw_bmfl3 001002 002 新"},
      {"001002001", 2, "001002", "001002002", "gw_bmfl3 001002 002 新"},
      {"001002001001", 1, "001002001001", "001002001001002", "gw_bmfl5 001002001001 002 新"},
      {"001002001001001", 0, "001002001001", "001002001001002", "gw_bmfl5 001002001001 002 新"},
      {"002001", 1, "002001", "002001001", "gw_bmfl3 002001 001 新"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected + " answer " + std::to_string(c.answer));
    w_explorer& w = explorer();
    select(w, c.selected);
    name("新");
    if (c.answer != 0) display.expect_message("提示", "是增加子级分类吗？", c.answer);
    EXPECT_EQ(w.call_function("insertrow"), 0);
    EXPECT_EQ(children(w.tv_1, c.tree_parent).back(), c.new_code + " 新 1/2");
    const std::string table = c.table_row.substr(0, c.table_row.find(' '));
    const std::string stored =
        table == "gw_bmwjlb"
            ? "gw_bmwjlb " + scalar(
                                 "select wjlxdm || ' ' || wjlxmc from gw_bmwjlb where "
                                 "wjlxdm = ?",
                                 {base::Value(c.new_code)})
            : table + " " +
                  scalar("select sjbm || ' ' || bm || ' ' || bmnr from " + table +
                             " where sjbm || bm = ?",
                         {base::Value(c.new_code)});
    EXPECT_EQ(stored, c.table_row);
    EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0),
              c.selected.empty() ? -1 : handle_of(w.tv_1, c.selected));
    rt::Close(w);
    exec("delete from " + table + " where " +
             (table == "gw_bmwjlb" ? std::string("wjlxdm") : std::string("sjbm || bm")) + " = ?",
         {base::Value(c.new_code)});
  }
}

TEST_F(Maintenance, AFullLevelIsRefusedAfterTheName) {
  exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('999', '最后')");
  w_explorer& w = explorer();
  const Lines before = tree(w.tv_1);
  name("新");
  display.expect_message("提示", "本级文件分类编码已满，不能再增加新的文件分类。");
  EXPECT_EQ(w.call_function("insertrow"), -1);
  EXPECT_EQ(tree(w.tv_1), before);
  EXPECT_EQ(count("gw_bmwjlb"), 3);
}

TEST_F(Maintenance, ACodeThatRowsStillCarryIsNotHandedOutAgain) {
  // Codes at or above the next one were deleted, but one row of a carrier table still holds
  // that code or one below it.
  struct Place {
    std::string selected;  // "" none
    int answer;            // to "是增加子级分类吗？"; 0 when it is not asked
    std::string tree_parent;
  };
  const Place first{"", 0, ""};
  const Place second{"001", 1, "001"};
  const Place fourth{"001002001", 1, "001002001"};
  const Place fifth{"001002001001001", 0, "001002001001"};  // a sibling, no question
  const std::pair<const char*, const char*> inserts[] = {
      {"gw_wjsx", "insert into gw_wjsx (xlh, wjlb) values ('0000000009', ?)"},
      {"gw_gdgjc", "insert into gw_gdgjc (wjlb, gjcbm) values (?, '00001')"},
      {"gw_gdcstj", "insert into gw_gdcstj (flbm, cstjbh) values (?, 1)"},
      {"gw_wjflkdyfw_bm", "insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values (?, 'D1')"},
      {"gw_wjflkdyfw_ry", "insert into gw_wjflkdyfw_ry (wjflbm, ygbh) values (?, 'E002')"},
      {"gw_dzcx_sz", "insert into gw_dzcx_sz (bh, flbm) values (1, ?)"},
  };
  struct Case {
    Place place;
    std::string carrier, carried;  // "" no carrier row
    std::string expected;          // "" the level is full
  };
  const Case cases[] = {
      {first, "", "", "003"},
      {first, "gw_wjsx", "004001", "005"},
      {first, "gw_gdgjc", "003", "004"},
      {first, "gw_gdcstj", "006", "007"},
      {first, "gw_wjflkdyfw_bm", "003", "004"},
      {first, "gw_wjflkdyfw_ry", "005002", "006"},
      {first, "gw_dzcx_sz", "003001001", "004"},
      {first, "gw_gdcstj", "999", ""},
      {second, "", "", "001003"},
      {second, "gw_wjsx", "001003001", "001004"},
      {second, "gw_gdgjc", "001005", "001006"},
      {second, "gw_gdcstj", "003", "001003"},  // a first-level code only
      {second, "gw_wjflkdyfw_bm", "001006002003", "001007"},
      {second, "gw_wjflkdyfw_bm", "002007", "001003"},  // under another parent
      {second, "gw_wjflkdyfw_ry", "001003", "001004"},
      {second, "gw_dzcx_sz", "001004", "001005"},
      {fourth, "", "", "001002001002"},
      {fourth, "gw_wjsx", "001002001004", "001002001005"},
      {fourth, "gw_gdgjc", "001002001003001", "001002001004"},
      {fourth, "gw_wjflkdyfw_bm", "001002001003", "001002001004"},
      {fourth, "gw_wjflkdyfw_ry", "001002001999", ""},
      {fourth, "gw_dzcx_sz", "001002001007001", "001002001008"},
      {fourth, "gw_dzcx_sz", "001002002007", "001002001002"},  // under a sibling of the parent
      {fifth, "gw_gdgjc", "001002001001004", "001002001001005"},
      {fifth, "gw_wjflkdyfw_ry", "001002001001", "001002001001002"},  // the parent itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place.selected + " " + c.carrier + " " + c.carried);
    for (const auto& [table, sql] : inserts) {
      if (c.carrier == table) exec(sql, {base::Value(c.carried)});
    }
    w_explorer& w = explorer();
    select(w, c.place.selected);
    const Lines before = children(w.tv_1, c.place.tree_parent);
    name("新");
    if (c.place.answer != 0) display.expect_message("提示", "是增加子级分类吗？", c.place.answer);
    if (c.expected.empty()) {
      display.expect_message("提示", "本级文件分类编码已满，不能再增加新的文件分类。");
      EXPECT_EQ(w.call_function("insertrow"), -1);
      EXPECT_EQ(children(w.tv_1, c.place.tree_parent), before);
    } else {
      ASSERT_EQ(w.call_function("insertrow"), 0);
      EXPECT_EQ(children(w.tv_1, c.place.tree_parent).back(), c.expected + " 新 1/2");
    }
    rt::Close(w);
    if (c.expected.size() == 3) {
      exec("delete from gw_bmwjlb where wjlxdm = ?", {base::Value(c.expected)});
    } else if (!c.expected.empty()) {
      const std::string table = "gw_bmfl" + std::to_string(c.expected.size() / 3);
      exec("delete from " + table + " where sjbm || bm = ?", {base::Value(c.expected)});
    }
    exec("delete from gw_wjsx where xlh = '0000000009'");
    for (const auto& [table, sql] : inserts) {
      if (std::string(table) != "gw_wjsx") exec(std::string("delete from ") + table);
    }
  }
}

TEST_F(Maintenance, AnAddTheDatabaseRefusesLeavesTheTreeAsItWas) {
  w_explorer& w = explorer();
  const Lines before = tree(w.tv_1);
  // A name wider than the level-1 column (20 bytes) is refused, not cut.
  name("一二三四五六七八九十一");
  display.expect_message("错误",
                         "数据库操作错！分类名称太长：最多20个字节（一个汉字算两个）。value too "
                         "long for column gw_bmwjlb.wjlxmc: at most 20 "
                         "bytes, a Chinese character counting 2 (CHECK constraint failed: wjlxmc)");
  EXPECT_EQ(w.call_function("insertrow"), -1);
  EXPECT_EQ(tree(w.tv_1), before);
  EXPECT_EQ(count("gw_bmwjlb"), 2);

  db::faults().fail_matching("max(c)", -1, "read refused");
  name("新");
  display.expect_message("错误", "数据库操作错！read refused");
  EXPECT_EQ(w.call_function("insertrow"), -1);
  EXPECT_EQ(tree(w.tv_1), before);
}

TEST_F(Maintenance, EditingOpensTheEditorOnTheRowAndShowsTheNameItLeft) {
  w_explorer& w = explorer();
  display.on_open("w_flsxbj", [](rt::Window& editor) {
    pass_var_flbm1& p = dynamic_cast<explorer_test::StandInEditor&>(editor).parm;
    const std::string column = p.js == 1 ? "wjlxmc" : "bmnr";
    p.jj->SetItem(
        p.currentrow, column,
        base::Value(p.jj->GetItemString(p.currentrow, column) + "改" + std::to_string(p.js)));
    rt::Close(editor);
  });
  for (const char* code : {"001", "002", "001002", "001002001001001"}) {
    SCOPED_TRACE(code);
    select(w, code);
    EXPECT_EQ(w.call_function("process"), 0);
  }
  EXPECT_EQ(item_of(w.tv_1, "001").Label, "公文改1");
  EXPECT_EQ(item_of(w.tv_1, "002").Label, "档案改1");
  EXPECT_EQ(item_of(w.tv_1, "001002").Label, "发文改2");
  EXPECT_EQ(item_of(w.tv_1, "001002001001001").Label, "纪要改5");
  EXPECT_EQ(item_of(w.tv_1, "001002001001001").PictureIndex, 9);
  EXPECT_EQ(w.panes.kmbm.str(), "001002001001001");
  EXPECT_EQ(w.panes.level, 5);
}

TEST_F(Maintenance, EditingWhatIsNotFoundOrNotSelected) {
  w_explorer& w = explorer();
  select(w, "");
  EXPECT_EQ(w.call_function("process"), -1);
  // A first-level classification added since opening is not among the rows read then.
  name("新");
  ASSERT_EQ(w.call_function("insertrow"), 0);
  select(w, "003");
  display.expect_message("错误", "项目定位出错！！！1");
  EXPECT_EQ(w.call_function("process"), 100);
  // A level-3 row deleted by someone else since the fill.
  exec("delete from gw_bmfl3");
  select(w, "001002001");
  display.expect_message("错误", "项目定位出错！！！3");
  EXPECT_EQ(w.call_function("process"), 100);
  EXPECT_EQ(display.modal_runs(), (Lines{"w_flmc"}));

  // Opened while no first-level classification existed: nothing, even after an add.
  rt::Close(w);
  exec("delete from gw_bmwjlb");
  w_explorer& empty = explorer();
  name("新");
  ASSERT_EQ(empty.call_function("insertrow"), 0);
  select(empty, "001");
  EXPECT_EQ(empty.call_function("process"), 0);
  EXPECT_EQ(display.modal_runs(), (Lines{"w_flmc", "w_flmc"}));
}

TEST_F(Maintenance, DeletingRemovesTheClassificationWithEverythingBelowIt) {
  exec("insert into gw_bmfl4 (sjbm, bm, bmnr) values ('001002777', '001', '无父')");
  w_explorer& w = explorer();
  select(w, "");
  EXPECT_EQ(w.call_function("erase"), -1);

  select(w, "001002001");
  display.expect_message("提示", ask(1), 1);
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(joined("select sjbm || bm from gw_bmfl3 order by sjbm, bm", ","), "002009001");
  EXPECT_EQ(joined("select sjbm || bm from gw_bmfl4 order by sjbm, bm", ","), "001002777001");
  EXPECT_EQ(count("gw_bmfl5"), 0);
  EXPECT_EQ(count("gw_bmfl2"), 4);
  EXPECT_EQ(handle_of(w.tv_1, "001002001"), 0);

  select(w, "001");
  display.expect_message("提示", ask(5), 1);
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(joined("select wjlxdm from gw_bmwjlb order by wjlxdm", ","), "002");
  EXPECT_EQ(joined("select sjbm || bm from gw_bmfl2 order by sjbm, bm", " "), "002001 009001");
  EXPECT_EQ(count("gw_bmfl4"), 0);  // also below a parent row that no longer exists
  EXPECT_EQ(tree(w.tv_1), (Lines{"002 档案 1/2", "  002001 合同 3/4"}));
  // Documents keep their codes; the deletes are committed, nothing is left pending.
  EXPECT_EQ(scalar("select count(*) from gw_wjsx where wjlb like '001%'"), "5");
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(Maintenance, DeletingAsksFirstUnlessTheClassificationIsAnEmptyLeaf) {
  exec("insert into gw_wjsx (xlh, wjlb) values ('0000000006', '002001')");
  w_explorer& w = explorer();
  // The rows of the five levels and the tree, which No must leave as they are.
  const auto stored = [this] {
    std::string out;
    for (const char* t : {"gw_bmwjlb", "gw_bmfl2", "gw_bmfl3", "gw_bmfl4", "gw_bmfl5"})
      out += joined(std::string("select * from ") + t + " order by 1, 2", ",") + ";";
    return out;
  };
  const std::string rows = stored();
  const Lines shown = tree(w.tv_1);
  const struct {
    const char* code;
    int documents;  // in the question: those filed under the classification or below it
  } asked[] = {
      {"001", 5},           // children, and documents two levels down
      {"001002", 5},        // four of its own, one in 通知
      {"001002001001", 0},  // a child, no document
      {"002001", 1},        // a leaf with a document
      {"002", 1},
  };
  for (const auto& c : asked) {
    SCOPED_TRACE(c.code);
    select(w, c.code);
    display.expect_message("提示", ask(c.documents), 2);
    EXPECT_EQ(w.call_function("erase"), 0);
    ASSERT_FALSE(display.messages().empty());
    const rt::MessageBoxRequest& box = display.messages().back().box;
    EXPECT_EQ(box.buttons, rt::Buttons::YesNo);
    EXPECT_EQ(box.default_button, 2);
    EXPECT_EQ(stored(), rows);
    EXPECT_EQ(tree(w.tv_1), shown);
  }
  // Empty leaves go at once, at any level, without a question.
  for (const char* leaf : {"001002001001001", "001001"}) {
    select(w, leaf);
    EXPECT_EQ(w.call_function("erase"), 0);
    EXPECT_EQ(handle_of(w.tv_1, leaf), 0) << leaf;
  }
  EXPECT_EQ(count("gw_bmfl5") + count("gw_bmfl2"), 3);
}

TEST_F(Maintenance, ARefusedDeleteLeavesEveryTableAndTheTreeUnchanged) {
  w_explorer& w = explorer();
  const Lines before = tree(w.tv_1);
  db::faults().fail_matching("DELETE FROM gw_bmfl4", -1, "delete refused");
  select(w, "001");
  display.expect_message("提示", ask(5), 1);
  display.expect_message("错误", "数据库操作错！delete refused");
  EXPECT_EQ(w.call_function("erase"), -1);
  EXPECT_EQ(tree(w.tv_1), before);
  EXPECT_EQ(count("gw_bmwjlb"), 2);
  EXPECT_EQ(count("gw_bmfl2"), 4);
  EXPECT_EQ(count("gw_bmfl3"), 2);
  EXPECT_FALSE(db::sqlca.pending());
}

}  // namespace
