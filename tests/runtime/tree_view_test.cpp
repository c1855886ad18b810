// Tree view items: handles, copy semantics of the item record, subtree deletion,
// navigation, and the events a person's clicks and expansions raise.
#include "runtime/tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

class w_tree : public rt::Window {
 public:
  w_tree() {
    tv_1.clicked = [this](rt::TreeHandle h) {
      // The selection is read inside the event, so the log line shows whether the tree had already
      // moved it when the handler ran.
      log.push_back("clicked " + std::to_string(h) + " sel " +
                    std::to_string(tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0)));
    };
    tv_1.rightclicked = [this](rt::TreeHandle h) {
      log.push_back("rightclicked " + std::to_string(h));
    };
    tv_1.itemexpanded = [this](rt::TreeHandle h) {
      // The item is read back during the event, so the logged 1 or 0 is the state the tree holds
      // at that moment, not one noted later.
      rt::TreeViewItem it;
      tv_1.GetItem(h, it);
      log.push_back("expanded " + std::to_string(h) + " " + std::to_string(it.Expanded));
    };
    tv_1.itemcollapsed = [this](rt::TreeHandle h) {
      log.push_back("collapsed " + std::to_string(h));
    };
  }
  rt::TreeView tv_1{this, "tv_1"};
  std::vector<std::string> log;
};

// Each test starts with the same five items: a and b at the top, a1 and a2 under a, and a11 under
// a1.
class TreeViews : public rt::testing::RuntimeTest {
 protected:
  TreeViews() {
    rt::classes().add_window<w_tree>("w_tree");
    rt::Open("w_tree");
    w = dynamic_cast<w_tree*>(rt::classes().global_window("w_tree"));
    // One record serves all five inserts. The tree keeps a copy, so changing the label here
    // afterwards leaves the stored items alone; fields not changed carry over, which is why a1, a2
    // and a11 share label and data.
    rt::TreeViewItem test;
    test.Label = "文件类型";
    test.Data = base::Value("001");
    test.PictureIndex = 1;
    test.SelectedPictureIndex = 2;
    // Parent 0 stands for the top level. The handle returned is what later inserts name as their
    // parent.
    a = tv().InsertItemLast(0, test);
    test.Label = "收文";
    test.Data = base::Value("001001");
    a1 = tv().InsertItemLast(a, test);
    a2 = tv().InsertItemLast(a, test);
    a11 = tv().InsertItemLast(a1, test);
    test.Label = "发文";
    b = tv().InsertItemLast(0, test);
  }
  rt::TreeView& tv() { return w->tv_1; }
  w_tree* w = nullptr;
  rt::TreeHandle a = 0, a1 = 0, a2 = 0, a11 = 0, b = 0;
};

TEST_F(TreeViews, ItemsKeepInsertionOrderAndLevels) {
  EXPECT_EQ(tv().children(0), (std::vector<rt::TreeHandle>{a, b}));
  EXPECT_EQ(tv().children(a), (std::vector<rt::TreeHandle>{a1, a2}));
  rt::TreeViewItem it;
  ASSERT_EQ(tv().GetItem(a11, it), 1);
  // Levels count from 1 at the top: a is 1, a1 is 2, a11 is 3.
  EXPECT_EQ(it.Level, 3);
  EXPECT_EQ(it.Label, "收文");
  EXPECT_EQ(it.Data.text(), "001001");
  EXPECT_FALSE(it.Expanded);
  // A parent handle the tree does not know adds nothing and answers -1.
  EXPECT_EQ(tv().InsertItemLast(999, it), -1);
}

