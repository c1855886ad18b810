// The Qt display: peer factory, modal runs, boxes, dialogs, pop-ups, pointer and drag.
#include "display/qt/qt_display.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "display/qt/check_peer.h"
#include "display/qt/command_button_peer.h"
#include "display/qt/container_peer.h"
#include "display/qt/data_window_peer.h"
#include "display/qt/data_window_view.h"
#include "display/qt/drop_down_list_peer.h"
#include "display/qt/group_box_peer.h"
#include "display/qt/key_tracker.h"
#include "display/qt/list_view_peer.h"
#include "display/qt/menu_peer.h"
#include "display/qt/picture_peer.h"
#include "display/qt/picture_store.h"
#include "display/qt/standard_dialogs.h"
#include "display/qt/static_text_peer.h"
#include "display/qt/tab_peer.h"
#include "display/qt/text_edit_peer.h"
#include "display/qt/tree_view_peer.h"
#include "display/qt/unit_scale.h"
#include "display/qt/window_peer.h"
#include "runtime/mdi_client.h"
#include "runtime/tab_page.h"
#include "runtime/user_object.h"
#include "runtime/window_manager.h"

namespace qtd {
namespace {

// Carries out the runtime's requests with Qt: it makes peers from a table of builders, runs modal
// windows and waits in nested event loops, and shows dialogs, menus and pointers. The display
// installs itself as the runtime's display and as a filter on the whole application. Through that
// filter it holds back a person's input during wait_until() and follows a runtime drag from mouse
// move to release. Pointer and drag picture both use Qt's stack of override cursors, so each has a
// flag that pairs every set with one restore.
QMessageBox::Icon icon_of(rt::Icon i) {
  switch (i) {
    case rt::Icon::Information:
      return QMessageBox::Information;
    case rt::Icon::StopSign:
      return QMessageBox::Critical;
    case rt::Icon::Exclamation:
      return QMessageBox::Warning;
    case rt::Icon::Question:
      return QMessageBox::Question;
    case rt::Icon::None:
      return QMessageBox::NoIcon;
  }
  // The switch has no default, so a compiler can warn when an enumerator is not handled. This line
  // serves only values outside the enumeration.
  return QMessageBox::Information;
}

StandardDialogs::Buttons buttons_of(rt::Buttons b) {
  using B = StandardDialogs::Buttons;
  switch (b) {
    case rt::Buttons::OK:
      return B::Ok;
    case rt::Buttons::OKCancel:
      return B::OkCancel;
    case rt::Buttons::YesNo:
      return B::YesNo;
    case rt::Buttons::YesNoCancel:
      return B::YesNoCancel;
    case rt::Buttons::RetryCancel:
      return B::RetryCancel;
    case rt::Buttons::AbortRetryIgnore:
      return B::AbortRetryIgnore;
  }
  return B::Ok;
}

// The parent for dialogs: the top-level widget of the runtime's active window. Qt's own active
// window, which may be null, is used when the runtime has none or it has no peer.
QWidget* active_widget() {
  if (rt::Window* w = rt::WindowManager::get().active()) {
    if (WidgetPeer* p = WidgetPeer::of(*w)) return p->widget()->window();
  }
  return QApplication::activeWindow();
}

// How often wait_until() asks whether the wait is over.
constexpr int kWaitPollMs = 50;

// What a person does to a window, as opposed to what the windows do themselves.
bool is_person_input(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
      return true;
    case QEvent::Close:
      // A close from the window system is a person's doing. One made by close() in code is not
      // spontaneous and passes, so windows can still be closed by the program during a wait.
      return e->spontaneous();
    default:
      return false;
  }
}

Qt::CursorShape shape_of(rt::Pointer p) {
  switch (p) {
    case rt::Pointer::HourGlass:
      return Qt::WaitCursor;
    case rt::Pointer::SizeWE:
      return Qt::SizeHorCursor;
    case rt::Pointer::SizeNS:
      return Qt::SizeVerCursor;
    case rt::Pointer::Cross:
      return Qt::CrossCursor;
    case rt::Pointer::Beam:
      return Qt::IBeamCursor;
    case rt::Pointer::Hand:
      return Qt::PointingHandCursor;
    case rt::Pointer::Help:
      return Qt::WhatsThisCursor;
    case rt::Pointer::No:
      return Qt::ForbiddenCursor;
    case rt::Pointer::Arrow:
      break;
  }
  return Qt::ArrowCursor;
}

// The builder of a control's peer, drawn inside its container's widget; none where the
// container has no widget. `extra` goes to the peer's constructor before the parent.
template <typename P, typename C, typename... Extra>
PeerFactory::Builder control_peer(Extra... extra) {
  // Extra arguments are copied into the builder, which outlives this call. The cast to a reference
  // throws if the object is not a C, so C must fit the runtime type the builder is added for.
  return [extra...](rt::Object& o) -> std::unique_ptr<rt::Peer> {
    auto& c = dynamic_cast<C&>(o);
    QWidget* parent = WidgetPeer::container_for(c.GetParent());
    if (parent == nullptr) return nullptr;
    return std::make_unique<P>(c, extra..., parent);
  };
}

// The root of a window's menu: a change of its items builds the window's bar again.
std::unique_ptr<rt::Peer> menu_peer(rt::Object& o) {
  // The root has no action of its own, so its peer exists only to pass on a change of items.
  auto& m = dynamic_cast<rt::Menu&>(o);
  rt::Window* window = m.ParentWindow();
  auto* wp = dynamic_cast<WindowPeer*>(window ? window->peer() : nullptr);
  QPointer<QWidget> target = wp ? wp->widget() : nullptr;
  return std::make_unique<MenuPeer>(m, nullptr, nullptr, [target, window] {
    if (!target) return;
    // Queued, so the bar is rebuilt from the event loop and not inside the change that asked for
    // it. Window and widget may be gone by then: Qt drops the call if the widget is deleted, and
    // both are tested again inside.
    QMetaObject::invokeMethod(
        target,
        [target, window] {
          if (!target || !rt::IsValid(window)) return;
          if (auto* p = dynamic_cast<WindowPeer*>(window->peer())) p->rebuild_menu();
        },
        Qt::QueuedConnection);
  });
}

// A frame's MDI client is the frame's own area.
std::unique_ptr<rt::Peer> mdi_client_peer(rt::Object& o) {
  auto& mdi = dynamic_cast<rt::MdiClient&>(o);
  // No new widget is made: the peer wraps the area the frame already has. A parent without a
  // window peer or without such an area gives no peer.
  auto* wp = dynamic_cast<WindowPeer*>(mdi.GetParent() ? mdi.GetParent()->peer() : nullptr);
  if (wp == nullptr || wp->mdi_area() == nullptr) return nullptr;
  return std::make_unique<ContainerPeer>(mdi, ContainerPeer::Kind::MdiClient, nullptr,
                                         wp->mdi_area());
}

PeerFactory qt_peers() {
  using T = rt::ObjectType;
  using Container = ContainerPeer::Kind;
  // A new control type needs a line here, or make_peer() answers nullptr for it. Related types can
  // share a peer, as the three edit types do; the two container types pass their kind as the extra
  // argument.
  PeerFactory f;
  f.add(T::Window, [](rt::Object& o) -> std::unique_ptr<rt::Peer> {
    return std::make_unique<WindowPeer>(dynamic_cast<rt::Window&>(o));
  });
  f.add(T::Menu, menu_peer);
  f.add(T::MdiClient, mdi_client_peer);
  f.add(T::CommandButton, control_peer<CommandButtonPeer, rt::CommandButton>());
  f.add(T::StaticText, control_peer<StaticTextPeer, rt::StaticText>());
  f.add(T::SingleLineEdit, control_peer<TextEditPeer, rt::TextEdit>());
  f.add(T::MultiLineEdit, control_peer<TextEditPeer, rt::TextEdit>());
  f.add(T::EditMask, control_peer<TextEditPeer, rt::TextEdit>());
  f.add(T::CheckBox, control_peer<CheckPeer, rt::CheckBox>());
  f.add(T::RadioButton, control_peer<CheckPeer, rt::RadioButton>());
  f.add(T::GroupBox, control_peer<GroupBoxPeer, rt::GroupBox>());
  f.add(T::DropDownListBox, control_peer<DropDownListPeer, rt::DropDownListBox>());
  f.add(T::Picture, control_peer<PicturePeer, rt::Picture>());
  f.add(T::Tab, control_peer<TabPeer, rt::Tab>());
  f.add(T::TabPage, control_peer<ContainerPeer, rt::TabPage>(Container::TabPage));
  f.add(T::UserObject, control_peer<ContainerPeer, rt::UserObject>(Container::UserObject));
  f.add(T::TreeView, control_peer<TreeViewPeer, rt::TreeView>());
  f.add(T::ListView, control_peer<ListViewPeer, rt::ListView>());
  f.add(T::DataWindow, control_peer<DataWindowPeer, rt::DataWindow>());
  return f;
}

}  // namespace

