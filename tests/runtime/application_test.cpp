// The application's run: it ends when open ends with no window open, when the frame
// closes, or on Halt; frame menu items reach the active sheet by name.
#include "runtime/application.h"

#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/mdi_client.h"
#include "runtime/menu.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

// The application and the sheets append here in the order they run, so one comparison checks both
// the events and their sequence. It outlives each test, so the fixture empties it.
std::vector<std::string> g_log;

class w_mid : public rt::Window {
 public:
  w_mid() : rt::Window(rt::WindowType::MDIHelp) {
    auto menu = std::make_unique<rt::Menu>("m_main");
    rt::Menu& edit = menu->add("m_edit", "编辑");
    // The handler keeps a reference to the Edit menu. That stays valid after ChangeMenu, since
    // moving the unique_ptr hands over the menu without relocating it.
    edit.add("m_insert", "插入").clicked = [&edit] {
      edit.Item(1).call_on_active_sheet("insertrow");
    };
    ChangeMenu(std::move(menu));
  }
  rt::MdiClient mdi_1{this};
};

class w_doc : public rt::Window {
 public:
  w_doc() {
    // Registered under the name that the frame's menu item calls. The title in the log tells which
    // of the sheets was reached.
    define_function("insertrow", [this] {
      g_log.push_back("insertrow on " + Title.get());
      return 1;
    });
  }
};

class app_test : public rt::Application {
 public:
  int32_t create() override {
    appname = "xtgl";
    g_log.push_back("create");
    return 0;
  }
  int32_t open(const std::string& commandline) override {
    // Logs the argument beside CommandParm() to show that both give the same text.
    g_log.push_back("open " + commandline + " / " + rt::CommandParm());
    // The command line picks the scenario: "halt" stops inside open, "frame" leaves a frame with
    // two sheets, and any other text opens no window.
    if (commandline == "halt") {
      rt::Open("w_mid");
      rt::Halt();
    } else if (commandline == "frame") {
      rt::Open("w_mid");
      rt::Window* frame = rt::classes().global_window("w_mid");
      rt::Window* a = nullptr;
      rt::Window* b = nullptr;
      rt::OpenSheet(a, "w_doc", *frame);
      a->Title = "a";
      rt::OpenSheet(b, "w_doc", *frame);
      b->Title = "b";
    }
    return 0;
  }
  int32_t close() override {
    g_log.push_back("close");
    return 0;
  }
  int32_t destroy() override {
    g_log.push_back("destroy");
    return 0;
  }
};

class Application : public rt::testing::RuntimeTest {
 protected:
  Application() {
    g_log.clear();
    rt::classes().add_window<w_mid>("w_mid");
    rt::classes().add_window<w_doc>("w_doc");
  }
  app_test app;
};

TEST_F(Application, RunEndsWhenOpenLeavesNoWindowOpen) {
  // start answers false because no window is left open. finish then runs close and destroy, which
  // completes the log.
  EXPECT_FALSE(rt::start(app, "admin pass"));
  rt::finish(app);
  EXPECT_EQ(g_log, (std::vector<std::string>{"create", "open admin pass / admin pass", "close",
                                             "destroy"}));
  EXPECT_EQ(app.appname, "xtgl");
}

TEST_F(Application, ClosingTheFrameEndsTheRun) {
  ASSERT_TRUE(rt::start(app, "frame"));
  rt::Window* frame = rt::classes().global_window("w_mid");
  frame->MenuID()->find("m_insert")->select();
  // b was opened last and so is the active sheet; a must not hear the call.
  EXPECT_EQ(g_log.back(), "insertrow on b");
  rt::Close(*frame);
  EXPECT_FALSE(rt::running());
  // Closing the frame has to take both sheets with it, or they would still be listed here.
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
  rt::finish(app);
}

TEST_F(Application, HaltEndsTheRunAtOnce) {
  // Halt comes while the frame is open, so the run must end and the frame must go although nobody
  // closed it.
  EXPECT_FALSE(rt::start(app, "halt"));
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
  rt::finish(app);
}

}  // namespace
