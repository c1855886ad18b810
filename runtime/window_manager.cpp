// Opening, closing and activation of windows, and the event scope.
#include "runtime/window_manager.h"

#include <algorithm>
#include <cassert>

#include "runtime/control.h"
#include "runtime/menu.h"
#include "runtime/text_edit.h"

namespace rt {

namespace {

// Visits a container before its contents: A holding A1, then B, gives A, A1, B. Each level walks a
// copy of its list, so fn may add controls; those it adds inside c are still visited, because c's
// list is copied after fn(*c).
void for_each_control(GraphicObject& parent, const std::function<void(Control&)>& fn) {
  for (Control* c : std::vector<Control*>(parent.controls())) {
    fn(*c);
    for_each_control(*c, fn);
  }
}

// The control a window's focus starts on: the lowest tab order above 0, the earlier one on a
// tie, among the controls that can take the focus now.
Control* first_in_tab_order(const Window& w) {
  Control* first = nullptr;
  for (Control* c : w.controls()) {
    if (c->TabOrder <= 0 || !c->takes_focus() || !c->Visible.get() || !c->Enabled.get()) continue;
    // The strict comparison keeps the earlier control on a tie: orders 20, 10, 10 choose the
    // second control.
    if (first == nullptr || c->TabOrder < first->TabOrder) first = c;
  }
  return first;
}

}  // namespace

WindowManager& WindowManager::get() {
  static WindowManager m;
  return m;
}

int32_t WindowManager::open(Window*& ref, std::string_view class_name, Window* parent,
                            Window* frame) {
  Scope scope;
  // IsValid must come first: ref may still point at a closed window whose destructor has run, and
  // is_open may not be called on that.
  if (IsValid(ref) && ref->is_open()) {
    activate(*ref);
    if (ref->peer()) ref->peer()->bring_to_front();
    return 1;
  }
  auto w = classes().create_window(class_name);
  if (!w) {
    message.set_reply(false);  // nothing opened, so nothing replied
    return -1;
  }
  return open_instance(std::move(w), ref, parent, frame);
}

int32_t WindowManager::open_instance(std::unique_ptr<Window> owned, Window*& ref, Window* parent,
                                     Window* frame) {
  // Keeps w usable below even if it closes during its opening or its modal run; the object is
  // destroyed only when the outermost scope ends.
  Scope scope;
  Window& w = *owned;
  owned_.push_back(std::move(owned));
  // Set before any event runs, so the window's own create and open scripts can already reach it
  // through ref.
  ref = &w;
  if (frame != nullptr) {
    w.frame_ = frame;
    frame->sheets_.push_back(&w);
  }
  // Without a parent a sheet's opener is its frame, and any other window's is the window active at
  // this moment.
  w.opener_ = parent != nullptr ? parent : (frame != nullptr ? frame : active_);
  if (w.is_response()) message.set_reply(false);
  run_opening(w);
  // A response window that closed itself while opening skips the modal run. One still open when
  // the run returns is closed without a query.
  if (w.is_response() && w.is_open()) {
    assert(w.Visible.get());
    display().run_modal(w);
    if (w.is_open()) close(w, Query::Skip);
  }
  return 1;
}

// Scripts run at several points here and may close the window, since close() accepts the Opening
// state. The state is therefore checked again after them, before a closed window could be given
// peers, shown or activated.
void WindowManager::run_opening(Window& w) {
  w.state_ = Window::State::Opening;
  open_.push_back(&w);
  w.create();
  for_each_control(w, [](Control& c) { c.constructor(); });
  if (w.state_ != Window::State::Opening) return;
  w.set_peer(display().make_peer(w));
  // Covers a menu attached before the window had a peer; ChangeMenu makes the peer for one
  // attached later.
  if (w.MenuID() != nullptr && w.MenuID()->peer() == nullptr) {
    w.MenuID()->set_peer(display().make_peer(*w.MenuID()));
  }
  for_each_control(w, [](Control& c) { c.set_peer(display().make_peer(c)); });
  w.open();
  if (w.state_ != Window::State::Opening) return;  // it closed itself in open
  // Must precede activate(), which ignores a window that is not open.
  w.state_ = Window::State::Open;
  w.resize(0, w.Width, w.Height);
  if (!w.is_open()) return;
  // Comes after the first resize, so a layout done in that event is in place when the peer hears
  // of it.
  w.notify(Property::Visible);
  activate(w);
  // unless its scripts chose one, the focus starts on the first control in the tab order
  if (!w.is_open() || w.focused() != nullptr) return;
  if (Control* first = first_in_tab_order(w)) first->SetFocus();
}

int32_t WindowManager::close(Window& w, Query query) {
  // A window already closing answers -1, so a close event that closes its own window does not
  // start over.
  if (w.state_ != Window::State::Open && w.state_ != Window::State::Opening) return -1;
  Scope scope;
  if (query == Query::Ask) {
    // What was typed into the focused edit counts before the window is asked.
    if (auto* edit = dynamic_cast<TextEdit*>(w.focused())) edit->end_typing();
    // Ending the typing can run scripts that close the window; the close asked for has then
    // already happened.
    if (!IsValid(&w)) return 1;
    if (w.closequery() != 0) return -1;
  }
  if (w.is_frame()) {
    // A copy, because each close removes its sheet from sheets_. Sheets go from the most recently
    // activated back, and the first veto stops the frame's close; sheets closed before it stay
    // closed.
    std::vector<Window*> sheets = w.sheets_;
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
      if ((*it)->is_open() && close(**it, query) != 1) return -1;
    }
  }
  // The close query or a sheet's scripts may have closed this window meanwhile; its close and
  // destroy events must not run twice.
  if (w.state_ != Window::State::Open && w.state_ != Window::State::Opening) return 1;
  w.state_ = Window::State::Closing;
  // A response window's reply is its own: a flag a window opened from it left set does not
  // count, and its close event may still write one.
  if (w.is_response()) message.set_reply(w.replied_);
  w.close();
  // Read after the close event, whose script may have activated another window. Clearing active_
  // keeps it from pointing at a closed window while destroy and forget run.
  bool was_active = active_ == &w;
  if (was_active) active_ = nullptr;
  w.state_ = Window::State::Closed;
  w.destroy();
  // Must come before the next window is chosen, so that this one is gone from open_ and from its
  // frame's sheets.
  forget(w);
  if (was_active) {
    if (Window* next = next_active_after(w)) activate(*next);
  }
  // Closing a frame closes the remaining windows too, not just its sheets, and without queries.
  if (w.is_frame()) close_all();
  if (open_.empty()) display().quit_event_loop();
  return 1;
}

