// The sheet's save through each way it can end, checked from a second connection with and
// without rows on the keyword page: what each failure leaves stored, that the pages keep
// their changes for a second try, the contents read from their files, and the whole-document
// deletion with the keyword values that go only with it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "runtime/file_functions.h"
#include "tests/docadmin/archive/archive_fixture.h"
#include "tests/support/save_failures.h"

namespace {

using archive_test::Archive;
using test_support::kDatabaseFailures;
using test_support::save_fault;

// 0000000001 is filed under 001002, whose ancestor binds a keyword: its keyword page has a
// row. 0000000003 is filed under 003, which binds none and holds no value: no row.
class Save : public Archive {
 protected:
  // A fatal failure in the base SetUp() only leaves that function, so this one has to test for it
  // and return. Otherwise the inserts below would run without a usable database.
  void SetUp() override {
    Archive::SetUp();
    if (HasFatalFailure()) return;
    exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('003', '其他')");
    document("0000000001");
    keyword_value("0000000001", "旧");
    document("0000000003", base::Value("003"));
    // Both documents start with one attachment, 01, whose content is "old". In stored() a changed
    // content therefore shows as "new", and a lost row as a missing number.
    for (const char* xlh : {"0000000001", "0000000003"})
      attachment(xlh, "01", base::Value(base::Blob{'o', 'l', 'd'}));
    file_ = (folder_ / "new.txt").string();
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before a sheet tries to read it.
    std::ofstream(file_) << "new";
  }

  // Calls up `xlh` and changes every page of it.
  w_yywjgd& edit(const std::string& xlh) {
    w_yywjgd& w = sheet();
    call_up(w, xlh);
    w.dw_1.SetItem(1, "wjm", base::Value("新标题"));
    w.mle_1.Text = "新内容";
    // On 0000000003 the keyword page is empty and there is no row 1 to set, so the keyword change
    // is made only where a row exists.
    if (w.dw_2.RowCount() > 0) w.dw_2.SetItem(1, 1, base::Value("新"));
    const int32_t a = w.dw_3.InsertRow(0);
    w.dw_3.SetItem(a, "gw_wjnr_xlh", base::Value(xlh));
    w.dw_3.SetItem(a, "gw_wjnr_fjh", base::Value("02"));
    // The file path goes on row 1, the attachment 01 that already exists, while the new row 02
    // gets none. A full save therefore gives "01,02" as the numbers and "new" as the content of
    // 01.
    w.dw_3.SetItem(1, "bz", base::Value(file_));
    // Names the rows whose content the save has to read from the file in "bz"; here just row 1.
    w.xzhbl = {1};
    const int32_t b = w.dw_5.InsertRow(0);
    w.dw_5.SetItem(b, "xlh", base::Value(xlh));
    w.dw_5.SetItem(b, "bmbm", base::Value("D1"));
    const int32_t p = w.dw_6.InsertRow(0);
    w.dw_6.SetItem(p, "xlh", base::Value(xlh));
    w.dw_6.SetItem(p, "ygbh", base::Value("E002"));
    const int32_t r = w.dw_4.InsertRow(0);
    w.dw_4.SetItem(r, "xlh", base::Value(xlh));
    w.dw_4.SetItem(r, "czwjxlh", base::Value("0000000009"));
    return w;
  }
  // "title content keyword | attachments | content of 01 | departments persons references".
  std::string stored(const std::string& xlh) {
    const db::Params p{base::Value(xlh)};
    // Read ahead of the rest because a document without keyword values has to show as "-" and not
    // as a gap.
    const std::string keywords = joined("select gjcnr_str from gw_bmgjcnr where xlh = ?", ",", p);
    // The three counts at the end are joined without a separator: "101" means one department, no
    // person and one reference. A fresh document 0000000001 reads "标题0000000001 内容0000000001 旧 |
    // 01 | old | 000".
    return one("select wjm || ' ' || zynr from gw_wjsx where xlh = ?", p) + " " +
           (keywords.empty() ? "-" : keywords) + " | " +
           joined("select fjh from gw_wjnr where xlh = ?", ",", p) + " | " +
           one("select wjnr from gw_wjnr where xlh = ? and fjh = '01'", p) + " | " +
           one("select count(*) from gw_wjkdyfw_bm where xlh = ?", p) +
           one("select count(*) from gw_wjkdyfw_ry where xlh = ?", p) +
           one("select count(*) from gw_czwjb where xlh = ?", p);
  }
  // Puts both documents back as SetUp() left them, since the rounds of a loop share one database.
  // It has to run before the sheet calls a document up, or the sheet would load what the round
  // before had stored.
  void restore() {
    for (const char* table : {"gw_czwjb", "gw_wjkdyfw_bm", "gw_wjkdyfw_ry"})
      exec(std::string("delete from ") + table);
    exec("delete from gw_wjnr where fjh <> '01'");
    exec("update gw_wjnr set wjnr = cast('old' as blob)");
    exec("update gw_wjsx set wjm = '标题' || xlh, zynr = '内容' || xlh");
    exec("update gw_bmgjcnr set gjcnr_str = '旧'");
  }

