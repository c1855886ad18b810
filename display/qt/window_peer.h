// A window of any kind on the screen. An MDI frame is a QMainWindow with a QMdiArea, its
// menu bar, a toolbar of the commands that carry a display text (shown while a sheet is
// open, since the commands act on the active sheet) and a status line showing the help text; a
// sheet is a QMdiSubWindow in its frame's area; every other window is a top-level widget (a
// dialog-like one for response windows, which run in a nested loop).
//
// Invariants:
// - A person's close (close box, Alt+F4, the frame's close) is never carried out by Qt: it
//   goes to the runtime, which runs closequery and may veto, and the widget goes only when
//   the runtime closes the window.
// - The window's Width and Height are its outer size, title bar included, in window units;
//   a person's resize reports the new outer size.
// - Enter in the window clicks its default button, when it has a visible, enabled one.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>
#include <functional>

#include "display/qt/widget_peer.h"
#include "runtime/window.h"

class QMdiArea;

namespace qtd {

class WindowPeer : public WidgetPeer {
 public:
  explicit WindowPeer(rt::Window& window);
  ~WindowPeer() override;

  rt::Window& window() const { return window_; }
  QWidget* content() const override;
  QMdiArea* mdi_area() const;
  QLabel* help_line() const { return help_.data(); }
  QToolBar* toolbar() const { return tools_.data(); }

  void changed(rt::Property property, int64_t detail) override;
  void bring_to_front() override;
  void closing() override;
  void closed() override;

  // Shows the window the first time, in its state, centred where it asks to be.
  void show();
  // Shows the window modally; `on_close` runs when the runtime closes it.
  void show_modal(std::function<void()> on_close);
  // Builds the menu bar and toolbar again from the window's menu.
  void rebuild_menu();
  // A frame shows its toolbar while its ToolbarVisible is set and it has buttons and an open
  // sheet for them to act on.
  void update_toolbar();

 protected:
  bool on_event(QObject* watched, QEvent* event) override;
  void apply_geometry() override;

 private:
  void apply_title();
  void apply_flags();
  // Maximised, minimised or normal as the runtime says, then the new size reported back.
  void apply_state();
  // The state Qt shows the window in (the runtime's own until it is first shown).
  rt::WindowState shown_state() const;
  // A size Qt gave the window that the runtime does not know yet reaches its resize event.
  void report_size();
  // Qt may show a window in another state or size than the runtime gave it (a sheet opened
  // while the active one is maximised comes up maximised; a maximised window takes the
  // screen or the frame's area): the runtime takes them, and the window's resize event runs
  // with the size it shows.
  void adopt_shown();
  // A script resized the window: its resize event runs once the script is done, as the
  // desktop tells a window of every new size.
  void post_resize_event();
  bool click_default_button();
  // Tab moves through the controls by their TabOrder, where the window gives one.
  void arrange_tab_order();
  QSize outer_px() const;

  rt::Window& window_;
  QPointer<QMainWindow> main_;
  QPointer<QMdiSubWindow> sub_;
  QPointer<QWidget> client_;
  QPointer<QLabel> help_;
  QPointer<QToolBar> tools_;
  std::function<void()> on_close_;
  bool shown_ = false;
  bool expect_activate_ = false;  // an activation we asked Qt for is on its way
  bool resize_posted_ = false;
  bool reporting_ = false;  // the runtime hears of a size Qt gave; its resize event runs now
};

}  // namespace qtd
