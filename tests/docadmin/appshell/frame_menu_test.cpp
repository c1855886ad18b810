// The administration frame and its menu: how the frame opens, which class each item opens and
// how, and what the items leave in the help line.
#include <gtest/gtest.h>

#include <string>

#include "runtime/globals.h"
#include "runtime/menu.h"
#include "suite/globals.h"
#include "suite/opensheetwin.h"
#include "suite/rights.h"
#include "suite/w_tycl.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Stands in for the sheets of the other subsystems where their classes are not registered.
class StubSheet : public suite::w_tycl {};

// An administration sheet that runs the rights check when it is activated.
class CheckingSheet : public suite::w_tycl {
 public:
  // The ancestor's event runs first, then the check on w_m with what the global holds at that
  // moment. As it runs on each activation and not just at opening, coming back to the sheet sets
  // the edit commands again.
  int32_t activate() override {
    suite::w_tycl::activate();
    suite::ckqx(w_m, rt::global("ckqxbl").as_str());
    return 0;
  }
};

class FrameMenu : public shell_test::Shell {
 protected:
  // The base set-up registers docadmin's classes and has to come first, so that has_window sees
  // them and a stub fills only the names still free.
  void SetUp() override {
    Shell::SetUp();
    for (const char* name : {"w_gjcdy", "w_wjmjbm", "w_wjflbm", "w_wjcdgx", "w_wjlxbm", "w_wbcxmb",
                             "w_nbyjcdgl", "w_yywjgd", "w_szdzcx"}) {
      if (!rt::classes().has_window(name)) rt::classes().add_window<StubSheet>(name);
    }
  }
  // Goes through win_ins unchecked, so it may be called only after a start and before the frame is
  // closed.
  rt::Window& frame() { return *suite::win_ins; }
  // Finds items below the top level too, such as m_insert in the second menu. The name must exist,
  // as the result is dereferenced.
  rt::Menu& item(const char* name) { return *frame().MenuID()->find(name); }
};

TEST_F(FrameMenu, OpensMaximisedWithItsMenuInMid) {
  start_as_admin();
  ASSERT_NE(suite::win_ins, nullptr);
  EXPECT_EQ(frame().Title.get(), "系统管理");
  EXPECT_TRUE(frame().is_frame());
  EXPECT_EQ(frame().WindowState.get(), rt::WindowState::Maximized);
  EXPECT_EQ(frame().MicroHelp(), "就绪||");
  ASSERT_NE(suite::m_id, nullptr);
  // The suite's global and the frame share one menu object, so enabling an item through either
  // shows in both.
  EXPECT_EQ(suite::m_id, frame().MenuID());
  EXPECT_EQ(rt::classes().global_window("w_xtgl_mid"), &frame());
  EXPECT_TRUE(frame().sheets().empty());
}

TEST_F(FrameMenu, AdministrationItemsFollowTheInheritedOnes) {
  start_as_admin();
  rt::Menu& menu = *suite::m_id;
  ASSERT_EQ(menu.item_count(), 4);
  rt::Menu& model = menu.Item(3);
  EXPECT_EQ(model.name(), "m_model");
  // Names and captions are two lists in the same order and must be changed together. They need not
  // agree: the eighth item is named m_g辅助工具 but shows 系统参数设置.
  const char* items[] = {"m_x系统用户设置",     "m_bmsz",          "m_s",
                         "m_n内部邮件传递管理", "m_y已有文件归档", "m_d定制查询设置",
                         "m_w文件浏览器",       "m_g辅助工具"};
  const char* texts[] = {"&X用户及权限管理",   "&B编码设置",     "&S系统变量设置",
                         "&N内部邮件传递管理", "&Y已有文件归档", "&D定制查询设置",
                         "&W文件浏览器",       "&G系统参数设置"};
  ASSERT_EQ(model.item_count(), 8);
  for (int i = 0; i < 8; ++i) {
    // Menu items count from 1 and the arrays from 0, so i = 7 checks Item(8).
    EXPECT_EQ(model.Item(i + 1).name(), items[i]);
    EXPECT_EQ(model.Item(i + 1).Text.get(), texts[i]);
  }
  EXPECT_EQ(model.Item(2).Item(3).Text.get(), "&G文件分类编码");
  EXPECT_EQ(model.Item(3).item_count(), 4);
  EXPECT_EQ(model.Item(3).Item(4).Text.get(), "&Q清除系统数据");
  // The inherited edit commands keep their places in the second menu.
  EXPECT_EQ(menu.Item(2).Item(3).name(), "m_insert");
  EXPECT_EQ(menu.Item(2).Item(8).name(), "m_process");
}

TEST_F(FrameMenu, EachItemOpensItsClassAsANewSheet) {
  start_as_admin();
  struct Case {
    const char* item;
    const char* opens;
    const char* help_after;
  } cases[] = {
      {"m_x系统用户设置", "w_qxgl", "就绪||"},       {"m_d定义关键词", "w_gjcdy", "就绪||"},
      {"m_m文件密级编码", "w_wjmjbm", "就绪||"},     {"m_g文件分类编码", "w_wjflbm", "就绪||"},
      {"m_w文件传递关系定义", "w_wjcdgx", "就绪||"}, {"m_h定义外部关联程序", "w_wjlxbm", "就绪"},
      {"m_m定义外部程序模板", "w_wbcxmb", "就绪"},   {"m_n内部邮件传递管理", "w_nbyjcdgl", "就绪"},
      {"m_y已有文件归档", "w_yywjgd", "就绪"},       {"m_d定制查询设置", "w_szdzcx", "就绪"},
      {"m_w文件浏览器", "w_explorer", "就绪"},
  };
  // One frame serves all the cases and no sheet is closed, so the count climbs from 1 to 11. The
  // help line is likewise read in the state that the earlier cases have left.
  std::size_t sheets = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(item(c.item).select());
    // The macro evaluates its arguments once, so the increment inside it counts one sheet per
    // case.
    ASSERT_EQ(frame().sheets().size(), ++sheets);
    ASSERT_NE(frame().GetActiveSheet(), nullptr);
    EXPECT_EQ(frame().GetActiveSheet()->ClassName(), c.opens);
    EXPECT_EQ(frame().MicroHelp(), c.help_after);
  }
  // The same item again opens another instance.
  item("m_d定义关键词").select();
  EXPECT_EQ(frame().sheets().size(), sheets + 1);
}

