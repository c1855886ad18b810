// The explorer's archived-document list: what a click on a classification lists, the column
// texts, sorting by column, and the double-click that opens a document read-only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::Explorer;
using Lines = std::vector<std::string>;

TEST_F(Explorer, ListsTheArchivedDocumentsOfExactlyTheClickedClassification) {
  w_explorer& w = explorer();
  ASSERT_EQ(w.lv_1.TotalColumns(), 5);
  const Lines headers{"文件序列号", "文件名", "创建人", "创建日期", "主要内容"};
  const std::vector<int16_t> widths{400, 600, 500, 500, 700};
  for (size_t i = 0; i < headers.size(); ++i) {
    EXPECT_EQ(w.lv_1.columns()[i].header, headers[i]);
    EXPECT_EQ(w.lv_1.columns()[i].width, widths[i]);
  }
  EXPECT_NE(w.lv_1.View.get(), rt::ListViewView::Report);

  w.tv_1.click(handle_of(w.tv_1, "001002"));
  // The second row's creator is no user: "无", not the first row's name.
  EXPECT_EQ(labels(w.lv_1),
            (Lines{"0000000001\t年度报告\t张三\t2003年09月23日\t总结", "0000000002\t无\t无\t无\t无",
                   "0000000003\t草稿\t李四\t2004年01月05日\t待归档"}));
  rt::ListViewItem item;
  w.lv_1.GetItem(1, item);
  EXPECT_EQ(item.Data.text(), "0000000001");
  EXPECT_EQ(item.PictureIndex, 1);
  EXPECT_EQ(w.lv_1.View.get(), rt::ListViewView::Report);
  EXPECT_EQ(w.panes.wjsx->RowCount(), 3);

  w.tv_1.click(handle_of(w.tv_1, "001"));  // documents only below it
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_EQ(w.lv_1.View.get(), rt::ListViewView::Report);
}

TEST_F(Explorer, AClassificationTheUserMayNotConsultLeavesTheListAsItWas) {
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002001', 'D9')");
  w_explorer& w = explorer();
  w.tv_1.click(handle_of(w.tv_1, "001002"));
  ASSERT_EQ(w.lv_1.TotalItems(), 3);
  w.tv_1.click(handle_of(w.tv_1, "001002001"));
  EXPECT_EQ(w.lv_1.TotalItems(), 3);
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0),
            handle_of(w.tv_1, "001002001"));
  EXPECT_TRUE(display.messages().empty());
  w.tv_1.click(0);  // a click beside the items lists nothing
  EXPECT_EQ(w.lv_1.TotalItems(), 3);
}

TEST_F(Explorer, EachColumnSortsAscendingThenDescendingAndAListingResetsThem) {
  w_explorer& w = explorer();
  w.tv_1.click(handle_of(w.tv_1, "001002"));
  const Lines retrieved{"0000000001", "0000000002", "0000000003"};
  w.lv_1.column_click(4);  // 2003年09月23日, 无, 2004年01月05日 compared as texts
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000001", "0000000003", "0000000002"}));
  w.lv_1.column_click(1);
  EXPECT_EQ(serials(w.lv_1), retrieved);
  w.lv_1.column_click(4);  // its own last sort was ascending
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003", "0000000001"}));
  EXPECT_EQ(w.panes.sort_bl, (std::array<int16_t, 5>{1, 0, 0, 2, 0}));
  w.lv_1.column_click(4);
  EXPECT_EQ(w.panes.sort_bl[3], 1);

  w.tv_1.click(handle_of(w.tv_1, "001002"));  // listed again: retrieval order, states reset
  EXPECT_EQ(serials(w.lv_1), retrieved);
  EXPECT_EQ(w.panes.sort_bl, (std::array<int16_t, 5>{}));
  w.lv_1.column_click(1);
  EXPECT_EQ(w.panes.sort_bl[0], 1);

  // An empty listing keeps the report view; a column click only changes that column's state.
  w.tv_1.click(handle_of(w.tv_1, "001"));
  w.lv_1.column_click(2);
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_EQ(w.panes.sort_bl, (std::array<int16_t, 5>{0, 1, 0, 0, 0}));
}

TEST_F(Explorer, DoubleClickOpensAPermittedDocumentForConsultingOnly) {
  w_explorer& w = explorer();
  w.tv_1.click(handle_of(w.tv_1, "001002"));
  w.lv_1.column_click(1);
  w.lv_1.column_click(1);  // descending: the third document is first
  display.expect_message("警告", "你没有调阅该文件的权限，也不能复制该文件");
  w.lv_1.double_click(1);  // archiver set, archive date missing
  EXPECT_TRUE(explorer_test::StandInDocument::opened().empty());
  w.lv_1.double_click(0);
  w.lv_1.double_click(3);
  using Opened = std::vector<std::pair<std::string, int16_t>>;
  EXPECT_EQ(explorer_test::StandInDocument::opened(), (Opened{{"0000000001", 1}}));
  EXPECT_NE(rt::classes().global_window("w_wjsxjnr"), nullptr);
}

}  // namespace
