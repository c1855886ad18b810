// Windows opened by name: event order, closing inside open, the two open modes, close
// queries, activation around message boxes, sheets in a frame, and functions and events
// called by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/command_button.h"
#include "runtime/mdi_client.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/system_functions.h"
#include "runtime/testing/runtime_test.h"
#include "runtime/tree_view.h"
#include "runtime/window_manager.h"

namespace {

// Filled by the windows' events and emptied by the fixture. Tests clear it again after their
// preparations, so that only the step under test is compared.
std::vector<std::string> g_log;

class w_order : public rt::Window {
 public:
  w_order() {
    // The size is set before any event runs. The tests find it again in the constructor event of
    // tv_1 and as the width passed to the first resize.
    Width = 2311;
    Height = 1843;
    tv_1.constructor = [this] { g_log.push_back("tv_1.constructor h=" + std::to_string(Height)); };
    st_1.constructor = [] { g_log.push_back("st_1.constructor"); };
    // Stored with the window under its name; the value returned here is what call_function hands
    // back to the caller.
    define_function("insertrow", [] {
      g_log.push_back("insertrow");
      return 7;
    });
    user_event("ue_ping") = [] { g_log.push_back("ue_ping"); };
  }
  int32_t create() override {
    g_log.push_back("create");
    return 0;
  }
  int32_t open() override {
    g_log.push_back("open");
    return 0;
  }
  int32_t resize(int16_t, int16_t newwidth, int16_t) override {
    g_log.push_back("resize " + std::to_string(newwidth));
    return 0;
  }
  int32_t activate() override {
    g_log.push_back("activate");
    return 0;
  }
  int32_t deactivate() override {
    g_log.push_back("deactivate");
    return 0;
  }
  int32_t closequery() override {
    g_log.push_back("closequery");
    // Returning 1 refuses the close, 0 lets it go on to close and destroy.
    return veto ? 1 : 0;
  }
  int32_t close() override {
    g_log.push_back("close");
    return 0;
  }
  int32_t destroy() override {
    g_log.push_back("destroy");
    return 0;
  }
  bool veto = false;
  // The order of declaration counts: it is the order of the controls in Control() and of their
  // constructor events.
  rt::TreeView tv_1{this, "tv_1"};
  rt::StaticText st_1{this, "st_1"};
};

class w_selfclose : public rt::Window {
 public:
  int32_t open() override {
    g_log.push_back("open");
    // The close event runs inside this call, and the open event then carries on. The lines after
    // it use only the global log and the pointer value, no member of the window.
    rt::Close(*this);
    g_log.push_back("after close valid=" + std::to_string(rt::IsValid(this)));
    return 0;
  }
  // Would be logged if the first resize still came after the window had closed itself; the test
  // expects no such line.
  int32_t resize(int16_t, int16_t, int16_t) override {
    g_log.push_back("resize");
    return 0;
  }
  int32_t close() override {
    g_log.push_back("close");
    return 0;
  }
};

class w_frame : public rt::Window {
 public:
  w_frame() : rt::Window(rt::WindowType::MDIHelp) {}
  rt::MdiClient mdi_1{this};
};

class w_sheet : public rt::Window {
 public:
  int32_t activate() override {
    // The title is read at the moment of the event. The sheet test names its sheets only after
    // opening them, and so clears the log before it looks at these lines.
    g_log.push_back("activate " + Title.get());
    return 0;
  }
  int32_t deactivate() override {
    g_log.push_back("deactivate " + Title.get());
    return 0;
  }
};

// Controls whose tab orders make only cb_1 the first that can take the focus.
class w_focus : public rt::Window {
 public:
  explicit w_focus(rt::WindowType type = rt::WindowType::Main) : rt::Window(type) {
    // The candidates in turn: sle_0 has 0 and is left out, st_1 is a static text, and cb_hidden is
    // not visible. cb_1 and cb_2 share 10, and cb_1 wins as the one declared first; sle_1 with 20
    // comes later.
    sle_0.TabOrder = 0;
    st_1.TabOrder = 1;
    cb_hidden.TabOrder = 5;
    cb_hidden.Visible = false;
    sle_1.TabOrder = 20;
    cb_1.TabOrder = 10;
    cb_2.TabOrder = 10;
    // Runs in the constructor body, when all six controls exist. The pointer is captured by value,
    // so each handler logs the name of its own control.
    for (rt::Control* c : controls()) {
      c->getfocus = [c] { g_log.push_back(c->name() + ".getfocus"); };
    }
  }
  int32_t open() override {
    // Off by default; the test that wants the focus chosen during open turns it on in its factory.
    if (focus_in_open) sle_1.SetFocus();
    return 0;
  }
  int32_t activate() override {
    g_log.push_back("activate");
    return 0;
  }
  bool focus_in_open = false;
  rt::SingleLineEdit sle_0{this, "sle_0"};
  rt::StaticText st_1{this, "st_1"};
  rt::CommandButton cb_hidden{this, "cb_hidden", "隐藏"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};
};

struct pass_var_doc : rt::Structure {
  std::string xlh;
};

// A modeless window that keeps the record it was opened with.
class w_doc : public rt::Window {
 public:
  int32_t open() override {
    // Copied into the window, so the document stays with it when a later open call puts another
    // record into the message.
    if (auto* p = rt::message.PowerObjectParmAs<pass_var_doc>()) rece = *p;
    return 0;
  }
  pass_var_doc rece;
};

class WindowEvents : public rt::testing::RuntimeTest {
 protected:
  // Registers the classes several tests share; w_focus and w_doc are added by the tests that open
  // them.
  WindowEvents() {
    g_log.clear();
    rt::classes().add_window<w_order>("w_order");
    rt::classes().add_window<w_selfclose>("w_selfclose");
    rt::classes().add_window<w_frame>("w_frame");
    rt::classes().add_window<w_sheet>("w_sheet");
  }
  // The cast needs a living window, so call this only while w_order is open. After a close, take
  // the plain reference and pass it to IsValid.
  w_order* order() { return dynamic_cast<w_order*>(rt::classes().global_window("w_order")); }
};

TEST_F(WindowEvents, OpenRunsCreateConstructorsOpenThenFirstResize) {
  EXPECT_EQ(rt::Open("w_order"), 1);
  // The controls are constructed between create and open, so open can already rely on them; the
  // first resize and the activation follow it.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"create", "tv_1.constructor h=1843", "st_1.constructor",
                                      "open", "resize 2311", "activate"}));
  EXPECT_EQ(order()->Control().size(), 2u);
  EXPECT_EQ(order()->Control()[0]->name(), "tv_1");
}

