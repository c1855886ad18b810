// The suite's frame menu, pop-up menus, opensheetwin and the sheet ancestors' rights checks,
// on a small frame of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/globals.h"
#include "runtime/mdi_client.h"
#include "runtime/window_manager.h"
#include "suite/m_fjcl.h"
#include "suite/m_main_mid.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/m_rb_tool.h"
#include "suite/opensheetwin.h"
#include "suite/rights.h"
#include "suite/w_tycl1.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// Opens test sheets on a small MDI frame that carries the suite's real menu, selects menu items
// and checks what reached the sheets. The test sheets' functions do no work: they append
// "title:function" to this shared list, which SetUp clears and the tests clear again between
// steps. SetUp also registers the window classes, because opensheetwin opens sheets by class name.
// The user must be set before a TestSheet opens, since it asks for its rights while opening. The
// last test calls the suite's functions by name, without a frame.
std::vector<std::string> calls;

class TestFrame : public rt::Window {
 public:
  TestFrame() : rt::Window(rt::WindowType::MDIHelp) {
    // Installed in the constructor so that open() already finds the menu in MenuID().
    ChangeMenu(std::make_unique<suite::m_main_mid>());
  }
  rt::MdiClient mdi_1{this, "mdi_1"};
  int32_t open() override {
    suite::m_id = MenuID();
    return 0;
  }
};

// A code-table sheet that records the functions the frame calls and asks for two rights.
class TestSheet : public suite::w_tycl1 {
 public:
  TestSheet() {
    for (const char* fn : {"new", "retrievedw", "print", "open_xj", "insertrow", "erase", "save",
                           "saveas", "search", "process"}) {
      // fn is copied: it points to a literal, which outlives the loop, whereas the loop variable
      // does not. Title is read when the function runs, as open_sheet sets it only after the sheet
      // has opened.
      define_function(fn, [this, fn] {
        calls.push_back(Title.get() + ":" + fn);
        return 0;
      });
    }
  }
  bool may_add = false;
  bool may_delete = false;
  int32_t open() override {
    // The ancestor's open runs first, and a nonzero answer from it leaves both flags false. ckgnjc
    // gets only the letter of the right, so the sheet it answers for must be known by then; the
    // ByName test sets that with set_rights_context.
    if (suite::w_tycl1::open() != 0) return 0;
    may_add = suite::ckgnjc("i");
    may_delete = suite::ckgnjc("d");
    return 0;
  }
  int32_t activate() override {
    suite::w_tycl1::activate();
    // Runs on each activation, after the ancestor's, so the menu is set again for this sheet
    // whenever it becomes active.
    suite::ckqx(w_m, rt::global("ckqxbl").as_str());
    return 0;
  }
};

// A sheet that asks for no rights: it never runs ckqx.
class PlainSheet : public suite::w_tycl {
 public:
  PlainSheet() {
    define_function("erase", [this] {
      calls.push_back(Title.get() + ":erase");
      return 0;
    });
  }
};

class FrameCommands : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    calls.clear();
    rt::classes().add_window<TestFrame>("w_test_frame");
    // The name matters: the rights tests depend on what the demo data grants zhangli on w_gjcdy.
    rt::classes().add_window<TestSheet>("w_gjcdy");
    rt::classes().add_window<PlainSheet>("w_test_plain");
    ASSERT_EQ(rt::Open(frame, "w_test_frame"), 1);
  }
  rt::Menu& item(const char* name) { return *frame->MenuID()->find(name); }
  // Opens a sheet and titles it afterwards, so the title is not yet there during open(). Answers
  // null when the active sheet is not a TestSheet.
  TestSheet* open_sheet(const char* title) {
    EXPECT_EQ(suite::opensheetwin("w_gjcdy", frame, suite::kSheetCascaded), 1);
    auto* sheet = dynamic_cast<TestSheet*>(frame->GetActiveSheet());
    if (sheet != nullptr) sheet->Title = title;
    return sheet;
  }
  rt::Window* frame = nullptr;
};

