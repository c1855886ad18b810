// The archiving sheet itself: its pages and controls, what open and activation set, the
// close question, and the calling up of a document onto every page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "runtime/message.h"
#include "suite/w_choose_bm.h"
#include "tests/docadmin/archive/archive_fixture.h"

namespace {

using archive_test::Archive;

// Adds nothing to Archive; it gives these tests a suite name of their own.
class Sheet : public Archive {};

TEST_F(Sheet, OpensEmptyOnTheAttributesPageWithTheFivePages) {
  w_yywjgd& w = sheet();
  EXPECT_EQ(std::string(w.Title), "已有文件归档");
  EXPECT_EQ(w.tab_1.SelectedTab, 1);
  std::vector<std::string> pages;
  for (rt::TabPage* p : {&w.tabpage_1, &w.tabpage_2, &w.tabpage_3, &w.tabpage_4, &w.tabpage_5})
    pages.push_back(p->Text);
  EXPECT_EQ(pages, (std::vector<std::string>{"基本属性", "关键词及内容", "附件", "参照文件",
                                             "可调阅范围"}));
  EXPECT_EQ(w.ygbhh.str(), "E001");
  EXPECT_TRUE(w.wj_xlh.str().empty());
  EXPECT_FALSE(w.sdf);
  EXPECT_FALSE(w.xgf);
  EXPECT_EQ(w.mle_1.Limit, 250);
  ASSERT_NE(w.m_var_czwj, nullptr);
  EXPECT_FALSE(w.m_var_czwj->Item(4).Enabled);
  ASSERT_NE(w.m_var_fj, nullptr);
  // These actions must answer 0 even while no document is shown.
  for (const char* fn : {"print", "search", "insertrow", "process"})
    EXPECT_EQ(w.call_function(fn), 0) << fn;
  // Nothing changed: the close asks nothing and frees nothing.
  rt::Close(w);
  EXPECT_FALSE(rt::IsValid(&w));
  // Looks through the logged statements for the lock table, so a needless release would be found
  // even if it changed no row.
  for (const auto& s : db::statement_log().entries())
    EXPECT_EQ(s.text.find("gw_wjsd"), std::string::npos) << s.text;
}

TEST_F(Sheet, ActivationLabelsTheFirstTwoFileEntries) {
  w_yywjgd& w = sheet();
  // Called directly, so the labels tested below come from this call.
  w.activate();
  EXPECT_EQ(std::string(frame_menu.m_file.Item(1).ToolbarItemText), "新建");
  EXPECT_EQ(std::string(frame_menu.m_file.Item(2).ToolbarItemText), "查询");
  rt::Close(w);
}

TEST_F(Sheet, CallUpFillsEveryPageAndHoldsTheLockUntilTheClose) {
  document("0000000001");
  attachment("0000000001", "01");
  // Numbered 05 and not 02, so that the highest attachment number and the count of attachments
  // differ: zdxh must be 5 while the page has 2 rows.
  attachment("0000000001", "05");
  keyword_value("0000000001", "会议");
  exec("insert into gw_czwjb (xlh, czwjxlh) values ('0000000001', '0000000009')");
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  EXPECT_EQ(w.wj_xlh.str(), "0000000001");
  EXPECT_TRUE(w.sdf);
  EXPECT_TRUE(locked("0000000001"));
  EXPECT_FALSE(w.xgf);
  EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "标题0000000001");
  EXPECT_EQ(std::string(w.mle_1.Text), "内容0000000001");
  EXPECT_EQ(w.str_wjlb.str(), "001002");
  EXPECT_EQ(w.dw_2.RowCount(), 1);
  // Loading the stored values must not mark the keyword row as changed, or a close without edits
  // would ask about saving.
  EXPECT_EQ(w.dw_2.ModifiedCount(), 0);
  EXPECT_EQ(w.dw_3.RowCount(), 2);
  EXPECT_EQ(w.zdxh, 5);
  EXPECT_EQ(w.dw_4.RowCount(), 1);
  // Read while the lock is held and again after the close: neither taking nor freeing the lock may
  // change this column.
  EXPECT_EQ(one("select mj from gw_wjsx where xlh = '0000000001'"), "1");
  rt::Close(w);
  EXPECT_FALSE(locked("0000000001"));
  EXPECT_EQ(one("select mj from gw_wjsx where xlh = '0000000001'"), "1");
}

