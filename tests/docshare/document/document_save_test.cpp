// The document save through each way it can end: every write failing in turn (by pattern per
// table, the content's row count, the final commit), what the database then keeps, that the
// window keeps its pending changes for a second try, and the contents read from local files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/file_functions.h"
#include "tests/docshare/document/document_fixture.h"
#include "tests/support/save_failures.h"

namespace {

using docshare_test::Documents;
using test_support::kDatabaseFailures;
using test_support::save_fault;

class Save : public Documents {
 protected:
  void SetUp() override {
    Documents::SetUp();
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00001', '标题', 'zf')");
    exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('001', '00001', 0, 1)");
    document("0000000001", base::Value("001"));
    document("0000000002", base::Value("001"));
    exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values ('0000000001', '00001', 'v')");
    attachment("0000000001", "01", base::Value("W01"), base::Value("old"));
    file_ = (folder_ / "new.txt").string();
    std::ofstream(file_) << "new";
  }

  // Opens the document in edit mode and changes every part of it.
  w_wjsxjnr* edit() {
    w_wjsxjnr* w = open("0000000001", 0);
    if (w == nullptr) return nullptr;
    w->dw_1.SetItem(1, "wjm", base::Value("新标题"));
    w->mle_1.Text = "新内容";
    w->tab_1.select_tab(3);
    w->add();
    w->dw_3.SetItem(2, "gw_wjnr_glcx", base::Value("W01"));
    w->dw_3.SetItem(1, "bz", base::Value(file_));
    w->xzhbl = {1};
    const int32_t r = w->dw_4.InsertRow(0);
    w->dw_4.SetItem(r, "xlh", base::Value("0000000001"));
    w->dw_4.SetItem(r, "czwjxlh", base::Value("0000000002"));
    return w;
  }
  // "title zynr | attachments | content of 01 | references".
  std::string stored() {
    return one("select wjm || ' ' || coalesce(zynr, '') from gw_wjsx where xlh = '0000000001'") +
           " | " + joined("select fjh from gw_wjnr where xlh = '0000000001' order by fjh", ",") +
           " | " + one("select wjnr from gw_wjnr where xlh = '0000000001' and fjh = '01'") + " | " +
           one("select count(*) from gw_czwjb where xlh = '0000000001'");
  }

  std::string file_;
};

const std::string kNothing = "标题0000000001 内容0000000001 | 01 | old | 0";
const std::string kAttributes = "新标题 新内容 | 01 | old | 0";
const std::string kEverything = "新标题 新内容 | 01,02 | new | 1";

TEST_F(Save, EachEndingKeepsWhatItsStepsWrote) {
  struct Case {
    const char* what;
    db::Fault fault;
    std::string title, text;
    int answer;
    bool stays_open;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"success", save_fault("no such statement"), "", "", 0, false, kEverything},
      {"attributes", save_fault("UPDATE gw_wjsx"), "错误",
       "保存基本属性时，数据库操作错！！！\ninjected fault", 1, true, kNothing},
      {"keywords", save_fault("update gw_bmgjcnr"), "提示",
       "保存关键词时，数据库出错，保存中断，出错码：-1\ninjected fault", 1, true, kNothing},
      {"attachment rows", save_fault("INSERT INTO gw_wjnr"), "错误", "数据库保存错injected fault",
       1, false, kAttributes},
      // No row written counts as a failure too; it carries no error text.
      {"content, No", save_fault("set wjnr", 0, 100), "错误",
       "第1行记录附件内容保存错，错误信息：；要继续保存其它附件吗？", 2, false, kAttributes},
      {"content, Yes", save_fault("set wjnr"), "错误",
       "第1行记录附件内容保存错，错误信息：injected fault；要继续保存其它附件吗？", 1, false,
       "新标题 新内容 | 01,02 | old | 1"},
      {"references", save_fault("gw_czwjb"), "错误", "保存参照文件时，数据库操作错\ninjected fault",
       1, true, kAttributes},
      {"commit", save_fault("COMMIT", 1), "错误", "数据库保存错injected fault", 1, true,
       kAttributes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("delete from gw_czwjb");
    exec("delete from gw_wjnr where fjh <> '01'");
    exec("update gw_wjnr set wjnr = cast('old' as blob)");
    exec("update gw_wjsx set wjm = '标题0000000001', zynr = '内容0000000001'");
    w_wjsxjnr* w = edit();
    ASSERT_NE(w, nullptr);
    db::faults().add(c.fault);
    if (!c.title.empty()) display.expect_message(c.title, c.text, c.answer);
    w->cb_1.click();
    db::faults().clear();
    EXPECT_EQ(rt::IsValid(w), c.stays_open);
    EXPECT_FALSE(db::sqlca.pending());
    EXPECT_EQ(stored(), c.kept);
    if (!c.stays_open) continue;
    // Nothing was marked as written: a second click stores it all.
    w->cb_1.click();
    EXPECT_FALSE(rt::IsValid(w));
    EXPECT_EQ(stored(), kEverything);
  }
}

// A full disk or a lost server must not read like a bad entry: each box names the database's
// reason after its own text ("%" stands for the reason).
TEST_F(Save, EveryFailureBoxNamesTheReason) {
  for (const auto& failure : kDatabaseFailures) {
    for (const test_support::FailingStep& step : test_support::kSharedSaveSteps) {
      SCOPED_TRACE(std::string(step.pattern) + ": " + failure.second);
      w_wjsxjnr* w = edit();
      ASSERT_NE(w, nullptr);
      display.expect_message(step.title, test_support::inject(step, failure), 2);
      w->cb_1.click();
      db::faults().clear();
      EXPECT_FALSE(db::sqlca.pending());
      if (rt::IsValid(w)) rt::Close(*w);
    }
  }
}

TEST_F(Save, MandatoryKeywordWithoutValueStopsIt) {
  exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00002', '必录', 'zf')");
  exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('001', '00002', 1, 2)");
  w_wjsxjnr* w = edit();
  ASSERT_NE(w, nullptr);
  display.expect_message("提示", "有必录的关键词未录入内容，请检查，保存中断");
  w->cb_1.click();
  EXPECT_TRUE(rt::IsValid(w));
  EXPECT_EQ(stored(), kNothing);
}

TEST_F(Save, ContentsComeFromTheirFilesAndUnreadableOnesAreListed) {
  attachment("0000000001", "02", base::Value("W01"), base::Value("two"));
  attachment("0000000001", "03", base::Value("W01"), base::Value("three"));
  const std::string empty = (folder_ / "empty.txt").string();
  std::ofstream{empty};
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  w->dw_3.SetItem(1, "bz", base::Value(file_));
  w->dw_3.SetItem(2, "bz", base::Value((folder_ / "gone.txt").string()));
  w->dw_3.SetItem(3, "bz", base::Value(empty));
  w->xzhbl = {0, 3, 2, 1, 7};
  // The first file read opens at its 251st attempt.
  rt::fail_next_file_opens(250);
  display.expect_message("提示", "第2行记录附件的文件无法读取，其内容未保存");
  w->cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(joined("select wjnr from gw_wjnr order by xlh, fjh", ","), "new,two,three");
}

}  // namespace
