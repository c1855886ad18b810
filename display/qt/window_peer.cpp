// Frames, sheets and top-level windows.
#include "display/qt/window_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "display/qt/menu_peer.h"
#include "display/qt/unit_scale.h"
#include "runtime/command_button.h"
#include "runtime/menu.h"

namespace qtd {
namespace {

// Title bar and borders of a top-level window before the window manager has told us.
constexpr int kDecoWidth = 8, kDecoHeight = 31;

// Gives nullptr for a null window and for one whose peer is not a WindowPeer, so callers can test
// the result alone.
WindowPeer* peer_of(rt::Window* w) { return w ? dynamic_cast<WindowPeer*>(w->peer()) : nullptr; }

// The frame around a top-level window's client area: the window manager's once the window
// shows in it, the guess above before.
QMargins frame_margins(const QWidget& top, bool title_bar) {
  const QRect frame = top.frameGeometry(), client = top.geometry();
  if (top.isVisible() && frame != client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
  }
  const int side = title_bar ? kDecoWidth / 2 : 1;
  // With a title bar the sides are 4 and the top 31 - 4 = 27, so the margins add up to the guessed
  // 8 by 31; without one a 1 pixel border gives 2 in each direction.
  return {side, title_bar ? kDecoHeight - side : side, side, side};
}

// Picks one of three shapes: a main window around an MDI area for a frame, a subwindow for a sheet
// whose frame already has its area, and a plain top-level widget otherwise. The constructor later
// tells the shapes apart by casting the result and finds the tool bar and help label by their
// object names, so those names must match.
QWidget* make_outer(rt::Window& w) {
  if (w.is_frame()) {
    auto* main = new QMainWindow();
    auto* area = new QMdiArea(main);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main->setCentralWidget(area);
    auto* tools = new QToolBar(main);
    tools->setObjectName("xtgl_tools");
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setMovable(false);
    tools->hide();
    main->addToolBar(tools);
    if (w.window_type() == rt::WindowType::MDIHelp) {
      auto* help = new QLabel(main);
      help->setObjectName("xtgl_help");
      main->statusBar()->addWidget(help, 1);
    }
    return main;
  }
  if (WindowPeer* frame = peer_of(w.frame()); frame && frame->mdi_area()) {
    auto* sub = new QMdiSubWindow();
    // A close must not free the subwindow by itself: the peer still points at it, and the base
    // destructor schedules its deletion.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* client = new QWidget(sub);
    client->setObjectName("xtgl_client");
    sub->setWidget(client);
    frame->mdi_area()->addSubWindow(sub);
    sub->hide();
    return sub;
  }
  // A response window stays over its opener, which cannot close while it runs; any other
  // window lives on its own, since Qt would delete it with a parent that closes first.
  QWidget* parent = nullptr;
  if (WindowPeer* opener = peer_of(w.opener()); opener && w.is_response()) {
    parent = opener->widget();
  }
  Qt::WindowFlags flags = w.is_response() ? Qt::Dialog : Qt::Window;
  auto* top = new QWidget(parent, flags);
  return top;
}

}  // namespace

// The base has already put a relay on the outer widget. What remains is to find the parts
// make_outer() built, connect the area, and apply title, flags, geometry and colours under Sync,
// so that none of it is taken for a person's action. Nothing is shown here; show() does that.
WindowPeer::WindowPeer(rt::Window& window)
    : WidgetPeer(window, make_outer(window)), window_(window) {
  main_ = qobject_cast<QMainWindow*>(widget());
  sub_ = qobject_cast<QMdiSubWindow*>(widget());
  client_ = sub_ ? sub_->widget() : widget();
  if (main_) {
    help_ = main_->findChild<QLabel*>("xtgl_help");
    tools_ = main_->findChild<QToolBar*>("xtgl_tools");
    QObject::connect(
        mdi_area(), &QMdiArea::subWindowActivated, main_, [alive = guard()](QMdiSubWindow* sub) {
          // Qt passes a null subwindow when no sheet is active any more. The syncing() test on the
          // sheet's own peer below drops the signal that bring_to_front() causes.
          if (!*alive || sub == nullptr) return;
          auto* p = dynamic_cast<WindowPeer*>(WidgetPeer::of(sub));
          if (p && !p->syncing() && !p->window().is_active() && p->window().is_open()) {
            p->window().user_activate();
          }
        });
  }
  // Only a sheet has a client widget apart from its outer one. It needs a relay of its own so that
  // on_event() sees key presses that arrive there.
  if (client_ != widget()) relay(client_);
  // modality must be set before the first show to take effect
  if (window.is_response() && !sub_) widget()->setWindowModality(Qt::ApplicationModal);
  Sync s(this);
  apply_title();
  apply_flags();
  apply_geometry();
  apply_colours();
  if (main_) {
    rebuild_menu();
    if (help_) help_->setText(QString::fromStdString(window.MicroHelp()));
  }
}

WindowPeer::~WindowPeer() {
  if (main_) main_->menuBar()->clear();
}

QWidget* WindowPeer::content() const {
  if (main_) return mdi_area();
  return client_.data();
}

QMdiArea* WindowPeer::mdi_area() const {
  return main_ ? qobject_cast<QMdiArea*>(main_->centralWidget()) : nullptr;
}

void WindowPeer::apply_title() { widget()->setWindowTitle(QString::fromStdString(window_.Title)); }

void WindowPeer::apply_flags() {
  if (main_ || sub_) {
    if (sub_) {
      Qt::WindowFlags f = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
      if (window_.ControlMenu) f |= Qt::WindowCloseButtonHint;
      if (window_.MinBox) f |= Qt::WindowMinimizeButtonHint;
      if (window_.MaxBox) f |= Qt::WindowMaximizeButtonHint;
      sub_->setWindowFlags(f);
    }
    return;
  }
  // CustomizeWindowHint turns off Qt's default decorations, so a window gets just the title bar
  // and boxes its properties ask for. Without a title bar, no box is asked for either.
  Qt::WindowFlags f = (window_.is_response() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if (window_.TitleBar) {
    f |= Qt::WindowTitleHint;
    if (window_.ControlMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (window_.MinBox) f |= Qt::WindowMinimizeButtonHint;
    if (window_.MaxBox) f |= Qt::WindowMaximizeButtonHint;
  }
  // Qt hides a window when its flags are set, so one that was visible has to be shown again.
  const bool visible = widget()->isVisible();
  widget()->setWindowFlags(f);
  if (visible) widget()->show();
}

QSize WindowPeer::outer_px() const { return UnitScale::size(window_.Width, window_.Height); }

void WindowPeer::apply_geometry() {
  Sync s(this);
  if (main_) {
    if (window_.WindowState != rt::WindowState::Maximized) {
      main_->resize(outer_px());
    }
    return;
  }
  if (sub_) {
    // a maximised or minimised sheet is laid out by the area; its place waits for the restore
    if (window_.WindowState == rt::WindowState::Normal &&
        shown_state() == rt::WindowState::Normal) {
      sub_->setGeometry(UnitScale::rect(window_.X, window_.Y, window_.Width, window_.Height));
    }
    return;
  }
  // The runtime's size includes the frame while Qt's resize() sets the client area, so the
  // decoration is taken off first. A hidden window of 2000 by 1200 units with a title bar is 500
  // by 300 pixels outside and gets a client area of 492 by 269.
  QWidget* top = widget();
  int deco_w = kDecoWidth, deco_h = window_.TitleBar ? kDecoHeight : 2;
  if (top->isVisible()) {
    deco_w = top->frameGeometry().width() - top->width();
    deco_h = top->frameGeometry().height() - top->height();
  }
  const QSize outer = outer_px();
  const QSize client(std::max(1, outer.width() - deco_w), std::max(1, outer.height() - deco_h));
  // A fixed size keeps a person from resizing the window, but it would also keep a maximised one
  // from filling the screen, so the limits are lifted in that case too.
  if (window_.Resizable || window_.WindowState == rt::WindowState::Maximized) {
    top->setMinimumSize(0, 0);
    top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    top->resize(client);
  } else {
    top->setFixedSize(client);
  }
  // A centred window gets its place from show() instead.
  if (!window_.Center) top->move(UnitScale::px_x(window_.X), UnitScale::px_y(window_.Y));
}

void WindowPeer::show() {
  Sync s(this);
  QWidget* w = widget();
  // Centring happens at the first show only, so a later show leaves the window where a person
  // moved it. On a free area of 1024 by 768 at the origin, a 500 by 300 window goes to (511 - 250,
  // 383 - 150) = (261, 233).
  if (!shown_ && window_.Center && !main_ && !sub_) {
    QRect area = w->screen() ? w->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (w->parentWidget() && w->parentWidget()->isVisible()) {
      area = w->parentWidget()->window()->frameGeometry();
    }
    const QSize outer = outer_px();
    w->move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
  if (!shown_) arrange_tab_order();
  const bool first_show = !shown_;
  shown_ = true;
  if (first_show && sub_) {
    if (WindowPeer* frame = peer_of(window_.frame())) frame->update_toolbar();
  }
  if (window_.WindowState == rt::WindowState::Maximized) {
    // without a window manager nobody would maximise it, and one may refuse a window without a
    // maximise box: lay it over the screen first, its frame inside the free area
    if (!sub_ && w->isWindow() && w->screen()) {
      w->setGeometry(
          w->screen()->availableGeometry().marginsRemoved(frame_margins(*w, window_.TitleBar)));
    }
    w->showMaximized();
  } else if (window_.WindowState == rt::WindowState::Minimized) {
    w->showMinimized();
  } else if (shown_state() != rt::WindowState::Normal) {
    w->showNormal();  // back to the size it had before
  } else {
    w->show();
  }
}

// Before the first show the widget has no state worth reading, so the runtime's own is answered
// and the two cannot differ. Minimised is tested first because a Qt window can be minimised and
// maximised at once, and then it is seen minimised.
rt::WindowState WindowPeer::shown_state() const {
  const QWidget* w = widget();
  if (w == nullptr || !shown_) return window_.WindowState;
  if (w->isMinimized()) return rt::WindowState::Minimized;
  if (w->isMaximized()) return rt::WindowState::Maximized;
  return rt::WindowState::Normal;
}

void WindowPeer::apply_state() {
  auto alive = guard();
  {
    // The block ends the Sync before report_size(), which does nothing while syncing.
    Sync s(this);
    if (shown_ && shown_state() == window_.WindowState) return;  // a person's change echoed
    apply_geometry();
    if (shown_) show();
  }
  // the window's scripts lay it out for the size it now has, as after a person's resize
  if (*alive) report_size();
}

void WindowPeer::report_size() {
  if (!shown_ || syncing() || widget() == nullptr) return;
  const QSize outer = sub_ ? sub_->size() : widget()->frameGeometry().size();
  // Comparing in pixels first keeps rounding from looking like a resize: a width of 2001 units
  // shows as 500 pixels, which converts back to 2000 units.
  if (outer == outer_px()) return;  // the runtime's size, within the rounding to pixels
  const int w = UnitScale::units_x(outer.width()), h = UnitScale::units_y(outer.height());
  if (w != window_.Width || h != window_.Height) {
    auto alive = guard();
    // While this is set, a geometry change made by the resize handling posts no further resize
    // event. The call may destroy the peer, hence the check before the flag is cleared. Sizes are
    // capped because 8192 pixels would be 32768 units, one more than int16_t holds.
    reporting_ = true;
    window_.user_resize(int16_t(std::min(w, 32767)), int16_t(std::min(h, 32767)));
    if (*alive) reporting_ = false;
  }
}

// Events that arrive while show() runs are ignored as the peer's own doing, so callers run this
// afterwards to hand the runtime the state and size the window really got. A maximised window goes
// on to report_size() even when the states agree, since its size comes from the screen.
void WindowPeer::adopt_shown() {
  if (!shown_ || syncing() || widget() == nullptr) return;
  const rt::WindowState now = shown_state();
  if (now == rt::WindowState::Normal && window_.WindowState == now) return;
  if (now != window_.WindowState) {
    Sync s(this);
    window_.WindowState = now;
  }
  report_size();
}

// Several size changes before the event loop runs again give one resize event, with the size the
// window has by then.
void WindowPeer::post_resize_event() {
  if (resize_posted_) return;
  resize_posted_ = true;
  QTimer::singleShot(0, widget(), [this, alive = guard()] {
    if (!*alive) return;
    // Cleared before the call, so that a size change made during it can post again, and because
    // the peer may be gone once the call returns.
    resize_posted_ = false;
    if (window_.is_open()) window_.user_resize(window_.Width, window_.Height);
  });
}

// Returns without waiting for the window to close; closed() runs the callback. It is stored before
// the show, which can already lead to the runtime's resize handling.
void WindowPeer::show_modal(std::function<void()> on_close) {
  on_close_ = std::move(on_close);
  show();
  adopt_shown();
  bring_to_front();
}

void WindowPeer::bring_to_front() {
  if (!window_.Visible) return;
  if (!shown_) {
    show();
    adopt_shown();
  }
  Sync s(this);
  if (sub_) {
    if (WindowPeer* frame = peer_of(window_.frame()); frame && frame->mdi_area()) {
      frame->mdi_area()->setActiveSubWindow(sub_);
    }
    return;
  }
  widget()->raise();
  // The flag is set only when an activation is really to come. Set for a window already active, it
  // would stay and swallow the next activation a person makes.
  if (QApplication::activeWindow() != widget()->window()) {
    // Qt confirms the activation later; that echo must not go back to the runtime, which
    // may have moved on to another window meanwhile
    expect_activate_ = true;
    widget()->activateWindow();
  }
}

void WindowPeer::closing() {
  // Gone at once, as a whole: its controls then leave it without being hidden one by one
  // on the screen, and with nothing shown Qt passes no focus along them.
  Sync s(this);
  widget()->hide();
  // Until closed() resets this, the base destructor neither hides nor schedules deletion of
  // controls inside this widget; they go with it.
  closing_widget_ = widget();
}

void WindowPeer::closed() {
  closing_widget_ = nullptr;
  // The callback is moved out and run last, because it may destroy this peer or open another
  // window; no member is touched after it.
  auto done = std::move(on_close_);
  on_close_ = nullptr;
  if (main_) main_->menuBar()->clear();
  // the closing sheet no longer counts as open
  if (WindowPeer* frame = sub_ ? peer_of(window_.frame()) : nullptr) frame->update_toolbar();
  if (done) done();
}

void WindowPeer::rebuild_menu() {
  if (!main_) return;
  rt::Menu* menu = window_.MenuID();
  if (menu == nullptr) {
    main_->menuBar()->clear();
    if (tools_) tools_->clear();
  } else {
    // rebuilt after the item that asked for it has finished changing
    MenuPeer::build_bar(*menu, main_->menuBar(), tools_, [this, alive = guard()] {
      QTimer::singleShot(0, widget(), [this, alive] {
        if (*alive) rebuild_menu();
      });
    });
  }
  update_toolbar();
}

void WindowPeer::update_toolbar() {
  // The bar shows only when the window wants it, the menu put something on it and a sheet is
  // active. Each of these can change alone, so this is called again after a menu rebuild, a style
  // change, and a sheet's first show or close.
  if (tools_)
    tools_->setVisible(window_.ToolbarVisible && !tools_->actions().isEmpty() &&
                       window_.GetActiveSheet() != nullptr);
}

void WindowPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  // State, geometry and visibility are handled before the Sync below, because each may have to
  // report a size back to the runtime, and that is suppressed while syncing.
  if (property == rt::Property::State) {
    apply_state();
    return;
  }
  if (property == rt::Property::Geometry) {
    const QSize before = widget()->size();
    apply_geometry();
    // Only a change in pixels counts: a plain move, or a width going from 2000 to 2001 units,
    // posts nothing.
    if (shown_ && !reporting_ && widget()->size() != before) post_resize_event();
    return;
  }
  if (property == rt::Property::Visible) {
    {
      Sync s(this);
      if (window_.Visible) {
        show();
      } else {
        widget()->hide();
      }
    }
    if (window_.Visible) adopt_shown();
    return;
  }
  Sync s(this);
  switch (property) {
    case rt::Property::Text:
      apply_title();
      break;
    case rt::Property::Style:
      // Flags come first, since the geometry allows for the decoration they bring.
      apply_flags();
      apply_geometry();
      update_toolbar();
      break;
    case rt::Property::Menu:
      rebuild_menu();
      break;
    case rt::Property::MicroHelp:
      if (help_) help_->setText(QString::fromStdString(window_.MicroHelp()));
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

void WindowPeer::arrange_tab_order() {
  std::vector<rt::Control*> all;
  std::function<void(const rt::GraphicObject&)> collect = [&](const rt::GraphicObject& o) {
    for (rt::Control* c : o.Control()) {
      all.push_back(c);
      collect(*c);
    }
  };
  // Controls nested in other controls join the same flat list, each parent before its children,
  // and the stable sort keeps that sequence among equal tab orders.
  collect(window_);
  const bool ordered =
      std::any_of(all.begin(), all.end(), [](rt::Control* c) { return c->TabOrder > 0; });
  if (!ordered) return;  // the window gives no order: Qt's creation order stands
  std::vector<QWidget*> chain;
  std::stable_sort(all.begin(), all.end(),
                   [](rt::Control* a, rt::Control* b) { return a->TabOrder < b->TabOrder; });
  for (rt::Control* c : all) {
    WidgetPeer* p = WidgetPeer::of(*c);
    QWidget* w = p ? p->widget() : nullptr;
    if (w == nullptr || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (c->TabOrder > 0) {
      chain.push_back(w);
    } else {
      w->setFocusPolicy(Qt::ClickFocus);  // tab order 0: reached by a click only
    }
  }
  // Links each widget to the one before it: orders 20, 0 and 10 give the chain 10, 20, with the
  // control of order 0 left out.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool WindowPeer::click_default_button() {
  rt::CommandButton* b = window_.default_button();
  if (b == nullptr) return false;
  b->click();
  return true;
}

bool WindowPeer::on_event(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched == widget()) {
    if (type == QEvent::Close) {
      // Qt never closes the window itself. The runtime is asked and may refuse; if it agrees, this
      // peer may be gone after the call, so nothing follows but the return.
      event->ignore();
      if (!syncing()) window_.close_box();
      return true;
    }
    if (type == QEvent::WindowActivate && expect_activate_) {
      expect_activate_ = false;
      return false;
    }
    // Sheets are left out because the area's subWindowActivated signal reports them. Activating a
    // frame counts as activating its active sheet, if it has one.
    if (type == QEvent::WindowActivate && !syncing() && !sub_) {
      rt::Window* target = &window_;
      if (main_) {
        if (QMdiSubWindow* active = mdi_area()->activeSubWindow()) {
          if (auto* p = dynamic_cast<WindowPeer*>(WidgetPeer::of(active))) target = &p->window();
        }
      }
      if (!target->is_active() && target->is_open()) target->user_activate();
      return false;
    }
    if (type == QEvent::WindowStateChange && !syncing() && shown_) {
      // a person maximised, minimised or restored the window: the runtime keeps its state
      if (const rt::WindowState now = shown_state(); now != window_.WindowState) {
        Sync s(this);
        window_.WindowState = now;
      }
      return false;
    }
    if (type == QEvent::Resize && !syncing() && shown_) {
      report_size();
      return false;
    }
  }
  // Qt passes a key the focused control does not use up to its parents, so Return arrives here
  // only when no control took it. Without a default button it goes on as an ordinary key.
  if (type == QEvent::KeyPress && (watched == widget() || watched == client_.data())) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == 0) {
      if (click_default_button()) return true;
    }
  }
  return WidgetPeer::on_event(watched, event);
}

}  // namespace qtd
