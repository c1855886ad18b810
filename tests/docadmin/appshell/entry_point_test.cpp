// The executable's entry point: a whole run on a display, answered with the exit code. Its
// own program, since it registers every library's classes for good.
#include <gtest/gtest.h>

#include "docadmin/appshell/xtgl_main.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

class EntryPoint : public shell_test::Shell {};

TEST_F(EntryPoint, AnswersWhetherTheRunReachedAWindow) {
  display.expect_message("错误", "该程序初始化文件出错！！！");
  EXPECT_EQ(xtgl_main(display, ""), 1);  // no "nelt.ini": the box, and the run ends

  write_ini(shell_test::kIni);
  EXPECT_EQ(xtgl_main(display, "admin " + db::schema::test_passwords().admin), 0);
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
  EXPECT_EQ(xtgl_main(display, ""), 0);

  display.expect_message("错误", "用户名或口令参数错");
  EXPECT_EQ(xtgl_main(display, "admin wrong"), 1);
}

}  // namespace