  std::string file_;
};

// Runs each way the save can end on both documents. With keyword rows, the keyword save commits
// the attributes and keywords first, so a later failure leaves those stored; without them there is
// a single commit at the end and a failure leaves nothing.
TEST_F(Save, EachEndingKeepsWhatItsStepsCommitted) {
  struct Case {
    const char* what;
    db::Fault fault;
    std::string title, text;
    // The button the box is answered with. It matters for the content question, where 1 goes on
    // with the other attachments and 2 stops the save.
    int reply;
    int answer;
    // What stays, with keyword rows and without them.
    std::string with_keywords, without;
  };
  // The braces are filled in by expand(): {} is the document number, {kw} the old keyword value
  // and {kw'} the new one. Both keyword marks become "-" on the document without keyword rows.
  const std::string nothing = "标题{} 内容{} {kw} | 01 | old | 000";
  // What is left when a step after the keyword save fails: new title, content and keyword, but the
  // old attachments and no scope or reference rows.
  const std::string attributes = "新标题 新内容 {kw'} | 01 | old | 000";
  const std::string everything = "新标题 新内容 {kw'} | 01,02 | new | 111";
  // The success case carries a fault whose pattern matches no statement, so the loop can treat it
  // like the others. For "content, Yes" the save completes and returns 0, yet attachment 01 keeps
  // "old" because its write was the one that failed.
  const std::vector<Case> cases = {
      {"success", save_fault("no such statement"), "提示", "保存成功！！！", 1, 0, everything,
       everything},
      {"attributes", save_fault("UPDATE gw_wjsx"), "错误",
       "保存基本属性时，数据库操作错！！！\ninjected fault", 1, -1, nothing, nothing},
      {"keywords", save_fault("update gw_bmgjcnr"), "提示",
       "保存关键词时，数据库出错，保存中断，出错码：-1\ninjected fault", 1, -1, nothing,
       everything},
      {"attachment rows", save_fault("INSERT INTO gw_wjnr"), "错误", "数据库保存错injected fault",
       1, -1, attributes, nothing},
      {"content, No", save_fault("set wjnr", 0, 100), "错误",
       "第1行记录附件内容保存错，错误信息：；要继续保存其它附件吗？", 2, -1, attributes, nothing},
      {"content, Yes", save_fault("set wjnr"), "错误",
       "第1行记录附件内容保存错，错误信息：injected fault；要继续保存其它附件吗？", 1, 0,
       "新标题 新内容 {kw'} | 01,02 | old | 111", "新标题 新内容 {kw'} | 01,02 | old | 111"},
      {"departments", save_fault("gw_wjkdyfw_bm"), "错误",
       "保存可调阅部门时，数据库操作错\ninjected fault", 1, -1, attributes, nothing},
      {"persons", save_fault("gw_wjkdyfw_ry"), "错误",
       "保存可调阅人员时，数据库操作错\ninjected fault", 1, -1, attributes, nothing},
      {"references", save_fault("gw_czwjb"), "错误", "保存参照文件时，数据库操作错\ninjected fault",
       1, -1, attributes, nothing},
      {"commit", save_fault("COMMIT"), "错误", "数据库保存错injected fault", 1, -1, attributes,
       nothing},
  };
  for (const bool keywords : {true, false}) {
    const std::string xlh = keywords ? "0000000001" : "0000000003";
    // Takes the text by value, so the shared templates stay unfilled for the next document.
    auto expand = [&](std::string s) {
      for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
               {"{}", xlh}, {"{kw}", keywords ? "旧" : "-"}, {"{kw'}", keywords ? "新" : "-"}}) {
        // Searches from the front again after each replacement, which fills both marks in "标题{}
        // 内容{}". The loop ends because no replacement text contains a mark itself.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from))
          s.replace(at, from.size(), to);
      }
      return s;
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (keywords ? ", keyword rows" : ", no keyword rows"));
      // The keyword page holds no row on 0000000003: its save and commit do not run.
      if (!keywords && std::string(c.what) == "keywords") continue;
      restore();
      w_yywjgd& w = edit(xlh);
      // A copy, because the skip set below belongs to this round only and the case is used for
      // both documents. With skip at 1 the first COMMIT passes and the second fails.
      db::Fault f = c.fault;
      // The keyword save commits first where it runs.
      if (keywords && std::string(c.what) == "commit") f.skip = 1;
      db::faults().add(f);
      display.expect_message(c.title, c.text, c.reply);
      // Only "content, Yes" meets this condition: its error box is answered with Yes, the save
      // runs to its end and the success box follows.
      if (c.answer == 0 && c.title != "提示") display.expect_message("提示", "保存成功！！！");
      EXPECT_EQ(w.save(), c.answer);
      db::faults().clear();
      // A failed save must also have rolled back. An open transaction on the shared connection
      // could be committed later by another window.
      EXPECT_FALSE(db::sqlca.pending());
      EXPECT_EQ(stored(xlh), expand(keywords ? c.with_keywords : c.without));
      EXPECT_TRUE(w.sdf);
      EXPECT_TRUE(locked(xlh));
      if (c.answer == 0) {
        EXPECT_FALSE(w.xgf);
        // check_modify() works the flag out again from the pages. That it stays false shows that
        // the pages themselves, and not just the flag, were reset by the save.
        w.check_modify();
        EXPECT_FALSE(w.xgf);
        rt::Close(w);
        continue;
      }
      // Nothing was marked as written: a second save stores it all.
      display.expect_message("提示", "保存成功！！！");
      // The fault is gone by now, so this save must reach the full result from whatever the first
      // one left, including the case where the attributes and keywords were already committed.
      EXPECT_EQ(w.save(), 0);
      EXPECT_EQ(stored(xlh), expand(everything));
      rt::Close(w);
    }
  }
}