// Each case opens a sheet on the same document, changes it in one way and closes it. A question is
// queued only where one is due.
TEST_F(Sheet, TheCloseAsksOnlyAboutUnsavedChanges) {
  struct Case {
    const char* what;
    std::function<void(w_yywjgd&)> act;
    int reply;  // 0: no question; 1 Yes; 2 No
    bool save_fails;
    bool closes;
  };
  // The cases share one stored document and run in this order. The Yes case stores the title "新",
  // so the failing case after it sets the value already stored; that still counts as a change.
  const std::vector<Case> cases = {
      {"nothing changed", [](w_yywjgd&) {}, 0, false, true},
      {"main content typed", [](w_yywjgd& w) { w.mle_1.type("新的内容"); }, 2, false, true},
      {"an attribute, No", [](w_yywjgd& w) { w.dw_1.SetItem(1, "wjm", base::Value("新")); }, 2,
       false, true},
      {"an attribute, Yes", [](w_yywjgd& w) { w.dw_1.SetItem(1, "wjm", base::Value("新")); }, 1,
       false, true},
      {"an attribute, Yes, failing save",
       [](w_yywjgd& w) { w.dw_1.SetItem(1, "wjm", base::Value("新")); }, 1, true, false},
      {"saved since",
       [this](w_yywjgd& w) {
         w.mle_1.type("新的内容");
         display.expect_message("提示", "保存成功！！！");
         EXPECT_EQ(w.save(), 0);
       },
       0, false, true},
      {"a reference removed", [](w_yywjgd& w) { w.dw_4.DeleteRow(1); }, 2, false, true},
      {"the whole document erased",
       [this](w_yywjgd& w) {
         display.expect_message("提示", "确定要删除整个文件吗？");
         EXPECT_EQ(w.erase(), 0);
       },
       2, false, true},
  };
  document("0000000001");
  exec("insert into gw_czwjb (xlh, czwjxlh) values ('0000000001', '0000000009')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    c.act(w);
    // The boxes are queued in the order they appear: first the question, then the box of the save
    // that a Yes starts.
    if (c.reply != 0) display.expect_message("提示", "当前文件已修改过,是否保存？", c.reply);
    if (c.save_fails) {
      db::Fault f;
      f.pattern = "UPDATE gw_wjsx";
      db::faults().add(f);
      display.expect_message("错误", "保存基本属性时，数据库操作错！！！\ninjected fault");
    } else if (c.reply == 1) {
      display.expect_message("提示", "保存成功！！！");
    }
    rt::Close(w);
    db::faults().clear();
    // Only the address is used here, since w refers to a live window only if the close was
    // refused.
    EXPECT_EQ(rt::IsValid(&w), !c.closes);
    EXPECT_EQ(locked("0000000001"), !c.closes);
    // Everything below uses the window again and is meant for the failed save alone.
    if (c.closes) continue;
    EXPECT_EQ(w.dw_1.GetItemString(1, "wjm").str(), "新");
    // Answering No lets the sheet go despite the earlier failure and frees the lock, so the next
    // case can call the document up.
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    rt::Close(w);
    EXPECT_FALSE(locked("0000000001"));
  }
}

