// The display's wait for an external program: the windows go on painting and timers go on
// firing, but a person's clicks reach no window until the program has ended.
#include "display/qt/qt_display.h"

#include <QPushButton>
#include <QTest>

#include "qt_fixture.h"
#include "runtime/command_button.h"
#include "runtime/program_runner.h"

namespace {

using qtd::testing::QtTest;

class w_waiting_qt : public rt::Window {
 public:
  w_waiting_qt() {
    Width = 1200;
    Height = 600;
    cb_1.Move(100, 100);
    cb_1.Resize(400, 112);
    cb_1.clicked = [this] { ++clicks; };
  }
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  int clicks = 0;
};

// Counts the paints of a widget while a flag is up.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const bool& counting) : counting_(counting) {}
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (counting_ && e->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  const bool& counting_;
};

class ProgramWait : public QtTest {
 protected:
  static void SetUpTestSuite() { rt::classes().add_window<w_waiting_qt>("w_waiting_qt"); }
};

TEST_F(ProgramWait, WindowsRepaintButTakeNoClicksUntilTheProgramEnds) {
  rt::Open("w_waiting_qt");
  auto& w = dynamic_cast<w_waiting_qt&>(*rt::classes().global_window("w_waiting_qt"));
  auto* button = widget_of<QPushButton>(w.cb_1);
  ASSERT_NE(button, nullptr);
  widget_of(w)->show();
  settle();

  bool waiting = true;
  PaintCounter counter(waiting);
  button->installEventFilter(&counter);
  bool timer_ran = false;
  QTimer::singleShot(20, qApp, [&] {
    timer_ran = true;
    button->repaint();
    QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(rt::run_program("\"/bin/sleep\" \"0.3\""), 0);
  waiting = false;

  EXPECT_TRUE(timer_ran);
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(w.clicks, 0);
  QTest::mouseClick(button, Qt::LeftButton);  // after the wait clicks arrive again
  EXPECT_EQ(w.clicks, 1);
}

}  // namespace