// A record written in place is stored as a copied one would be: the tree sets the handle,
// the level and the expansion. Under no item nothing is written.
TEST_F(TreeViews, AnItemWrittenInPlaceIsStoredAsACopiedOne) {
  rt::TreeViewItem copy;
  copy.Label = "第五级会议纪要分类";
  copy.Data = base::Value("001001001");
  copy.PictureIndex = 5;
  copy.SelectedPictureIndex = 6;
  // Level, handle, expansion and selection are given values that cannot be right for the new item,
  // so the checks below fail if the tree takes them over from the record.
  copy.Level = 9;
  copy.ItemHandle = 77;
  copy.Expanded = true;
  copy.Selected = true;
  // Counts the calls of the writer, to show at the end that a refused insert never reaches it.
  int writes = 0;
  const auto write = [&](rt::TreeViewItem& record) {
    ++writes;
    record = copy;
  };
  // The same record goes in twice, once through the writer and once as a copy, so the two stored
  // items can be compared field by field.
  const rt::TreeHandle h = tv().emplace_last(a11, copy.Label, write);
  const rt::TreeHandle copied = tv().InsertItemLast(a11, copy);
  ASSERT_GT(h, 0);
  EXPECT_EQ(tv().children(a11), (std::vector<rt::TreeHandle>{h, copied}));
  rt::TreeViewItem it, want;
  ASSERT_EQ(tv().GetItem(h, it), 1);
  ASSERT_EQ(tv().GetItem(copied, want), 1);
  EXPECT_EQ(it.Label, want.Label);
  EXPECT_EQ(it.Data, want.Data);
  EXPECT_EQ(it.PictureIndex, 5);
  EXPECT_EQ(it.SelectedPictureIndex, 6);
  // One below a11, which is on level 3; the 9 in the record is gone.
  EXPECT_EQ(it.Level, 4);
  EXPECT_EQ(it.ItemHandle, h);
  EXPECT_FALSE(it.Expanded);
  EXPECT_FALSE(it.Selected);
  EXPECT_EQ(tv().emplace_last(999, copy.Label, write), -1);
  // Still 1 from the first insert: the unknown parent 999 was turned down before the writer was
  // called.
  EXPECT_EQ(writes, 1);
}

TEST_F(TreeViews, GetItemCopiesAndAFailedReadLeavesTheRecordAlone) {
  rt::TreeViewItem it;
  tv().GetItem(b, it);
  it.Label = "改名";
  rt::TreeViewItem again;
  tv().GetItem(b, again);
  EXPECT_EQ(again.Label, "发文");  // the record is a copy
  ASSERT_EQ(tv().SetItem(b, it), 1);
  tv().GetItem(b, again);
  EXPECT_EQ(again.Label, "改名");

  rt::TreeViewItem kept;
  // A marker text: if a failed read wrote to the record, even just to reset it, the label would no
  // longer be "kept".
  kept.Label = "kept";
  EXPECT_LT(tv().GetItem(-1, kept), 0);
  EXPECT_LT(tv().GetItem(12345, kept), 0);
  EXPECT_EQ(kept.Label, "kept");
  EXPECT_LT(tv().SetItem(12345, kept), 0);
}

// A record read from an item with children and inserted or set again brings no children.
TEST_F(TreeViews, ChildrenTellsWhetherTheItemHasChildrenNow) {
  rt::TreeViewItem it;
  ASSERT_EQ(tv().GetItem(a, it), 1);
  EXPECT_TRUE(it.Children);
  // The record says Children is true, as read from a. The new item has none of its own, so the
  // flag must be worked out from the tree and not stored from the record.
  const rt::TreeHandle empty = tv().InsertItemLast(0, it);
  tv().SetItem(b, it);
  for (rt::TreeHandle h : {empty, b, a11}) {
    ASSERT_EQ(tv().GetItem(h, it), 1);
    EXPECT_FALSE(it.Children) << h;
  }
  // a11 was the only child of a1, so the flag of a1 has to turn false with this delete.
  tv().DeleteItem(a11);
  ASSERT_EQ(tv().GetItem(a1, it), 1);
  EXPECT_FALSE(it.Children);
}

TEST_F(TreeViews, DeleteItemRemovesTheSubtreeAndZeroRemovesEverything) {
  // The selected item lies inside the subtree about to go, so the delete must also drop the
  // selection; the current item is -1 afterwards.
  tv().SelectItem(a11);
  ASSERT_EQ(tv().DeleteItem(a1), 1);
  rt::TreeViewItem it;
  EXPECT_LT(tv().GetItem(a11, it), 0);
  EXPECT_EQ(tv().children(a), std::vector<rt::TreeHandle>{a2});
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::CurrentTreeItem, 0), -1);
  rt::TreeHandle c = tv().InsertItemLast(a, it);
  EXPECT_NE(c, a1);  // handles are not reused
  // Handle 0 means the whole tree here, just as it means the top level as a parent.
  ASSERT_EQ(tv().DeleteItem(0), 1);
  EXPECT_EQ(tv().item_count(), 0);
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::RootTreeItem, 0), -1);
}