TEST_F(WindowEvents, TheFocusStartsOnTheFirstControlInTheTabOrderUnlessOpenChoseOne) {
  rt::classes().add_window<w_focus>("w_focus");
  auto* w = open_as<w_focus>("w_focus");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rt::GetFocus(), &w->cb_1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"activate", "cb_1.getfocus"}));

  g_log.clear();
  // Registered with a factory of its own, because the flag must be set between construction and
  // the open event. The class is the same w_focus under a second name.
  rt::classes().add_window("w_focus_open", typeid(w_focus), [] {
    auto f = std::make_unique<w_focus>();
    f->focus_in_open = true;
    return std::unique_ptr<rt::Window>(std::move(f));
  });
  auto* chosen = open_as<w_focus>("w_focus_open");
  EXPECT_EQ(rt::GetFocus(), &chosen->sle_1);
  // The focus was taken during open, so its line stands before the activation, and no getfocus of
  // cb_1 follows. Without that choice the default focus comes after the activation, as in the
  // first half.
  EXPECT_EQ(g_log, (std::vector<std::string>{"sle_1.getfocus", "activate"}));

  // a response window has its focus before the person acts on it
  rt::classes().add_window("w_focus_response", typeid(w_focus),
                           [] { return std::make_unique<w_focus>(rt::WindowType::Response); });
  std::string seen;
  display.on_open("w_focus_response", [&](rt::Window& r) {
    // read while open: the control goes with its window
    if (rt::Control* c = rt::GetFocus()) seen = c->name();
    r.close_box();
  });
  rt::Open("w_focus_response");
  EXPECT_EQ(seen, "cb_1");
}

TEST_F(WindowEvents, WindowMayCloseItselfInOpen) {
  EXPECT_EQ(rt::Open("w_selfclose"), 1);
  // The missing resize line and valid=0 show that opening stops once the window is closed, yet the
  // Open call still answers 1.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "after close valid=0"}));
  EXPECT_FALSE(rt::IsValid(rt::classes().global_window("w_selfclose")));
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
}

TEST_F(WindowEvents, AReferenceKeptAfterCloseStaysInvalid) {
  rt::Window* kept = nullptr;
  rt::Open(kept, "w_order");
  rt::Close(*kept);
  // A new window may be given the memory of a closed one. Opening twenty more makes that likely,
  // and a check that compared addresses alone would then take the kept pointer for a live window.
  // The reference starts as null each time, so each pass opens a new instance.
  for (int i = 0; i < 20; ++i) {
    rt::Window* another = nullptr;
    rt::Open(another, "w_order");
  }
  EXPECT_FALSE(rt::IsValid(kept));
}

