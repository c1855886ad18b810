// The classification chooser as its callers open it: the whole tree read at open through the
// five level lists, the preselected item marked, the choice by double-click and the replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "docshare/functions/w_xzwjlb.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/docshare/tree_reader.h"

namespace {

// Seeds a small classification tree, opens the chooser window on it and checks the tree it shows
// and the reply it leaves in rt::message. A test passes choose() a parameter and a callback; the
// callback inspects the open window and then closes it, after which the test reads StringParm.
// marked() picks the chosen items out of the text that TreeReader makes of the tree. The last
// tests leave the window out and drive ClassificationLevels directly, which supplies the rows
// level by level.
class Chooser : public docshare_test::Database, protected docshare_test::TreeReader {
 protected:
  // A fatal failure in the base SetUp returns only from that function, so it is tested here before
  // any row is inserted. The statement log is cleared last; otherwise the inserts could be counted
  // among the chooser's own queries.
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    // 001 with a chain down to level 5 and children out of code order, 002 without children,
    // 003 with one child; rows whose parent does not exist.
    exec(
        "insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '公文'), ('002', '档案'), "
        "('003', '财务')");
    exec(
        "insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '002', '发文'), "
        "('001', '001', '收文'), ('003', '001', '凭证'), ('009', '001', '孤儿')");
    exec(
        "insert into gw_bmfl3 (sjbm, bm, bmnr) values ('001002', '001', '通知'), "
        "('002001', '001', '孤儿3')");
    exec("insert into gw_bmfl4 (sjbm, bm, bmnr) values ('001002001', '001', '会议')");
    exec("insert into gw_bmfl5 (sjbm, bm, bmnr) values ('001002001001', '001', '纪要')");
    db::statement_log().clear();
  }

  // Opens the chooser with `parm` and hands the open window to `act`, which must close it.
  void choose(const base::Str& parm, const std::function<void(w_xzwjlb&)>& act) {
    // The callback is registered before the window opens, since OpenWithParm returns only after
    // the callback has closed it. `act` is captured by reference, which holds because it outlives
    // that call.
    display.on_open("w_xzwjlb", [&](rt::Window& w) { act(dynamic_cast<w_xzwjlb&>(w)); });
    ASSERT_EQ(rt::OpenWithParm("w_xzwjlb", parm), 1);
  }

  // An item counts as marked when both its picture numbers are 4; unmarked items show 3/3. The
  // indentation is cut off, so "  001001 收文 4/4" comes back as "001001 收文 4/4" whatever its level.
  static std::vector<std::string> marked(const rt::TreeView& tv) {
    std::vector<std::string> out;
    for (const std::string& line : tree(tv)) {
      if (line.ends_with(" 4/4")) out.push_back(line.substr(line.find_first_not_of(' ')));
    }
    return out;
  }
};

// 001002 stands before 001001 because it was inserted first: rows are not sorted by code. The rows
// under 009 and 002001 never appear, since children are asked for only by the code of an item
// already in the tree. Of the nine items one is at level 5 and has no query of its own, which
// leaves the eight deeper queries counted at the end.
TEST_F(Chooser, ReadsTheWholeTreeDepthFirstInRetrievalOrder) {
  rt::global("ztbm") = base::Value("999");  // handed to the level-1 list, which ignores it
  choose("", [](w_xzwjlb& w) {
    EXPECT_EQ(w.Title.get(), "选择文件类别");
    EXPECT_EQ(tree(w.tv_1), (std::vector<std::string>{
                                "001 公文 3/3",
                                "  001002 发文 3/3",
                                "    001002001 通知 3/3",
                                "      001002001001 会议 3/3",
                                "        001002001001001 纪要 3/3",
                                "  001001 收文 3/3",
                                "002 档案 3/3",
                                "003 财务 3/3",
                                "  003001 凭证 3/3",
                            }));
    EXPECT_EQ(w.xzjd, 0);
    EXPECT_EQ(w.tv_1.pictures(),
              (std::vector<std::string>{"wj1.gif", "wj2.gif", "wj1.gif", "wj3.gif"}));
    EXPECT_TRUE(w.tv_1.LinesAtRoot.get());
    for (rt::TreeHandle h : w.tv_1.children(0)) {
      rt::TreeViewItem item;
      w.tv_1.GetItem(h, item);
      EXPECT_FALSE(item.Expanded);
    }
    EXPECT_EQ(w.cb_1.Text.get(), "确定");
    EXPECT_FALSE(w.cb_2.Visible.get());
    w.click("cb_1");
  });
  EXPECT_EQ(rt::message.StringParm, "*");
  // One query for level 1 and one per item of levels 1 to 4, on sqlca.
  EXPECT_EQ(sent("sqlca").size(), 1u + 8u);
}