// Siblings keep their order through inserts at either end and deletes anywhere, in a tree
// large enough to hold its items in more than one block.
TEST_F(TreeViews, SiblingsKeepTheirOrderThroughInsertsAndDeletes) {
  // The model list mirrors the children of a and starts with the two the fixture made; each change
  // to the tree below is repeated on it.
  std::vector<rt::TreeHandle> want{a1, a2};
  rt::TreeViewItem it;
  for (int i = 0; i < 600; ++i) {
    it.Label = "第" + std::to_string(i);
    // Every third item goes to the front: 200 in front and 400 at the end, which with a1 and a2
    // makes 602 children.
    const bool first = i % 3 == 0;
    const rt::TreeHandle h = first ? tv().InsertItemFirst(a, it) : tv().InsertItemLast(a, it);
    want.insert(first ? want.begin() : want.end(), h);
  }
  // Each position counts in the list as already shortened. The four deletes hit the first, the
  // last, one in the middle and the second child, leaving 598.
  for (int from : {0, -1, 300, 1}) {  // -1: the last
    const size_t at = from < 0 ? want.size() - 1 : static_cast<size_t>(from);
    ASSERT_EQ(tv().DeleteItem(want[at]), 1);
    want.erase(want.begin() + static_cast<long>(at));
  }
  // Inserting at both ends after both end items were deleted shows that the tree knows its new
  // first and last child. The list is back to 600.
  want.push_back(tv().InsertItemLast(a, it));
  want.insert(want.begin(), tv().InsertItemFirst(a, it));
  EXPECT_EQ(tv().children(a), want);
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::ChildTreeItem, a), want.front());
  for (size_t i = 0; i < want.size(); ++i) {
    // Walks the siblings in both directions against the model; at either end the answer is -1 and
    // not a wrap to the other side.
    EXPECT_EQ(tv().FindItem(rt::TreeNavigation::NextTreeItem, want[i]),
              i + 1 < want.size() ? want[i + 1] : -1);
    EXPECT_EQ(tv().FindItem(rt::TreeNavigation::PreviousTreeItem, want[i]),
              i > 0 ? want[i - 1] : -1);
  }
  ASSERT_EQ(tv().GetItem(want[want.size() / 2], it), 1);
  EXPECT_EQ(it.Level, 2);
  // 600 children of a and the three items named at the end of the line make 603.
  EXPECT_EQ(tv().item_count(), static_cast<int32_t>(want.size()) + 3);  // a, a11, b
  EXPECT_EQ(tv().children(0), (std::vector<rt::TreeHandle>{a, b}));
}

// Each item keeps its own label, against a model, through labels of every length (empty, and
// longer than many items' together), relabels to longer and shorter ones, deletes, and a
// tree emptied and filled again.
TEST_F(TreeViews, EachItemKeepsItsLabelThroughRelabelsAndDeletes) {
  std::vector<std::pair<rt::TreeHandle, std::string>> want;
  rt::TreeViewItem it;
  // Builds i % 41 equal letters followed by the number, so both length and content vary: 41 gives
  // no letters, 42 gives one "q" before the number. Item 250 is the single very long label.
  const auto label_of = [](int i) {
    if (i == 250) return std::string(20000, 'x');
    return std::string(static_cast<size_t>(i % 41), static_cast<char>('a' + i % 26)) + "第" +
           std::to_string(i);
  };
  const auto fill = [&] {
    for (int i = 0; i < 700; ++i) {
      it.Label = i % 100 == 7 ? std::string() : label_of(i);
      // Even items go to the top level, odd ones under the item just before them. As 0 is even,
      // want.back() is never read from an empty list, also when filling again after a clear.
      want.emplace_back(tv().InsertItemLast(i % 2 == 0 ? 0 : want.back().first, it), it.Label);
    }
  };
  // Compares both ways of reading a label, through a copied record and directly from the store,
  // for every item in the model.
  const auto check = [&] {
    for (const auto& [h, label] : want) {
      ASSERT_EQ(tv().GetItem(h, it), 1) << h;
      EXPECT_EQ(it.Label, label) << h;
      EXPECT_EQ(tv().stored_label(h), label) << h;
    }
  };
  fill();
  check();
  // The even ones, 4, 250 and 500, grow; the odd ones are cut to half their bytes. Item 3 has 7
  // bytes and keeps "ddd"; item 7 is empty and stays so. The cuts at 3 and 251 fall before the
  // multibyte character.
  for (size_t i : {3u, 4u, 7u, 250u, 251u, 500u}) {
    ASSERT_EQ(tv().GetItem(want[i].first, it), 1);
    it.Label =
        i % 2 == 0 ? it.Label + "，再加一段更长的名称" : it.Label.substr(0, it.Label.size() / 2);
    ASSERT_EQ(tv().SetItem(want[i].first, it), 1);
    want[i].second = it.Label;
  }
  check();
  ASSERT_EQ(tv().DeleteItem(want[100].first), 1);
  // Until now position and number are the same, so 100 is a top item and 101 its only child. Both
  // leave the model because the tree deletes the subtree.
  want.erase(want.begin() + 100, want.begin() + 102);  // with its child
  check();
  EXPECT_EQ(tv().stored_label(-1), "");
  // The second fill runs on an emptied tree, so labels left over from the first one would show up
  // in the last check.
  ASSERT_EQ(tv().DeleteItem(0), 1);
  want.clear();
  fill();
  check();
}

