// The editor's OK button: the check first, then the old pieces, the compile and the five
// updates in one transaction; a refusal keeps the editor open, a failure closes it, and after
// either the database holds the definition as before while the list keeps its header change
// pending.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace {

class Save : public customquery_test::Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    if (HasFatalFailure()) return;
    seed();
  }

  // The keywords and one definition with a stored column, condition, department and pieces.
  void seed() {
    exec("delete from gw_bmgjcbm");
    exec("delete from gw_zhbmb");
    exec("delete from gw_dzcx_sz");
    for (const char* t : {"gw_dzcx_xssz", "gw_dzcx_tjsz", "gw_dzcx_kdyfw_bm", "gw_dzcx_kdyfw_ry",
                          "gw_dzcx_select", "gw_dzcx_where"}) {
      exec(std::string("delete from ") + t);
    }
    exec(
        "insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx, bz) values ('00001', '标题', 'zf', null), "
        "('00002', '发文日期', 'rq', null), ('00003', '份数', 'sz', null), "
        "('99901', '文件名', 'zf', 'wjm'), ('99902', '坏', 'zf', null)");
    exec("insert into gw_zhbmb (gjcbm, bm, bmnr) values ('00004', '0001', '特急')");
    exec(
        "insert into gw_dzcx_sz (bh, cxmc, cxfs, fbtlx, zltlx, yltlx, qdflf) values "
        "(4, '月报', 's', null, '2', null, '1')");
    exec(
        "insert into gw_dzcx_xssz (cxbh, xssxh, xsnr, xslm, xskd, sfqh) values "
        "(4, 1, '00002', '日期', 100, '0'), (4, 2, '99901', '文件名', 200, '0')");
    exec(
        "insert into gw_dzcx_tjsz (cxbh, tjbh, tjzdm, ysf, tjnr, glysf) values "
        "(4, 3, '00001', 'like', '%通知%', 'or')");
    exec("insert into gw_dzcx_kdyfw_bm (cxbh, bmbm) values (4, '0001')");
    exec("insert into gw_dzcx_select (cxbh, ssb, yjbh, sqlnr) values (4, '2', 1, 'old')");
    exec("insert into gw_dzcx_where (cxbh, yjbh, yjnr, ssb) values (4, 1, 'old', '2')");
  }

  // The usual edits: the header renamed, a number column, a condition and a person added, the
  // department removed.
  static void change(w_szdzcx_sxbj& e) {
    e.dw_1.SetItem(1, "cxmc", base::Value("月报二"));
    e.tab_1.select_tab(2);
    e.cb_3.clicked();
    e.dw_2.SetItem(3, "xssxh", base::Value(int32_t{3}));
    e.dw_2.SetItem(3, "xsnr", base::Value("00003"));
    e.tab_1.select_tab(3);
    e.cb_3.clicked();
    e.dw_3.SetItem(2, "tjzdm", base::Value("00003"));
    e.dw_3.SetItem(2, "ysf", base::Value(">"));
    e.dw_3.SetItem(2, "tjnr", base::Value("5"));
    e.tab_1.select_tab(5);
    e.jd = 2;
    e.cb_3.clicked();
    e.dw_6.SetItem(1, "rybh", base::Value("000001"));
    e.jd = 1;
    e.dw_5.SetRow(1);
    e.cb_4.clicked();
  }

  std::string rows(const std::string& sql) { return joined(sql, " | "); }
  // Every stored row of the definition, as text.
  std::vector<std::string> stored() {
    return {
        rows("select bh || ' ' || cxmc || ' ' || coalesce(fbtlx, '-') || coalesce(zltlx, '-') || "
             "coalesce(yltlx, '-') || ' ' || qdflf r from gw_dzcx_sz"),
        rows("select xssxh || ' ' || xsnr || ' ' || coalesce(xsllx, '-') || ' ' || "
             "coalesce(jgbzdm, '-') r from gw_dzcx_xssz order by xssxh"),
        rows("select tjbh || ' ' || tjzdm || ' ' || ysf || ' ' || tjnr r from gw_dzcx_tjsz "
             "order by tjbh"),
        rows("select bmbm r from gw_dzcx_kdyfw_bm"),
        rows("select rybh r from gw_dzcx_kdyfw_ry"),
        rows("select ssb || ' ' || yjbh || ' ' || sqlnr || ' ' || coalesce(dyjgzd, '-') r from "
             "gw_dzcx_select order by ssb, yjbh"),
        rows("select ssb || ' ' || yjbh || ' ' || yjnr || ' ' || coalesce(ljc, '-') || ' ' || "
             "coalesce(cast(sxh as text), '-') r from gw_dzcx_where order by ssb, yjbh"),
    };
  }
};

