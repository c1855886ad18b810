// Windows on the screen: a frame with its menu, help line and toolbar, a sheet opened from
// the menu, a sheet's state kept the same in Qt and the runtime, response windows run modally
// with their replies, and a message box answered.
#include "display/qt/window_peer.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "display/qt/unit_scale.h"
#include "qt_fixture.h"
#include "runtime/command_button.h"
#include "runtime/mdi_client.h"
#include "runtime/menu.h"
#include "runtime/single_line_edit.h"
#include "runtime/system_functions.h"

namespace {

using qtd::testing::QtTest;

// The plain sheet of the MDI tests. Its button stands at fixed units, so a test can compare the
// widget's pixels with UnitScale::rect(808, 1600, 402, 112), and its resize events are counted.
class w_sheet_qt : public rt::Window {
 public:
  w_sheet_qt() {
    Title = "文件浏览器";
    Width = 2311;
    Height = 1843;
    cb_1.Move(808, 1600);
    cb_1.Resize(402, 112);
  }
  // Counts each event whatever its size. Opening and maximising may resize the sheet too, so a
  // test takes the count just before its own step and compares the difference, not the total.
  int32_t resize(int16_t, int16_t, int16_t) override {
    ++resizes;
    return 0;
  }
  rt::CommandButton cb_1{this, "cb_1", "关闭"};
  int resizes = 0;
};

// A sheet that labels a frame command when it activates, as the suite's sheets do.
class w_labelling_sheet_qt : public rt::Window {
 public:
  int32_t activate() override {
    // A sheet without a frame skips the label. With one, the frame's menu must hold an item named
    // m_new, since the result of find is used at once.
    if (rt::Window* f = frame()) f->MenuID()->find("m_new")->ToolbarItemText = "新建";
    return 0;
  }
};

// The frame's menu. Only m_new and m_print carry a ToolbarItemName, which is why the tests expect
// exactly two toolbar actions; giving another item such a name changes that count and the button
// lists compared below.
class m_frame_qt : public rt::Menu {
 public:
  m_frame_qt() {
    rt::Menu& file = add("m_file", "&F文件");
    rt::Menu& m_new = file.add("m_new", "&N新建");
    m_new.Shortcut = "Ctrl+N";
    m_new.ToolbarItemName = "New!";
    file.add("m_-11", "-");
    rt::Menu& m_print = file.add("m_print", "&P打印");
    m_print.ToolbarItemName = "Print!";
    // This text is the tip of the print button until a ToolbarItemText replaces it. m_new sets no
    // MicroHelp, so its button starts with its own caption as the tip.
    m_print.MicroHelp = "打印";
    file.add("m_open", "&O查询");  // no picture: no button
    rt::Menu& model = add("m_model", "&M管理");
    // The parent window is looked up at the click, not while the menu is built, because the menu
    // is constructed before ChangeMenu hands it to the frame. The sheet pointer is local and
    // dropped; whoever needs the sheet afterwards asks the frame for it.
    model.add("m_w文件浏览器", "&W文件浏览器").clicked = [this] {
      rt::Window* sheet = nullptr;
      rt::OpenSheet(sheet, "w_sheet_qt", *ParentWindow());
    };
  }
};

// The MDI frame: its constructor gives the menu away to the window, and its open event writes the
// help line, so a test that reads the line right after Open sees whether the event ran.
class w_frame_qt : public rt::Window {
 public:
  w_frame_qt() : rt::Window(rt::WindowType::MDIHelp) {
    Title = "系统管理";
    Width = 3600;
    Height = 2400;
    ChangeMenu(std::make_unique<m_frame_qt>());
  }
  int32_t open() override {
    SetMicroHelp("就绪");
    return 0;
  }
  rt::MdiClient mdi_1{this};
};

// The modal window that answers through the message object. Both buttons close it with a reply,
// while closing it by other means leaves the reply alone; the tests tell these two ways apart.
class w_ask_qt : public rt::Window {
 public:
  w_ask_qt() : rt::Window(rt::WindowType::Response) {
    Title = "录入序列号";
    Width = 1400;
    Height = 600;
    Center = true;
    sle_1.Move(40, 40);
    sle_1.Resize(1000, 90);
    cb_1.Move(40, 300);
    cb_1.Resize(402, 112);
    cb_2.Move(500, 300);
    cb_2.Resize(402, 112);
    // The text is read at the click, so the reply is what the edit holds then, not what it held
    // when the handler was set.
    cb_1.clicked = [this] { rt::CloseWithReturn(*this, sle_1.Text.get()); };
    cb_2.clicked = [this] { rt::CloseWithReturn(*this, "^"); };
  }
  rt::CommandButton cb_2{this, "cb_2", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
};

// Logs what reaches the runtime, in order: F2 with its flags, the modified event with the edit's
// text, and each resize. One shared log lets a test check the order and the number of events in a
// single comparison.
class w_keys_qt : public rt::Window {
 public:
  w_keys_qt() {
    Width = 1600;
    Height = 900;
    Resizable = true;
    sle_1.Resize(800, 90);
    sle_1.keydown = [this](rt::Key key, int32_t flags) {
      // Other keys are left out, so typing "ab" adds nothing to the log. Ctrl+F2 gives "F2 flags
      // 2".
      if (key == rt::Key::F2) log.push_back("F2 flags " + std::to_string(flags));
    };
    sle_1.modified = [this] { log.push_back("modified " + sle_1.Text.get()); };
  }
  int32_t resize(int16_t, int16_t, int16_t) override {
    // The size is read from the window's properties, not from the event's arguments, so an entry
    // also shows that Width and Height already hold the new size when the script runs.
    log.push_back("resize " + std::to_string(Width) + "x" + std::to_string(Height));
    return 0;
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  std::vector<std::string> log;
};

// Its default button only counts and leaves the window open. A second click from the same key
// press would therefore show as 2, where a button that closes its window could hide it.
class w_search_qt : public rt::Window {
 public:
  w_search_qt() {
    Width = 1600;
    Height = 900;
    sle_1.Resize(800, 90);
    cb_1.Y = 200;
    cb_1.Default = true;
    cb_1.clicked = [this] { ++clicks; };
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::CommandButton cb_1{this, "cb_1", "查找"};
  int clicks = 0;
};

// The tab order runs against the order of declaration: sle_a is created first but has 20, sle_b
// has 10. An order taken from creation would thus fail the test. cb_1 is given no TabOrder, and a
// person reaches it by clicking only.
class w_order_qt : public rt::Window {
 public:
  w_order_qt() {
    Width = 1600;
    Height = 900;
    sle_a.TabOrder = 20;
    sle_b.TabOrder = 10;
    sle_b.Y = 100;
    cb_1.Y = 200;
  }
  rt::SingleLineEdit sle_a{this, "sle_a"};
  rt::SingleLineEdit sle_b{this, "sle_b"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
};

// A tool window that opens maximised but offers no maximise box nor a border to resize.
class w_tools_qt : public rt::Window {
 public:
  w_tools_qt() : rt::Window(rt::WindowType::Main) {
    MinBox = false;
    MaxBox = false;
    Resizable = false;
    WindowState = rt::WindowState::Maximized;
    Resize(3500, 2000);
  }
};

// Three edits; the test logs their focus scripts and the window's close.
class w_focus_log_qt : public rt::Window {
 public:
  w_focus_log_qt() {
    Width = 1600;
    Height = 900;
    for (auto* e : {&sle_1, &sle_2, &sle_3}) e->Resize(800, 90);
    sle_2.Y = 100;
    sle_3.Y = 200;
  }
  int32_t close() override {
    // Calling an empty std::function throws, and the window can close before a test has set the
    // hook, for instance in TearDown after a failed assertion.
    if (on_close) on_close();
    return 0;
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::SingleLineEdit sle_2{this, "sle_2"};
  rt::SingleLineEdit sle_3{this, "sle_3"};
  std::function<void()> on_close;
};

// An edit of its own that the window may destroy while it stays open.
class w_dropping_qt : public rt::Window {
 public:
  w_dropping_qt() {
    Width = 1600;
    Height = 900;
    sle_2->Y = 100;
  }
  rt::SingleLineEdit sle_1{this, "sle_1"};
  // Held by pointer so that a test can destroy it alone with reset. If it is still there when the
  // window is destroyed, it goes with the other members, before the rt::Window base it was created
  // on.
  std::unique_ptr<rt::SingleLineEdit> sle_2 = std::make_unique<rt::SingleLineEdit>(this, "sle_2");
};

class Windows : public QtTest {
 protected:
  // Runs once before the first test of the suite. The names registered here serve every test,
  // while TearDown resets the instances after each one. A window class must be added here, or in
  // the test itself, before Open or OpenSheet can find it by name.
  static void SetUpTestSuite() {
    rt::classes().add_window<w_sheet_qt>("w_sheet_qt");
    rt::classes().add_window<w_labelling_sheet_qt>("w_labelling_sheet_qt");
    rt::classes().add_window<w_frame_qt>("w_frame_qt");
    rt::classes().add_window<w_ask_qt>("w_ask_qt");
    rt::classes().add_window<rt::Window>("w_main_qt");
    rt::classes().add_window<w_keys_qt>("w_keys_qt");
    rt::classes().add_window<w_order_qt>("w_order_qt");
    rt::classes().add_window<w_search_qt>("w_search_qt");
    rt::classes().add_window<w_tools_qt>("w_tools_qt");
    rt::classes().add_window<w_focus_log_qt>("w_focus_log_qt");
    rt::classes().add_window<w_dropping_qt>("w_dropping_qt");
  }
  // Finds an action by its exact text, mnemonic included: "&N新建" matches where "N新建" does not. The
  // search covers the whole tree below the owner, so items of submenus are found too. Gives null
  // when nothing matches; callers assert on that before using it.
  static QAction* action(QWidget* menu_owner, const QString& text) {
    for (QAction* a : menu_owner->findChildren<QAction*>()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
};

TEST_F(Windows, FrameShowsItsMenuHelpLineAndToolbarAndOpensASheetFromTheMenu) {
  ASSERT_EQ(rt::Open("w_frame_qt"), 1);
  rt::Window* frame = rt::classes().global_window("w_frame_qt");
  auto* main = widget_of<QMainWindow>(*frame);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->windowTitle(), "系统管理");
  QStringList top;
  for (QAction* a : main->menuBar()->actions()) top << a->text();
  EXPECT_EQ(top, QStringList({"&F文件", "&M管理"}));
  auto* peer = dynamic_cast<qtd::WindowPeer*>(frame->peer());
  EXPECT_EQ(peer->help_line()->text(), "就绪");
  // The bars must arrive as they are: the help line shows the whole text and cuts nothing off.
  frame->SetMicroHelp("就绪||");
  EXPECT_EQ(peer->help_line()->text(), "就绪||");
  ASSERT_EQ(peer->toolbar()->actions().size(), 2);

  // the runtime's Enabled and display text reach the actions
  QAction* m_new = action(main->menuBar(), "&N新建");
  ASSERT_NE(m_new, nullptr);
  EXPECT_EQ(m_new->shortcut(), QKeySequence("Ctrl+N"));
  // The action fetched before the change is read again after it, so the change has to reach the
  // existing QAction; a menu rebuilt with new actions would not pass.
  frame->MenuID()->find("m_new")->Enabled = false;
  EXPECT_FALSE(m_new->isEnabled());

  QAction* browse = action(main->menuBar(), "&W文件浏览器");
  ASSERT_NE(browse, nullptr);
  // Triggering runs the item's clicked handler before it returns, so the sheet can be looked for
  // at once, without settling.
  browse->trigger();
  const auto subs = peer->mdi_area()->subWindowList();
  ASSERT_EQ(subs.size(), 1);
  EXPECT_EQ(subs[0]->windowTitle(), "文件浏览器");
  auto* close = subs[0]->findChild<QPushButton*>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "关闭");
  // Both sides are relative to the sheet's own area, so the place of the sheet within the frame
  // does not matter.
  EXPECT_EQ(close->geometry(), qtd::UnitScale::rect(808, 1600, 402, 112));
  ASSERT_EQ(frame->sheets().size(), 1u);
  EXPECT_EQ(frame->GetActiveSheet()->Title.get(), "文件浏览器");
}

// The toolbar's commands act on the active sheet: it shows while a sheet is open and goes
// with the last sheet.
TEST_F(Windows, TheFrameShowsItsToolbarWhileASheetIsOpen) {
  rt::Open("w_frame_qt");
  rt::Window* frame = rt::classes().global_window("w_frame_qt");
  QToolBar* tools = dynamic_cast<qtd::WindowPeer*>(frame->peer())->toolbar();
  settle();
  // isHidden reads the toolbar's own state; isVisible would also depend on whether the frame
  // itself is shown.
  EXPECT_TRUE(tools->isHidden());
  rt::Window* one = nullptr;
  rt::Window* two = nullptr;
  ASSERT_EQ(rt::OpenSheet(one, "w_labelling_sheet_qt", *frame), 1);
  settle();
  EXPECT_FALSE(tools->isHidden());
  ASSERT_EQ(tools->actions().size(), 2);
  // the frame's own switch, as the window menu's toolbar item sets it
  frame->ToolbarVisible = false;
  settle();
  EXPECT_TRUE(tools->isHidden());
  // No sheet is opened or activated here: with one still open, the switch alone must bring the
  // toolbar back.
  frame->ToolbarVisible = true;
  settle();
  EXPECT_FALSE(tools->isHidden());
  ASSERT_EQ(rt::OpenSheet(two, "w_sheet_qt", *frame), 1);
  // The first sheet closes while the second stays, so a toolbar that hid at the close of just any
  // sheet would fail the next check.
  rt::Close(*one);
  settle();
  EXPECT_FALSE(tools->isHidden());
  rt::Close(*two);
  settle();
  EXPECT_TRUE(tools->isHidden());
  // a sheet opened again brings it back
  ASSERT_EQ(rt::OpenSheet(one, "w_labelling_sheet_qt", *frame), 1);
  settle();
  EXPECT_FALSE(tools->isHidden());
}

// A toolbar button keeps its picture and the item's caption; the label a sheet gave the item
// shows as the button's tip, and stays there when another sheet comes to the front.
TEST_F(Windows, AToolbarButtonShowsItsPictureAndCaptionAndASheetsLabelAsItsTip) {
  rt::Open("w_frame_qt");
  rt::Window* frame = rt::classes().global_window("w_frame_qt");
  QToolBar* tools = dynamic_cast<qtd::WindowPeer*>(frame->peer())->toolbar();
  // Reads each button as "caption|tip|picture", settling first so that pending updates are in. The
  // caption has lost its ampersand: "&N新建" in the menu is "N新建" here.
  auto buttons = [&] {
    settle();
    QStringList out;
    for (QAction* a : tools->actions()) {
      // The three texts go in with one call to arg, which fills all markers in a single pass;
      // chained calls could take a percent sign inside a caption for a marker.
      out << QString("%1|%2|%3")
                 .arg(a->text(), a->toolTip(), a->icon().isNull() ? "no picture" : "picture");
    }
    return out;
  };
  EXPECT_EQ(buttons(), QStringList({"N新建|N新建|picture", "P打印|打印|picture"}));
  rt::Window* one = nullptr;
  rt::Window* two = nullptr;
  ASSERT_EQ(rt::OpenSheet(one, "w_labelling_sheet_qt", *frame), 1);
  EXPECT_EQ(buttons(), QStringList({"N新建|新建|picture", "P打印|打印|picture"}));
  ASSERT_EQ(rt::OpenSheet(two, "w_sheet_qt", *frame), 1);
  // Set directly on the menu item while w_sheet_qt, which labels nothing itself, is the newest
  // sheet. The new label replaces the MicroHelp tip of the print button, and the tip of m_new must
  // still be the one the first sheet gave.
  frame->MenuID()->find("m_print")->ToolbarItemText = "打印文件";
  EXPECT_EQ(buttons(), QStringList({"N新建|新建|picture", "P打印|打印文件|picture"}));
  EXPECT_EQ(tools->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(Windows, AWindowOpenedFromASheetOutlivesTheSheet) {
  rt::Open("w_frame_qt");
  rt::Window* frame = rt::classes().global_window("w_frame_qt");
  rt::Window* sheet = nullptr;
  ASSERT_EQ(rt::OpenSheet(sheet, "w_sheet_qt", *frame), 1);
  // The sheet is passed to Open, which ties the new window to it for the opening; the test shows
  // that its life is not tied to the sheet's.
  ASSERT_EQ(rt::Open("w_keys_qt", sheet), 1);
  rt::Window* own = rt::classes().global_window("w_keys_qt");
  rt::Close(*sheet);
  // Deferred deletes are delivered here. A widget owned by the sheet's widget would be gone after
  // this, so the checks below must come after it.
  settle();
  ASSERT_TRUE(own->is_open());
  QWidget* w = widget_of(*own);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Windows, ResponseWindowRunsModallyAndRepliesThroughItsButton) {
  rt::Open("w_main_qt");
  // A value known beforehand, so that the reply is seen to replace it.
  rt::message.StringParm = "before";
  QWidget* modal = nullptr;
  // Queued before Open, because Open blocks until the window closes: the action runs inside the
  // modal loop. It may capture locals by reference since they outlive that loop.
  later([&] {
    modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* edit = modal->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "0000000007");
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      if (b->text() == "确定") b->click();
    }
  });
  EXPECT_EQ(rt::Open("w_ask_qt"), 1);  // returns only once the window has closed
  ASSERT_NE(modal, nullptr);
  // The widget is read after its window closed. A closed window's widget goes with the deferred
  // deletes, so no settle may come between Open and this line.
  EXPECT_EQ(modal->windowTitle(), "录入序列号");
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "0000000007");
  EXPECT_FALSE(rt::IsValid(rt::classes().global_window("w_ask_qt")));
}

TEST_F(Windows, CloseBoxOfAResponseWindowLeavesTheReplyUnchanged) {
  rt::message.StringParm = "0000000003";
  later([] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    // The edit is filled first, so a close that wrongly sent its text as the reply would show up
    // in StringParm.
    type_text(modal->findChild<QLineEdit*>(), "已录入");
    modal->close();  // what the close box does
  });
  rt::Open("w_ask_qt");
  // The flag starts out false, as TearDown clears it after each test; only a reply given by this
  // window could have set it.
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "0000000003");
}

TEST_F(Windows, EnterClicksTheDefaultButton) {
  later([] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* edit = modal->findChild<QLineEdit*>();
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  // Registers a variant of w_ask_qt through a factory, which makes cb_1 the default button before
  // the window opens. The action queued above does not run until the event loop turns, so it may
  // be queued before this name exists.
  rt::classes().add_window("w_ask_default_qt", typeid(w_ask_qt), [] {
    auto w = std::make_unique<w_ask_qt>();
    w->cb_1.Default = true;
    return std::unique_ptr<rt::Window>(std::move(w));
  });
  rt::Open("w_ask_default_qt");
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm.str(), "12");
}

TEST_F(Windows, EnterInAnEditClicksADefaultButtonThatStaysOpenOnce) {
  rt::Open("w_search_qt");
  auto& w = dynamic_cast<w_search_qt&>(*rt::classes().global_window("w_search_qt"));
  QTest::keyClick(widget_of<QLineEdit>(w.sle_1), Qt::Key_Return);
  // Exactly one click: if both the edit and the window acted on the same Enter, the count would be
  // 2.
  EXPECT_EQ(w.clicks, 1);
}

TEST_F(Windows, KeysAndAPersonsResizeReachTheRuntime) {
  rt::Open("w_keys_qt");
  auto& w = dynamic_cast<w_keys_qt&>(*rt::classes().global_window("w_keys_qt"));
  w.log.clear();  // the first resize of the opening
  auto* edit = widget_of<QLineEdit>(w.sle_1);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(w.sle_1.Text.get(), "ab");
  // Press and release are sent separately, so that the state of the key can be read while it is
  // held down.
  QTest::keyPress(edit, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(display.key_down(rt::Key::F2));  // the state, not only the event
  QTest::keyRelease(edit, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(display.key_down(rt::Key::F2));
  QTest::keyClick(edit, Qt::Key_Return);  // Enter runs modified
  // The letters left no entry, and modified ran once at Enter with the full text, not once for
  // each letter.
  EXPECT_EQ(w.log, (std::vector<std::string>{"F2 flags 2", "modified ab"}));

  // the window's size is its outer size, frame included
  QWidget* top = widget_of(w);
  // Shown and settled before the log is cleared, so the size changes of showing do not count as
  // the person's resize.
  top->show();
  settle();
  w.log.clear();
  // QWidget::resize sets the size inside the frame. The outer size is that plus the frame, which
  // is why Width is compared with frameGeometry and may come out above the 2000 units asked for.
  top->resize(qtd::UnitScale::px_x(2000), qtd::UnitScale::px_y(1200));
  settle();
  const QSize outer = top->frameGeometry().size();
  EXPECT_EQ(w.Width.get(), qtd::UnitScale::units_x(outer.width()));
  EXPECT_EQ(w.Height.get(), qtd::UnitScale::units_y(outer.height()));
  EXPECT_GE(w.Width.get(), 2000);
  // One entry only, already with the final outer size: a resize reported in two steps would add a
  // second entry.
  EXPECT_EQ(w.log, std::vector<std::string>{"resize " + std::to_string(w.Width.get()) + "x" +
                                            std::to_string(w.Height.get())});
}

TEST_F(Windows, TabFollowsTheTabOrderAndSkipsOrderZero) {
  rt::Open("w_order_qt");
  auto& w = dynamic_cast<w_order_qt&>(*rt::classes().global_window("w_order_qt"));
  auto* a = widget_of(w.sle_a);
  auto* b = widget_of(w.sle_b);
  // Order 10 comes before 20, so Tab leads from sle_b to sle_a although sle_a was created first.
  EXPECT_EQ(b->nextInFocusChain(), a);
  EXPECT_EQ(widget_of(w.cb_1)->focusPolicy(), Qt::ClickFocus);
  // the first in the tab order has the focus from the start, on the screen as in the runtime
  EXPECT_EQ(w.focused(), &w.sle_b);
  EXPECT_EQ(widget_of(w)->focusWidget(), b);
  // The checks are repeated after the queued events, since a late show or activation could still
  // move the focus.
  settle();
  EXPECT_EQ(widget_of(w)->focusWidget(), b);
}

TEST_F(Windows, TheFocusMovesOfAWindowsTeardownRunNoScripts) {
  // whichever control holds the focus when the window closes
  for (int focused = 0; focused < 3; ++focused) {
    rt::Open("w_focus_log_qt");
    auto& w = dynamic_cast<w_focus_log_qt&>(*rt::classes().global_window("w_focus_log_qt"));
    rt::SingleLineEdit* edits[] = {&w.sle_1, &w.sle_2, &w.sle_3};
    edits[focused]->SetFocus();
    // The window has to be active for Qt to report one of its edits as the application's focus
    // widget. Without that the teardown would move no focus and the test would prove nothing, so
    // the assertion below makes sure of it.
    widget_of(w)->activateWindow();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), widget_of(*edits[focused]));
    // the window may outlive its close: the log must not live in it
    auto log = std::make_shared<std::vector<std::string>>();
    // The handlers are set only after the focus has settled; the moves of the opening and of
    // SetFocus are therefore not in the log.
    for (rt::SingleLineEdit* e : edits) {
      e->getfocus = [log, e] { log->push_back(e->name() + ".getfocus"); };
      e->losefocus = [log, e] { log->push_back(e->name() + ".losefocus"); };
    }
    w.on_close = [log] { log->push_back("close"); };
    rt::Close(w);
    settle();
    // The close event must still run, and run once, but no getfocus or losefocus may follow or
    // precede it.
    EXPECT_EQ(*log, std::vector<std::string>{"close"}) << "focused: sle_" << focused + 1;
  }
}

TEST_F(Windows, AControlDestroyedAloneVanishesAtOnceAndAClosedWindowLeavesNoWidget) {
  rt::Open("w_dropping_qt");
  auto& w = dynamic_cast<w_dropping_qt&>(*rt::classes().global_window("w_dropping_qt"));
  settle();
  // A QPointer turns null when its widget is deleted, so the test can tell a hidden widget from a
  // deleted one.
  QPointer<QWidget> top = widget_of(w);
  QPointer<QWidget> one = widget_of(w.sle_1);
  QPointer<QWidget> two = widget_of(*w.sle_2);
  ASSERT_TRUE(two && two->isVisible());
  // Destroys the runtime's control only. Its widget is hidden at once but deleted later, when Qt
  // delivers the deferred deletes; the checks before and after settle hold these two steps apart.
  w.sle_2.reset();
  // before Qt's next turn: the window stays on the screen without it
  ASSERT_TRUE(two);
  EXPECT_FALSE(two->isVisible());
  EXPECT_TRUE(top->isVisible());
  settle();
  EXPECT_FALSE(two);
  // From here on only the QPointers are used, as the window may be gone once it has closed.
  rt::Close(w);
  EXPECT_FALSE(top->isVisible());
  settle();
  EXPECT_FALSE(top);
  EXPECT_FALSE(one);
}

TEST_F(Windows, MessageBoxShowsTheRuntimesButtonsAndAnswersThePressedOne) {
  QString title, text, default_text;
  later([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    default_text = box->defaultButton()->text();
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == "确定") b->click();
    }
  });
  // The default is the second button and the test presses the first, so the answer 1 can only come
  // from the button pressed; returning the default would give 2.
  EXPECT_EQ(rt::MessageBox("注意！！！", "是否清除系统数据？", rt::Icon::Question,
                           rt::Buttons::OKCancel, 2),
            1);
  EXPECT_EQ(title, "注意！！！");
  EXPECT_EQ(text, "是否清除系统数据？");
  EXPECT_EQ(default_text, "取消");
}

}  // namespace