// Runs once as an ordinary user and once as the administrator, who is first asked whether to copy
// an archived document and here says No. Both must end with the same blank document.
TEST_F(Sheet, ABlankDocumentIsArchivedAtTheMomentNewStartedAndKeepsNothingOfTheLastOne) {
  document("0000000001");
  attachment("0000000001", "03");
  for (const bool administrator : {false, true}) {
    SCOPED_TRACE(administrator ? "administrator, No" : "user");
    rt::global("user_gzfl") = base::Value(administrator ? "manager" : "user");
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    // Set before new_(), because the creation and archiving dates are compared with this moment to
    // the second.
    display.set_clock(base::DateTime(base::Date(2024, 5, 6), base::Time(7, 8, 9)));
    if (administrator) display.expect_message("提示", "需要复制一个已归档文件吗？", 2);
    EXPECT_EQ(w.new_(), 0);
    EXPECT_FALSE(w.sdf);
    // Starting a new document gives up the lock of the one shown before, and the new one holds
    // none yet.
    EXPECT_FALSE(locked("0000000001"));
    ASSERT_EQ(w.dw_1.RowCount(), 1);
    EXPECT_EQ(w.wj_xlh.str().size(), 10u);
    EXPECT_EQ(w.dw_1.GetItemString(1, "xlh").str(), w.wj_xlh.str());
    EXPECT_EQ(w.dw_1.GetItemString(1, "gdr").str(), "E001");
    for (const char* column : {"cjrq", "gdrq"})
      EXPECT_EQ(base::String(w.dw_1.GetItemDateTime(1, column)).str(), "2024-05-06 07:08:09");
    EXPECT_TRUE(w.dw_1.GetItem(1, "wjm").is_null());
    EXPECT_TRUE(w.str_wjlb.str().empty());
    EXPECT_TRUE(std::string(w.mle_1.Text).empty());
    // The last document had attachment 03, so 0 shows that the numbering starts over.
    EXPECT_EQ(w.zdxh, 0);
    for (rt::DataWindow* dw :
         {static_cast<rt::DataWindow*>(&w.dw_2), &w.dw_3, &w.dw_4, &w.dw_5, &w.dw_6})
      EXPECT_EQ(dw->RowCount(), 0);
    EXPECT_EQ(w.tv_1.children(0).size(), 0u);
    // The new row counts as a change: a second new asks.
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    if (administrator) display.expect_message("提示", "需要复制一个已归档文件吗？", 2);
    EXPECT_EQ(w.new_(), 0);
    display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    rt::Close(w);
    display.verify();
  }
}

TEST_F(Sheet, TextTypedIntoTheMainContentIsOfferedForSavingBeforeACallUpOrANewDocument) {
  document("0000000001");
  document("0000000002");
  for (const bool by_new : {false, true}) {
    SCOPED_TRACE(by_new ? "new" : "call-up");
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    // Each pass types a different text, because the second pass starts from the document the first
    // one saved and an equal text would prove nothing.
    const std::string typed = by_new ? "为新建改了内容" : "为调出改了内容";
    // Only the main content is changed, which lies outside the data windows, so their own change
    // marks cannot raise the question.
    w.mle_1.type(typed);
    display.expect_message("提示", "当前文件已修改过,是否保存？", 1);
    display.expect_message("提示", "保存成功！！！");
    if (by_new) {
      EXPECT_EQ(w.new_(), 0);
    } else {
      call_up(w, "0000000002");
    }
    // The text must be stored under the document it was typed for, although the sheet has moved on
    // by now.
    EXPECT_EQ(one("select zynr from gw_wjsx where xlh = '0000000001'"), typed);
    // The blank document's new row is a change of its own.
    if (by_new) display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    rt::Close(w);
  }
}

