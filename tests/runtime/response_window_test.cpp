// Response windows: the opener waits inside Open, parameters arrive before the open event,
// replies come back through the message object, and a close through the close box leaves
// StringParm as it was with the reply flag clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/window_manager.h"

namespace {

// Windows and tests write to this one list, so the order of events across different windows can be
// compared in a single vector. The fixture's constructor empties it before each test body.
std::vector<std::string> g_log;

class w_ask : public rt::Window {
 public:
  w_ask() : rt::Window(rt::WindowType::Response) {
    // Both handlers are set in the constructor body, when the member controls below are already
    // built. The text of sle_1 is read at the click, so the reply is what was typed by then.
    cb_1.clicked = [this] { rt::CloseWithReturn(*this, sle_1.Text.get()); };
    cb_2.clicked = [this] { rt::CloseWithReturn(*this, "^"); };
  }
  int32_t open() override {
    g_log.push_back("open with " + rt::message.StringParm.str());
    return 0;
  }
  rt::CommandButton cb_2{this, "cb_2", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
};

// A chooser whose close event answers "none" when nothing was chosen.
class w_choose : public rt::Window {
 public:
  w_choose() : rt::Window(rt::WindowType::Response) {
    cb_1.clicked = [this] {
      // Set before the close is asked for, so that the close event already finds a choice made and
      // does not put "none" over the reply.
      chosen = true;
      rt::CloseWithReturn(*this, "0000000007");
    };
  }
  int32_t close() override {
    if (!chosen) rt::message.StringParm = "none";
    return 0;
  }
  bool chosen = false;
  rt::CommandButton cb_1{this, "cb_1"};
};

struct pass_var_test : rt::Structure {
  std::string code;
  int16_t dyfs = 0;
};

class w_record : public rt::Window {
 public:
  w_record() : rt::Window(rt::WindowType::Response) {}
  int32_t open() override {
    // The pointer is null when the message holds no such record; rece then keeps its defaults.
    if (auto* p = rt::message.PowerObjectParmAs<pass_var_test>()) {
      rece = *p;
      // Done after the copy into rece: the reply below still carries the code as received, and the
      // opener can check that its own record did not change with this one.
      p->code = "changed by the receiver";
    }
    // The window closes within its own open event, so the test that uses it needs no display
    // handler to answer it.
    rt::CloseWithReturn(*this, rece.code);
    return 0;
  }
  pass_var_test rece;
};

// A dialog that asks another one before it is closed.
class w_outer : public rt::Window {
 public:
  w_outer() : rt::Window(rt::WindowType::Response) {
    // This Open returns only when w_ask has closed, so the inner reply is in the message object as
    // soon as the click on cb_1 is over.
    cb_1.clicked = [] { rt::Open("w_ask"); };
  }
  rt::CommandButton cb_1{this, "cb_1"};
};

class w_opener : public rt::Window {
 public:
  int32_t activate() override {
    g_log.push_back("opener activate");
    return 0;
  }
  int32_t deactivate() override {
    g_log.push_back("opener deactivate");
    return 0;
  }
};

class ResponseWindows : public rt::testing::RuntimeTest {
 protected:
  ResponseWindows() {
    g_log.clear();
    // Open finds a class by the text given here, so a name has to be registered before a test
    // opens it.
    rt::classes().add_window<w_ask>("w_ask");
    rt::classes().add_window<w_choose>("w_choose");
    rt::classes().add_window<w_record>("w_record");
    rt::classes().add_window<w_opener>("w_opener");
    rt::classes().add_window<w_outer>("w_outer");
  }
};

TEST_F(ResponseWindows, ReplyComesBackWhenTheOpenCallReturns) {
  // The handler plays the person at the window. It has to be in place before the open call, which
  // does not return until the window is closed.
  display.on_open("w_ask", [](rt::Window& w) {
    w.control<rt::SingleLineEdit>("sle_1").type("0000000007");
    w.click("cb_1");
  });
  // The 1 says only that the window was opened; the reply itself is read from the message object
  // afterwards.
  EXPECT_EQ(rt::OpenWithParm("w_ask", base::Str("parm")), 1);
  EXPECT_EQ(g_log, std::vector<std::string>{"open with parm"});
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "0000000007");
}

TEST_F(ResponseWindows, CloseBoxLeavesStringParmAsItWasAndTheFlagClear) {
  // Text and flag are both set beforehand, so the test can tell a flag that was cleared from one
  // that was never set, and a text left alone from one overwritten.
  rt::message.StringParm = "earlier reply";
  rt::message.set_reply(true);
  display.on_open("w_ask", [](rt::Window& w) { w.close_box(); });
  rt::Open("w_ask");
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "earlier reply");
}