// A full disk or a lost server must not read like a bad entry: each box names the database's
// reason after its own text ("%" stands for the reason).
TEST_F(Save, EveryFailureBoxNamesTheReason) {
  // The shared steps are copied and extended with the two scope tables, and each step is then
  // tried with each kind of database failure.
  std::vector<test_support::FailingStep> steps = test_support::kSharedSaveSteps;
  steps.push_back({"gw_wjkdyfw_bm", 0, "错误", "保存可调阅部门时，数据库操作错\n%"});
  steps.push_back({"gw_wjkdyfw_ry", 0, "错误", "保存可调阅人员时，数据库操作错\n%"});
  for (const auto& failure : kDatabaseFailures) {
    for (const test_support::FailingStep& step : steps) {
      SCOPED_TRACE(std::string(step.pattern) + ": " + failure.second);
      restore();
      w_yywjgd& w = edit("0000000001");
      // inject() supplies the expected text with the reason filled in. Reply 2 is No wherever a
      // box asks whether to go on; Yes would let the save continue, and it would not return the
      // negative value expected below.
      display.expect_message(step.title, test_support::inject(step, failure), 2);
      EXPECT_LT(w.save(), 0);
      db::faults().clear();
      EXPECT_FALSE(db::sqlca.pending());
      // The pages still hold their changes after the failure, so closing asks; No drops them and
      // lets the next round start from restore().
      display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
      rt::Close(w);
    }
  }
}

TEST_F(Save, AScopeRowWithoutItsCodeStopsTheSaveWhereverItStands) {
  for (const bool persons : {false, true}) {
    SCOPED_TRACE(persons ? "persons" : "departments");
    restore();
    w_yywjgd& w = edit("0000000003");
    rt::DataWindow& list = persons ? w.dw_6 : w.dw_5;
    // Inserts the empty row ahead of the filled one, so a check that looked only at the last row
    // would miss it.
    list.InsertRow(1);
    display.expect_message("注意", persons ? "人员记录不能为空！" : "部门记录不能为空！");
    EXPECT_EQ(w.save(), -1);
    // This document has no keyword rows, so no keyword commit can come first and the refused save
    // must leave it entirely as it was.
    EXPECT_EQ(stored("0000000003"), "标题0000000003 内容0000000003 - | 01 | old | 000");
    // With the empty row gone, the filled row from edit() is still there and the same sheet can be
    // saved.
    list.DeleteRow(1);
    display.expect_message("提示", "保存成功！！！");
    EXPECT_EQ(w.save(), 0);
    rt::Close(w);
  }
}