TEST_F(Sheet, NewStopsWhenTheSaveItOfferedFails) {
  document("0000000001");
  w_yywjgd& w = sheet();
  call_up(w, "0000000001");
  w.dw_1.SetItem(1, "wjm", base::Value("新"));
  db::Fault f;
  f.pattern = "UPDATE gw_wjsx";
  db::faults().add(f);
  display.expect_message("提示", "当前文件已修改过,是否保存？", 1);
  display.expect_message("错误", "保存基本属性时，数据库操作错！！！\ninjected fault");
  // new_() returns -1 and leaves the document, its edit and its lock in place, so nothing typed is
  // lost.
  EXPECT_EQ(w.new_(), -1);
  db::faults().clear();
  EXPECT_EQ(w.wj_xlh.str(), "0000000001");
  EXPECT_TRUE(w.sdf);
  EXPECT_TRUE(locked("0000000001"));
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

TEST_F(Sheet, TheAdministratorCopiesAnArchivedDocumentDatedAtTheStart) {
  rt::global("user_gzfl") = base::Value("manager");
  // Stored without a class, which brings up the box about the missing class when it is copied.
  document("0000000001", base::Value::null());
  attachment("0000000001", "01");
  attachment("0000000001", "02");
  document("0000000002");
  w_yywjgd& w = sheet();
  call_up(w, "0000000002");
  display.set_clock(base::DateTime(base::Date(2024, 5, 6), base::Time(7, 8, 9)));
  // Prepares the answer to the selection dialog. It must be registered before new_(), which opens
  // the dialog while it runs. Cancelling clicks cb_2; otherwise the row of 0000000001 is looked up
  // and double-clicked.
  auto pick = [this](bool cancel) {
    display.on_open("w_choose_bm", [cancel](rt::Window& d) {
      if (cancel) return d.click("cb_2");
      auto& c = dynamic_cast<suite::w_choose_bm&>(d);
      const int32_t row =
          c.dw_1.find_eq({{"xlh", base::Value("0000000001")}}, 1, c.dw_1.RowCount());
      ASSERT_GT(row, 0);
      c.dw_1.double_click(row);
    });
  };
  // Cancelled: the shown document stays, without its lock.
  display.expect_message("提示", "需要复制一个已归档文件吗？", 1);
  pick(true);
  // Cancelling is not a failure: new_() returns 0. The lock was already given up and is not taken
  // again.
  EXPECT_EQ(w.new_(), 0);
  EXPECT_EQ(w.wj_xlh.str(), "0000000002");
  EXPECT_FALSE(w.sdf);
  EXPECT_FALSE(locked("0000000002"));

  display.expect_message("提示", "需要复制一个已归档文件吗？", 1);
  pick(false);
  display.expect_message("提示", "该文件没有确定文件类别，文件在某些情况下将不可用");
  EXPECT_EQ(w.new_(), 0);
  const std::string copy = w.wj_xlh.str();
  ASSERT_EQ(copy.size(), 10u);
  EXPECT_NE(copy, "0000000001");
  EXPECT_FALSE(w.sdf);
  // The copy is stored at once, so unlike a blank document it does not count as changed, and the
  // close below asks nothing.
  EXPECT_FALSE(w.xgf);
  // Numbering goes on from the copied attachments 01 and 02.
  EXPECT_EQ(w.zdxh, 2);
  EXPECT_EQ(w.dw_3.RowCount(), 2);
  EXPECT_EQ(std::string(w.mle_1.Text), "内容0000000001");
  EXPECT_EQ(w.tv_1.children(0).size(), 0u);
  // The copy gets the current user and the clock set above as archiver and dates, not those of its
  // source.
  EXPECT_EQ(one("select gdr || ' ' || gdrq || ' ' || cjrq from gw_wjsx where xlh = ?",
                {base::Value(copy)}),
            "E001 2024-05-06 07:08:09 2024-05-06 07:08:09");
  rt::Close(w);
  EXPECT_EQ(one("select count(*) from gw_wjsd"), "0");
}

TEST_F(Sheet, ANewDocumentWithKeywordsIsStoredOnceWhenALaterStepFailed) {
  w_yywjgd& w = sheet();
  EXPECT_EQ(w.new_(), 0);
  const std::string xlh = w.wj_xlh.str();
  w.dw_1.SetItem(1, "wjm", base::Value("新文件"));
  // The class is set on the sheet and not in the row, and must come before create_dw(), which
  // builds the keyword page from it. The stored "001002" below shows that the save carries it
  // over.
  w.str_wjlb = base::Str("001002");
  ASSERT_EQ(w.dw_2.create_dw(w.str_wjlb, w.wj_xlh), 0);
  w.dw_2.SetItem(1, 1, base::Value("主题一"));
  const int32_t r = w.dw_4.InsertRow(0);
  w.dw_4.SetItem(r, "xlh", base::Value(xlh));
  w.dw_4.SetItem(r, "czwjxlh", base::Value("0000000009"));
  db::Fault f;
  f.pattern = "gw_czwjb";
  // Limits the fault to the sheet's own connection, leaving the other connections to the table
  // alone.
  f.connection = "sqlca";
  db::faults().add(f);
  display.expect_message("错误", "保存参照文件时，数据库操作错\ninjected fault");
  EXPECT_EQ(w.save(), -1);
  db::faults().clear();
  // The keyword save committed the row; the next save does not insert it again.
  EXPECT_EQ(one("select wjm || ' ' || wjlb from gw_wjsx where xlh = ?", {base::Value(xlh)}),
            "新文件 001002");
  display.expect_message("提示", "保存成功！！！");
  EXPECT_EQ(w.save(), 0);
  EXPECT_EQ(one("select count(*) from gw_czwjb where xlh = ?", {base::Value(xlh)}), "1");
  EXPECT_EQ(one("select gjcnr_str from gw_bmgjcnr where xlh = ?", {base::Value(xlh)}), "主题一");
  EXPECT_TRUE(locked(xlh));
  rt::Close(w);
}

}  // namespace
