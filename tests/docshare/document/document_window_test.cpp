// The document window opened as its openers open it: each mode's settings and pages, the
// routing history, the path tree and its chooser, the two lists' functions, pop-up menus and
// double-clicks, and the instancing of a second open and of a followed reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "docshare/chooser/w_explorer_nomid_xz.h"
#include "tests/docshare/document/document_fixture.h"

namespace {

using docshare_test::Documents;

// Follows the first root and then the first child at each level, so it reads a single chain and no
// siblings. An entry is label/data/pictures with the two picture numbers run together: "行政/001/12"
// means pictures 1 and 2, "五级/005/910" means 9 and 10. An item with children that is not expanded
// gets " closed", so a plain expected string also checks that the path is open.
std::vector<std::string> labels(const u_tv_wjlb& tree) {
  std::vector<std::string> out;
  for (rt::TreeHandle h = tree.FindItem(rt::TreeNavigation::RootTreeItem, 0); h > 0;
       h = tree.FindItem(rt::TreeNavigation::ChildTreeItem, h)) {
    rt::TreeViewItem item;
    tree.GetItem(h, item);
    out.push_back(item.Label + "/" + base::String(item.Data).str() + "/" +
                  std::to_string(item.PictureIndex) + std::to_string(item.SelectedPictureIndex) +
                  (item.Expanded || !item.Children ? "" : " closed"));
  }
  return out;
}

class DocumentWindow : public Documents {
 protected:
  // The data is uneven on purpose. Attachments 01, 02 and 05 make the highest number differ from
  // the row count, the routing steps go in as 2, 1, 3 so that their order has to come from the
  // window, and the gw_wjzt step must not appear among the three archived ones.
  void SetUp() override {
    Documents::SetUp();
    document("0000000001");
    attachment("0000000001", "01", base::Value("W01"), base::Value::null(),
               base::Value("/etc/passwd"));
    attachment("0000000001", "02", base::Value("W01"));
    attachment("0000000001", "05", base::Value("X01"));
    reference("0000000001", "0000000002");
    step("gw_gdwj_cdqk", "0000000001", 2, "第二步");
    step("gw_gdwj_cdqk", "0000000001", 1, "第一步");
    step("gw_gdwj_cdqk", "0000000001", 3, "第三步");
    step("gw_wjzt", "0000000001", 1, "not archived");
  }
};

TEST_F(DocumentWindow, EachModeShowsThePagesWithItsSettings) {
  struct Case {
    int16_t dyfs;
    bool edit;
  };
  // Mode 0 is the one that edits; 1, 2 and 7 must all give the same read-only settings.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{7, false}}) {
    SCOPED_TRACE(c.dyfs);
    w_wjsxjnr* w = open("0000000001", c.dyfs);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_1.GetItemString(1, "wjm").str(), "标题0000000001");
    EXPECT_EQ(std::string(w->mle_1.Text), "内容0000000001");
    EXPECT_EQ(w->str_wjlb.str(), "001002");
    EXPECT_EQ(labels(w->tv_1), (std::vector<std::string>{"行政/001/12", "人事/002/34"}));
    EXPECT_EQ(w->dw_3.RowCount(), 3);
    // The highest attachment number, 05, and not the count of 3 rows.
    EXPECT_EQ(w->zdxh, 5);
    // A retrieved working path counts as empty: nothing reads or uploads it.
    EXPECT_EQ(w->dw_3.GetItemString(1, "bz").str(), "");
    // Blanking the stored path must not mark the row as changed, or a save would see an edit that
    // the user did not make.
    EXPECT_EQ(w->dw_3.ModifiedCount(), 0);
    EXPECT_EQ(w->ygbhh.str(), "E001");
    EXPECT_EQ(w->dw_5.DataObject(), "dw_wjcdzt_gdwj");
    EXPECT_EQ(w->dw_5.RowCount(), 3);
    EXPECT_EQ(base::String(w->dw_5.GetItemNumber(1, "cdxh")).str(), "1");
    EXPECT_EQ(std::string(w->mle_2.Text), "第一步");
    EXPECT_EQ(w->tab_1.SelectedTab, 1);
    // Opening selects tab 1 but leaves dqy at 0; it takes the page number once a tab is selected,
    // as select_tab(3) shows in the attachment test.
    EXPECT_EQ(w->dqy, 0);
    EXPECT_EQ(w->cb_1.Visible, c.edit);
    EXPECT_EQ(w->cb_2.Visible, c.edit);
    EXPECT_EQ(w->cb_3.Visible, !c.edit);
    EXPECT_EQ(w->mle_1.DisplayOnly, !c.edit);
    EXPECT_EQ(w->dw_2.edit_enabled, c.edit);
    const std::string colour = c.edit ? "" : "80269524";
    // Comparing the match with !c.edit tests both directions: the colour must be set when viewing
    // and must be absent when editing.
    EXPECT_EQ(w->dw_3.Describe("datawindow.color") == "80269524", !c.edit);
    EXPECT_EQ(w->dw_4.Describe("datawindow.color") == "80269524", !c.edit);
    // A tab sequence of 0 is how a DataWindow column is closed to input.
    EXPECT_EQ(w->dw_1.Describe("wjm.tabsequence") == "0", !c.edit);
    EXPECT_FALSE(w->m_var_czwj->Item(4).Enabled);
    // Closes through whichever button the mode shows. The window has to go before the next case,
    // because a second open would return this one with its old mode.
    w->cb_3.Visible ? w->cb_3.click() : w->cb_2.click();
    EXPECT_FALSE(rt::IsValid(w));
  }
}

