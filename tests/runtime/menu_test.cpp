// Menus: items by position and name, a descendant's items after its ancestor's, pop-up
// menus whose items call the window that popped them up by name, and items that cannot be
// chosen.
#include "runtime/menu.h"

#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

class m_base : public rt::Menu {
 public:
  // The members below are initialised before this body runs, so m_insert already refers to its
  // item here. The handler looks for the window only when it is clicked.
  m_base() {
    m_insert.clicked = [this] { call("insertrow"); };
  }
  // Members are initialised in the order of their declaration, and each add appends. That order
  // therefore fixes the positions: m_file is Item(1), m_edit is Item(2), and m_insert is the third
  // item in m_edit. A parent must stand before its children.
  rt::Menu& m_file = add("m_file", "&F文件");
  rt::Menu& m_new = m_file.add("m_new", "&N新建");
  rt::Menu& m_edit = add("m_edit", "&E编辑");
  rt::Menu& m_cancel = m_edit.add("m_cancel", "撤销");
  rt::Menu& m_21 = m_edit.add("m_-21", "-");
  rt::Menu& m_insert = m_edit.add("m_insert", "&I插入");

 protected:
  // A menu without a parent window ignores the click.
  void call(const char* fn) {
    if (rt::Window* w = ParentWindow()) w->call_function(fn);
  }
};

class m_derived : public m_base {
 public:
  // m_model is declared below but is ready here, because all members are initialised before the
  // constructor body. The items of m_base came even earlier, as a base class is built first.
  m_derived() { m_model.add("m_wjlx", "文件类型"); }
  rt::Menu& m_model = add("m_model", "&M管理");
};

class m_popup : public rt::Menu {
 public:
  m_popup() {
    // The handlers capture fn by value. It points to a string literal, so it stays valid after the
    // loop.
    for (const char* fn : {"insertrow", "erase", "save", "open_xj"}) {
      add(fn, fn).clicked = [this, fn] {
        if (rt::Window* w = ParentWindow()) w->call_function(fn);
      };
    }
  }
};

class w_host : public rt::Window {
 public:
  w_host() {
    // open_xj is left out on purpose of the test that chooses it: the menu offers it but this
    // window doesn't define it.
    for (const char* fn : {"insertrow", "erase", "save"}) {
      define_function(fn, [this, fn] {
        calls.push_back(fn);
        return 0;
      });
    }
  }
  std::vector<std::string> calls;
};

class Menus : public rt::testing::RuntimeTest {
 protected:
  Menus() { rt::classes().add_window<w_host>("w_host"); }
};

TEST(MenuItems, ADescendantAddsItsItemsAfterItsAncestors) {
  m_derived m;
  ASSERT_EQ(m.item_count(), 3);
  EXPECT_EQ(m.Item(1).name(), "m_file");
  EXPECT_EQ(m.Item(3).name(), "m_model");
  // The position and the named member lead to the same object and not to a copy, which lets the
  // next test write through one and read through the other.
  EXPECT_EQ(&m.Item(2).Item(3), &m.m_insert);
  EXPECT_EQ(m.find("m_wjlx"), &m.m_model.Item(1));
  EXPECT_THROW(m.Item(4), std::out_of_range);
}

TEST(MenuItems, DisplayTextIsNotTheCaption) {
  m_base m;
  m.Item(2).Item(3).ToolbarItemText = "新增";
  EXPECT_EQ(m.m_insert.Text.get(), "&I插入");
  EXPECT_EQ(m.m_insert.ToolbarItemText.get(), "新增");
}

TEST_F(Menus, PopupItemsCallTheWindowThatPoppedThemUpByName) {
  rt::Open("w_host");
  auto* w = dynamic_cast<w_host*>(rt::classes().global_window("w_host"));
  m_popup pop;
  // The answers are queued before the menus pop up, and each PopMenu takes the next one: 2 chooses
  // erase, 4 chooses open_xj.
  display.expect_popmenu(2);
  display.expect_popmenu(4);  // open_xj: the window lacks it, nothing happens
  pop.PopMenu(w->PointerX(), w->PointerY(), w);
  pop.PopMenu(0, 0, w);
  EXPECT_EQ(w->calls, std::vector<std::string>{"erase"});
}

// A sheet pops its menu up at the frame's pointer: the position is the frame's, the items
// still call the sheet.
TEST_F(Menus, APopupShownAtAnotherWindowsPositionCallsItsParent) {
  rt::Open("w_host");
  auto* w = dynamic_cast<w_host*>(rt::classes().global_window("w_host"));
  rt::Window elsewhere;
  m_popup pop;
  display.set_pointer_position(120, 340);
  display.expect_popmenu(1);
  display.expect_popmenu(3);
  // The third argument receives the calls, and the fourth is the window the position belongs to.
  // Without a fourth, the parent is the origin, as the second popup shows.
  pop.PopMenu(elsewhere.PointerX(), elsewhere.PointerY(), w, &elsewhere);
  pop.PopMenu(5, 6, w);
  ASSERT_EQ(display.popups().size(), 2u);
  EXPECT_EQ(display.popups()[0].origin, &elsewhere);
  EXPECT_EQ(display.popups()[0].x, 120);
  EXPECT_EQ(display.popups()[0].y, 340);
  EXPECT_EQ(display.popups()[1].origin, w);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"insertrow", "save"}));
}

TEST_F(Menus, DisabledOrHiddenItemsAndTheirChildrenCannotBeChosen) {
  rt::Open("w_host");
  auto* w = dynamic_cast<w_host*>(rt::classes().global_window("w_host"));
  auto menu = std::make_unique<m_base>();
  // The reference is taken before the move. It stays valid because only the ownership passes to
  // the window; the menu object itself doesn't move.
  m_base& m = *menu;
  w->ChangeMenu(std::move(menu));
  m.m_insert.Enabled = false;
  EXPECT_FALSE(m.m_insert.select());
  m.m_insert.Enabled = true;
  // m_insert is enabled and visible itself here, so the refusal comes from its hidden parent.
  m.m_edit.Visible = false;
  EXPECT_FALSE(m.m_insert.select());
  m.m_edit.Visible = true;
  EXPECT_TRUE(m.m_insert.select());
  // One call in all: the two refused choices didn't run the handler.
  EXPECT_EQ(w->calls, std::vector<std::string>{"insertrow"});
}

}  // namespace
