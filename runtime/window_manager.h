// Opening and closing windows, activation, the modal runs of response windows, and the
// event scope every entry into the runtime runs in.
//
// Open modes: Open(class name) opens into the class's global reference variable, so while
// that instance is open a further Open only brings it to the front (its open event does not
// run again). Open(ref, class name) opens into the caller's own variable: a null or closed
// one gets a new instance. Open of a class that is not registered answers -1 and shows
// nothing. Opening a response window clears the message's reply flag, and so does an Open
// that finds no class; when the response window closes the flag says whether that window
// replied, whatever a window opened from it left; the opener's call returns once the
// response window has closed.
//
// A closed window is closed at once (close and destroy events, peers gone, global
// references cleared, IsValid false), but its C++ object lives until the outermost runtime
// call returns, so a script that closed its own window may still run to its end. Its storage
// is never reused, so a reference kept elsewhere keeps answering IsValid false.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "runtime/class_registry.h"
#include "runtime/message.h"
#include "runtime/window.h"

namespace rt {

enum class ArrangeOpen : uint8_t { Original, Cascaded, Layered };

class WindowManager {
 public:
  static WindowManager& get();

  // Open windows in opening order.
  const std::vector<Window*>& open_windows() const { return open_; }
  // The window whose activate event ran last and that is still open, or nullptr.
  Window* active() const { return active_; }

  // Opens a new instance of `class_name` (or brings `ref` to the front when it is open),
  // with the message already filled. Answers 1 or -1.
  int32_t open(Window*& ref, std::string_view class_name, Window* parent, Window* frame);
  int32_t open_instance(std::unique_ptr<Window> w, Window*& ref, Window* parent, Window* frame);
  // Whether a close asks the window (and a frame's sheets) first: what was typed counts, then
  // the close query may veto.
  enum class Query : uint8_t { Ask, Skip };
  // Answers 1, or -1 when the window is not open or its close query vetoed.
  int32_t close(Window& w, Query query = Query::Ask);
  // close() for CloseWithReturn: the window's reply counts as set.
  int32_t close_replying(Window& w);
  void activate(Window& w);
  // Closes every window without close queries (Halt, end of a test).
  void close_all();

  // Around message boxes and dialogs: the active window is deactivated, then reactivated.
  void deactivate_for_modal();
  void reactivate_after_modal(Window* was_active);

  // Event scope: entries into the runtime nest; the outermost end frees closed windows and
  // restores the pointer shape.
  void enter() {
    if (depth_++ == 0) ++event_;
  }
  void leave();
  int depth() const { return depth_; }
  // Counts the outermost entries: what one act of a person (or one call from outside) runs.
  uint64_t event() const { return event_; }
  void pointer_changed() { pointer_set_ = true; }

 private:
  void run_opening(Window& w);
  void forget(Window& w);
  Window* next_active_after(Window& closing) const;

  std::vector<std::unique_ptr<Window>> owned_;
  std::vector<Window*> open_;
  std::vector<std::unique_ptr<Window>> graveyard_;
  Window* active_ = nullptr;
  int depth_ = 0;
  uint64_t event_ = 0;
  bool pointer_set_ = false;
};

// RAII event scope.
class Scope {
 public:
  Scope() { WindowManager::get().enter(); }
  ~Scope() { WindowManager::get().leave(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// --- opening through the class's global reference ---
int32_t Open(std::string_view class_name, Window* parent = nullptr);
int32_t OpenWithParm(std::string_view class_name, const base::Str& parm, Window* parent = nullptr);
int32_t OpenWithParm(std::string_view class_name, double parm, Window* parent = nullptr);
// A reference to the sender's object (a datastore, a DataWindow).
int32_t OpenWithParm(std::string_view class_name, Object& parm, Window* parent = nullptr);
// A record, copied by value.
template <std::derived_from<Structure> T>
int32_t OpenWithParm(std::string_view class_name, const T& record, Window* parent = nullptr) {
  message.set_record(std::make_shared<T>(record));
  return Open(class_name, parent);
}

// --- opening into a reference variable of the caller ---
int32_t Open(Window*& ref, std::string_view class_name, Window* parent = nullptr);
template <std::derived_from<Window> W>
int32_t Open(W*& ref, Window* parent = nullptr) {
  Window* w = ref;
  int32_t r = Open(w, classes().window_name(typeid(W)), parent);
  ref = dynamic_cast<W*>(w);
  return r;
}
int32_t OpenWithParm(Window*& ref, const base::Str& parm, std::string_view class_name,
                     Window* parent = nullptr);
int32_t OpenWithParm(Window*& ref, double parm, std::string_view class_name,
                     Window* parent = nullptr);
int32_t OpenWithParm(Window*& ref, Object& parm, std::string_view class_name,
                     Window* parent = nullptr);
template <std::derived_from<Structure> T>
int32_t OpenWithParm(Window*& ref, const T& record, std::string_view class_name,
                     Window* parent = nullptr) {
  message.set_record(std::make_shared<T>(record));
  return Open(ref, class_name, parent);
}

// --- sheets ---
int32_t OpenSheet(Window*& ref, std::string_view class_name, Window& frame, int16_t position = 0,
                  ArrangeOpen arrange = ArrangeOpen::Original);
int32_t OpenSheetWithParm(Window*& ref, const base::Str& parm, std::string_view class_name,
                          Window& frame, int16_t position = 0,
                          ArrangeOpen arrange = ArrangeOpen::Original);
int32_t OpenSheetWithParm(Window*& ref, double parm, std::string_view class_name, Window& frame,
                          int16_t position = 0, ArrangeOpen arrange = ArrangeOpen::Original);

// --- closing ---
int32_t Close(Window& w);
// Sets the reply and closes; the reply stays set even when the window's close event runs.
int32_t CloseWithReturn(Window& w, const base::Str& reply);
int32_t CloseWithReturn(Window& w, double reply);
int32_t CloseWithReturn(Window& w, Object& reply);

}  // namespace rt