TEST_F(TreeViews, FindItemNavigates) {
  struct Case {
    rt::TreeNavigation how;
    rt::TreeHandle from, want;
  };
  // Next and previous stay among siblings: from a the next item is b, not its child a1. An item
  // that does not exist, an unknown start and a missing selection all answer -1.
  const Case cases[] = {
      {rt::TreeNavigation::RootTreeItem, 0, a},     {rt::TreeNavigation::ParentTreeItem, a11, a1},
      {rt::TreeNavigation::ParentTreeItem, a, -1},  {rt::TreeNavigation::ParentTreeItem, -1, -1},
      {rt::TreeNavigation::ChildTreeItem, a, a1},   {rt::TreeNavigation::ChildTreeItem, b, -1},
      {rt::TreeNavigation::NextTreeItem, a1, a2},   {rt::TreeNavigation::NextTreeItem, a2, -1},
      {rt::TreeNavigation::NextTreeItem, a, b},     {rt::TreeNavigation::PreviousTreeItem, b, a},
      {rt::TreeNavigation::CurrentTreeItem, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tv().FindItem(c.how, c.from), c.want) << static_cast<int>(c.how) << " " << c.from;
  }
}

TEST_F(TreeViews, ClickSelectsFirstRightClickLeavesTheSelection) {
  // The three steps build on each other. The last click hits no item and leaves the selection as
  // it is, so its log line still naming a1 also proves that the right click did not select b.
  tv().click(a1);
  tv().right_click(b);
  tv().click(0);  // beside every item
  EXPECT_EQ(w->log,
            (std::vector<std::string>{
                "clicked " + std::to_string(a1) + " sel " + std::to_string(a1),
                "rightclicked " + std::to_string(b), "clicked 0 sel " + std::to_string(a1)}));
}

TEST_F(TreeViews, ExpandAndCollapseEventsRunAfterTheChange) {
  // The selection is put outside the branch being opened and closed, to show afterwards that
  // neither step moved it.
  tv().SelectItem(b);
  tv().user_expand(a);
  tv().user_collapse(a);
  tv().user_collapse(a);  // already collapsed: nothing
  EXPECT_EQ(w->log, (std::vector<std::string>{"expanded " + std::to_string(a) + " 1",
                                              "collapsed " + std::to_string(a)}));
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::CurrentTreeItem, 0), b);
  // Opens the levels below a as well. With a1 expanded the next visible item after it is its child
  // a11; were it collapsed, that would be a2.
  tv().ExpandAll(a);
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::NextVisibleTreeItem, a1), a11);
}

TEST_F(TreeViews, KeyboardSelectionChangesTheSelectionWithoutAClick) {
  tv().keyboard_select(a2);
  EXPECT_EQ(tv().FindItem(rt::TreeNavigation::CurrentTreeItem, 0), a2);
  // The clicked handler logs each call, so an empty log shows that it did not run.
  EXPECT_TRUE(w->log.empty());
}

}  // namespace