TEST_F(DocumentWindow, MissingDocumentOrClassificationIsReported) {
  display.expect_message("错误提示",
                         "该文件在系统中已不存在，你的个人信箱数据有误，请整理个人信箱");
  EXPECT_EQ(open("0000000009", 1), nullptr);
  EXPECT_TRUE(windows().empty());

  document("0000000003", base::Value::null(), base::Value::null());
  display.expect_message("提示", "该文件没有确定文件类别，文件在某些情况下将不可用");
  w_wjsxjnr* w = open("0000000003", 1);
  ASSERT_NE(w, nullptr);
  // Without a classification there is no path and no keyword row, and with no routing steps the
  // note stays empty too.
  EXPECT_EQ(w->tv_1.item_count(), 0);
  EXPECT_EQ(w->dw_2.RowCount(), 0);
  EXPECT_EQ(w->zdxh, 0);
  EXPECT_EQ(w->dw_5.DataObject(), "dw_wjcdzt");
  EXPECT_EQ(w->dw_5.RowCount(), 0);
  EXPECT_EQ(std::string(w->mle_2.Text), "");
}

// The box for a document that cannot be read names the database's reason when the read failed,
// so a full disk or a lost server does not read as a wrong mailbox entry.
TEST_F(DocumentWindow, AFailedReadOfTheDocumentNamesTheReason) {
  const std::string text = "该文件在系统中已不存在，你的个人信箱数据有误，请整理个人信箱";
  for (const char* reason :
       {"database or disk is full",
        "the connection to the database server was lost; writes not yet committed are lost and "
        "the program does not reconnect by itself: log in again"}) {
    SCOPED_TRACE(reason);
    db::Fault f;
    // The fault hits statements that mention gw_wjsx on the sqlca connection. It is cleared at the
    // end of each round so that the next reason does not meet a leftover fault.
    f.pattern = "gw_wjsx";
    f.connection = "sqlca";
    f.text = reason;
    db::faults().add(f);
    display.expect_message("错误提示", text + "\n" + reason);
    EXPECT_EQ(open("0000000001", 0), nullptr);
    db::faults().clear();
    EXPECT_TRUE(windows().empty());
  }
}

TEST_F(DocumentWindow, RoutingNoteFollowsTheCurrentStep) {
  document("0000000004", base::Value("001"), base::Value::null());
  step("gw_wjzt", "0000000004", 2, "二");
  step("gw_wjzt", "0000000004", 1, "一");
  step("gw_wjzt", "0000000004", 3, "三");
  w_wjsxjnr* w = open("0000000004", 1);
  ASSERT_NE(w, nullptr);
  // A null third argument to document() leads to dw_wjcdzt and the gw_wjzt steps, where the
  // default leads to dw_wjcdzt_gdwj.
  EXPECT_EQ(w->dw_5.DataObject(), "dw_wjcdzt");
  EXPECT_EQ(std::string(w->mle_2.Text), "一");
  w->dw_5.click(3);
  EXPECT_EQ(std::string(w->mle_2.Text), "三");
  // Row 0 is a click outside the rows: the note must stay on the step shown before.
  w->dw_5.click(0);
  EXPECT_EQ(std::string(w->mle_2.Text), "三");
}