int32_t WindowManager::close_replying(Window& w) {
  // Set first because close() copies it into the message just before the close event. After a veto
  // it is taken back, or a later close through the close box would count as a reply.
  w.replied_ = true;
  int32_t r = close(w);
  if (r != 1 && w.closable()) w.replied_ = false;
  return r;
}

// The window's peer is told while it still exists, then the controls' peers go before the window's
// own. Pointers to w in other windows are cleared, but w keeps its own frame_ and opener_, which
// next_active_after reads afterwards.
void WindowManager::forget(Window& w) {
  if (w.peer()) w.peer()->closing();
  for_each_control(w, [](Control& c) {
    c.drop_peer();
    c.mark_dead();
  });
  if (w.MenuID() != nullptr) w.MenuID()->drop_peer();
  w.drop_peer();
  w.mark_dead();
  classes().forget_window(&w);
  open_.erase(std::remove(open_.begin(), open_.end(), &w), open_.end());
  if (w.frame_ != nullptr) {
    auto& s = w.frame_->sheets_;
    s.erase(std::remove(s.begin(), s.end(), &w), s.end());
  }
  for (auto& sheet_owner : owned_) {
    if (sheet_owner->frame_ == &w) sheet_owner->frame_ = nullptr;
    if (sheet_owner->opener_ == &w) sheet_owner->opener_ = nullptr;
  }
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == &w; });
  if (it != owned_.end()) {
    // Moved, not destroyed: a script of this window may still be running. leave() destroys it.
    graveyard_.push_back(std::move(*it));
    owned_.erase(it);
  }
}

// Prefers the frame's last activated open sheet, then the frame, then the opener, then the newest
// open window. If C closes in a frame whose sheets were activated in the order A, B, C, the answer
// is B.
Window* WindowManager::next_active_after(Window& closing) const {
  if (Window* f = closing.frame_; f != nullptr && f->is_open()) {
    if (Window* s = f->GetActiveSheet()) return s;
    return f;
  }
  if (Window* o = closing.opener_; IsValid(o) && o->is_open()) return o;
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if ((*it)->is_open()) return *it;
  }
  return nullptr;
}

void WindowManager::activate(Window& w) {
  if (active_ == &w || !w.is_open()) return;
  Scope scope;
  Window* old = active_;
  // Switched before the old window's deactivate event, so a window activated by that script can be
  // detected. If A's script activates C while B is being activated, active_ is C and B gets no
  // activate event.
  active_ = &w;
  if (old != nullptr && old->is_open()) old->deactivate();
  if (active_ != &w) return;  // the deactivate script moved on
  if (Window* f = w.frame_) {
    auto& s = f->sheets_;
    s.erase(std::remove(s.begin(), s.end(), &w), s.end());
    s.push_back(&w);
  }
  if (w.peer()) w.peer()->bring_to_front();
  w.activate();
}

void WindowManager::close_all() {
  Scope scope;
  std::vector<Window*> all = open_;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    // Closing one window can close others, so an entry of the copy may already be gone from open_.
    if (std::find(open_.begin(), open_.end(), *it) != open_.end()) close(**it, Query::Skip);
  }
}