TEST_F(Chooser, PreselectsAtEveryLevelAndRepliesItWithoutAChoice) {
  for (const char* code : {"002", "001001", "001002001", "001002001001", "001002001001001"}) {
    SCOPED_TRACE(code);
    choose(code, [&](w_xzwjlb& w) {
      ASSERT_EQ(marked(w.tv_1).size(), 1u);
      // The added space makes the comparison exact: 001002001 is also the beginning of
      // 001002001001, so a bare prefix would accept the wrong item.
      EXPECT_TRUE(marked(w.tv_1)[0].starts_with(code + std::string(" ")));
      EXPECT_EQ(w.xzjd, handle_of(w.tv_1, code));
      w.click("cb_1");
    });
    EXPECT_EQ(rt::message.StringParm, std::string(code) + "*");
  }
}

// A trailing star in the parameter selects the wizard buttons and is not part of the code; the
// reply is the code with one star added. So "001001*" preselects 001001 and replies "001001*",
// while "**" loses one star, keeps "*" as a code that matches nothing, and replies "**". An
// unknown code such as 999 marks no item but is still replied.
TEST_F(Chooser, ModesAndRepliesByParameter) {
  struct Case {
    base::Str parm;
    bool wizard;
    const char* ok_reply;
    int marks;
  } cases[] = {
      {"001001", false, "001001*", 1},
      {"001001*", true, "001001*", 1},
      {"*", true, "*", 0},
      {"", false, "*", 0},
      {base::Str::null(), false, "*", 0},
      {"999", false, "999*", 0},
      {"**", true, "**", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parm.str());
    choose(c.parm, [&](w_xzwjlb& w) {
      EXPECT_EQ(w.cb_1.Text.get(), c.wizard ? "下一步" : "确定");
      EXPECT_EQ(w.cb_2.Visible.get(), c.wizard);
      EXPECT_EQ(w.cb_2.Text.get(), "上一步");
      // Holds for the null parameter as well, which is turned into a non-null code before the
      // reply is built from it.
      EXPECT_FALSE(w.yxbm.is_null());
      EXPECT_EQ(marked(w.tv_1).size(), static_cast<std::size_t>(c.marks));
      w.click("cb_1");
    });
    EXPECT_EQ(rt::message.StringParm, c.ok_reply);
  }
  // The back button has a reply of its own, "!", which carries no code even though 001001 was
  // preselected.
  choose("001001*", [](w_xzwjlb& w) { w.click("cb_2"); });
  EXPECT_EQ(rt::message.StringParm, "!");
}

TEST_F(Chooser, DoubleClickMovesTheMarkAndOnlyTheLastChoiceCounts) {
  choose("001001", [](w_xzwjlb& w) {
    const rt::TreeHandle preselected = w.xzjd;
    // Choosing the item that is already marked must leave it marked, although a choice also takes
    // the mark off the previous item, here the same one.
    w.tv_1.double_click(preselected);
    EXPECT_EQ(marked(w.tv_1), std::vector<std::string>{"001001 收文 4/4"});
    w.tv_1.double_click(0);  // beside the items
    EXPECT_EQ(w.xzjd, preselected);

    w.tv_1.double_click(handle_of(w.tv_1, "003"));
    EXPECT_EQ(marked(w.tv_1), std::vector<std::string>{"003 财务 4/4"});
    // The click falls between two double-clicks, so if it counted as a choice the mark would show
    // on 002.
    w.tv_1.click(handle_of(w.tv_1, "002"));  // selecting is no choice
    w.tv_1.double_click(handle_of(w.tv_1, "001002001001001"));
    EXPECT_EQ(marked(w.tv_1), std::vector<std::string>{"001002001001001 纪要 4/4"});
    EXPECT_EQ(w.xzjd, handle_of(w.tv_1, "001002001001001"));
    w.click("cb_1");
  });
  EXPECT_EQ(rt::message.StringParm, "001002001001001*");
  // Five levels of three digits and the star make 16 characters, so the longest code arrives
  // uncut.
  EXPECT_EQ(base::Str(rt::message.StringParm).str().size(), 16u);
}

// Both ways out drop the choice of 003. Cancel replies "^"; the close box sets no reply, so
// StringParm still holds the opening parameter, and only ReplySet() tells that apart from an
// answer.
TEST_F(Chooser, CancelAndCloseBox) {
  choose("001001", [](w_xzwjlb& w) {
    w.tv_1.double_click(handle_of(w.tv_1, "003"));
    w.click("cb_3");
  });
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "^");

  choose("001001", [](w_xzwjlb& w) {
    w.tv_1.double_click(handle_of(w.tv_1, "003"));
    w.close_box();
  });
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "001001");
}

TEST_F(Chooser, InconsistentDuplicateCodesAreAllMarked) {
  // A level-2 row with an empty level code repeats its parent's code.
  exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('002', '', '重复')");
  choose("002", [](w_xzwjlb& w) {
    EXPECT_EQ(marked(w.tv_1), (std::vector<std::string>{"002 档案 4/4", "002 重复 4/4"}));
    // children(0) lists the top items, so at(1) is 002, and its first child is the repeated row.
    const rt::TreeHandle parent = w.tv_1.children(0).at(1);
    EXPECT_EQ(w.xzjd, w.tv_1.children(parent).at(0));  // the one inserted last
    w.tv_1.double_click(handle_of(w.tv_1, "003"));
    // Only the item held in xzjd loses its mark on a new choice. That was the child, so the parent
    // 002 stays at 4/4 beside 003.
    EXPECT_EQ(marked(w.tv_1), (std::vector<std::string>{"002 档案 4/4", "003 财务 4/4"}));
    w.click("cb_3");
  });
}

