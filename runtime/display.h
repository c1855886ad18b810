// The one interface through which everything a person sees or answers passes: peers for
// windows, controls and menus, modal runs of response windows, message boxes, file dialogs,
// pop-up menus, pointer position, key state, beeps, the pointer shape, printing and the
// clock. The Qt display implements it for people; the scripted display (runtime/testing)
// implements it for tests. System code never calls it directly: it calls the runtime's
// functions (MessageBox, Open, GetFileOpenName, KeyDown, ...), which come here.
//
// Invariants the runtime keeps around these calls:
// - make_peer() for a window comes after its create event and its controls' constructor
//   events and before its open event; its controls' peers follow it in creation order, and
//   a control added later gets its peer when it is added. Peers are told of every property
//   change (Peer::changed) and of the close (Peer::closed) before they are destroyed.
// - Before message_box(), run_modal() and file_dialog() the active window gets its
//   deactivate event, and after them its activate event.
// - run_modal() is called with a response window that is open and visible; it returns once
//   the window is closed (Close or CloseWithReturn by its own scripts or by the person).
//   A display whose person walks away may close it itself with rt::close_box().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/value.h"
#include "runtime/peer.h"

namespace rt {

class Object;
class GraphicObject;
class Window;
class Menu;

enum class Icon : uint8_t { Information, StopSign, Exclamation, Question, None };
enum class Buttons : uint8_t { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageBoxRequest {
  std::string title;
  std::string text;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::OK;
  int default_button = 1;  // 1-based position among the buttons
};

// GetFileOpenName / GetFileSaveName. The filter is "description,pattern[,description,
// pattern...]". The display fills path (the full path chosen) and name (the file name only).
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string path;  // in: the initial path; out: the chosen one
  std::string name;  // out: the chosen file's name
  std::string extension;
  std::string filter;
};

// Keys and buttons whose state KeyDown() asks.
enum class Key : uint8_t {
  LeftButton,
  RightButton,
  MiddleButton,
  Shift,
  Control,
  Alt,
  Enter,
  Escape,
  Tab,
  Back,
  Delete,
  Insert,
  Space,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
};

enum class Pointer : uint8_t { Arrow, HourGlass, SizeWE, SizeNS, Cross, Beam, Hand, Help, No };

// Mouse flags of the mouse events: left 1, right 2, Shift 4, Ctrl 8, middle 16.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseShift = 4;
inline constexpr int kMouseCtrl = 8;
inline constexpr int kMouseMiddle = 16;

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

class Display {
 public:
  virtual ~Display() = default;

  // The peer that draws `object`; nullptr for none (headless).
  virtual std::unique_ptr<Peer> make_peer(Object& object) {
    (void)object;
    return nullptr;
  }

  // Runs a response window modally; returns when it has been closed.
  virtual void run_modal(Window& window) = 0;
  // Keeps the windows repainting, with a person's input to them blocked as under a response
  // window, until `done` answers true (asked on a short timer). A display that draws nothing
  // returns at once, and the caller then waits blocking.
  virtual void wait_until(const std::function<bool()>& done) { (void)done; }
  // Answers the number of the button chosen (1 = OK or Yes, 2 = No or Cancel, ...).
  virtual int message_box(const MessageBoxRequest& request) = 0;
  // Answers 1 (chosen; path and name filled), 0 (cancelled) or -1 (error).
  virtual int file_dialog(FileDialogRequest& request) = 0;
  // Shows `menu`'s items as a pop-up at (x, y) of `origin` in window units; answers the
  // item chosen, or nullptr when none was.
  virtual Menu* pop_menu(Menu& menu, Window& origin, int32_t x, int32_t y) = 0;

  // The pointer position in window units relative to `relative_to` (a window, a tab page).
  virtual Point pointer_position(const GraphicObject& relative_to) = 0;
  // Whether the key or mouse button is held down now.
  virtual bool key_down(Key key) = 0;
  // The clock behind Today() and Now().
  virtual base::DateTime now();

  virtual void beep(int32_t count) { (void)count; }
  virtual void set_pointer(Pointer pointer) { (void)pointer; }
  // Prints what `source` shows (a DataWindow, a window); answers 1 or -1.
  virtual int print(GraphicObject& source) {
    (void)source;
    return 1;
  }

  // The application's event loop: runs until quit_event_loop(). Headless displays return
  // at once, since everything a test does happens inside its calls.
  virtual void run_event_loop() {}
  virtual void quit_event_loop() {}
};

// The display every runtime call uses. Never null: before set_display() it is a headless
// display that answers every box with its default button, cancels every dialog and closes
// every response window it is asked to run.
Display& display();
// Installs `d` (not owned; nullptr restores the headless one). Answers the previous one.
Display* set_display(Display* d);

}  // namespace rt