TEST_F(ResponseWindows, TheReplyFlagIsTheClosingWindowsOwn) {
  // the inner dialog's reply does not make the outer one's close box a reply
  display.on_open("w_ask", [](rt::Window& w) { w.click("cb_2"); });
  display.on_open("w_outer", [](rt::Window& w) {
    // The click opens w_ask, whose own handler answers "^" through cb_2, all before the next line.
    // The flag is therefore set while w_outer is still open, and its close box has something to
    // clear.
    w.click("cb_1");
    EXPECT_TRUE(rt::message.ReplySet());
    w.close_box();
  });
  rt::Open("w_outer");
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "^");  // as the close box left it

  // a class that cannot be opened replies nothing either
  rt::message.set_reply(true);
  EXPECT_EQ(rt::Open("w_not_registered"), -1);
  EXPECT_FALSE(rt::message.ReplySet());
}

TEST_F(ResponseWindows, CloseEventMayWriteAReplyButAChosenReplySurvivesIt) {
  display.on_open("w_choose", [](rt::Window& w) { w.close_box(); });
  rt::Open("w_choose");
  EXPECT_EQ(rt::message.StringParm.str(), "none");

  display.on_open("w_choose", [](rt::Window& w) { w.click("cb_1"); });
  rt::Open("w_choose");
  EXPECT_EQ(rt::message.StringParm.str(), "0000000007");
  EXPECT_TRUE(rt::message.ReplySet());
}

TEST_F(ResponseWindows, NumbersArriveInDoubleParm) {
  double seen = 0;
  display.on_open("w_ask", [&seen](rt::Window& w) {
    // Read before the click, because the reply of cb_2 goes into the same message object.
    seen = rt::message.DoubleParm;
    w.click("cb_2");
  });
  rt::OpenWithParm("w_ask", 105.0);
  EXPECT_EQ(seen, 105.0);
}

TEST_F(ResponseWindows, RecordsArePassedByValue) {
  pass_var_test rec;
  rec.code = "003";
  rt::OpenWithParm("w_record", rec);
  EXPECT_EQ(rec.code, "003");
  EXPECT_EQ(rt::message.StringParm.str(), "003");
}

TEST_F(ResponseWindows, OpenerIsDeactivatedWhileTheResponseWindowIsOpen) {
  rt::Open("w_opener");
  // Drops what opening w_opener logged, so the list below starts with w_ask.
  g_log.clear();
  display.on_open("w_ask", [](rt::Window& w) {
    g_log.push_back("answering");
    EXPECT_TRUE(w.is_active());
    w.click("cb_2");
  });
  rt::Open("w_ask");
  // The new window's open event runs before the opener is deactivated, and the handler acts after
  // both. The opener is active again by the time Open returns.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open with ", "opener deactivate", "answering",
                                             "opener activate"}));
  EXPECT_EQ(rt::message.StringParm.str(), "^");
}

TEST_F(ResponseWindows, EnterClicksTheDefaultButton) {
  display.on_open("w_ask", [](rt::Window& w) {
    // w_ask marks no default button itself. Enter in the edit then acts as a click on cb_1, which
    // replies with the text just typed.
    w.control<rt::CommandButton>("cb_1").Default = true;
    auto& sle = w.control<rt::SingleLineEdit>("sle_1");
    sle.type("0000000007");
    sle.press_key(rt::Key::Enter);
  });
  rt::Open("w_ask");
  EXPECT_EQ(rt::message.StringParm.str(), "0000000007");

  // with the focus on no edit the window's visible default button takes Enter; a hidden
  // one is passed over
  display.on_open("w_ask", [](rt::Window& w) {
    auto& ok = w.control<rt::CommandButton>("cb_1");
    ok.Default = true;
    ok.Visible = false;
    // Both buttons are now marked as default and only cb_2 is visible. The reply "^" shows which
    // one was clicked, as cb_1 would have sent the text of sle_1.
    w.control<rt::CommandButton>("cb_2").Default = true;
    w.press_enter();
  });
  rt::Open("w_ask");
  EXPECT_EQ(rt::message.StringParm.str(), "^");
}

TEST_F(ResponseWindows, WindowWithoutControlMenuHasNoCloseBox) {
  display.on_open("w_ask", [](rt::Window& w) {
    w.ControlMenu = false;
    // Has no effect without the control menu, so the handler must still close the window through
    // cb_2 for Open to return.
    w.close_box();
    EXPECT_TRUE(w.is_open());
    w.click("cb_2");
  });
  rt::Open("w_ask");
  EXPECT_EQ(rt::message.StringParm.str(), "^");
}

}  // namespace