TEST_F(Save, AMandatoryKeywordWithoutValueStopsItBeforeAnythingIsCommitted) {
  // The new keyword is bound to 001, an ancestor of 001002, and so applies to 0000000001. Both
  // rows have to exist before edit() calls the document up, because that builds the keyword page.
  // edit() fills one keyword row only, so the other stays without a value.
  exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00002', '必录', 'zf')");
  exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('001', '00002', 1, 2)");
  w_yywjgd& w = edit("0000000001");
  display.expect_message("提示", "有必录的关键词未录入内容，请检查，保存中断");
  EXPECT_EQ(w.save(), -1);
  // Not even the attributes are stored, although the keyword save would otherwise commit them
  // early.
  EXPECT_EQ(stored("0000000001"), "标题0000000001 内容0000000001 旧 | 01 | old | 000");
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

TEST_F(Save, ContentsAreReadWholeAndUnreadableFilesAreListedBeforeTheCommit) {
  struct Case {
    size_t bytes;
    // How many file opens fail in a row before one succeeds. After 250 failures the content is
    // still stored; after 251 the save gives the file up and names its row.
    int failing_opens;
    bool stored;
  };
  // The sizes are 32765 and twice that, 65530, each also with one byte more, so that a reader
  // working in pieces is tested at the edge of a piece.
  for (const Case& c : std::vector<Case>{{32765, 0, true},
                                         {32766, 0, true},
                                         {65530, 250, true},
                                         {65531, 0, true},
                                         {10, 251, false}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.failing_opens));
    restore();
    std::string bytes(c.bytes, 'a');
    // A repeating alphabet makes a lost, doubled or moved piece visible. Byte 32765 is 'f', since
    // 32765 % 26 is 5, so a second piece does not begin like the first.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    w_yywjgd& w = sheet();
    call_up(w, "0000000003");
    w.dw_3.SetItem(1, "bz", base::Value(file_));
    w.xzhbl = {1};
    rt::fail_next_file_opens(c.failing_opens);
    // An unreadable file does not stop the save: its box comes before the success box, save()
    // returns 0 and the old content stays.
    if (!c.stored) display.expect_message("提示", "第1行记录附件的文件无法读取，其内容未保存");
    display.expect_message("提示", "保存成功！！！");
    EXPECT_EQ(w.save(), 0);
    // Takes back any failures not used up, so they cannot reach the next round.
    rt::fail_next_file_opens(0);
    EXPECT_EQ(one("select wjnr from gw_wjnr where xlh = '0000000003'"), c.stored ? bytes : "old");
    rt::Close(w);
  }
}

TEST_F(Save, EmptyFilesAndNumbersWithoutARowStaySilent) {
  const std::string empty = (folder_ / "empty.txt").string();
  std::ofstream{empty};
  attachment("0000000003", "02", base::Value(base::Blob{'t', 'w', 'o'}));
  w_yywjgd& w = sheet();
  call_up(w, "0000000003");
  w.dw_3.SetItem(1, "bz", base::Value(empty));
  w.dw_3.SetItem(2, "bz", base::Value((folder_ / "gone.txt").string()));
  // Numbers 0 and 7 have no row on a page of two and are passed over without a box. Row 1 points
  // to an empty file and silently keeps "old"; row 2 points to a missing file, is named in a box
  // and keeps "two".
  w.xzhbl = {0, 7, 1, 2};
  display.expect_message("提示", "第2行记录附件的文件无法读取，其内容未保存");
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(joined("select wjnr from gw_wjnr where xlh = '0000000003'", ","), "old,two");
  rt::Close(w);
}

