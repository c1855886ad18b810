// The program runner: the command line split as the system builds it, a real child process
// started without a shell and waited for, and a program that cannot start reported as such.
#include "runtime/program_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "runtime/file_functions.h"
#include "runtime/testing/scripted_display.h"

namespace {

TEST(ProgramRunner, SplitsQuotedTokensWithoutTheirQuotes) {
  EXPECT_EQ(rt::split_command_line("\"/opt/an editor/ed\" \"/tmp/my file\""),
            (std::vector<std::string>{"/opt/an editor/ed", "/tmp/my file"}));
  EXPECT_EQ(rt::split_command_line("prog  /tmp/a \"b c\""),
            (std::vector<std::string>{"prog", "/tmp/a", "b c"}));
  EXPECT_TRUE(rt::split_command_line("   ").empty());
}

TEST(ProgramRunner, RunsARealChildWithoutAShellAndWaitsForIt) {
  std::string file = ::testing::TempDir() + "runner test; touch injected";
  std::string injected = "injected";
  std::remove(file.c_str());
  // Through a shell the ';' would start a second command; here it is part of the name.
  ASSERT_EQ(rt::run_program("\"/usr/bin/touch\" \"" + file + "\""), 0);
  EXPECT_TRUE(rt::FileExists(file));  // it exists as soon as the call returns
  EXPECT_FALSE(rt::FileExists(injected));
  std::remove(file.c_str());
  EXPECT_EQ(rt::run_program("\"/bin/false\""), 1);
}

TEST(ProgramRunner, WaitsThroughTheDisplayUntilTheChildHasEnded) {
  // A display that paints asks on a timer; the answer turns true only once the child ended,
  // and its exit status survives being collected there.
  struct PollingDisplay : rt::testing::ScriptedDisplay {
    void wait_until(const std::function<bool()>& done) override {
      while (!done()) {
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    int polls = 0;
  } display;
  EXPECT_EQ(rt::run_program("\"/bin/sleep\" \"0.2\""), 0);
  EXPECT_GT(display.polls, 5);
  EXPECT_EQ(rt::run_program("\"/bin/false\""), 1);
  EXPECT_EQ(rt::run_program("\"/nonexistent/program\""), -1);
}

TEST(ProgramRunner, AProgramThatCannotStartIsAFailure) {
  EXPECT_EQ(rt::run_program("\"/nonexistent/program\" \"/tmp/x\""), -1);
  EXPECT_EQ(rt::run_program(""), -1);
  EXPECT_EQ(rt::run_program("\"\" \"/tmp/x\""), -1);
}

TEST(ProgramRunner, TestsCanInstallARunnerOfTheirOwn) {
  struct Recorder : rt::ProgramRunner {
    int32_t run_and_wait(const std::string& command_line) override {
      seen = command_line;
      return 0;
    }
    std::string seen;
  } recorder;
  rt::set_program_runner(&recorder);
  rt::run_program("\"/usr/bin/ed\" \"/tmp/lswj0001\"");
  rt::set_program_runner(nullptr);
  EXPECT_EQ(recorder.seen, "\"/usr/bin/ed\" \"/tmp/lswj0001\"");
}

}  // namespace
