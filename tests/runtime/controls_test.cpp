// Controls in a small window: edits (modified before losefocus, typed limits), check boxes
// and radio buttons, tabs, edit masks, drop-down lists, and drag and drop started from the
// mouse flags a handler tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/check_box.h"
#include "runtime/class_registry.h"
#include "runtime/command_button.h"
#include "runtime/drop_down_list_box.h"
#include "runtime/edit_mask.h"
#include "runtime/list_view.h"
#include "runtime/radio_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/tree_view.h"
#include "runtime/window_manager.h"

namespace {

// The handlers of the window below write here as they run, and the tests compare the whole list,
// so an extra event fails a test as surely as a missing one.
std::vector<std::string> g_log;

struct tabpage_1_t : rt::TabPage {
  explicit tabpage_1_t(rt::Tab* t) : rt::TabPage(t, "tabpage_1", "基本属性") {}
  rt::SingleLineEdit sle_3{this, "sle_3"};
};

class w_controls : public rt::Window {
 public:
  w_controls() {
    sle_1.modified = [] { g_log.push_back("sle_1.modified"); };
    sle_1.losefocus = [] { g_log.push_back("sle_1.losefocus"); };
    cb_1.clicked = [] { g_log.push_back("cb_1.clicked"); };
    cbx_1.clicked = [this] { g_log.push_back("cbx_1 " + std::to_string(cbx_1.Checked.get())); };
    tab_1.selectionchanged = [](int32_t o, int32_t n) {
      g_log.push_back("tab " + std::to_string(o) + "->" + std::to_string(n));
    };
    ddlb_1.selectionchanged = [this](int32_t i) {
      g_log.push_back("ddlb " + ddlb_1.Text.get() + std::to_string(i));
    };
    // The list starts a drag only with the left button and Ctrl held.
    lv_1.mousemove = [this](int32_t flags, int32_t, int32_t) {
      // An exact comparison: any further button or key in the flags prevents the drag. A row must
      // be selected as well, since the drag carries the selection.
      if (flags == rt::kMouseLeft + rt::kMouseCtrl && lv_1.SelectedIndex() > 0)
        lv_1.Drag(rt::DragMode::Begin);
    };
    tv_1.dragdrop = [](rt::Control* source, int64_t handle) {
      g_log.push_back("drop from " + (source ? source->name() : std::string("?")) + " on " +
                      std::to_string(handle));
    };
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::CommandButton cb_1{this, "cb_1", "确    定"};
  rt::CheckBox cbx_1{this, "cbx_1"};
  rt::RadioButton rb_1{this, "rb_1"};
  rt::RadioButton rb_2{this, "rb_2"};
  rt::EditMask em_1{this, "em_1", "yyyy/mm/dd", rt::MaskDataType::Date};
  rt::EditMask em_2{this, "em_2", "#####", rt::MaskDataType::Number};
  rt::DropDownListBox ddlb_1{this, "ddlb_1"};
  rt::Tab tab_1{this, "tab_1"};
  // Pages attach to tab_1 in their constructors, so they must be declared after it. Members are
  // built in the order of declaration, which also numbers the pages 1 to 3.
  tabpage_1_t tabpage_1{&tab_1};
  rt::TabPage tabpage_2{&tab_1, "tabpage_2", "关键词"};
  rt::TabPage tabpage_3{&tab_1, "tabpage_3", "范围"};
  rt::ListView lv_1{this, "lv_1"};
  rt::TreeView tv_1{this, "tv_1"};
};

class Controls : public rt::testing::RuntimeTest {
 protected:
  // Each test gets a newly opened window and an empty log, and reaches the controls through the
  // concrete class.
  Controls() {
    g_log.clear();
    rt::classes().add_window<w_controls>("w_controls");
    rt::Open("w_controls");
    w = dynamic_cast<w_controls*>(rt::classes().global_window("w_controls"));
  }
  w_controls* w = nullptr;
};

TEST_F(Controls, ModifiedRunsBeforeLosefocusOnlyForAChangedText) {
  w->sle_1.type("abc");
  // The click takes the focus from the edit first, so modified and losefocus are both logged
  // before the button's own clicked.
  w->click("cb_1");
  w->sle_1.type("abc");  // the same text again: not modified
  w->click("cb_1");
  EXPECT_EQ(g_log, (std::vector<std::string>{"sle_1.modified", "sle_1.losefocus", "cb_1.clicked",
                                             "sle_1.losefocus", "cb_1.clicked"}));
}

TEST_F(Controls, AWindowAskedToCloseHearsWhatItsFocusedEditWasTyped) {
  w->sle_1.type("abc");
  EXPECT_EQ(rt::Close(*w), 1);
  // Closing still delivers the typed change, but logs no losefocus, unlike a move to another
  // control.
  EXPECT_EQ(g_log, (std::vector<std::string>{"sle_1.modified"}));
}

TEST_F(Controls, TypedTextIsCutToTheLimitInCharactersScriptsAreNot) {
  w->sle_1.Limit = 6;
  // Eight characters are cut to six. Each takes three bytes in UTF-8, so a limit counted in bytes
  // would have kept only two.
  w->sle_1.type("文件分类编码名称");
  EXPECT_EQ(w->sle_1.Text.get(), "文件分类编码");
  w->sle_1.Text = "a script may set more";
  EXPECT_EQ(w->sle_1.Text.get(), "a script may set more");
}

TEST_F(Controls, CheckBoxChangesBeforeClickedRadioButtonsExcludeEachOther) {
  w->click("cbx_1");
  w->click("cbx_1");
  // The handler logs the state it sees: 1 on the first click shows that the box changed before
  // clicked ran.
  EXPECT_EQ(g_log, (std::vector<std::string>{"cbx_1 1", "cbx_1 0"}));
  w->click("rb_1");
  w->click("rb_2");
  EXPECT_FALSE(w->rb_1.Checked.get());
  EXPECT_TRUE(w->rb_2.Checked.get());
}

TEST_F(Controls, TabStartsOnPageOneAndADisabledPageCannotComeToTheFront) {
  EXPECT_EQ(w->tab_1.SelectedTab.get(), 1);
  EXPECT_EQ(w->tab_1.page_count(), 3);
  EXPECT_EQ(w->find_control("sle_3"), &w->tabpage_1.sle_3);
  // The edit sits on a page inside the tab, yet both the search by name and the parent lookup
  // cross those levels to the window.
  EXPECT_EQ(w->tabpage_1.sle_3.ParentWindow(), w);
  w->tabpage_3.Enabled = false;
  w->sle_1.type("x");
  // The disabled page is refused without a selectionchanged, so the log goes straight from page 1
  // to page 2.
  w->tab_1.select_tab(3);
  w->tab_1.select_tab(2);
  EXPECT_EQ(w->tab_1.SelectedTab.get(), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sle_1.modified", "sle_1.losefocus", "tab 1->2"}));
}

TEST_F(Controls, EditMaskKeepsWhatFitsAndTellsAValidDate) {
  struct Case {
    const char* typed;
    int32_t valid;
  };
  // 2003/02/30 fits the mask digit by digit but is no calendar date, so GetData answers -1, as it
  // does for an empty field.
  for (const Case& c : {Case{"2003/09/23", 1}, Case{"2003/02/30", -1}, Case{"", -1}}) {
    w->em_1.type(c.typed);
    // Starts from another date, so that the valid case proves GetData wrote its result.
    base::Date d{1999, 1, 1};
    EXPECT_EQ(w->em_1.GetData(d), c.valid) << c.typed;
    if (c.valid == 1) {
      EXPECT_EQ(d, (base::Date{2003, 9, 23}));
    }
  }
  // The letter is dropped without taking a place, then the five places of the mask fill up: 12345
  // stays and 67 is lost.
  w->em_2.type("12a34567");
  EXPECT_EQ(w->em_2.Text.get(), "12345");
}

TEST_F(Controls, DropDownListPickRaisesSelectionChangedScriptSelectDoesNot) {
  w->ddlb_1.AddItem("文本");
  w->ddlb_1.AddItem("日期");
  // SelectItem is the script's way and raises nothing; select stands for a person's pick and
  // raises the event, so only the second entry is logged.
  w->ddlb_1.SelectItem(1);
  w->ddlb_1.select(2);
  EXPECT_EQ(g_log, std::vector<std::string>{"ddlb 日期2"});
  // The beginning of an entry is enough to find it, and starting from 0 searches the list from its
  // first entry.
  EXPECT_EQ(w->ddlb_1.FindItem("日", 0), 2);

  w->ddlb_1.type("数字");  // no edit to type into
  EXPECT_EQ(w->ddlb_1.Text.get(), "日期");
  w->ddlb_1.AllowEdit = true;
  w->ddlb_1.type("数字");
  EXPECT_EQ(w->ddlb_1.Text.get(), "数字");
  // Typed text belongs to no entry, so the index falls back to 0.
  EXPECT_EQ(w->ddlb_1.SelectedIndex(), 0);
  EXPECT_EQ(g_log.size(), 1u);  // typing is no pick
}

TEST_F(Controls, DropDownListEntriesKeepTheirDataAsEntriesComeAndGo) {
  // Two entries share their text, so only their position can tell which data belongs to which.
  w->ddlb_1.AddItem("档案", "002");
  w->ddlb_1.AddItem("档案", "003");
  // Inserting at 1 pushes the others down: 002 moves to position 2 and 003 to position 3, each
  // with its data.
  w->ddlb_1.InsertItem("公文", 1, "001");
  w->ddlb_1.AddItem("无码");
  const std::vector<std::string> data = {"001", "002", "003", ""};
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(w->ddlb_1.item_data(i), data[i - 1]) << i;
  // Answers the number of entries left. The second 档案 moves up and must bring 003 along; position
  // 4 no longer exists, so its data reads as empty, as it does for position 0.
  EXPECT_EQ(w->ddlb_1.DeleteItem(2), 3);
  EXPECT_EQ(w->ddlb_1.item_text(2), "档案");
  EXPECT_EQ(w->ddlb_1.item_data(2), "003");
  EXPECT_EQ(w->ddlb_1.item_data(0), "");
  EXPECT_EQ(w->ddlb_1.item_data(4), "");
  w->ddlb_1.Reset();
  EXPECT_EQ(w->ddlb_1.item_data(1), "");
}

TEST_F(Controls, DragStartsOnlyWithTheFlagsTheHandlerTestsAndDropsOnTheTarget) {
  w->lv_1.AddItem("0000000001", 1);
  // The click selects the row, without which the handler would refuse even the right flags.
  w->lv_1.click(1);
  w->lv_1.mouse_move(rt::kMouseLeft, 10, 10);
  EXPECT_EQ(rt::DraggedObject(), nullptr);
  w->tv_1.drop(5);  // nothing is dragged: no drop
  // 9 is Left plus Ctrl, the sum the handler compares with.
  w->lv_1.mouse_move(9, 10, 10);
  EXPECT_EQ(rt::DraggedObject(), &w->lv_1);
  w->tv_1.drag_over(5);
  // The drop hands the target the dragged control and the item's handle, then ends the drag.
  // Passing over the item with drag_over logs nothing.
  w->tv_1.drop(5);
  EXPECT_EQ(rt::DraggedObject(), nullptr);
  EXPECT_EQ(g_log, std::vector<std::string>{"drop from lv_1 on 5"});
}

}  // namespace