TEST_F(Save, TheWholeDocumentGoesWithItsKeywordValuesAndLockOnlyWhenSaved) {
  exec("insert into gw_wjkdyfw_bm (xlh, bmbm) values ('0000000001', 'D1')");
  exec("insert into gw_czwjb (xlh, czwjxlh) values ('0000000001', '0000000003')");
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  display.expect_message("提示", "确定要删除整个文件吗？", 2);
  // Answered No, erase() returns 100 and leaves both the pages and the document number alone.
  EXPECT_EQ(w.erase(), 100);
  EXPECT_EQ(w.wj_xlh.str(), "0000000001");
  EXPECT_EQ(w.dw_1.RowCount(), 1);

  display.expect_message("提示", "确定要删除整个文件吗？");
  // Answered Yes, it empties the pages in memory only; the database is not touched until save().
  EXPECT_EQ(w.erase(), 0);
  EXPECT_TRUE(w.wj_xlh.str().empty());
  EXPECT_TRUE(w.str_wjlb.str().empty());
  EXPECT_EQ(w.tv_1.children(0).size(), 0u);
  // dw_2 is left out on purpose: the keyword row and the main content stay on screen after the
  // erasing, as the next two checks show.
  for (rt::DataWindow* dw : {&w.dw_1, &w.dw_3, &w.dw_4, &w.dw_5, &w.dw_6})
    EXPECT_EQ(dw->RowCount(), 0);
  EXPECT_EQ(w.dw_2.RowCount(), 1);
  EXPECT_EQ(std::string(w.mle_1.Text), "内容0000000001");
  EXPECT_TRUE(w.sdf);
  // Nothing left yet; a failing save keeps it all.
  EXPECT_EQ(stored("0000000001"), "标题0000000001 内容0000000001 旧 | 01 | old | 101");
  // Makes the deletion fail at the references, to show that the keyword values and the lock are
  // kept together with everything else.
  db::faults().add(save_fault("gw_czwjb"));
  display.expect_message("错误", "保存参照文件时，数据库操作错\ninjected fault");
  EXPECT_EQ(w.save(), -1);
  db::faults().clear();
  EXPECT_EQ(stored("0000000001"), "标题0000000001 内容0000000001 旧 | 01 | old | 101");
  EXPECT_TRUE(locked("0000000001"));

  display.expect_message("提示", "保存成功！！！");
  // The rows to delete are still pending after the failure, so a second save needs no new erase().
  EXPECT_EQ(w.save(), 0);
  // One digit for each table; "00000" means that no table kept a row of the document.
  EXPECT_EQ(one("select count(*) from gw_wjsx where xlh = '0000000001'") +
                one("select count(*) from gw_bmgjcnr where xlh = '0000000001'") +
                one("select count(*) from gw_wjnr where xlh = '0000000001'") +
                one("select count(*) from gw_wjkdyfw_bm where xlh = '0000000001'") +
                one("select count(*) from gw_czwjb where xlh = '0000000001'"),
            "00000");
  EXPECT_FALSE(locked("0000000001"));
  rt::Close(w);
}

TEST_F(Save, AnAbandonedDeletionKeepsTheKeywordValuesAndFreesTheLock) {
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  display.expect_message("提示", "确定要删除整个文件吗？");
  EXPECT_EQ(w.erase(), 0);
  // Another window commits on sqlca before the deletion is saved.
  ASSERT_EQ(db::sqlca.execute("update gw_wjsx set wjm = '别处' where xlh = '0000000003'"), 0);
  ASSERT_TRUE(db::sqlca.commit());
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  call_up(w, "0000000003");
  EXPECT_EQ(one("select count(*) from gw_bmgjcnr where xlh = '0000000001'"), "1");
  // erase() has emptied wj_xlh, yet the lock of the erased document must still be found and freed
  // when another one is called up.
  EXPECT_FALSE(locked("0000000001"));
  EXPECT_TRUE(locked("0000000003"));
  rt::Close(w);
}

TEST_F(Save, OnASheetWithoutADocumentErasingChangesNothing) {
  w_yywjgd& w = sheet();
  display.expect_message("提示", "确定要删除整个文件吗？");
  // With nothing called up, erase() still asks and returns 0, and the save that follows reports
  // success. Both stored documents must survive it, and no lock row may appear.
  EXPECT_EQ(w.erase(), 0);
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(one("select count(*) from gw_wjsx"), "2");
  EXPECT_EQ(one("select count(*) from gw_wjsd"), "0");
  rt::Close(w);
}

}  // namespace