QtDisplay::QtDisplay()
    : peers_(qt_peers()), keys_(new KeyTracker(this)), previous_(rt::set_display(this)) {
  // Qt runs the filter installed last first. So this object sees an event before the key tracker
  // does, and input held back during a wait does not reach the tracker.
  qApp->installEventFilter(keys_);
  qApp->installEventFilter(this);
}

QtDisplay::~QtDisplay() {
  qApp->removeEventFilter(this);
  qApp->removeEventFilter(keys_);
  // Override cursors belong to the application and would outlast this object, so those still set
  // are taken off before the previous display is put back.
  end_drag_cursor();
  if (pointer_overridden_) QApplication::restoreOverrideCursor();
  rt::set_display(previous_);
}

std::unique_ptr<rt::Peer> QtDisplay::make_peer(rt::Object& o) { return peers_.make(o); }

// Returns when the window's peer reports the end of the modal run, or at once if the window has no
// window peer. The callback refers to locals here, so it is good only during this call.
void QtDisplay::run_modal(rt::Window& window) {
  auto* peer = dynamic_cast<WindowPeer*>(window.peer());
  if (peer == nullptr) return;
  QEventLoop loop;
  bool done = false;
  peer->show_modal([&] {
    done = true;
    loop.quit();
  });
  // The window may finish while it is still being shown, for instance when its opening script
  // closes it. A quit() before exec() is lost, so without this test the loop would never end.
  if (!done) loop.exec();
}

