// The display of tests. A test says beforehand what a person would see and answer:
// message boxes with their answers, a handler per response-window class that acts on the
// window and closes it, file-dialog answers, pop-up menu choices, pointer position, key
// state and the clock. A message box, response window, dialog or pop-up menu that nothing
// expected fails the test (showing its title and text); an expectation or handler left
// unused fails it when the display is destroyed. Beeps, pointer shapes and prints are
// counted.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace rt {
class Window;
class Menu;
}  // namespace rt

namespace rt::testing {

class ScriptedDisplay : public Display {
 public:
  // Installs itself as the runtime's display; the destructor verifies and uninstalls.
  ScriptedDisplay();
  ~ScriptedDisplay() override;

  // --- expectations, used in order ---
  // The next message box must have this title and text; it is answered `answer`.
  void expect_message(std::string title, std::string text, int answer = 1);
  // Each response window of `class_name` is handed to `handler`, which acts as a person
  // (types, clicks, close_box) and must leave it closed.
  void on_open(std::string class_name, std::function<void(Window&)> handler);
  // The next file dialog answers `answer` with this path (and its file name part).
  void expect_file_dialog(int answer, std::string path = "");
  // The next pop-up menu chooses the item at `position` (from 1; 0 chooses none).
  void expect_popmenu(int position);

  // --- state a person gives ---
  void set_pointer_position(int32_t x, int32_t y) { pointer_ = {x, y}; }
  void set_key(Key key, bool down) { keys_[key] = down; }
  void set_clock(base::DateTime now) { clock_ = now; }

  // --- what the program did ---
  struct Shown {
    MessageBoxRequest box;
    int answer = 0;
  };
  const std::vector<Shown>& messages() const { return messages_; }
  const std::vector<FileDialogRequest>& file_dialogs() const { return dialogs_; }
  int beeps() const { return beeps_; }
  Pointer pointer() const { return pointer_shape_; }
  const std::vector<Pointer>& pointer_history() const { return pointer_history_; }
  int prints() const { return prints_; }
  // Each pop-up menu shown: the window its position is in, and the position.
  struct PoppedUp {
    const Menu* menu = nullptr;
    const Window* origin = nullptr;
    int32_t x = 0, y = 0;
  };
  const std::vector<PoppedUp>& popups() const { return popups_; }
  // Class names of the response windows run, in order.
  const std::vector<std::string>& modal_runs() const { return modal_runs_; }

  // Checks that every expectation was used; the destructor calls it too.
  void verify();

  // --- Display ---
  void run_modal(Window& window) override;
  int message_box(const MessageBoxRequest& request) override;
  int file_dialog(FileDialogRequest& request) override;
  Menu* pop_menu(Menu& menu, Window& origin, int32_t x, int32_t y) override;
  Point pointer_position(const GraphicObject& relative_to) override;
  bool key_down(Key key) override;
  base::DateTime now() override;
  void beep(int32_t count) override { beeps_ += count; }
  void set_pointer(Pointer pointer) override;
  int print(GraphicObject& source) override;

 private:
  struct ExpectedBox {
    std::string title, text;
    int answer;
  };
  struct Handler {
    std::function<void(Window&)> fn;
    int uses = 0;
  };
  struct ExpectedDialog {
    int answer;
    std::string path;
  };

  Display* previous_ = nullptr;
  bool verified_ = false;
  std::deque<ExpectedBox> boxes_;
  std::map<std::string, Handler> handlers_;
  std::deque<ExpectedDialog> dialog_answers_;
  std::deque<int> popmenu_answers_;
  Point pointer_;
  std::map<Key, bool> keys_;
  base::DateTime clock_{{2026, 1, 5}, {9, 30, 0, 0}};
  std::vector<Shown> messages_;
  std::vector<FileDialogRequest> dialogs_;
  std::vector<std::string> modal_runs_;
  std::vector<PoppedUp> popups_;
  int beeps_ = 0;
  Pointer pointer_shape_ = Pointer::Arrow;
  std::vector<Pointer> pointer_history_;
  int prints_ = 0;
};

}  // namespace rt::testing
