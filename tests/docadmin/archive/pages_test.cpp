// The archiving sheet's row operations by page and scope list, the reference page (choosing,
// refusing a repeat, opening the cited document behind its consult check), the pop-up menus
// of its lists and the classification change from the path tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "docshare/chooser/w_explorer_nomid_xz.h"
#include "docshare/document/w_wjsxjnr.h"
#include "runtime/message.h"
#include "tests/docadmin/archive/archive_fixture.h"

namespace {

using archive_test::Archive;

// Items 1..n of `m` as "1" enabled, "0" disabled.
std::string items(rt::Menu& m, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += m.Item(i).Enabled ? "1" : "0";
  return s;
}

std::vector<std::string> codes(const rt::DataWindow& list, const char* column) {
  std::vector<std::string> out;
  for (int32_t r = 1; r <= list.RowCount(); ++r) {
    const base::Str v = list.GetItemString(r, column);
    out.push_back(v.is_null() ? "<null>" : v.str());
  }
  return out;
}

class SheetPages : public Archive {
 protected:
  void SetUp() override {
    Archive::SetUp();
    if (HasFatalFailure()) return;
    document("0000000001");
    for (const char* fjh : {"01", "02", "03", "04", "05"}) attachment("0000000001", fjh);
    document("0000000002");
    document("0000000003");
    exec("insert into gw_czwjb (xlh, czwjxlh) values ('0000000001', '0000000002')");
    exec("insert into gw_wjkdyfw_bm (xlh, bmbm) values ('0000000001', 'D1')");
    exec("insert into gw_wjkdyfw_ry (xlh, ygbh) values ('0000000001', 'E002')");
  }
  w_yywjgd& shown() {
    w_yywjgd& w = sheet();
    call_up(w, "0000000001");
    return w;
  }
  // The document chooser answers `reply` ("" closes it through its frame).
  void chooser_replies(const std::string& reply) {
    display.on_open("w_explorer_nomid_xz", [reply](rt::Window& c) {
      auto& chooser = dynamic_cast<w_explorer_nomid_xz&>(c);
      reply.empty() ? chooser.close_box() : chooser.reply(base::Str(reply));
    });
  }
};

TEST_F(SheetPages, AttachmentRowsAreNumberedFromTheHighestAndGiveBackOnlyIt) {
  w_yywjgd& w = shown();
  ASSERT_EQ(w.zdxh, 5);
  w.tab_1.select_tab(3);
  display.set_clock({{2026, 2, 3}, {10, 11, 12, 0}});
  w.dw_3.SetRow(2);
  EXPECT_EQ(w.add(), 0);
  ASSERT_EQ(w.dw_3.RowCount(), 6);
  EXPECT_EQ(w.zdxh, 6);
  EXPECT_EQ(w.dw_3.GetRow(), 2);  // the current row stays
  EXPECT_EQ(w.dw_3.GetItemString(6, "gw_wjnr_fjh").str(), "06");
  EXPECT_EQ(w.dw_3.GetItemString(6, "gw_wjnr_xlh").str(), "0000000001");
  EXPECT_EQ(w.dw_3.GetItemString(6, "gw_wjnr_cjr").str(), "E001");
  EXPECT_EQ(base::String(w.dw_3.GetItemDateTime(6, "gw_wjnr_cjrq"), "yyyy-mm-dd hh:mm:ss").str(),
            "2026-02-03 10:11:12");
  EXPECT_TRUE(w.dw_3.GetItemString(6, "gw_wjnr_glcx").is_null());

  w.xzhbl = {3, 6, 3};
  w.dw_3.SetRow(6);
  EXPECT_EQ(w.dele(), 0);  // "06", the highest: given back
  EXPECT_EQ(w.zdxh, 5);
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{3, 0, 3}));
  w.add();
  EXPECT_EQ(w.dw_3.GetItemString(6, "gw_wjnr_fjh").str(), "06");
  w.dw_3.SetRow(3);
  w.dele();  // "03": a gap that stays
  EXPECT_EQ(w.zdxh, 6);
  EXPECT_EQ(w.xzhbl, (std::vector<int32_t>{0, 0, 3}));
  w.add();
  EXPECT_EQ(w.dw_3.GetItemString(6, "gw_wjnr_fjh").str(), "07");
  EXPECT_EQ(w.dw_3.DeletedCount(), 1);

  // Two digits: the 99th number is the last.
  w.zdxh = 99;
  display.expect_message("提示", "附件编号已满，不能再增加新的附件。");
  EXPECT_EQ(w.add(), 0);
  EXPECT_EQ(w.dw_3.RowCount(), 6);
  EXPECT_EQ(w.zdxh, 99);
}

