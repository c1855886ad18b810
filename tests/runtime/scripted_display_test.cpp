// The scripted display fails a test on a box nobody expected (naming its title and text),
// and on an expectation or handler left unused; it answers file dialogs and keeps the clock.
#include "runtime/testing/scripted_display.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runtime/system_functions.h"

namespace {

TEST(ScriptedDisplay, AnUnexpectedMessageBoxFailsAndShowsItsTitleAndText) {
  // The macro wants exactly one nonfatal failure, with the given text in its message. The inner
  // EXPECT_EQ must therefore hold: the unexpected box is still answered with 1, or a second
  // failure would be counted.
  EXPECT_NONFATAL_FAILURE(
      {
        rt::testing::ScriptedDisplay d;
        EXPECT_EQ(rt::MessageBox("错误", "该程序初始化文件出错！！！", rt::Icon::StopSign), 1);
      },
      "\"错误\" / \"该程序初始化文件出错！！！\"");
}

TEST(ScriptedDisplay, AnExpectationLeftUnusedFails) {
  // Nothing in the block shows a box, so the failure arises when d is destroyed at the closing
  // brace. That is why d lives inside the statement and not outside the macro.
  EXPECT_NONFATAL_FAILURE(
      {
        rt::testing::ScriptedDisplay d;
        d.expect_message("提示", "该已归档文件不存在");
      },
      "never shown");
  EXPECT_NONFATAL_FAILURE(
      {
        rt::testing::ScriptedDisplay d;
        d.on_open("w_lrxlh", [](rt::Window&) {});
      },
      "w_lrxlh expected but never opened");
}

TEST(ScriptedDisplay, ExpectedBoxesAreAnsweredInOrder) {
  rt::testing::ScriptedDisplay d;
  // The third argument is the answer to give, here the second button of YesNo; without one the box
  // is answered with 1.
  d.expect_message("提示", "是增加子级分类吗？", 2);
  d.expect_message("提示", "完成");
  EXPECT_EQ(rt::MessageBox("提示", "是增加子级分类吗？", rt::Icon::Question, rt::Buttons::YesNo),
            2);
  EXPECT_EQ(rt::MessageBox("提示", "完成"), 1);
  EXPECT_EQ(d.messages().size(), 2u);
}

TEST(ScriptedDisplay, FileDialogsClockAndKeys) {
  rt::testing::ScriptedDisplay d;
  // Answers are used in the order given: the open dialog gets the path, the save dialog the
  // cancel.
  d.expect_file_dialog(1, "/tmp/in/模版.S");
  d.expect_file_dialog(0);
  std::string path, name;
  EXPECT_EQ(rt::GetFileOpenName("选择导入文件", path, name, "S", "*.S,*.S"), 1);
  EXPECT_EQ(path, "/tmp/in/模版.S");
  EXPECT_EQ(name, "模版.S");
  EXPECT_EQ(rt::GetFileSaveName("选择保存目录", path, name), 0);
  EXPECT_EQ(path, "/tmp/in/模版.S");  // a cancel leaves the arguments
  ASSERT_EQ(d.file_dialogs().size(), 2u);
  EXPECT_EQ(d.file_dialogs()[0].filter, "*.S,*.S");
  EXPECT_TRUE(d.file_dialogs()[1].save);

  d.set_clock({{2003, 9, 23}, {8, 0, 5, 0}});
  EXPECT_EQ(rt::Today(), (base::Date{2003, 9, 23}));
  EXPECT_EQ(rt::Now().second, 5);
  d.set_key(rt::Key::F2, true);
  EXPECT_TRUE(rt::KeyDown(rt::Key::F2));
  EXPECT_FALSE(rt::KeyDown(rt::Key::LeftButton));
  rt::Beep(1);
  rt::Beep(1);
  EXPECT_EQ(d.beeps(), 2);
}

}  // namespace