TEST_F(DocumentWindow, SecondOpenKeepsTheFirstDocument) {
  // The second document has to exist, so that getting the first window back can't be put down to a
  // failed read.
  document("0000000002", base::Value("001"));
  w_wjsxjnr* first = open("0000000001", 1);
  ASSERT_EQ(open("0000000002", 1), first);
  EXPECT_EQ(first->rece.wj_xlh.str(), "0000000001");
  EXPECT_EQ(windows().size(), 1u);
}

TEST_F(DocumentWindow, PathTreeShowsEachLevelOfACode) {
  // sjbm holds the joined codes of all levels above and bm the level's own three digits. Level 4
  // of 001002003 and the root 009 are left out, to test gaps.
  exec("insert into gw_bmfl3 (sjbm, bm, bmnr) values ('001002', '003', '三级')");
  exec("insert into gw_bmfl5 (sjbm, bm, bmnr) values ('001002003004', '005', '五级')");
  exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('009', '002', '别处')");
  w_wjsxjnr* w = open("0000000001", 1);
  ASSERT_NE(w, nullptr);
  struct Case {
    base::Str code;
    std::vector<std::string> items;
  };
  // A code is cut into groups of three digits, at most five of them: "00" yields nothing, "00100"
  // yields 001 and drops the rest, and the sixth group 006 is ignored. In the long code 004 has no
  // row and so repeats 三级, while 005 is still found under 001002003004. With 009 there is no level
  // above to borrow from, so its label is empty.
  const std::vector<Case> cases = {
      {base::Str::null(), {}},
      {base::Str(""), {}},
      {base::Str("00"), {}},
      {base::Str("00100"), {"行政/001/12"}},
      // A missing level keeps the name of the level above; the next levels look up their own.
      {base::Str("001002003004005006"),
       {"行政/001/12", "人事/002/34", "三级/003/56", "三级/004/78", "五级/005/910"}},
      {base::Str("009002"), {"/009/12", "别处/002/34"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.is_null() ? "null" : c.code.str());
    // Clears the chain left by the opening or the previous case, since labels reads whatever the
    // tree holds.
    w->tv_1.DeleteItem(0);
    EXPECT_EQ(w->tv_1.xswjlb(c.code), 0);
    EXPECT_EQ(labels(w->tv_1), c.items);
  }
}

TEST_F(DocumentWindow, RightClickChoosesAnotherClassification) {
  exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('002', '财务')");
  exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('002', '001', '预算')");
  w_wjsxjnr* w = open("0000000001", 1);
  ASSERT_NE(w, nullptr);
  std::vector<std::string> parms;
  // One reply per right click: "^" and a plain close must both leave the classification alone,
  // "002001*" sets it to 002001 without the star, and the repeat chooses the value already set.
  std::vector<std::string> replies = {"^", "", "002001*", "002001*"};
  display.on_open("w_xzwjlb", [&](rt::Window& c) {
    // Read before replying, because CloseWithReturn passes its reply through the same message
    // object.
    parms.push_back(rt::message.StringParm.str());
    const std::string r = replies.front();
    replies.erase(replies.begin());
    r.empty() ? (void)rt::Close(c) : (void)rt::CloseWithReturn(c, base::Str(r));
  });
  rt::message.StringParm = "002001*";  // what a frame close leaves must not count
  w->tv_1.right_click(0);
  w->tv_1.right_click(0);
  EXPECT_EQ(w->str_wjlb.str(), "001002");
  EXPECT_EQ(labels(w->tv_1).size(), 2u);
  w->tv_1.right_click(0);
  EXPECT_EQ(w->str_wjlb.str(), "002001");
  EXPECT_EQ(labels(w->tv_1), (std::vector<std::string>{"财务/002/12", "预算/001/34"}));
  w->tv_1.right_click(0);
  // The chooser is handed the current classification each time, so the fourth opening already gets
  // the new one.
  EXPECT_EQ(parms, (std::vector<std::string>{"001002", "001002", "001002", "002001"}));
  // Choosing the same classification again must not add a second chain to the tree.
  EXPECT_EQ(labels(w->tv_1).size(), 2u);
  // The choice lives in the window until a save; the stored classification is unchanged.
  EXPECT_EQ(one("select wjlb from gw_wjsx where xlh = '0000000001'"), "001002");
}

TEST_F(DocumentWindow, AttachmentRowsAreNumberedFromTheHighest) {
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->add(), 0);  // page 1: nothing
  EXPECT_EQ(w->dele(), 0);
  EXPECT_EQ(w->dw_3.RowCount(), 3);
  w->tab_1.select_tab(3);
  EXPECT_EQ(w->dqy, 3);
  // xzhbl lists row numbers whose content is to be read from a file. Deleting row 2 turns the
  // entry 2 into 0, and the 5 stays as it is.
  w->xzhbl = {2, 5};
  w->dw_3.SetRow(2);
  w->dele();  // "02": below the highest
  EXPECT_EQ(w->zdxh, 5);
  EXPECT_EQ(w->xzhbl, (std::vector<int32_t>{0, 5}));
  w->dw_3.SetRow(2);
  // Deleting the highest number lowers zdxh by one, from 5 to 4, and not to the highest number
  // left, which is 01. The next add therefore hands out 05 again.
  w->dele();  // "05"
  EXPECT_EQ(w->zdxh, 4);
  EXPECT_EQ(w->add(), 0);
  ASSERT_EQ(w->dw_3.RowCount(), 2);
  EXPECT_EQ(w->dw_3.GetItemString(2, "gw_wjnr_fjh").str(), "05");
  EXPECT_EQ(w->dw_3.GetItemString(2, "gw_wjnr_xlh").str(), "0000000001");
  EXPECT_EQ(w->dw_3.GetItemString(2, "gw_wjnr_cjr").str(), "E001");
  EXPECT_TRUE(w->dw_3.GetItemString(2, "gw_wjnr_glcx").is_null());
  EXPECT_EQ(w->dw_3.GetRow(), 1);  // add does not move the current row

  // Numbers have two digits, so 99 is the last. The refusal returns 0 just as a successful add
  // does, which is why the row count is checked as well.
  w->zdxh = 99;
  display.expect_message("提示", "附件编号已满，不能再增加新的附件。");
  EXPECT_EQ(w->add(), 0);
  EXPECT_EQ(w->dw_3.RowCount(), 2);
}