// Keeps events such as repaints and timers running until `done` answers true. The condition is
// asked at once and then every 50 ms, so it should be cheap and the end can be noticed that much
// late.
void QtDisplay::wait_until(const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kWaitPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  // A count and not a flag, because a wait can start inside another; the end of the inner one must
  // not let input through while the outer one goes on.
  ++waiting_;
  poll.start();
  loop.exec();
  --waiting_;
}

int QtDisplay::message_box(const rt::MessageBoxRequest& r) {
  return StandardDialogs::run(active_widget(), QString::fromStdString(r.title),
                              QString::fromStdString(r.text), icon_of(r.icon),
                              buttons_of(r.buttons), r.default_button);
}

int QtDisplay::file_dialog(rt::FileDialogRequest& r) {
  const QString title = QString::fromStdString(r.title);
  const QString start = QString::fromStdString(r.path);
  const QString filter = QString::fromStdString(r.filter);
  const std::optional<QString> chosen =
      r.save ? StandardDialogs::save_file(active_widget(), title, start, filter,
                                          QString::fromStdString(r.extension))
             : StandardDialogs::open_file(active_widget(), title, start, filter);
  // On cancel the request is left as it was. Otherwise the path is the whole choice and the name
  // its last part: "/data/a.txt" gives "a.txt".
  if (!chosen) return 0;
  r.path = chosen->toStdString();
  r.name = QFileInfo(*chosen).fileName().toStdString();
  return 1;
}

rt::Menu* QtDisplay::pop_menu(rt::Menu& menu, rt::Window& origin, int32_t x, int32_t y) {
  WidgetPeer* p = WidgetPeer::of(origin);
  QWidget* at = p ? p->content() : active_widget();
  const QPoint local(UnitScale::px_x(x), UnitScale::px_y(y));
  // The position is in the runtime's units, measured from the window's content. With no widget to
  // measure from, the menu opens at the mouse pointer.
  const QPoint global = at ? at->mapToGlobal(local) : QCursor::pos();
  return MenuPeer::popup(menu, global, at);
}

rt::Point QtDisplay::pointer_position(const rt::GraphicObject& relative_to) {
  WidgetPeer* p = WidgetPeer::of(relative_to);
  if (p == nullptr) return {};
  // A window is measured from its content, the same origin pop_menu() uses, and a control from its
  // own widget.
  QWidget* w = dynamic_cast<const rt::Window*>(&relative_to) ? p->content() : p->widget();
  if (w == nullptr) return {};
  const QPoint local = w->mapFromGlobal(QCursor::pos());
  return {UnitScale::units_x(local.x()), UnitScale::units_y(local.y())};
}

bool QtDisplay::key_down(rt::Key key) { return keys_->down(key); }

void QtDisplay::beep(int32_t count) {
  for (int32_t i = 0; i < count; ++i) QApplication::beep();
}

void QtDisplay::set_pointer(rt::Pointer pointer) {
  // Taking off the last override first keeps at most one from here on the stack, however often
  // scripts change the pointer. Arrow means no override, so widgets show their own cursors again.
  if (pointer_overridden_) {
    QApplication::restoreOverrideCursor();
    pointer_overridden_ = false;
  }
  if (pointer == rt::Pointer::Arrow) return;
  QApplication::setOverrideCursor(QCursor(shape_of(pointer)));
  pointer_overridden_ = true;
}