TEST_F(WindowEvents, UnregisteredClassAnswersMinusOneAndShowsNothing) {
  EXPECT_EQ(rt::Open("w_nothing"), -1);
  rt::Window* ref = nullptr;
  EXPECT_EQ(rt::Open(ref, "w_nothing"), -1);
  // A failed open leaves the caller's reference as it was.
  EXPECT_EQ(ref, nullptr);
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
}

TEST_F(WindowEvents, GlobalReferenceBringsOpenInstanceToFrontFreshReferenceOpensAnother) {
  rt::Open("w_order");
  rt::Window* first = order();
  g_log.clear();
  EXPECT_EQ(rt::Open("w_order"), 1);
  EXPECT_EQ(order(), first);
  // The window may be activated again, but a second open event would mean that a new instance was
  // built or the old one opened anew.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "open"), 0);

  // A null reference asks for an instance of its own, even though one of the same class is already
  // open by its global name.
  rt::Window* fresh = nullptr;
  EXPECT_EQ(rt::Open(fresh, "w_order"), 1);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(rt::WindowManager::get().open_windows().size(), 2u);
  EXPECT_EQ(rt::WindowManager::get().active(), fresh);
}

TEST_F(WindowEvents, ARecordOpensAWindowThroughEitherMode) {
  rt::classes().add_window<w_doc>("w_doc");
  pass_var_doc rec;
  rec.xlh = "0000000001";
  rt::OpenWithParm("w_doc", rec);
  // The record changes between the calls, so the code each window holds tells which call ran its
  // open event. The second call runs none, and the first window keeps 0000000001.
  rec.xlh = "0000000002";
  rt::OpenWithParm("w_doc", rec);  // open: brought to the front, keeps its document
  rt::Window* nested = nullptr;
  rt::OpenWithParm(nested, rec, "w_doc");  // a window of its own
  auto* first = dynamic_cast<w_doc*>(rt::classes().global_window("w_doc"));
  auto* second = dynamic_cast<w_doc*>(nested);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->rece.xlh, "0000000001");
  EXPECT_EQ(second->rece.xlh, "0000000002");
}

TEST_F(WindowEvents, CloseQueryVetoKeepsTheWindowThenCloseAndDestroyRun) {
  rt::Open("w_order");
  order()->veto = true;
  g_log.clear();
  // A refused close answers -1, and the window can be used as before. The veto is then lifted and
  // the log cleared, so the list below shows the successful close alone.
  EXPECT_EQ(rt::Close(*order()), -1);
  EXPECT_TRUE(order()->is_open());
  order()->veto = false;
  g_log.clear();
  EXPECT_EQ(rt::Close(*order()), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"closequery", "close", "destroy"}));
  // The reference outlives the window: ask about it without casting it.
  EXPECT_FALSE(rt::IsValid(rt::classes().global_window("w_order")));
}

TEST_F(WindowEvents, MessageBoxDeactivatesAndReactivatesTheWindowUnderIt) {
  rt::Open("w_order");
  g_log.clear();
  // The 2 here is the scripted answer; the last argument of MessageBox is the default button,
  // which is checked separately further down.
  display.expect_message("提示", "是否保存？", 2);
  EXPECT_EQ(rt::MessageBox("提示", "是否保存？", rt::Icon::Question, rt::Buttons::YesNo, 2), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"deactivate", "activate"}));
  ASSERT_EQ(display.messages().size(), 1u);
  EXPECT_EQ(display.messages()[0].box.icon, rt::Icon::Question);
  EXPECT_EQ(display.messages()[0].box.buttons, rt::Buttons::YesNo);
  EXPECT_EQ(display.messages()[0].box.default_button, 2);
}