TEST_F(DocumentWindow, ReferencesAreChosenOnceEach) {
  w_wjsxjnr* w = open("0000000001", 0);
  ASSERT_NE(w, nullptr);
  w->tab_1.select_tab(4);
  // The replies in turn: "none" and the closed box at the end choose nothing and make add return
  // 100; 0000000002 is already cited and brings the message; 0000000001 is added.
  std::vector<std::string> replies = {"none", "0000000002", "0000000001", ""};
  display.on_open("w_explorer_nomid_xz", [&](rt::Window& c) {
    auto& chooser = dynamic_cast<w_explorer_nomid_xz&>(c);
    const std::string r = replies.front();
    replies.erase(replies.begin());
    r.empty() ? chooser.close_box() : chooser.reply(base::Str(r));
  });
  EXPECT_EQ(w->add(), 100);
  // Set after the first add, so that the message belongs to the second one.
  display.expect_message("提示", "您选择的文件已有，不能重复选择！！！");
  EXPECT_EQ(w->add(), 0);
  EXPECT_EQ(w->add(), 0);  // the document itself may be cited
  EXPECT_EQ(w->add(), 100);
  ASSERT_EQ(w->dw_4.RowCount(), 2);
  EXPECT_EQ(w->dw_4.GetItemString(2, "xlh").str(), "0000000001");
  EXPECT_EQ(w->dw_4.GetItemString(2, "czwjxlh").str(), "0000000001");
  w->dw_4.SetRow(1);
  w->dele();
  ASSERT_EQ(w->dw_4.RowCount(), 1);
  EXPECT_EQ(w->dw_4.GetItemString(1, "czwjxlh").str(), "0000000001");
}