TEST_F(FrameCommands, InheritedItemsKeepTheirPositions) {
  rt::Menu& menu = *frame->MenuID();
  ASSERT_EQ(menu.item_count(), 4);
  const std::vector<std::vector<std::string>> expected = {
      {"m_new", "m_open", "m_-11", "m_print"},
      {"m_cancel", "m_-21", "m_insert", "m_delete", "m_save", "m_saveas", "m_search", "m_process"},
      {},
      {"m_vertical", "m_horizontal", "m_max", "m_quit", "m_exit", "m_31", "m_h", "m_f1", "m_-",
       "m_cancl", "m_settoolbar", "m_a"}};
  const char* top[] = {"m_file", "m_edit", "m_model", "m_win"};
  // Item() counts from 1, the expected lists from 0. The sizes are asserted first so that the
  // inner loop cannot ask for an item that is not there. m_model has no items at all.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu.Item(i + 1).name(), top[i]);
    ASSERT_EQ(menu.Item(i + 1).item_count(), static_cast<int>(expected[i].size()));
    for (std::size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_EQ(menu.Item(i + 1).Item(static_cast<int>(j) + 1).name(), expected[i][j]);
    }
  }
}

TEST_F(FrameCommands, CallTheActiveSheetsFunctionsByName) {
  log_in_as("admin", "manager");
  open_sheet("one");
  open_sheet("two");
  const std::pair<const char*, const char*> cases[] = {
      {"m_new", "new"},         {"m_open", "retrievedw"},  {"m_print", "print"},
      {"m_cancel", "open_xj"},  {"m_insert", "insertrow"}, {"m_delete", "erase"},
      {"m_save", "save"},       {"m_saveas", "saveas"},    {"m_search", "search"},
      {"m_process", "process"},
  };
  // The whole list is compared, so each item must call one function once, on "two", the sheet
  // opened last, and none on "one".
  for (const auto& [menu_item, fn] : cases) {
    calls.clear();
    EXPECT_TRUE(item(menu_item).select()) << menu_item;
    EXPECT_EQ(calls, std::vector<std::string>{std::string("two:") + fn}) << menu_item;
  }
}

TEST_F(FrameCommands, WithoutASheetOrFunctionNothingHappens) {
  // select() answers true even with no sheet to receive the call; only the empty list shows that
  // nothing ran.
  EXPECT_TRUE(item("m_insert").select());
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(suite::opensheetwin("w_qxgl_fxt", frame, suite::kSheetCascaded), 1);
  EXPECT_TRUE(item("m_save").select());
  EXPECT_TRUE(calls.empty());
}

TEST_F(FrameCommands, SheetsOpenAsNewInstancesAndUnknownClassesOpenNothing) {
  log_in_as("admin", "manager");
  open_sheet("one");
  open_sheet("two");
  EXPECT_EQ(frame->sheets().size(), 2u);
  EXPECT_EQ(suite::opensheetwin("w_no_such_sheet", frame, suite::kSheetCascaded), -1);
  EXPECT_EQ(frame->sheets().size(), 2u);
  // From a sheet, the sheet opens in that sheet's frame.
  EXPECT_EQ(suite::opensheetwin("w_gjcdy", frame->sheets()[0], suite::kSheetCascaded), 1);
  EXPECT_EQ(frame->sheets().size(), 3u);
  EXPECT_EQ(suite::opensheetwin("w_gjcdy", nullptr, suite::kSheetCascaded), -1);
}

TEST_F(FrameCommands, WindowItemsCloseTheSheetAndTheFrame) {
  log_in_as("admin", "manager");
  open_sheet("one");
  open_sheet("two");
  // m_quit closes only the active sheet, "two". A third is opened before m_f1 so that it has two
  // sheets to close at once. After m_exit the frame is gone, and its pointer may only be handed to
  // IsValid.
  item("m_quit").select();
  ASSERT_EQ(frame->sheets().size(), 1u);
  EXPECT_EQ(frame->GetActiveSheet()->Title.get(), "one");
  open_sheet("three");
  item("m_f1").select();
  EXPECT_TRUE(frame->sheets().empty());
  item("m_exit").select();
  EXPECT_FALSE(rt::IsValid(frame));
}

