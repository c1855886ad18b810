// The executable's entry point: a whole run on a display, answered with the exit code. Its
// own program, since it registers every library's classes for good.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "docadmin/appshell/xtgl_main.h"
#include "runtime/registry_store.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

class EntryPoint : public shell_test::Shell {};

TEST_F(EntryPoint, AnswersWhetherTheRunReachedAWindow) {
  display.expect_message("错误", "该程序初始化文件出错！！！");
  EXPECT_EQ(xtgl_main(display, ""), 1);  // no "nelt.ini": the box, and the run ends

  write_ini(ini());
  EXPECT_EQ(xtgl_main(display, "admin " + test_support::test_passwords().admin), 0);
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
  EXPECT_EQ(xtgl_main(display, ""), 0);

  display.expect_message("错误", "用户名或口令参数错");
  EXPECT_EQ(xtgl_main(display, "admin wrong"), 1);
}

TEST_F(EntryPoint, SaysWhichLinesOfTheRegistryFileItCouldNotRead) {
  write_ini(ini());
  const std::string text = "[HKEY_CLASSES_ROOT\\.s]\n\"path\"=\"/opt/x\n";
  std::ofstream("broken.reg") << text;
  rt::RegistryStore store("broken.reg");
  rt::RegistryStore* previous = rt::set_registry(&store);
  display.expect_message("提示",
                         "The registry file broken.reg has lines that could not be read: 2. They "
                         "are kept as they stand; correct them there.");
  EXPECT_EQ(xtgl_main(display, ""), 0);
  rt::set_registry(previous);
}

// Neither the process list nor a program started later reads the password, however it came.
TEST(CommandLine, IsWipedFromTheProcessOnceRead) {
  struct Case {
    const char* what;
    std::string run;
  } cases[] = {
      {"arguments", std::string(XTGL_COMMAND_LINE_PROBE) + " admin 's3cret two'"},
      {"inherited variable",
       "XTGL_COMMAND_LINE='admin s3cret two' " + std::string(XTGL_COMMAND_LINE_PROBE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FILE* out = popen(c.run.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    ASSERT_EQ(pclose(out), 0);
    const size_t first = text.find('\n');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.substr(0, first), "admin s3cret two");
    EXPECT_EQ(text.find("s3cret", first), std::string::npos) << text.substr(first);
  }
}

}  // namespace