void WindowManager::deactivate_for_modal() {
  if (active_ == nullptr) return;
  // active_ stays as it is; only the event runs.
  active_->deactivate();
}

void WindowManager::reactivate_after_modal(Window* was_active) {
  if (!IsValid(was_active) || !was_active->is_open()) return;
  // A window activated in the meantime keeps its place. The event is called directly below because
  // activate() returns at once for the window that is already active.
  if (active_ != nullptr && active_ != was_active) return;
  active_ = was_active;
  was_active->activate();
}

void WindowManager::leave() {
  if (--depth_ > 0) return;
  depth_ = 0;
  if (pointer_set_) {
    pointer_set_ = false;
    display().set_pointer(Pointer::Arrow);
  }
  // A closed window is destroyed here, but its storage is never handed out again: a
  // reference that outlived the window (a script's instance variable) must keep answering
  // IsValid false rather than find a newer object at the same address.
  static auto* tombstones = new std::vector<void*>;
  // The list is moved out first and the loop repeats, since a destructor may close further windows
  // or enter and leave a scope of its own.
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    for (auto& w : dead) {
      Window* p = w.release();
      // Gives the start of the most derived object, and must be taken before the destructor runs.
      tombstones->push_back(dynamic_cast<void*>(p));
      // The virtual destructor runs for the actual class, but the memory is not freed.
      p->~Window();
    }
  }
}

// --- the functions scripts call ---

int32_t Open(std::string_view class_name, Window* parent) {
  return WindowManager::get().open(classes().global_window(class_name), class_name, parent,
                                   nullptr);
}

int32_t OpenWithParm(std::string_view class_name, const base::Str& parm, Window* parent) {
  // The message is filled before opening because the window's create and open events run inside
  // Open.
  message.StringParm = parm;
  return Open(class_name, parent);
}

int32_t OpenWithParm(std::string_view class_name, double parm, Window* parent) {
  message.DoubleParm = parm;
  return Open(class_name, parent);
}

int32_t OpenWithParm(std::string_view class_name, Object& parm, Window* parent) {
  message.set_reference(&parm);
  return Open(class_name, parent);
}

int32_t Open(Window*& ref, std::string_view class_name, Window* parent) {
  return WindowManager::get().open(ref, class_name, parent, nullptr);
}

int32_t OpenWithParm(Window*& ref, const base::Str& parm, std::string_view class_name,
                     Window* parent) {
  message.StringParm = parm;
  return Open(ref, class_name, parent);
}

int32_t OpenWithParm(Window*& ref, double parm, std::string_view class_name, Window* parent) {
  message.DoubleParm = parm;
  return Open(ref, class_name, parent);
}

int32_t OpenWithParm(Window*& ref, Object& parm, std::string_view class_name, Window* parent) {
  message.set_reference(&parm);
  return Open(ref, class_name, parent);
}

int32_t OpenSheet(Window*& ref, std::string_view class_name, Window& frame, int16_t, ArrangeOpen) {
  if (!frame.is_open() && !IsValid(frame)) return -1;
  // With no parent given, the frame becomes the sheet's opener.
  return WindowManager::get().open(ref, class_name, nullptr, &frame);
}

int32_t OpenSheetWithParm(Window*& ref, const base::Str& parm, std::string_view class_name,
                          Window& frame, int16_t position, ArrangeOpen arrange) {
  message.StringParm = parm;
  return OpenSheet(ref, class_name, frame, position, arrange);
}

int32_t OpenSheetWithParm(Window*& ref, double parm, std::string_view class_name, Window& frame,
                          int16_t position, ArrangeOpen arrange) {
  message.DoubleParm = parm;
  return OpenSheet(ref, class_name, frame, position, arrange);
}

int32_t Close(Window& w) { return WindowManager::get().close(w); }

namespace {
// The reply is in the message before the close starts, so the closequery and close events can read
// it. The old string, number and flag are saved first and put back when a veto leaves the window
// open.
template <typename Set>
int32_t close_with(Window& w, Set set) {
  if (!IsValid(w) || !w.closable()) return -1;
  base::Str old_s = message.StringParm;
  double old_d = message.DoubleParm;
  bool old_flag = message.ReplySet();
  set();
  // For a response window close() writes the flag again from replied_; for other kinds this call
  // is what sets it.
  message.set_reply(true);
  int32_t r = WindowManager::get().close_replying(w);
  if (r != 1 && w.closable()) {  // vetoed: no reply after all
    message.StringParm = old_s;
    message.DoubleParm = old_d;
    message.set_reply(old_flag);
  }
  return r;
}
}  // namespace

int32_t CloseWithReturn(Window& w, const base::Str& reply) {
  return close_with(w, [&] { message.StringParm = reply; });
}

int32_t CloseWithReturn(Window& w, double reply) {
  return close_with(w, [&] { message.DoubleParm = reply; });
}

int32_t CloseWithReturn(Window& w, Object& reply) {
  return close_with(w, [&] { message.set_reference(&reply); });
}

}  // namespace rt