TEST_F(FrameCommands, WindowItemsArrangeTheSheets) {
  log_in_as("admin", "manager");
  // A size that divides evenly between two sheets: side by side each gets 3000 / 2 = 1500 in
  // width, one above the other 2000 / 2 = 1000 in height, and the second sheet starts where the
  // first ends.
  frame->Resize(3000, 2000);
  TestSheet* one = open_sheet("one");
  TestSheet* two = open_sheet("two");
  item("m_vertical").select();
  EXPECT_EQ(std::make_pair(one->X.get(), one->Width.get()),
            std::make_pair(int16_t{0}, int16_t{1500}));
  EXPECT_EQ(std::make_pair(two->X.get(), two->Height.get()),
            std::make_pair(int16_t{1500}, int16_t{2000}));
  item("m_horizontal").select();
  EXPECT_EQ(std::make_pair(two->Y.get(), two->Height.get()),
            std::make_pair(int16_t{1000}, int16_t{1000}));
  // m_max does not maximize: it leaves the second sheet at X 100 with a width of 2000. m_h is the
  // item that maximizes, and m_cancl goes back to normal.
  item("m_max").select();
  EXPECT_EQ(two->X.get(), 100);
  EXPECT_EQ(two->Width.get(), 2000);
  item("m_h").select();
  EXPECT_EQ(two->WindowState.get(), rt::WindowState::Maximized);
  item("m_cancl").select();
  EXPECT_EQ(two->WindowState.get(), rt::WindowState::Normal);
  item("m_a").select();
  EXPECT_EQ(frame->GetActiveSheet(), one);
  item("m_a").select();
  EXPECT_EQ(frame->GetActiveSheet(), two);
  item("m_settoolbar").select();
  EXPECT_FALSE(frame->ToolbarVisible.get());
  EXPECT_FALSE(item("m_settoolbar").Checked.get());
  item("m_settoolbar").select();
  EXPECT_TRUE(frame->ToolbarVisible.get());
  EXPECT_TRUE(item("m_settoolbar").Checked.get());
}

TEST_F(FrameCommands, RightsFollowTheUserAndTheSheet) {
  // zhangli may add and save on w_gjcdy but not delete; the administrator may do all.
  log_in_as("zhangli", "user");
  TestSheet* sheet = open_sheet("one");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->w_m.str(), "w_gjcdy");
  EXPECT_TRUE(sheet->may_add);
  EXPECT_FALSE(sheet->may_delete);
  EXPECT_TRUE(item("m_insert").Enabled.get());
  EXPECT_FALSE(item("m_delete").Enabled.get());
  EXPECT_TRUE(item("m_save").Enabled.get());
  // A refused command cannot be chosen.
  calls.clear();
  EXPECT_FALSE(item("m_delete").select());
  EXPECT_TRUE(calls.empty());

  // Only the globals change, without a new log-in; the next sheet to open asks for its rights
  // under them.
  rt::global("user_name") = base::Value("admin");
  rt::global("user_gzfl") = base::Value("manager");
  TestSheet* other = open_sheet("two");
  EXPECT_TRUE(other->may_delete);
  EXPECT_TRUE(item("m_delete").Enabled.get());
}

