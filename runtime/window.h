// A window of any kind. Its events are virtual member functions that a window class
// overrides; an extending event calls its ancestor's first. The runtime opens a window in
// this order: create, the controls' constructor events in creation order, the peers, open,
// the first resize, shown, activate, and then, unless a script has set the focus, the first
// control in the tab order (lowest TabOrder above 0, creation order on ties) takes it. A window may
// close itself inside its open event; the rest of that script then runs on a window that is no
// longer valid, and nothing after open (resize, show, activate) happens. Window functions called by
// name (from menus) are defined per instance by the class's constructor; a name the window lacks
// does nothing and answers 0.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control.h"
#include "runtime/graphic_object.h"

namespace rt {

class Menu;
class MdiClient;
class CommandButton;

enum class WindowType : uint8_t { Main, Child, Popup, Response, MDI, MDIHelp };
enum class WindowState : uint8_t { Normal, Maximized, Minimized };

class Window : public GraphicObject {
 public:
  explicit Window(WindowType type = WindowType::Main);
  ~Window() override;
  ObjectType object_type() const override { return ObjectType::Window; }

  WindowType window_type() const { return type_; }
  void set_window_type(WindowType type) { type_ = type; }
  bool is_response() const { return type_ == WindowType::Response; }
  bool is_frame() const { return type_ == WindowType::MDI || type_ == WindowType::MDIHelp; }
  // A sheet is a window opened into a frame by OpenSheet.
  bool is_sheet() const { return frame_ != nullptr; }
  Window* frame() const { return frame_; }

  Prop<std::string> Title{this, Property::Text};
  Prop<rt::WindowState> WindowState{this, Property::State, rt::WindowState::Normal};
  Prop<bool> TitleBar{this, Property::Style, true};
  Prop<bool> ControlMenu{this, Property::Style, true};
  Prop<bool> MinBox{this, Property::Style, false};
  Prop<bool> MaxBox{this, Property::Style, false};
  Prop<bool> Resizable{this, Property::Style, false};
  Prop<bool> Center{this, Property::Style, false};
  Prop<bool> ClientEdge{this, Property::Style, false};
  // A frame shows its toolbar only while this is set.
  Prop<bool> ToolbarVisible{this, Property::Style, true};
  Prop<std::string> Icon{this, Property::Picture};

  // --- events, in the order they run ---
  virtual int32_t create() { return 0; }
  virtual int32_t open() { return 0; }
  virtual int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) {
    (void)sizetype, (void)newwidth, (void)newheight;
    return 0;
  }
  virtual int32_t activate() { return 0; }
  virtual int32_t deactivate() { return 0; }
  // Any answer other than 0 vetoes the close.
  virtual int32_t closequery() { return 0; }
  virtual int32_t close() { return 0; }
  virtual int32_t destroy() { return 0; }

  // --- window functions by name ---
  void define_function(const std::string& name, std::function<int32_t()> fn);
  bool has_function(std::string_view name) const;
  // Runs the function `name`; a name the window lacks does nothing and answers 0.
  int32_t call_function(std::string_view name);

  // --- menu ---
  // The menu attached to the window (nullptr for none). The window owns it.
  Menu* MenuID() const { return menu_.get(); }
  void ChangeMenu(std::unique_ptr<Menu> menu);

  // --- frames ---
  // The frame's client area and help line; sheets opened into it, in opening order.
  MdiClient* mdi_client() const { return mdi_; }
  void set_mdi_client(MdiClient* client) { mdi_ = client; }
  Window* GetActiveSheet() const;
  const std::vector<Window*>& sheets() const { return sheets_; }
  void SetMicroHelp(std::string text);
  const std::string& MicroHelp() const { return microhelp_; }

  Window* ParentWindow() const override;
  // The window that opened a response, child or pop-up window, or the frame of a sheet.
  Window* opener() const { return opener_; }

  // --- state ---
  bool is_open() const { return state_ == State::Open; }
  // Open, or still running its open sequence (a window may close itself there).
  bool closable() const { return state_ == State::Open || state_ == State::Opening; }
  bool is_active() const;
  // The control that has the focus, or nullptr.
  rt::Control* focused() const { return focused_; }

  // --- what a person does (tests, peers) ---
  template <typename T>
  T& control(std::string_view name) {
    auto* c = dynamic_cast<T*>(find_control(name));
    if (c == nullptr) throw std::out_of_range("no control " + std::string(name));
    return *c;
  }
  // Clicks the button, check box, radio button or picture named `name`.
  void click(std::string_view name);
  // Closes through the control menu or the close box: no reply is set.
  void close_box();
  // Enter: the focused edit hears it (modified, then the default button); with the focus
  // elsewhere the default button is clicked.
  void press_enter();
  // The button that Enter clicks: the first visible, enabled one marked Default, or nullptr.
  rt::CommandButton* default_button() const;
  // The person resized the window to (width, height).
  void user_resize(int16_t width, int16_t height);
  // The person made this window the active one.
  void user_activate();

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;

 private:
  friend class WindowManager;
  friend class rt::Control;
  enum class State : uint8_t { Created, Opening, Open, Closing, Closed };

  WindowType type_;
  State state_ = State::Created;
  Window* opener_ = nullptr;
  Window* frame_ = nullptr;
  MdiClient* mdi_ = nullptr;
  rt::Control* focused_ = nullptr;
  // Closed through CloseWithReturn: the reply flag it leaves on the message.
  bool replied_ = false;
  std::vector<Window*> sheets_;
  std::unique_ptr<Menu> menu_;
  std::string microhelp_;
  std::map<std::string, std::function<int32_t()>> functions_;
};

}  // namespace rt