// Only the exact text "manager" opens w_qxgl. A different case, an empty role and a null one all
// lead to w_qxgl_fxt.
TEST_F(FrameMenu, UserManagementDependsOnTheExactRole) {
  const std::pair<const char*, const char*> cases[] = {
      {"manager", "w_qxgl"},
      {"Manager", "w_qxgl_fxt"},
      {"user", "w_qxgl_fxt"},
      {"", "w_qxgl_fxt"},
      {nullptr, "w_qxgl_fxt"}};  // nullptr: a null role
  start_as_admin();
  for (const auto& [role, opens] : cases) {
    SCOPED_TRACE(role != nullptr ? role : "null");
    // The role is changed after the start and read again at each selection. Null is set as a value
    // of its own, since it differs from the empty string.
    rt::global("user_gzfl") = role != nullptr ? base::Value(role) : base::Value::null();
    item("m_x系统用户设置").select();
    ASSERT_NE(frame().GetActiveSheet(), nullptr);
    EXPECT_EQ(frame().GetActiveSheet()->ClassName(), opens);
  }
}

TEST_F(FrameMenu, TheEditCommandsFollowTheActiveSheetsRights) {
  // Both classes have to be registered before a sheet of theirs is opened.
  rt::classes().add_window<CheckingSheet>("w_test_checking");
  rt::classes().add_window<StubSheet>("w_explorer");  // the ancestors' events and nothing else
  start_as_user();                                    // who holds no right on w_test_checking
  auto commands = [this] {
    return std::vector<bool>{item("m_insert").Enabled.get(), item("m_delete").Enabled.get(),
                             item("m_save").Enabled.get()};
  };
  const std::vector<bool> all(3, true), none(3, false);
  // No menu item leads to the test's own class, so it is opened through the function directly.
  ASSERT_EQ(suite::opensheetwin("w_test_checking", &frame(), suite::kSheetCascaded), 1);
  rt::Window* checking = frame().GetActiveSheet();
  EXPECT_EQ(commands(), none);
  // A sheet that runs no rights check has all its commands, and only it.
  item("m_w文件浏览器").select();
  // Both pointers are kept in order to switch back and to close a particular sheet.
  rt::Window* explorer = frame().GetActiveSheet();
  ASSERT_NE(explorer, checking);
  EXPECT_EQ(commands(), all);
  // The refusal has to return with the sheet, although the other one had just enabled the
  // commands.
  checking->user_activate();
  EXPECT_EQ(commands(), none);
  // A refusal does not outlive its sheet.
  rt::Close(*explorer);
  ASSERT_EQ(frame().GetActiveSheet(), checking);
  // The checking sheet is now the only one left. No other sheet can be activated when it closes,
  // so the enabled commands must come from the closing itself.
  item("m_quit").select();
  EXPECT_TRUE(frame().sheets().empty());
  EXPECT_EQ(commands(), all);
}

TEST_F(FrameMenu, ClearingSystemDataDoesNothing) {
  start_as_admin();
  // The item accepts the selection, but no sheet or window opens and the help line stays as it
  // was.
  EXPECT_TRUE(item("m_qcxtsj").select());
  EXPECT_TRUE(frame().sheets().empty());
  EXPECT_EQ(open_windows().size(), 1u);
  EXPECT_EQ(frame().MicroHelp(), "就绪||");
}

TEST_F(FrameMenu, SystemParametersOpenOnceOutsideTheFrame) {
  start_as_admin();
  item("m_g辅助工具").select();
  item("m_g辅助工具").select();
  // The window is not a sheet, so GetActiveSheet would not give it; it is looked up by its class
  // instead.
  rt::Window* w = rt::classes().global_window("w_xtcssz");
  ASSERT_TRUE(rt::IsValid(w));
  EXPECT_FALSE(w->is_sheet());
  EXPECT_TRUE(frame().sheets().empty());
  // The frame and one parameter window: the second selection made no further instance.
  EXPECT_EQ(open_windows().size(), 2u);
}

TEST_F(FrameMenu, SystemParametersRefuseOtherUsers) {
  start_as_user();
  // Queued before the selection, during which the warning comes up. Afterwards only the frame may
  // remain open.
  display.expect_message("警告", "本窗口只能由系统管理员使用");
  item("m_g辅助工具").select();
  EXPECT_FALSE(rt::IsValid(rt::classes().global_window("w_xtcssz")));
  EXPECT_EQ(open_windows().size(), 1u);
}

TEST_F(FrameMenu, ClosingTheFrameReleasesTheGlobals) {
  start_as_admin();
  item("m_exit").select();
  // From here on the checks ask the window list and the globals and not frame(), which would reach
  // for a window already closed.
  EXPECT_TRUE(open_windows().empty());
  EXPECT_EQ(suite::m_id, nullptr);
  EXPECT_EQ(rt::classes().global_window("w_xtgl_mid"), nullptr);
}

}  // namespace