// A failed level query is treated like one without rows: the parent stays in the tree and the fill
// goes on with its next sibling. With level 1 unreadable nothing can be preselected, yet the reply
// is still "001*", because it comes from the parameter and not from a tree item.
TEST_F(Chooser, UnreadableLevelsLeaveTheirParentsEmpty) {
  db::faults().fail_matching("gw_bmfl3", -1, "database is locked");
  choose("", [](w_xzwjlb& w) {
    EXPECT_EQ(tree(w.tv_1),
              (std::vector<std::string>{"001 公文 3/3", "  001002 发文 3/3", "  001001 收文 3/3",
                                        "002 档案 3/3", "003 财务 3/3", "  003001 凭证 3/3"}));
    w.click("cb_3");
  });
  db::faults().fail_matching("gw_bmwjlb", -1, "database is locked");
  choose("001", [](w_xzwjlb& w) {
    EXPECT_TRUE(w.tv_1.children(0).empty());
    EXPECT_EQ(w.xzjd, 0);
    w.click("cb_1");
  });
  EXPECT_EQ(rt::message.StringParm, "001*");
  exec("delete from gw_bmwjlb");
  choose("", [](w_xzwjlb& w) {
    EXPECT_EQ(w.tv_1.item_count(), 0);
    w.click("cb_3");
  });
}

TEST_F(Chooser, LevelListsUpdateTheRowTheyRead) {
  // The classification editor changes a node's name through the list it was handed.
  docshare::ClassificationLevels levels(db::sqlca);
  // retrieve() returns the number of rows read, and node() counts rows from 1. The code in node()
  // is the complete one, the parent 001002 followed by the row's own 001.
  ASSERT_EQ(levels.retrieve(3, "001002"), 1);
  EXPECT_EQ(levels.node(3, 1).code, "001002001");
  ASSERT_EQ(levels.sj.SetItem(1, "bmnr", base::Value("通知公告")), 1);
  ASSERT_EQ(levels.sj.Update(), 1);
  ASSERT_TRUE(db::sqlca.commit());
  base::Str name;
  // Reads the table itself, because the list would show the new name even if Update() had written
  // nothing.
  ASSERT_EQ(fixture_.select_into("select bmnr from gw_bmfl3 where sjbm = '001002' and bm = '001'",
                                 {}, name),
            0);
  EXPECT_EQ(name, "通知公告");
  ASSERT_EQ(levels.retrieve(1), 3);
  EXPECT_EQ(levels.node(1, 3).name, "财务");
}

// The walk builds each level's codes in one buffer; codes of one level need not be as long
// as each other.
TEST_F(Chooser, CodesOfOneLevelMayDifferInLength) {
  // A full code is the parent's code followed by the row's own, without padding: 001 with 05 gives
  // 00105, and 001 with 4 gives 0014.
  exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '05', '长码'), ('001', '4', '短码')");
  docshare::ClassificationLevels levels(db::sqlca);
  ASSERT_EQ(levels.retrieve(2, "001"), 4);
  std::vector<std::string> codes;
  for (int32_t row = 1; row <= 4; ++row) codes.emplace_back(levels.node(2, row).code);
  // Sorted as text so that the test does not depend on the order in which the rows are retrieved.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"001001", "001002", "00105", "0014"}));
}

TEST_F(Chooser, OneFillReadsOneSnapshotAndTheNextSeesWhatWasCommittedMeanwhile) {
  docshare::ClassificationLevels levels(db::sqlca);
  const auto fill = [&](const std::function<void()>& at_first) {
    std::vector<std::string> codes;
    levels.fill([&](const docshare::ClassificationLevels::Node& node, int64_t) {
      // Runs at the first node, 001, before it is recorded. The new row is thus in the table
      // before the walk comes to 003, its parent, and only a snapshot taken earlier keeps it out
      // of this fill.
      if (codes.empty()) at_first();
      codes.emplace_back(node.code);
      return static_cast<int64_t>(codes.size());
    });
    return codes;
  };
  const auto first =
      fill([&] { exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('003', '002', '账簿')"); });
  EXPECT_EQ(std::count(first.begin(), first.end(), "003002"), 0);
  // The nine seeded items that can be reached from level 1; the new row would make ten.
  EXPECT_EQ(first.size(), 9u);
  // The same object is used again, so this also shows that the first fill's snapshot ended with
  // it.
  const auto second = fill([] {});
  EXPECT_EQ(std::count(second.begin(), second.end(), "003002"), 1);
}

}  // namespace