TEST_F(FrameCommands, ARefusalBelongsToTheSheetThatWasRefused) {
  log_in_as("zhangli", "user");
  TestSheet* refused = open_sheet("refused");
  ASSERT_EQ(suite::opensheetwin("w_test_plain", frame, suite::kSheetCascaded), 1);
  rt::Window* plain = frame->GetActiveSheet();
  ASSERT_NE(plain, refused);
  plain->Title = "plain";
  // Each activation shows the active sheet's own state: insert, delete, save.
  const std::pair<rt::Window*, std::vector<bool>> steps[] = {
      {plain, {true, true, true}},  // opened after the refused sheet
      {refused, {true, false, true}},
      {plain, {true, true, true}},
      {refused, {true, false, true}},
  };
  for (const auto& [sheet, expected] : steps) {
    SCOPED_TRACE(sheet->Title.get());
    // The first step finds the plain sheet already active, so it checks the menu as opening left
    // it; the later ones switch by activation.
    if (frame->GetActiveSheet() != sheet) sheet->user_activate();
    ASSERT_EQ(frame->GetActiveSheet(), sheet);
    EXPECT_EQ((std::vector<bool>{item("m_insert").Enabled.get(), item("m_delete").Enabled.get(),
                                 item("m_save").Enabled.get()}),
              expected);
    calls.clear();
    EXPECT_EQ(item("m_delete").select(), expected[1]);
    EXPECT_EQ(calls, expected[1] ? std::vector<std::string>{sheet->Title.get() + ":erase"}
                                 : std::vector<std::string>{});
  }
  // Closing the plain sheet makes the refused one active, with its refusal.
  plain->user_activate();
  item("m_quit").select();
  ASSERT_EQ(frame->GetActiveSheet(), refused);
  EXPECT_FALSE(item("m_delete").Enabled.get());
}

TEST_F(FrameCommands, PopUpItemsCallTheFunctionOfTheWindowThatShowedThem) {
  log_in_as("admin", "manager");
  TestSheet* sheet = open_sheet("one");
  for (const char* fn : {"add", "dele", "openfj", "xz"}) {
    sheet->define_function(fn, [fn] {
      calls.push_back(std::string("one:") + fn);
      return 0;
    });
  }
  suite::m_rb_lr_standard standard;
  suite::m_rb_tool tool;
  suite::m_fjcl attachments;
  // Functions in item order, which expect_popmenu counts from 1. The nullptr marks the fourth item
  // of m_rb_tool, which calls nothing on the sheet.
  const std::pair<rt::Menu*, std::vector<const char*>> cases[] = {
      {&standard, {"insertrow", "erase", "save", "open_xj"}},
      {&tool, {"print", "add", "dele", nullptr}},
      {&attachments, {"openfj", "add", "xz", "saveas", "dele"}},
  };
  for (const auto& [menu, functions] : cases) {
    SCOPED_TRACE(menu->name());
    ASSERT_EQ(menu->item_count(), static_cast<int>(functions.size()));
    for (std::size_t i = 0; i < functions.size(); ++i) {
      calls.clear();
      // The choice is set before PopMenu because the menu is answered within that call.
      display.expect_popmenu(static_cast<int>(i) + 1);
      menu->PopMenu(0, 0, sheet);
      const std::vector<std::string> expected =
          functions[i] ? std::vector<std::string>{std::string("one:") + functions[i]}
                       : std::vector<std::string>{};
      EXPECT_EQ(calls, expected) << "item " << i + 1;
    }
  }
}

}  // namespace

namespace {

class ByName : public suite_test::RuntimeWorkspace {};

TEST_F(ByName, OtherModulesReachTheFunctionsByName) {
  log_in_as("zhangli", "user");
  EXPECT_EQ(rt::call_function("djhcs", {base::Value("w")}).text(), "0000000009");
  // No sheet is open to name itself, so the test sets the context that ckgnjc answers for.
  suite::set_rights_context("w_gjcdy");
  EXPECT_TRUE(rt::call_function("ckgnjc", {base::Value("i")}).boolean());
  EXPECT_FALSE(rt::call_function("ckgnjc", {base::Value("d")}).boolean());
  EXPECT_FALSE(rt::call_function("ckgnjc", {}).boolean());
  EXPECT_EQ(rt::call_function("ckqx", {base::Value("w_gjcdy"), base::Value("")}).integer(), 0);
  // user_name stays zhangli, so the change from 0 to 1 comes from user_gzfl alone.
  rt::global("user_gzfl") = base::Value("manager");
  EXPECT_EQ(rt::call_function("ckqx", {base::Value("w_gjcdy"), base::Value("")}).integer(), 1);
}

}  // namespace
