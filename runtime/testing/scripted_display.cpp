// The scripted display: expectations used in order, failures reported through GoogleTest.
#include "runtime/testing/scripted_display.h"

#include <gtest/gtest.h>

#include "runtime/menu.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt::testing {

// Stands in for a person at the display, answering the runtime's calls from queues and handlers a
// test fills beforehand. Each call takes the front of its queue, or the handler of the window's
// class, and records what was shown. A call with nothing to match it adds a test failure and still
// returns an answer, so the program under test runs on. verify reports what was left unused.
ScriptedDisplay::ScriptedDisplay() { previous_ = set_display(this); }

// Puts back the display that was installed before this one, so nested displays must be destroyed
// in the reverse order of their creation.
ScriptedDisplay::~ScriptedDisplay() {
  if (!verified_) verify();
  set_display(previous_);
}

void ScriptedDisplay::expect_message(std::string title, std::string text, int answer) {
  boxes_.push_back({std::move(title), std::move(text), answer});
}

// A second handler for the same class replaces the first and starts its use count again at 0.
void ScriptedDisplay::on_open(std::string class_name, std::function<void(Window&)> handler) {
  handlers_[std::move(class_name)] = {std::move(handler), 0};
}

void ScriptedDisplay::expect_file_dialog(int answer, std::string path) {
  dialog_answers_.push_back({answer, std::move(path)});
}

void ScriptedDisplay::expect_popmenu(int position) { popmenu_answers_.push_back(position); }

void ScriptedDisplay::verify() {
  verified_ = true;
  for (const auto& b : boxes_) {
    ADD_FAILURE() << "expected message box never shown: \"" << b.title << "\" / \"" << b.text
                  << "\"";
  }
  boxes_.clear();
  for (const auto& [name, h] : handlers_) {
    if (h.uses == 0) ADD_FAILURE() << "response window " << name << " expected but never opened";
  }
  handlers_.clear();
  if (!dialog_answers_.empty()) {
    ADD_FAILURE() << dialog_answers_.size() << " expected file dialog(s) never shown";
  }
  dialog_answers_.clear();
  if (!popmenu_answers_.empty()) {
    ADD_FAILURE() << popmenu_answers_.size() << " expected pop-up menu(s) never shown";
  }
  popmenu_answers_.clear();
}

void ScriptedDisplay::run_modal(Window& window) {
  modal_runs_.push_back(window.ClassName());
  auto it = handlers_.find(window.ClassName());
  if (it == handlers_.end()) {
    ADD_FAILURE() << "unexpected response window " << window.ClassName() << " (\""
                  << window.Title.get() << "\")";
    WindowManager::get().close(window, WindowManager::Query::Skip);
    return;
  }
  ++it->second.uses;
  // The handler runs from a copy, so it may call on_open for its own class without destroying the
  // function that is running.
  auto handler = it->second.fn;
  handler(window);
  // The handler may have destroyed the window, so validity is tested before is_open.
  if (IsValid(window) && window.is_open()) {
    ADD_FAILURE() << "the handler of " << window.ClassName() << " left it open";
    WindowManager::get().close(window, WindowManager::Query::Skip);
  }
}

int ScriptedDisplay::message_box(const MessageBoxRequest& request) {
  int answer = request.default_button;
  // Only the front expectation is compared. On a mismatch it stays queued, the default button is
  // the answer, and the box is still recorded below.
  if (boxes_.empty() || boxes_.front().title != request.title ||
      boxes_.front().text != request.text) {
    ADD_FAILURE() << "unexpected message box: \"" << request.title << "\" / \"" << request.text
                  << "\""
                  << (boxes_.empty() ? std::string()
                                     : " (expected \"" + boxes_.front().title + "\" / \"" +
                                           boxes_.front().text + "\")");
  } else {
    answer = boxes_.front().answer;
    boxes_.pop_front();
  }
  messages_.push_back({request, answer});
  return answer;
}

int ScriptedDisplay::file_dialog(FileDialogRequest& request) {
  // Recorded before the path is filled in, so file_dialogs() shows what the program asked for, not
  // what was chosen.
  dialogs_.push_back(request);
  if (dialog_answers_.empty()) {
    ADD_FAILURE() << "unexpected file dialog \"" << request.title << "\"";
    return 0;
  }
  ExpectedDialog d = dialog_answers_.front();
  dialog_answers_.pop_front();
  if (d.answer == 1) {
    request.path = d.path;
    // For "docs/a.txt" the last separator is at 4 and the name is "a.txt"; a path without a
    // separator is its own name.
    size_t slash = d.path.find_last_of("/\\");
    request.name = slash == std::string::npos ? d.path : d.path.substr(slash + 1);
  }
  return d.answer;
}

Menu* ScriptedDisplay::pop_menu(Menu& menu, Window& origin, int32_t x, int32_t y) {
  popups_.push_back({&menu, &origin, x, y});
  if (popmenu_answers_.empty()) {
    ADD_FAILURE() << "unexpected pop-up menu over " << origin.ClassName();
    return nullptr;
  }
  int pos = popmenu_answers_.front();
  popmenu_answers_.pop_front();
  // 0 chooses nothing and is no failure, so it is taken out before the range check.
  if (pos == 0) return nullptr;
  if (pos < 0 || pos > menu.item_count()) {
    ADD_FAILURE() << "pop-up menu has no item " << pos;
    return nullptr;
  }
  return &menu.Item(pos);
}

Point ScriptedDisplay::pointer_position(const GraphicObject&) { return pointer_; }

bool ScriptedDisplay::key_down(Key key) {
  // A key the test never set counts as up, and find adds no entry for it.
  auto it = keys_.find(key);
  return it != keys_.end() && it->second;
}

base::DateTime ScriptedDisplay::now() { return clock_; }

void ScriptedDisplay::set_pointer(Pointer pointer) {
  pointer_shape_ = pointer;
  pointer_history_.push_back(pointer);
}

int ScriptedDisplay::print(GraphicObject&) {
  ++prints_;
  return 1;
}

}  // namespace rt::testing