TEST_F(Save, OkStoresEverythingWithFreshPiecesAndClosesTheEditor) {
  bool closed = false;
  w_szdzcx& list = edit([&](w_szdzcx_sxbj& e) {
    change(e);
    e.click("cb_1");
    closed = !rt::IsValid(e);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(stored(), (std::vector<std::string>{
                          "4 月报二 121 0",
                          "1 00002 rq d1 | 2 99901 zf s1 | 3 00003 sz m1",
                          "3 00001 like %通知% | 4 00003 > 5",
                          "",
                          "000001",
                          "1 1 aa.wjm s1 | 2 1 bb.gjcnr_datetime d1 | 2 2 bb.gjcnr_money m1",
                          "2 1 (bb.gjcbm='00001' and bb.gjcnr_str like \"%通知%\") and 3 | "
                          "2 2 (bb.gjcbm='00003' and bb.gjcnr_money > 5) or 4",
                      }));
  EXPECT_EQ(list.dw_1.ModifiedCount(), 0);
  EXPECT_FALSE(db::sqlca.pending());
  // Confirming again without a change deletes and rewrites every piece and commits.
  rt::Close(list);
  edit([](w_szdzcx_sxbj& e) {
    db::statement_log().clear();
    e.click("cb_1");
  });
  std::vector<std::string> writes;
  for (const db::LoggedStatement& s : sent("sqlca")) {
    if (s.text.rfind("SELECT", 0) != 0 && s.text.rfind("select", 0) != 0) {
      writes.push_back(s.text.substr(0, s.text.find(" WHERE")));
    }
  }
  EXPECT_EQ(writes.front(), "DELETE FROM gw_dzcx_select");
  EXPECT_EQ(writes[1], "DELETE FROM gw_dzcx_where");
  EXPECT_EQ(writes.back(), "COMMIT");
  EXPECT_EQ(stored()[5], "1 1 aa.wjm s1 | 2 1 bb.gjcnr_datetime d1 | 2 2 bb.gjcnr_money m1");
}

TEST_F(Save, ARefusedCheckWritesNothingAndKeepsTheEditorOpen) {
  const std::vector<std::string> before = stored();
  edit([this](w_szdzcx_sxbj& e) {
    change(e);
    e.dw_3.SetItem(2, "ysf", base::Value("like"));
    display.expect_message("错误提示", "第2个条件是数字型字段条件运算符不能选择《形如》");
    db::statement_log().clear();
    e.click("cb_1");
    EXPECT_TRUE(rt::IsValid(e));
    EXPECT_TRUE(sent("sqlca").empty());
    EXPECT_EQ(e.dw_1.GetItemString(1, "cxmc").str(), "月报二");
  });
  EXPECT_EQ(stored(), before);
}

// A sixth date column is refused: rolled back, the editor stays open with the columns handed
// out so far; without it the next OK stores the columns numbered afresh.
TEST_F(Save, AResultColumnLimitRollsBackAndTheNextOkRenumbers) {
  const std::vector<std::string> before = stored();
  edit([this, &before](w_szdzcx_sxbj& e) {
    e.tab_1.select_tab(2);
    for (int i = 0; i < 5; ++i) {
      e.cb_3.clicked();
      e.dw_2.SetItem(e.dw_2.RowCount(), "xssxh", base::Value(int32_t{3 + i}));
      e.dw_2.SetItem(e.dw_2.RowCount(), "xsnr", base::Value("00002"));
    }
    display.expect_message("提示", "最多只能有5个日期型显示列");
    e.click("cb_1");
    ASSERT_TRUE(rt::IsValid(e));
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(db::sqlca.pending());
    EXPECT_EQ(e.dw_2.GetItemString(6, "jgbzdm").str(), "d5");
    EXPECT_TRUE(e.dw_2.GetItemString(7, "jgbzdm").is_null());
    e.dw_2.SetRow(1);
    e.cb_4.clicked();
    e.click("cb_1");
    EXPECT_FALSE(rt::IsValid(e));
  });
  EXPECT_EQ(stored()[1],
            "2 99901 zf s1 | 3 00002 rq d1 | 4 00002 rq d2 | 5 00002 rq d3 | "
            "6 00002 rq d4 | 7 00002 rq d5");
}

TEST_F(Save, APseudoKeywordWithoutItsColumnRollsBackAndCloses) {
  const std::vector<std::string> before = stored();
  w_szdzcx& list = edit([this](w_szdzcx_sxbj& e) {
    change(e);
    e.dw_2.SetItem(3, "xsnr", base::Value("99902"));
    display.expect_message("错误提示", "关键词编码中属性字段定义有错");
    e.click("cb_1");
    EXPECT_FALSE(rt::IsValid(e));
  });
  EXPECT_EQ(stored(), before);
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_EQ(list.dw_1.GetItemString(1, "cxmc").str(), "月报二");
}

// Each statement that OK sends on sqlca fails once in turn: the database message, the editor
// closed, the definition stored as before, and the list's next save still writes the header.
TEST_F(Save, EveryFailingStatementLeavesTheDefinitionAsStoredAndTheHeaderPending) {
  const std::vector<std::string> before = stored();
  int statements = 0;
  edit([&](w_szdzcx_sxbj& e) {
    change(e);
    db::statement_log().clear();
    e.click("cb_1");
    statements = static_cast<int>(sent("sqlca").size());
  });
  ASSERT_GT(statements, 10);
  for (int n = 1; n <= statements; ++n) {
    SCOPED_TRACE(n);
    seed();
    std::string failed;
    w_szdzcx& list = edit([&](w_szdzcx_sxbj& e) {
      change(e);
      db::Fault f;
      f.connection = "sqlca";
      f.skip = n - 1;
      f.text = "refused";
      db::faults().add(f);
      db::statement_log().clear();
      display.expect_message("错误", "数据库出错，保存失败！！！refused");
      e.click("cb_1");
      failed = sent("sqlca")[n - 1].text;
      EXPECT_FALSE(rt::IsValid(e)) << failed;
    });
    db::faults().clear();
    EXPECT_EQ(stored(), before) << failed;
    EXPECT_FALSE(db::sqlca.pending()) << failed;
    EXPECT_EQ(list.dw_1.ModifiedCount(), 1) << failed;
    display.expect_message("提示", "保存成功");
    list.save();
    // The title kinds are filled in only once the old pieces are gone.
    const bool pieces = failed.rfind("DELETE FROM gw_dzcx_select", 0) == 0 ||
                        failed.rfind("DELETE FROM gw_dzcx_where", 0) == 0;
    EXPECT_EQ(stored()[0], pieces ? "4 月报二 -2- 0" : "4 月报二 121 0") << failed;
    rt::Close(list);
  }
}

}  // namespace