TEST_F(DocumentWindow, ReferenceDoubleClickOpensAFurtherWindowWhenAllowed) {
  document("0000000002", base::Value("001"));
  // SetUp already cites 2 from 1, so the two documents now cite each other. The second window thus
  // has a row of its own on which mode 2 can be seen to refuse.
  reference("0000000002", "0000000001");
  w_wjsxjnr* first = open("0000000002", 1);
  ASSERT_NE(first, nullptr);
  first->dw_4.double_click(0);  // below the rows: the current row counts
  ASSERT_EQ(windows().size(), 2u);
  w_wjsxjnr* second = windows()[1];
  EXPECT_EQ(second->rece.wj_xlh.str(), "0000000001");
  EXPECT_EQ(second->rece.dyfs, 2);
  EXPECT_EQ(first->rece.wj_xlh.str(), "0000000002");
  // Mode 2 follows no reference further and shows no menu.
  second->dw_4.double_click(1);
  second->dw_4.right_click(1);
  EXPECT_EQ(windows().size(), 2u);

  exec("update gw_wjsx set mj = '9' where xlh = '0000000001'");
  display.expect_message("警告", "你没有调阅该文件的权限，也不能复制该文件");
  first->dw_4.double_click(1);
  EXPECT_EQ(windows().size(), 2u);
  // A check that fails to read refuses too, and says why.
  exec("update gw_wjsx set mj = null where xlh = '0000000001'");
  // mj was put back to null first, so the refusal can only come from the failed read and not from
  // the permission.
  consult_check_fails_to_read();
  first->dw_4.double_click(1);
  db::faults().clear();
  EXPECT_EQ(windows().size(), 2u);
}

TEST_F(DocumentWindow, PopUpItemsFollowModeAndRowHit) {
  struct Case {
    int16_t dyfs;
    int32_t row;
    std::string attachment_items;  // items 1-5 of m_var_fj
    std::string reference_items;   // items 1-3 of m_var_czwj, "" for no menu
  };
  // A 1 is an enabled item. Editing without a row leaves just item 2 of the attachment menu, and a
  // row enables all five; when viewing, item 1 alone is enabled, and only on a row.
  const std::vector<Case> cases = {
      {0, 0, "01000", "0-0"}, {0, 2, "11111", "1-1"}, {1, 0, "00000", "000"},
      {1, 2, "10000", "100"}, {2, 2, "10000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dyfs) + " row " + std::to_string(c.row));
    w_wjsxjnr* w = open("0000000001", c.dyfs);
    ASSERT_NE(w, nullptr);
    auto items = [](rt::Menu& m, int n) {
      std::string s;
      for (int i = 1; i <= n; ++i) s += m.Item(i).Enabled ? "1" : "0";
      return s;
    };
    display.expect_popmenu(0);
    w->dw_3.right_click(c.row);
    EXPECT_EQ(items(*w->m_var_fj, 5), c.attachment_items);
    // A right click on a row makes it current; one outside the rows leaves the current row at 1.
    EXPECT_EQ(w->dw_3.GetRow(), c.row > 0 ? c.row : 1);
    // Switched on beforehand so that a 0 for this item in mode 1 is the work of the right click
    // and not a leftover.
    w->m_var_czwj->Item(2).Enabled = true;
    // No menu is announced for mode 2, as its reference list must not show one.
    if (!c.reference_items.empty()) display.expect_popmenu(0);
    w->dw_4.right_click(c.row);
    std::string refs = items(*w->m_var_czwj, 3);
    if (c.dyfs == 0) refs[1] = '-';  // left as it was
    EXPECT_EQ(c.reference_items.empty() ? "" : refs, c.reference_items);
    EXPECT_FALSE(w->m_var_czwj->Item(4).Enabled);
    // The next case needs a window opened in its own mode, and an open one would be handed back
    // instead.
    rt::Close(*w);
  }
}

}  // namespace
