// The archiving sheet itself: its pages and controls, what open and activation set, the
// close question, and the calling up of a document onto every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/message.h"
#include "tests/docadmin/archive/archive_fixture.h"

namespace {

using archive_test::Archive;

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
  for (const char* fn : {"print", "search", "insertrow", "process"})
    EXPECT_EQ(w.call_function(fn), 0) << fn;
  // Nothing changed: the close asks nothing and frees nothing.
  rt::Close(w);
  EXPECT_FALSE(rt::IsValid(&w));
  for (const auto& s : db::statement_log().entries())
    EXPECT_EQ(s.text.find("gw_wjsd"), std::string::npos) << s.text;
}

TEST_F(Sheet, ActivationLabelsTheFirstTwoFileEntries) {
  w_yywjgd& w = sheet();
  w.activate();
  EXPECT_EQ(std::string(frame_menu.m_file.Item(1).ToolbarItemText), "新建");
  EXPECT_EQ(std::string(frame_menu.m_file.Item(2).ToolbarItemText), "查询");
  rt::Close(w);
}

TEST_F(Sheet, CallUpFillsEveryPageAndHoldsTheLockUntilTheClose) {
  document("0000000001");
  attachment("0000000001", "01");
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
  EXPECT_EQ(w.dw_2.ModifiedCount(), 0);
  EXPECT_EQ(w.dw_3.RowCount(), 2);
  EXPECT_EQ(w.zdxh, 5);
  EXPECT_EQ(w.dw_4.RowCount(), 1);
  EXPECT_EQ(one("select mj from gw_wjsx where xlh = '0000000001'"), "1");
  rt::Close(w);
  EXPECT_FALSE(locked("0000000001"));
  EXPECT_EQ(one("select mj from gw_wjsx where xlh = '0000000001'"), "1");
}

}  // namespace