// add and dele act on the list of the current page; on page 5 on the list last right-clicked,
// the department list before any right click.
TEST_F(SheetPages, RowOperationsFollowThePageAndTheScopeList) {
  struct Case {
    int page;
    const char* dqdw;
    std::vector<std::string> departments, persons;  // after add, then after dele of row 1
    std::vector<std::string> departments_after, persons_after;
  };
  const std::vector<Case> cases = {
      {5, "", {"D1", "<null>"}, {"E002"}, {"<null>"}, {"E002"}},
      {5, "dw_5", {"D1", "<null>"}, {"E002"}, {"<null>"}, {"E002"}},
      {5, "dw_6", {"D1"}, {"E002", "<null>"}, {"D1"}, {"<null>"}},
      {1, "dw_6", {"D1"}, {"E002"}, {"D1"}, {"E002"}},
      {2, "", {"D1"}, {"E002"}, {"D1"}, {"E002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.dqdw);
    w_yywjgd& w = shown();
    w.tab_1.select_tab(c.page);
    w.dqdw = base::Str(c.dqdw);
    EXPECT_EQ(w.add(), 0);
    EXPECT_EQ(codes(w.dw_5, "bmbm"), c.departments);
    EXPECT_EQ(codes(w.dw_6, "ygbh"), c.persons);
    for (rt::DataWindow* list : {&w.dw_5, &w.dw_6}) {
      EXPECT_EQ(list->GetRow(), 1);
      if (list->RowCount() > 1) {
        EXPECT_EQ(list->GetItemString(2, "xlh").str(), "0000000001");
      }
    }
    EXPECT_EQ(w.dele(), 0);
    EXPECT_EQ(codes(w.dw_5, "bmbm"), c.departments_after);
    EXPECT_EQ(codes(w.dw_6, "ygbh"), c.persons_after);
    EXPECT_EQ(w.dw_3.RowCount(), 5);
    EXPECT_EQ(w.dw_4.RowCount(), 1);
    if (c.page == 5) display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
    rt::Close(w);  // the changes are dropped at the question
  }
}

TEST_F(SheetPages, AReferenceIsChosenOnceWhileItIsShown) {
  w_yywjgd& w = shown();
  w.tab_1.select_tab(4);
  struct Step {
    std::string reply;  // "" for a chooser closed through its frame
    int32_t answer;
    bool refused;
    std::vector<std::string> listed;
  };
  const std::vector<Step> steps = {
      {"", 100, false, {"0000000002"}},
      {"none", 100, false, {"0000000002"}},
      {"0000000002", 0, true, {"0000000002"}},
      {"0000000003", 0, false, {"0000000002", "0000000003"}},
      {"0000000001", 0, false, {"0000000002", "0000000003", "0000000001"}},  // itself
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.reply);
    rt::message.StringParm = "0000000003";  // what a frame close leaves must not count
    chooser_replies(s.reply);
    if (s.refused) display.expect_message("提示", "您选择的文件已有，不能重复选择！！！");
    EXPECT_EQ(w.add(), s.answer);
    EXPECT_EQ(codes(w.dw_4, "czwjxlh"), s.listed);
  }
  EXPECT_EQ(w.dw_4.GetItemString(3, "xlh").str(), "0000000001");
  // A reference deleted since the last save can be chosen again.
  w.dw_4.SetRow(1);
  w.dele();
  chooser_replies("0000000002");
  EXPECT_EQ(w.add(), 0);
  EXPECT_EQ(codes(w.dw_4, "czwjxlh"),
            (std::vector<std::string>{"0000000003", "0000000001", "0000000002"}));
}

TEST_F(SheetPages, TheCitedDocumentOpensForConsultOnlyWhenTheUserMayConsultIt) {
  document("0000000007", base::Value("001002"), "3");  // above the user's level
  exec("insert into gw_czwjb (xlh, czwjxlh) values ('0000000001', '0000000007')");
  w_yywjgd& w = shown();
  ASSERT_EQ(w.dw_4.RowCount(), 2);
  display.expect_message("警告", "你没有调阅该文件的权限，也不能复制该文件");
  w.dw_4.SetRow(2);
  w.dw_4.double_click(2);
  EXPECT_EQ(rt::classes().global_window("w_wjsxjnr"), nullptr);
  // A check that fails to read refuses too, and says why.
  consult_check_fails_to_read();
  w.dw_4.SetRow(1);
  w.dw_4.double_click(1);
  db::faults().clear();
  EXPECT_EQ(rt::classes().global_window("w_wjsxjnr"), nullptr);

  // Below the last row the current row's reference opens, read-only.
  w.dw_4.SetRow(1);
  w.dw_4.double_click(0);
  auto* document = dynamic_cast<w_wjsxjnr*>(rt::classes().global_window("w_wjsxjnr"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->rece.wj_xlh.str(), "0000000002");
  EXPECT_EQ(document->rece.dyfs, 2);
  rt::Close(*document);

  // No row: nothing to read a serial from, nothing opens.
  while (w.dw_4.RowCount() > 0) w.dw_4.DeleteRow(1);
  w.dw_4.double_click(0);
  EXPECT_EQ(rt::classes().global_window("w_wjsxjnr"), nullptr);
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

TEST_F(SheetPages, PopUpMenusFollowTheDocumentAndTheRowHit) {
  struct Case {
    bool document;
    int32_t row;
    const char* attachment_items;  // items 1-5 of m_var_fj; "" for no menu
    const char* list_items;        // items 1-4 of m_var_czwj; "" for no menu
  };
  const std::vector<Case> cases = {
      {false, 0, "", ""},
      {true, 0, "01000", "0100"},
      {true, 1, "11111", "0110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.document) + " row " + std::to_string(c.row));
    w_yywjgd& w = c.document ? shown() : sheet();
    const size_t before = display.popups().size();
    w.m_var_czwj->Item(2).Enabled = true;
    if (*c.attachment_items) display.expect_popmenu(0);
    if (c.document) w.dw_3.SetRow(3);
    w.dw_3.right_click(c.row);
    if (*c.attachment_items) {
      EXPECT_EQ(items(*w.m_var_fj, 5), c.attachment_items);
      EXPECT_EQ(w.dw_3.GetRow(), c.row > 0 ? c.row : 3);
    }
    for (rt::DataWindow* list : {&w.dw_4, &w.dw_5, &w.dw_6}) {
      SCOPED_TRACE(list->name());
      w.dqdw = base::Str("before");
      if (*c.list_items) display.expect_popmenu(0);
      list->right_click(c.row);
      if (!*c.list_items) {
        EXPECT_EQ(w.dqdw.str(), "before");
        continue;
      }
      EXPECT_EQ(items(*w.m_var_czwj, 4), c.list_items);
      EXPECT_EQ(w.dqdw.str(), list == &w.dw_4 ? "before" : list->name());
      EXPECT_EQ(list->GetRow(), list->RowCount() > 0 ? 1 : 0);  // the right click moves nothing
    }
    const size_t shown_menus = *c.attachment_items ? 4 : 0;
    ASSERT_EQ(display.popups().size(), before + shown_menus);
    for (size_t i = before; i < display.popups().size(); ++i)
      EXPECT_EQ(display.popups()[i].origin, &w);  // at the sheet's pointer
    rt::Close(w);
  }
}

TEST_F(SheetPages, TheClassificationIsChangedFromThePathTree) {
  exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('002', '财务')");
  exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00002', '金额', 'sz')");
  exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('002', '00002', 0, 1)");
  // Without a document the tree's right click opens nothing.
  w_yywjgd& empty = sheet();
  empty.tv_1.right_click(0);
  rt::Close(empty);

  w_yywjgd& w = shown();
  std::vector<std::string> parms;
  std::vector<std::string> replies = {"^", "", "002*"};
  display.on_open("w_xzwjlb", [&](rt::Window& c) {
    parms.push_back(rt::message.StringParm.str());
    const std::string r = replies.front();
    replies.erase(replies.begin());
    r.empty() ? (void)c.close_box() : (void)rt::CloseWithReturn(c, base::Str(r));
  });
  const size_t items_before = w.tv_1.children(0).size();
  ASSERT_EQ(items_before, 1u);
  rt::message.StringParm = "002*";  // what a frame close leaves must not count
  for (int i = 0; i < 2; ++i) {
    w.tv_1.right_click(0);
    EXPECT_EQ(w.str_wjlb.str(), "001002");
    EXPECT_EQ(w.tv_1.children(0).size(), 1u);
    EXPECT_EQ(w.dw_2.RowCount(), 1);
  }
  w.tv_1.right_click(0);
  EXPECT_EQ(parms, (std::vector<std::string>{"001002", "001002", "001002"}));
  EXPECT_EQ(w.str_wjlb.str(), "002");
  ASSERT_EQ(w.tv_1.children(0).size(), 1u);
  rt::TreeViewItem item;
  w.tv_1.GetItem(w.tv_1.children(0).at(0), item);
  EXPECT_EQ(item.Label, "财务");
  EXPECT_TRUE(w.tv_1.children(w.tv_1.children(0).at(0)).empty());
  ASSERT_EQ(w.dw_2.RowCount(), 1);  // the new classification's keyword
  EXPECT_EQ(one("select wjlb from gw_wjsx where xlh = '0000000001'"), "001002");
  display.expect_message("提示", "当前文件已修改过,是否保存？", 2);
  rt::Close(w);
}

}  // namespace
