// The external programs' pop-up menu: its five items call their functions by name on the
// window that shows it, by position whatever their texts, and a disabled item calls nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/codetables/m_rb_lr_wjlxbm.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window.h"

namespace {

using ProgramMenu = rt::testing::RuntimeTest;

// A window that records the functions called on it, under its own name.
class Recorder : public rt::Window {
 public:
  Recorder(std::string tag, std::vector<std::string>& calls) {
    for (const char* fn : {"insertrow", "erase", "save", "search", "process"}) {
      define_function(fn, [tag, fn, &calls] {
        calls.push_back(tag + ":" + fn);
        return 0;
      });
    }
  }
};

TEST_F(ProgramMenu, EachItemCallsItsFunctionOnTheWindowShowingIt) {
  std::vector<std::string> calls;
  Recorder one("one", calls), two("two", calls);
  m_rb_lr_wjlxbm menu;
  ASSERT_EQ(menu.item_count(), 5);
  std::vector<std::string> texts;
  for (int i = 1; i <= 5; ++i) {
    texts.push_back(menu.Item(i).Text.get());
    EXPECT_TRUE(menu.Item(i).Enabled.get());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"增加", "删除", "保存", "自动搜索外部程序启动文件",
                                             "读入外部程序默认空白模版文件"}));
  menu.Item(4).Text = "查阅模板";
  menu.Item(5).Text = "读入模板";
  for (int i = 1; i <= 5; ++i) {
    display.expect_popmenu(i);
    menu.PopMenu(0, 0, i % 2 == 1 ? &one : &two);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"one:insertrow", "two:erase", "one:save", "two:search",
                                             "one:process"}));
  calls.clear();
  menu.Item(3).Enabled = false;
  display.expect_popmenu(3);
  menu.PopMenu(0, 0, &one);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