TEST_F(WindowEvents, SheetsActivateInTurnAndClosingTheFrameClosesThem) {
  rt::Open("w_frame");
  rt::Window* frame = rt::classes().global_window("w_frame");
  rt::Window* a = nullptr;
  rt::Window* b = nullptr;
  rt::OpenSheet(a, "w_sheet", *frame);
  a->Title = "a";
  rt::OpenSheet(b, "w_sheet", *frame);
  b->Title = "b";
  EXPECT_EQ(frame->GetActiveSheet(), b);
  EXPECT_EQ(b->ParentWindow(), frame);
  g_log.clear();
  // Acts as the person switching sheets: b, active since it was opened last, is deactivated before
  // a is activated.
  a->user_activate();
  EXPECT_EQ(g_log, (std::vector<std::string>{"deactivate b", "activate a"}));
  EXPECT_EQ(frame->GetActiveSheet(), a);

  // The closed sheet was the active one, so the frame has to pass the activity on to the sheet
  // that is left.
  rt::Close(*a);
  EXPECT_EQ(frame->GetActiveSheet(), b);
  // Only the frame is closed by the test; b must go with it, which the empty window list confirms.
  rt::Close(*frame);
  EXPECT_FALSE(rt::IsValid(b));
  EXPECT_TRUE(rt::WindowManager::get().open_windows().empty());
}

TEST_F(WindowEvents, FunctionsAndEventsByName) {
  rt::Open("w_order");
  EXPECT_EQ(order()->call_function("insertrow"), 7);
  // Function names are found whatever their case, as with the global functions further down.
  EXPECT_EQ(order()->call_function("InsertRow"), 7);
  EXPECT_EQ(order()->call_function("erase"), 0);  // missing: nothing happens
  order()->TriggerEvent("ue_ping");
  // An unknown event answers -1 and logs nothing, so the last line is still that of ue_ping.
  EXPECT_EQ(order()->TriggerEvent("no_such_event"), -1);
  EXPECT_EQ(g_log.back(), "ue_ping");
  g_log.clear();
  // Built-in events can be raised by name too. No arguments are given, yet resize receives the
  // window's own width, 2311.
  order()->TriggerEvent("resize");
  EXPECT_EQ(g_log, std::vector<std::string>{"resize 2311"});
}

TEST_F(WindowEvents, GlobalFunctionsByName) {
  // Answers the number of its arguments, so the 2 below shows that both values arrived.
  rt::classes().add_function("dyqxjc", [](const std::vector<base::Value>& args) {
    return base::Value(static_cast<int16_t>(args.size()));
  });
  EXPECT_EQ(rt::call_function("DYQXJC", {base::Value("a"), base::Value("b")}).integer(), 2);
  // A global function that is not registered gives a null value, while the window's own
  // call_function answers 0 for a missing one.
  EXPECT_TRUE(rt::call_function("missing").is_null());
}

// Functions of text parameters as the libraries register them by name; `paired` is
// overloaded the way a function taking a transaction first is.
base::Str paired(const base::Str& a, const base::Str& b) {
  // Spells out null, so that the test can tell a missing argument from an empty text.
  return base::Str((a.is_null() ? "null" : a.str()) + "+" + (b.is_null() ? "null" : b.str()));
}
// There only so that the name has two overloads when it is registered; the -1 matches none of the
// expected answers.
[[maybe_unused]] int16_t paired(rt::Window&, const base::Str&) { return -1; }
int16_t seven() { return 7; }

TEST_F(WindowEvents, TextFunctionsByNameTakeTheirArgumentsAsTexts) {
  XTGL_FUNCTION(paired);
  XTGL_FUNCTION(seven);
  // The list may be shorter or longer than the two parameters: a missing one is filled with null,
  // a third one is dropped.
  struct Case {
    std::vector<base::Value> args;
    const char* answer;
  } cases[] = {
      {{base::Value("a"), base::Value("b")}, "a+b"},
      {{base::Value("a")}, "a+null"},  // a missing argument is null
      {{base::Value("a"), base::Value("b"), base::Value("c")}, "a+b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(rt::call_function("PAIRED", c.args).as_str().str(), c.answer);
  }
  // A function without parameters takes part too; the argument given to it is passed over.
  EXPECT_EQ(rt::call_function("seven", {base::Value("ignored")}).integer(), 7);
}

TEST_F(WindowEvents, PointerIsReadThroughTheDisplay) {
  rt::Open("w_order");
  display.set_pointer_position(640, 90);
  EXPECT_EQ(order()->PointerX(), 640);
  EXPECT_EQ(order()->PointerY(), 90);
}

TEST_F(WindowEvents, HourglassLastsUntilTheEventEnds) {
  rt::Open("w_order");
  order()->define_function("process", [] {
    rt::SetPointer(rt::Pointer::HourGlass);
    return 0;
  });
  // The function only sets the hourglass. The arrow in the history is put back once the call from
  // outside has ended, so scripts need not restore the pointer themselves.
  order()->call_function("process");
  EXPECT_EQ(display.pointer_history(),
            (std::vector<rt::Pointer>{rt::Pointer::HourGlass, rt::Pointer::Arrow}));
}

}  // namespace
