// List views: TAB-joined labels as column texts, copies in and out, sorting by a column
// byte by byte with ties kept, and the events of clicks and header clicks.
#include "runtime/list_view.h"

#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

class w_list : public rt::Window {
 public:
  w_list() {
    // Both events go into one list, so their order shows as well. The sign tells them apart:
    // header clicks are stored as they come, double clicks negated.
    lv_1.columnclick = [this](int32_t c) { clicks.push_back(c); };
    lv_1.doubleclicked = [this](int32_t i) { clicks.push_back(-i); };
  }
  rt::ListView lv_1{this, "lv_1"};
  std::vector<int32_t> clicks;
};

class ListViews : public rt::testing::RuntimeTest {
 protected:
  ListViews() {
    // The class must be registered under its name before Open can create the window by that name.
    rt::classes().add_window<w_list>("w_list");
    rt::Open("w_list");
    w = dynamic_cast<w_list*>(rt::classes().global_window("w_list"));
    lv().AddColumn("序列号", rt::Alignment::Left, 400);
    lv().AddColumn("归档日期", rt::Alignment::Left, 500);
    // Each item's data is the last digit of its number, so the starting order reads 3124. Items 3
    // and 4 share a date and give the sort a tie.
    add("0000000003\t2003年09月23日", "3");
    add("0000000001\t2003年10月01日", "1");
    add("0000000002\t2002年12月31日", "2");
    add("0000000004\t2003年09月23日", "4");
  }
  void add(const std::string& label, const std::string& data) {
    rt::ListViewItem it;
    it.Label = label;
    it.Data = base::Value(data);
    it.PictureIndex = 1;
    lv().AddItem(it);
  }
  // Reads the items by position from 1 and joins their data, so a whole order compares as one
  // short string.
  std::string data_order() {
    std::string s;
    for (int i = 1; i <= lv().TotalItems(); ++i) {
      rt::ListViewItem it;
      lv().GetItem(i, it);
      s += it.Data.text();
    }
    return s;
  }
  rt::ListView& lv() { return w->lv_1; }
  w_list* w = nullptr;
};

TEST_F(ListViews, ColumnTextsComeFromTheTabJoinedLabel) {
  EXPECT_EQ(lv().item_text(2, 1), "0000000001");
  EXPECT_EQ(lv().item_text(2, 2), "2003年10月01日");
  EXPECT_EQ(lv().item_text(2, 3), "");
  rt::ListViewItem kept;
  kept.Label = "kept";
  // There are four items, so 9 names none, and the caller's item must come back untouched.
  EXPECT_EQ(lv().GetItem(9, kept), -1);
  EXPECT_EQ(kept.Label, "kept");
}

TEST_F(ListViews, SortByColumnIsByteWiseAndStable) {
  lv().Sort(rt::SortType::Ascending, 2);
  EXPECT_EQ(data_order(), "2341");  // the two equal dates keep their order
  // Starting from 2341, the tied pair stays 3 before 4. Simply reversing the ascending order would
  // give 1432.
  lv().Sort(rt::SortType::Descending, 2);
  EXPECT_EQ(data_order(), "1342");
  lv().Sort(rt::SortType::Ascending, 1);
  EXPECT_EQ(data_order(), "1234");
}

TEST_F(ListViews, HeaderClicksExistOnlyInReportView) {
  lv().column_click(2);
  EXPECT_TRUE(w->clicks.empty());
  lv().View = rt::ListViewView::Report;
  lv().column_click(2);
  lv().double_click(3);
  // A double click beside the items still fires the event, with 0 as the index.
  lv().double_click(0);
  EXPECT_EQ(w->clicks, (std::vector<int32_t>{2, -3, 0}));
}

TEST_F(ListViews, KeyboardSelectionMovesTheSelectionWithoutAnEvent) {
  lv().ExtendedSelect = true;
  lv().SelectItem(1);
  lv().SelectItem(2);
  int clicked = 0;
  lv().clicked = [&](int32_t) { ++clicked; };
  lv().keyboard_select(4);
  EXPECT_EQ(lv().SelectedIndex(), 4);  // the earlier selection is gone
  lv().keyboard_select(9);             // beyond the items: nothing moves
  EXPECT_EQ(lv().SelectedIndex(), 4);
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(w->clicks.empty());
}

TEST_F(ListViews, ClickSelectsAndDeleteItemsEmpties) {
  lv().click(3);
  EXPECT_EQ(lv().SelectedIndex(), 3);
  // The selection follows its item: deleting item 1 moves the selected third item to position 2.
  lv().DeleteItem(1);
  EXPECT_EQ(lv().SelectedIndex(), 2);
  lv().DeleteItems();
  EXPECT_EQ(lv().TotalItems(), 0);
  EXPECT_EQ(lv().SelectedIndex(), 0);
}

}  // namespace