// Each step starts from the state the one before left: maximised by the person, restored and
// placed by the runtime, maximised by the runtime, restored by the person. Keep the order when
// adding steps, as the sizes compared later come from earlier ones.
TEST_F(Windows, ASheetFollowsTheRuntimesStateAndAPersonsStateReachesTheRuntime) {
  rt::Open("w_frame_qt");
  rt::Window* frame = rt::classes().global_window("w_frame_qt");
  rt::Window* sheet = nullptr;
  ASSERT_EQ(rt::OpenSheet(sheet, "w_sheet_qt", *frame), 1);
  settle();
  auto* sub = widget_of<QMdiSubWindow>(*sheet);
  auto* area = dynamic_cast<qtd::WindowPeer*>(frame->peer())->mdi_area();
  ASSERT_NE(sub, nullptr);
  // Taken before the first maximise; restoring must bring back exactly this size.
  const QSize normal = sub->size();
  // the MDI client has its area's size, in which the frame's commands arrange sheets
  EXPECT_EQ(frame->mdi_client()->Width.get(), qtd::UnitScale::units_x(area->width()));
  EXPECT_EQ(frame->mdi_client()->Height.get(), qtd::UnitScale::units_y(area->height()));

  sub->showMaximized();  // the person's maximise button
  settle();
  EXPECT_EQ(sheet->WindowState.get(), rt::WindowState::Maximized);
  EXPECT_EQ(sheet->Width.get(), qtd::UnitScale::units_x(sub->width()));

  // restored and placed by the runtime, as the Window menu's tiling does
  sheet->WindowState = rt::WindowState::Normal;
  // Checked without settling: a state set by the runtime has to reach the Qt window at once,
  // whereas the person's changes are read after the events have run.
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_EQ(sub->size(), normal);
  EXPECT_EQ(sheet->Width.get(), qtd::UnitScale::units_x(normal.width()));
  auto& own = dynamic_cast<w_sheet_qt&>(*sheet);
  // Counted only now, because the maximise and restore above resized the sheet as well. The Move
  // that follows must add nothing, and the Resize one.
  const int resizes = own.resizes;
  sheet->Move(0, 0);
  sheet->Resize(1000, 800);
  settle();
  EXPECT_TRUE(sub->isVisible());
  EXPECT_EQ(sub->geometry(), qtd::UnitScale::rect(0, 0, 1000, 800));
  EXPECT_EQ(own.resizes, resizes + 1);  // the new size reaches the sheet's resize event once

  // maximised by the runtime: the sheet's scripts hear the size it takes
  sheet->WindowState = rt::WindowState::Maximized;
  settle();
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(sheet->Width.get(), qtd::UnitScale::units_x(sub->width()));
  // Guards the comparison above, which would also hold if the sheet had kept its 1000 units and
  // never grown.
  EXPECT_GT(sheet->Width.get(), 1000);
  sub->showNormal();  // the person's restore button
  settle();
  EXPECT_EQ(sheet->WindowState.get(), rt::WindowState::Normal);
  // The place set before the runtime maximised the sheet has to survive that, so a person's
  // restore returns to it.
  EXPECT_EQ(sub->geometry(), qtd::UnitScale::rect(0, 0, 1000, 800));
  EXPECT_EQ(sheet->Width.get(), qtd::UnitScale::units_x(sub->width()));
}

TEST_F(Windows, AMaximisedWindowWithoutMaximiseBoxKeepsItsFrameOnTheScreen) {
  // a window manager may refuse to maximise it: the place it is shown at must fit already
  rt::Open("w_tools_qt");
  QWidget* top = widget_of(*rt::classes().global_window("w_tools_qt"));
  ASSERT_NE(top, nullptr);
  // The available area leaves out what the desktop reserves, such as panels. The frame is compared
  // with it, not just the inside, since the title bar must stay reachable too.
  const QRect area = top->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(top->frameGeometry())) << "shown";
  // The window must nearly fill the area, with a tenth left for its frame: an area 800 pixels wide
  // asks for more than 720. Multiplying first matters, as 9 / 10 alone is 0 in integers.
  EXPECT_GT(top->width(), area.width() * 9 / 10);
  EXPECT_GT(top->height(), area.height() * 9 / 10);
  // The place is checked again because events delivered after showing may still move or resize the
  // window.
  settle();
  EXPECT_TRUE(area.contains(top->frameGeometry())) << "settled";
}
