// The attribute editor's save: what each level writes, the keyword clean-up, a failure of each
// list's update and of the commit, and what the opener and the consult checks see afterwards.
#include <gtest/gtest.h>

#include "database/fault_injector.h"
#include "docshare/functions/dyqxjc.h"
#include "tests/docshare/classification/editor_fixture.h"

namespace editor_test {
namespace {

// Edits all four pages of a level-1 node in one session and confirms once, then compares each
// table with the seeded rows plus the edit.
TEST_F(Editor, TheSaveWritesTheNodeAndItsListsAndTheTreeShowsTheName) {
  const std::string label = edit("001", [](w_flsxbj& w) {
    w.sle_1.type("公文改");
    w.rb_2.Checked = true;
    w.rb_1.Checked = false;
    w.sle_2.type("E002");
    w.tab_jbsx.select_tab(2);
    w.add();
    // Row 1 is the seeded 00001, so the added binding is row 2.
    w.dw_1.SetItem(2, "gjcbm", base::Value("00003"));
    w.tab_jbsx.select_tab(3);
    w.add();
    w.dw_2.SetItem(1, "jsrbh", base::Value("E001"));
    w.tab_jbsx.select_tab(4);
    // Points add() at the department list; left at 0, the row would go to the person list.
    w.dw_n = 4;
    w.add();
    w.dw_4.SetItem(1, "bmbm", base::Value("D2"));
    w.click("cb_5");
  });
  EXPECT_EQ(label, "公文改");
  // With rb_2 on, kfxg is written as 0. Node 002 keeps its seeded 2, since the save touches only
  // the edited row.
  EXPECT_EQ(rows("wjlxdm || wjlxmc || kfxg || gdrbh", "gw_bmwjlb"), "001公文改0E002, 002档案2E999");
  // Each value reads as code, keyword, sfbl: "001000011" is 001, 00001, 1, and the added
  // "001000030" is 001, 00003, 0.
  EXPECT_EQ(rows("wjlb || gjcbm || sfbl", "gw_gdgjc where wjlb = '001'"), "001000011, 001000030");
  EXPECT_EQ(rows("flbm || cstjbh || jsrbh", "gw_gdcstj"), "0011E001");
  EXPECT_EQ(rows("wjflbm || bmbm", "gw_wjflkdyfw_bm"), "001D2");
  // The scope just saved decides from the next check on.
  rt::global("user_bmbm") = base::Value("D1");
  // The scope was saved on 001, yet it decides for its child 001002 too: D1 is refused with -3,
  // and D2, the department entered, gets 0.
  EXPECT_EQ(dyqxjc_wjfl(base::Str("001002")), -3);
  rt::global("user_bmbm") = base::Value("D2");
  EXPECT_EQ(dyqxjc_wjfl(base::Str("001002")), 0);
}

TEST_F(Editor, BelowLevelOneTheSaveDropsKeywordsAnAncestorBinds) {
  // 001002001 binds 00001 itself, which 001 binds too: the save removes it from the table.
  const std::string label = edit("001002001", [this](w_flsxbj& w) {
    w.sle_1.type("通知改");
    w.tab_jbsx.select_tab(2);
    EXPECT_EQ(column(w.dw_1, "gjcbm"), (Lines{"00001", "00003"}));
    w.add();
    // 00002 is bound by the parent 001002. The warning comes on leaving the cell and does not undo
    // the entry; the row is dropped only by the save.
    display.expect_message("提示", "您所选择的关键词在上级绑定关键词中已有!!!");
    w.dw_1.type(3, "gjcbm", "00002");
    w.dw_1.leave_cell();
    EXPECT_EQ(w.dw_1.GetItemString(3, "gjcbm").str(), "00002");
    w.add();  // left without keyword
    w.add();
    w.dw_1.SetItem(5, "gjcbm", base::Value("00004"));
    w.click("cb_5");
  });
  EXPECT_EQ(label, "通知改");
  // Of the five rows, 00001 (bound by 001), 00002 (bound by 001002) and the blank one are gone,
  // which leaves 00003 and 00004.
  EXPECT_EQ(rows("gjcbm", "gw_gdgjc where wjlb = '001002001'"), "00003, 00004");
  // The clean-up is limited to the edited node; the ancestors keep their own bindings.
  EXPECT_EQ(rows("wjlb || gjcbm", "gw_gdgjc where wjlb <> '001002001'"), "00100001, 00100200002");
  EXPECT_EQ(rows("coalesce(gdrbh, '-')", "gw_bmfl3"), "E002");
}

TEST_F(Editor, AFailedWriteIsReportedAndTheNextConfirmWritesEverything) {
  const std::string error_text = "保存变更时出现错误，请记录错误信息：refused";
  // A fatal case keeps the editor open with nothing stored; the others give a notice, lose one
  // scope list and save the rest. skip is the number of matching statements let through before the
  // failure.
  struct Case {
    std::string code, pattern;
    bool fatal;
    std::string notice;
    int skip = 0;
  };
  for (const Case& c :
       {Case{"001", "gw_gdgjc", true, ""}, Case{"001", "gw_gdcstj", true, ""},
        Case{"001", "gw_bmwjlb", true, ""}, Case{"001002", "gw_bmfl2", true, ""},
        Case{"001", "COMMIT", true, ""},
        Case{"001", "gw_wjflkdyfw_bm", false, "部门可调阅范围未保存成功！！！", 1},
        Case{"001002", "gw_wjflkdyfw_ry", false, "人员可调阅范围未保存成功！！！", 1}}) {
    SCOPED_TRACE(c.pattern);
    // Emptied for each case, so that the row counts at the end come from this save alone.
    exec("delete from gw_wjflkdyfw_bm");
    exec("delete from gw_wjflkdyfw_ry");
    exec("delete from gw_gdcstj");
    const bool level1 = c.code.size() == 3;
    const std::string name = level1 ? "新名" : "新子名";
    const std::string label = edit(c.code, [&, this](w_flsxbj& w) {
      w.sle_1.type(name);
      w.tab_jbsx.select_tab(2);
      w.add();
      w.dw_1.SetItem(w.dw_1.RowCount(), "gjcbm", base::Value("00004"));
      // Steps exist only at level 1; below it page 3 is disabled.
      if (level1) {
        w.tab_jbsx.select_tab(3);
        w.add();
      }
      w.tab_jbsx.select_tab(4);
      for (int16_t list : {4, 5}) {
        w.dw_n = list;
        w.add();
        w.add();
      }
      w.dw_4.SetItem(1, "bmbm", base::Value("D1"));
      w.dw_4.SetItem(2, "bmbm", base::Value("D2"));
      w.dw_5.SetItem(1, "ygbh", base::Value("E001"));
      w.dw_5.SetItem(2, "ygbh", base::Value("E002"));
      // A scope list's second row fails: the list keeps none of its rows.
      db::Fault fault;
      fault.pattern = c.pattern;
      fault.skip = c.skip;
      fault.text = "refused";
      db::faults().add(fault);
      if (c.fatal) {
        // One message is expected for two clicks: the fault strikes once, and the second "确定" goes
        // through.
        display.expect_message("错误", error_text);
        w.click("cb_5");
        EXPECT_TRUE(w.is_open());
        // The failed save stores no list rows, even when only the COMMIT fails. rows() answers
        // "<null>" for an empty result.
        EXPECT_EQ(rows("wjflbm", "gw_wjflkdyfw_bm"), "<null>");
        EXPECT_EQ(rows("flbm", "gw_gdcstj"), "<null>");
        // "确定" again writes everything that is still pending.
        w.click("cb_5");
      } else {
        display.expect_message("提示", c.notice);
        w.click("cb_5");
      }
    });
    EXPECT_EQ(label, name);
    EXPECT_EQ(rows("gjcbm", "gw_gdgjc where wjlb = '" + c.code + "'"),
              level1 ? "00001, 00004" : "00002, 00004");
    EXPECT_EQ(rows("count(*)", "gw_gdcstj"), level1 ? "1" : "0");
    // Two rows were added, and the fault hit the second. A count of 0 rather than 1 shows that the
    // first was taken back with it.
    EXPECT_EQ(rows("count(*)", "gw_wjflkdyfw_bm"), c.pattern == "gw_wjflkdyfw_bm" ? "0" : "2");
    EXPECT_EQ(rows("count(*)", "gw_wjflkdyfw_ry"), c.pattern == "gw_wjflkdyfw_ry" ? "0" : "2");
    db::faults().clear();
    // Takes the added keyword out again, so the next case starts from the seeded bindings.
    exec("delete from gw_gdgjc where gjcbm = '00004'");
  }
}

TEST_F(Editor, CancelAfterAFailedSaveLeavesTheStoredValuesInTheRow) {
  // The two nodes fail in different ways: at 001 the 30-byte name breaks the column's limit of 20,
  // at 001002001 an injected fault refuses the write.
  for (const std::string code : {"001", "001002001"}) {
    SCOPED_TRACE(code);
    const std::string before = code == "001" ? "公文" : "通知";
    const std::string label = edit(code, [this, code](w_flsxbj& w) {
      w.sle_1.type(std::string(30, 'x'));  // wider than the level-1 column
      if (code != "001") db::faults().fail_matching("gw_bmfl3", -1, "refused");
      display.expect_message(
          "错误", code == "001"
                      ? "保存变更时出现错误，请记录错误信息：分类名称太长：最多20个字节（一个汉字算"
                        "两个）。value too long for column "
                        "gw_bmwjlb.wjlxmc: at most 20 bytes, a Chinese character counting 2 "
                        "(CHECK constraint failed: wjlxmc)"
                      : "保存变更时出现错误，请记录错误信息：refused");
      w.click("cb_5");
      w.click("cb_6");
    });
    // The typed name must not stay in the opener's row after "取消", so the tree shows the stored
    // one.
    EXPECT_EQ(label, before);
  }
  EXPECT_EQ(rows("wjlxmc", "gw_bmwjlb"), "公文, 档案");
  // The first-level datastore's next save sends nothing of the abandoned edit.
  edit("002", [](w_flsxbj& w) { w.click("cb_5"); });
  // 公文 is unchanged, so nothing of the long name was sent. 档案 goes from 2 to 0, because confirming
  // writes 0 for rb_2 even when nothing was edited.
  EXPECT_EQ(rows("wjlxmc || kfxg", "gw_bmwjlb"), "公文1, 档案0");
}

}  // namespace
}  // namespace editor_test