// Answers 1 when printed and -1 when there is no widget, the dialog is cancelled or printing
// fails. A data window prints through its own view; other objects are painted as they look on the
// screen.
int QtDisplay::print(rt::GraphicObject& source) {
  WidgetPeer* peer = WidgetPeer::of(source);
  if (peer == nullptr || peer->widget() == nullptr) return -1;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, active_widget());
  if (dialog.exec() != QDialog::Accepted) return -1;  // nothing was printed
  if (auto* dw = dynamic_cast<DataWindowPeer*>(peer))
    return dw->view()->print_to(printer) > 0 ? 1 : -1;
  QPainter p;
  if (!p.begin(&printer)) return -1;
  // Widgets paint in pixels, taken here as 96 to the inch. At 600 dpi the factor is 6.25, so a
  // widget 96 pixels wide prints 600 dots wide, which is one inch.
  const double scale = printer.logicalDpiX() / 96.0;
  p.scale(scale, scale);
  peer->widget()->render(&p);
  return 1;
}

void QtDisplay::run_event_loop() {
  in_main_loop_ = true;
  QApplication::exec();
  in_main_loop_ = false;
}

void QtDisplay::quit_event_loop() {
  // Outside exec() an exit would make every later loop, modal runs included, return at once.
  if (in_main_loop_) QCoreApplication::exit(0);
}

rt::Control* QtDisplay::control_at(QPoint global, int64_t& handle) const {
  handle = 0;
  QWidget* w = QApplication::widgetAt(global);
  // Climbs from the widget under the pointer through the peers around it until one belongs to a
  // control. Reaching a window first means the point is on bare window, which is no target. Only a
  // tree sets the handle; elsewhere it stays 0.
  for (WidgetPeer* p = WidgetPeer::of(w); p != nullptr;
       p = WidgetPeer::of(p->widget() ? p->widget()->parentWidget() : nullptr)) {
    if (auto* c = dynamic_cast<rt::Control*>(&p->object())) {
      if (auto* tree = dynamic_cast<TreeViewPeer*>(p)) handle = tree->handle_at_global(global);
      return c;
    }
    if (dynamic_cast<rt::Window*>(&p->object())) return nullptr;
  }
  return nullptr;
}

void QtDisplay::end_drag_cursor() {
  if (!drag_cursor_) return;
  QApplication::restoreOverrideCursor();
  drag_cursor_ = false;
}

// Swallows only a person's input during a wait. All other events go on to their widgets, also
// while a drag is followed.
bool QtDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (waiting_ > 0 && is_person_input(event)) return true;
  const auto type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return QObject::eventFilter(watched, event);
  }
  rt::Control* source = rt::DraggedObject();
  if (source == nullptr) {
    // The runtime can end a drag without a mouse release; the next mouse move or release then
    // takes the drag picture off.
    end_drag_cursor();
    return QObject::eventFilter(watched, event);
  }
  // a mouse event travels up the widget chain; act on it once
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint global = me->globalPosition().toPoint();
  static struct {
    quint64 time;
    QPoint at;
    QEvent::Type type;
  } last{0, {}, QEvent::None};
  // The same time, place and type mark an event already handled, so drag_over() and drop() do not
  // run again for each parent widget it passes through.
  if (last.time == me->timestamp() && last.at == global && last.type == type) {
    return QObject::eventFilter(watched, event);
  }
  last = {me->timestamp(), global, type};
  if (!drag_cursor_) {
    // An unknown or missing drag picture gives a null pixmap, and Qt's own move cursor stands in
    // for it.
    const QPixmap icon = PictureStore::pixmap(QString::fromStdString(source->DragIcon), 32);
    QApplication::setOverrideCursor(icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon));
    drag_cursor_ = true;
  }
  int64_t handle = 0;
  rt::Control* target = control_at(global, handle);
  if (type == QEvent::MouseMove) {
    if (target) target->drag_over(handle);
    return QObject::eventFilter(watched, event);
  }
  if (me->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
  // Must come before the drop: restoring pops the newest override, so if drop() led to
  // set_pointer(), a later restore would remove that pointer and leave the drag picture.
  end_drag_cursor();
  if (target) {
    target->drop(handle);
  } else {
    // Let go over no control, so the source is told that the drag is off.
    source->Drag(rt::DragMode::Cancel);
  }
  // The release still goes on, so the widget that got the press also sees its end.
  return QObject::eventFilter(watched, event);
}

}  // namespace qtd
