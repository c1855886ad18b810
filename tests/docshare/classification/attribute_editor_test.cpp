// The attribute editor opened from the explorer: what each level shows, the pages loaded on
// first selection, the row commands and the archiver field.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/statement_log.h"
#include "runtime/menu.h"
#include "tests/docshare/classification/editor_fixture.h"

namespace editor_test {
namespace {

// Each case goes through edit(), which reuses one explorer, and leaves with "取消", so the tables
// stay as seeded for the next case. A code grows by three digits a level: "001" is level 1,
// "001002" level 2 and "001002001001001" level 5.
TEST_F(Editor, OpensOnEveryLevelAsTheLevelDemands) {
  struct Case {
    std::string code, name, archiver, archiver_name;
    bool level1, modifiable;
    int32_t dw_1_y;
  };
  for (const Case& c : {Case{"001", "公文", "E001", "张三", true, true, 32},
                        Case{"002", "档案", "E999", "", true, false, 32},
                        Case{"001002", "发文", "", "", false, false, 656},
                        Case{"001002001", "通知", "E002", "李四", false, false, 656},
                        Case{"001002001001001", "纪要", "", "", false, false, 656}}) {
    SCOPED_TRACE(c.code);
    // Cleared in each round so that the statement checks below see this case alone.
    db::statement_log().clear();
    edit(c.code, [&c](w_flsxbj& w) {
      EXPECT_EQ(w.sle_1.Text.get(), c.name);
      EXPECT_EQ(w.sle_2.Text.get(), c.archiver);
      EXPECT_EQ(w.st_6.Text.get(), c.archiver_name);
      EXPECT_EQ(w.sle_2.Visible.get(), c.level1);
      EXPECT_EQ(w.rb_1.Visible.get(), c.level1);
      EXPECT_EQ(w.tabpage_3.Enabled.get(), c.level1);
      // Below level 1 neither button is on. At level 1 the stored kfxg decides: 001 holds 1 and
      // checks rb_1, 002 holds 2 and checks rb_2.
      EXPECT_EQ(w.rb_1.Checked.get(), c.level1 && c.modifiable);
      EXPECT_EQ(w.rb_2.Checked.get(), c.level1 && !c.modifiable);
      EXPECT_EQ(w.dw_1.Y.get(), c.dw_1_y);
      EXPECT_EQ(w.tab_jbsx.SelectedTab.get(), 1);
      EXPECT_FALSE(w.l_m->Item(3).Visible.get());
      // Page 1 is still in front and the lists are fetched only when their pages come forward, so
      // they are empty even for 001, which has a binding stored.
      for (const rt::DataWindow* dw : {&w.dw_1, &w.dw_2, &w.dw_3, &w.dw_4, &w.dw_5})
        EXPECT_EQ(dw->RowCount(), 0);
      w.click("cb_6");
    });
    // Opening reads nothing but the archiver's name; "取消" writes nothing.
    for (const auto& s : sent("sqlca")) EXPECT_EQ(s.text.find("gw_gdgjc"), std::string::npos);
    // The lookup depends on a number being there, not on its finding somebody: 002 sends one for
    // E999, which names nobody, and 001002, without archiver, sends none.
    EXPECT_EQ(sent("execsql").size(), c.archiver.empty() ? 0u : 1u);
  }
  EXPECT_EQ(rows("wjlxdm || wjlxmc || kfxg", "gw_bmwjlb"), "001公文1, 002档案2");
}

// Retrieve gives rows 1 and 2, so 0 and 3 lie just outside at either end. The editor has to open
// blank, and "确定" must leave no row of the caller's datastore modified.
TEST_F(Editor, ARowOutsideTheDatastoreOpensEmptyAndUpdatesNoRow) {
  dw::DataStore jj("dw_yjwjbm");
  jj.SetTransObject(db::sqlca);
  ASSERT_EQ(jj.Retrieve(), 2);
  for (int32_t row : {0, 3}) {
    SCOPED_TRACE(row);
    pass_var_flbm1 send;
    send.jj = &jj;
    send.currentrow = row;
    send.js = 1;
    // Registered before the window is opened, because the handler plays the user while the editor
    // is up.
    display.on_open("w_flsxbj", [](rt::Window& editor) {
      auto& w = dynamic_cast<w_flsxbj&>(editor);
      EXPECT_EQ(w.sle_1.Text.get(), "");
      EXPECT_EQ(w.sle_2.Text.get(), "");
      w.sle_1.type("新");
      w.click("cb_5");
    });
    rt::OpenWithParm("w_flsxbj", send);
    EXPECT_EQ(jj.ModifiedCount(), 0);
  }
  EXPECT_EQ(rows("wjlxmc", "gw_bmwjlb"), "公文, 档案");
}

TEST_F(Editor, PagesAreLoadedWhenTheyFirstComeToTheFront) {
  // The step numbers leave a gap, so the highest number, 5, differs from the count of rows, 3.
  exec(
      "insert into gw_gdcstj (flbm, cstjbh, jsrbh, tlsj) values ('001', 1, 'E001', 2), "
      "('001', 2, 'E002', 3), ('001', 5, 'E001', 1)");
  // With one department and no person, page 4 gets one filled list and one empty one, which the
  // second visit to the page tells apart.
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002001001', 'D1')");
  edit("001002001001", [this](w_flsxbj& w) {
    db::statement_log().clear();
    w.tab_jbsx.select_tab(2);
    EXPECT_EQ(w.tab_n, 2);
    EXPECT_TRUE(column(w.dw_1, "gjcbm").empty());
    // The ancestors' bindings come with one statement, each ancestor's code bound.
    Lines ancestors = column(w.dw_3, "gjcbm_lx");
    // 001 gives 00001, 001002 gives 00002, and 001002001 gives 00001 and 00003. A keyword bound by
    // two ancestors is listed twice; sorting keeps the check independent of row order.
    std::sort(ancestors.begin(), ancestors.end());
    EXPECT_EQ(ancestors, (Lines{"00001", "00001", "00002", "00003"}));
    std::vector<db::LoggedStatement> queries;
    for (const auto& s : sent("sqlca"))
      if (s.text.find("gw_gdgjc.wjlb IN (?, ?, ?) )") != std::string::npos) queries.push_back(s);
    ASSERT_EQ(queries.size(), 1u);
    // The ancestors are the shorter prefixes of 001002001001, in steps of three digits; the node's
    // own code is left out.
    EXPECT_EQ(queries[0].params,
              (std::vector<base::Value>{base::Value("001"), base::Value("001002"),
                                        base::Value("001002001")}));
    // check() refuses a keyword that stands in the ancestors' list and accepts one that does not.
    EXPECT_FALSE(w.check(base::Str("00003")));
    EXPECT_TRUE(w.check(base::Str("00004")));
    // A list that holds rows is not fetched again; the empty one is.
    w.tab_jbsx.select_tab(4);
    EXPECT_EQ(column(w.dw_4, "bmbm"), Lines{"D1"});
    db::statement_log().clear();
    w.tab_jbsx.select_tab(1);
    w.tab_jbsx.select_tab(4);
    EXPECT_EQ(sent("sqlca").size(), 1u);  // the person list, still empty
    EXPECT_EQ(w.tabpage_3.Enabled.get(), false);
    // Page 3 is disabled below level 1, so selecting it fails with -1 and the front page stays as
    // it was.
    EXPECT_EQ(w.tab_jbsx.SelectTab(3), -1);
    w.click("cb_6");
  });
  edit("001", [](w_flsxbj& w) {
    w.tab_jbsx.select_tab(3);
    // The counter takes the highest stored step number, not the number of rows.
    EXPECT_EQ(w.cstjbhh, 5);
    w.tab_jbsx.select_tab(2);
    EXPECT_EQ(column(w.dw_1, "gjcbm"), Lines{"00001"});
    EXPECT_EQ(w.dw_3.RowCount(), 0);
    w.click("cb_6");
  });
}

TEST_F(Editor, ARefusedAncestorsQueryLeavesTheAncestorsListEmpty) {
  edit("001002001", [this](w_flsxbj& w) {
    // A list whose columns the ancestors' query does not give refuses it.
    ASSERT_EQ(w.dw_3.Create("datawindow style=grid\n"
                            "column gjcbm_lx char(5) dbname=gw_gdgjc.gjcbm\n"
                            "select 'SELECT gw_gdgjc.gjcbm FROM gw_gdgjc'\n"),
              1);
    db::statement_log().clear();
    w.tab_jbsx.select_tab(2);
    EXPECT_EQ(w.dw_3.RowCount(), 0);
    // With the ancestors' list empty, check() accepts even 00001, which 001 binds.
    EXPECT_TRUE(w.check(base::Str("00001")));
    for (const auto& s : sent("sqlca")) EXPECT_EQ(s.text.find("IN ("), std::string::npos);
    w.click("cb_6");
  });
}

// The page in front decides which list a command works on. Page 4 has two lists, and there dw_n
// chooses: 4 for departments, 5 or 0 for persons.
TEST_F(Editor, RowCommandsActOnTheListOfThePageInFront) {
  exec(
      "insert into gw_gdcstj (flbm, cstjbh, jsrbh) values ('001', 1, 'E001'), "
      "('001', 2, 'E002'), ('001', 3, 'E001')");
  edit("001", [this](w_flsxbj& w) {
    EXPECT_EQ(w.add(), 0);  // before any page change: nothing
    w.tab_jbsx.select_tab(3);
    // The number is the menu item picked at the next right click: 0 picks none, 1 adds a row, 2
    // deletes one.
    display.expect_popmenu(0);
    w.dw_2.right_click(2);
    EXPECT_TRUE(w.l_m->Item(2).Enabled.get());
    display.expect_message("提示", "您只能删除最后一条记录");
    // The current row is 2 of 3, and steps may be removed only from the end, so the message
    // appears and the list keeps its three rows.
    EXPECT_EQ(w.erase(), 0);
    display.expect_popmenu(2);  // the menu's delete on the last step
    w.dw_2.right_click(3);
    EXPECT_EQ(w.insertrow(), 0);
    // Numbering goes on from the highest step loaded, not from the rows left: 3 has been deleted,
    // yet the new step is 4.
    EXPECT_EQ(column(w.dw_2, "cstjbh"), (Lines{"1", "2", "4"}));
    EXPECT_EQ(column(w.dw_2, "flbm"), (Lines{"001", "001", "001"}));
    display.expect_popmenu(0);
    w.dw_2.right_click(0);
    // A right click on row 0 hits no row, so there is nothing to delete.
    EXPECT_FALSE(w.l_m->Item(2).Enabled.get());

    w.tab_jbsx.select_tab(2);
    w.add();
    EXPECT_EQ(column(w.dw_1, "wjlb"), (Lines{"001", "001"}));
    // The seeded binding keeps its 1; an added one starts with 0.
    EXPECT_EQ(column(w.dw_1, "gw_gdgjc_sfbl"), (Lines{"1", "0"}));

    w.tab_jbsx.select_tab(4);
    w.add();  // dw_n still 0: the person list
    display.expect_popmenu(1);
    w.dw_4.right_click(0);
    // The right click sets dw_n before the picked menu item runs, so the row went to dw_4 and each
    // list now has one.
    EXPECT_EQ(w.dw_n, 4);
    EXPECT_EQ(column(w.dw_4, "wjflbm"), Lines{"001"});
    EXPECT_EQ(column(w.dw_5, "wjflbm"), Lines{"001"});
    display.expect_popmenu(0);
    w.dw_5.right_click(1);
    EXPECT_EQ(w.dw_n, 5);
    w.erase();
    EXPECT_EQ(w.dw_5.RowCount(), 0);
    EXPECT_EQ(w.dw_4.RowCount(), 1);
    w.click("cb_6");
  });
  // The commands changed the lists alone: after "取消" step 3 is still stored and step 4 is not.
  EXPECT_EQ(rows("cstjbh", "gw_gdcstj"), "1, 2, 3");
}

TEST_F(Editor, TheArchiverIsPickedWithF2AndNamedBesideHisNumber) {
  edit("002", [this](w_flsxbj& w) {
    EXPECT_EQ(w.st_6.Text.get(), "");
    w.sle_2.keydown(rt::Key::A, 0);  // F2 up: no chooser
    // F2 stays down throughout the loop, so each keydown in it opens the chooser.
    display.set_key(rt::Key::F2, true);
    struct Case {
      std::function<void(rt::Window&)> act;
      std::string field, name;
    };
    auto choose = [](int32_t row) {
      return [row](rt::Window& c) {
        auto& dw = c.control<rt::DataWindow>("dw_1");
        dw.click(row);
        c.click("cb_1");
      };
    };
    // The order matters: the first case picks E002, the two abandoned choosers must leave that in
    // place, and the last replaces it with E001.
    for (const Case& c : {Case{choose(2), "E002", "李四"},
                          Case{[](rt::Window& c) { c.click("cb_2"); }, "E002", "李四"},
                          Case{[](rt::Window& c) { c.close_box(); }, "E002", "李四"},
                          Case{choose(1), "E001", "张三"}}) {
      display.on_open("w_choose_bm", [&c](rt::Window& chooser) { c.act(chooser); });
      w.sle_2.keydown(rt::Key::F2, 0);
      EXPECT_EQ(w.sle_2.Text.get(), c.field);
      EXPECT_EQ(w.st_6.Text.get(), c.name);
    }
    display.set_key(rt::Key::F2, false);
    w.sle_2.type("E999");
    w.sle_2.modified();
    // A number that nobody has clears the name. Both the modified and the losefocus event look the
    // name up again.
    EXPECT_EQ(w.st_6.Text.get(), "");
    w.sle_2.type("E002");
    w.sle_2.losefocus();
    EXPECT_EQ(w.st_6.Text.get(), "李四");
    w.click("cb_6");
  });
  EXPECT_EQ(rows("coalesce(gdrbh, '-')", "gw_bmwjlb"), "E001, E999");
}

}  // namespace
}  // namespace editor_test
