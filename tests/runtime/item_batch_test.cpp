// A batch of item changes reaches a control's peer as one change of all items when the
// outermost batch ends, and not at all when nothing changed; other changes pass at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/list_view.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/tree_view.h"
#include "runtime/window.h"

namespace {

class Recorder : public rt::Peer {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void changed(rt::Property property, int64_t detail) override {
    log_.push_back((property == rt::Property::Items       ? "items "
                    : property == rt::Property::Selection ? "selection "
                                                          : "other ") +
                   std::to_string(detail));
  }

 private:
  std::vector<std::string>& log_;
};

class w_lists : public rt::Window {
 public:
  rt::TreeView tv_1{this, "tv_1"};
  rt::ListView lv_1{this, "lv_1"};
};

class ItemBatches : public rt::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    w.tv_1.set_peer(std::make_unique<Recorder>(tree_log));
    w.lv_1.set_peer(std::make_unique<Recorder>(list_log));
  }
  w_lists w;
  std::vector<std::string> tree_log, list_log;
};

TEST_F(ItemBatches, AFillReachesThePeerOnceWhenTheOutermostBatchEnds) {
  rt::TreeViewItem item;
  rt::TreeHandle first = 0;
  {
    const rt::ItemBatch batch(w.tv_1);
    item.Label = "公文";
    first = w.tv_1.InsertItemLast(0, item);
    {
      const rt::ItemBatch inner(w.tv_1);
      item.Label = "通知";
      w.tv_1.InsertItemLast(first, item);
    }
    w.tv_1.SelectItem(first);
    w.tv_1.ExpandItem(first);
    w.tv_1.DeleteItem(w.tv_1.InsertItemLast(0, item));
    w.tv_1.Visible = false;  // not about the items: told at once
    EXPECT_EQ(tree_log, (std::vector<std::string>{"other -1"}));
  }
  EXPECT_EQ(tree_log, (std::vector<std::string>{"other -1", "items -1"}));
  EXPECT_EQ(w.tv_1.item_count(), 2);
  // afterwards each change is told again as it happens
  w.tv_1.InsertItemLast(0, item);
  EXPECT_EQ(tree_log.back(), "items 4");
}

TEST_F(ItemBatches, ABatchWithoutItemChangesTellsNothingAndEachControlHasItsOwn) {
  {
    const rt::ItemBatch tree(w.tv_1);
    const rt::ItemBatch list(w.lv_1);
    w.lv_1.AddItem("0000000001\t年度报告", 1);
    w.lv_1.AddItem("0000000002\t会议纪要", 1);
  }
  EXPECT_TRUE(tree_log.empty());
  EXPECT_EQ(list_log, (std::vector<std::string>{"items -1"}));
  EXPECT_EQ(w.lv_1.item_text(2, 2), "会议纪要");
}

}  // namespace
