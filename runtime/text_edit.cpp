// Typing into edit controls: the limit of typed text (characters, not units), and the
// modified event before the focus leaves a changed text or when Enter is pressed.
#include "runtime/text_edit.h"

#include "base/utf8.h"
#include "runtime/command_button.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt {

TextEdit::TextEdit(GraphicObject* parent, std::string name, std::string class_name)
    : Control(parent, std::move(name), std::move(class_name)) {}

std::string TextEdit::accept_typed(const std::string& text) const {
  int32_t limit = Limit.get();
  if (limit <= 0) return text;
  size_t i = 0;
  for (int32_t n = 0; i < text.size() && n < limit; ++n) i += base::utf8_char_len(text, i);
  return text.substr(0, i);
}

void TextEdit::type(const std::string& text) {
  if (DisplayOnly.get()) return;
  with_focus([&] {
    std::string kept = accept_typed(text);
    if (kept != Text.get()) {
      Text = kept;
      pending_ = true;
    }
  });
}

void TextEdit::press_enter() {
  Scope scope;
  if (pending_) {
    pending_ = false;
    modified();
  }
  // Enter clicks the window's default button.
  Window* w = ParentWindow();
  if (!IsValid(this) || w == nullptr) return;
  if (CommandButton* b = w->default_button()) b->click();
}

void TextEdit::press_key(Key key, int32_t keyflags) {
  Scope scope;
  if (key == Key::Enter) press_enter();
  if (IsValid(this)) keydown(key, keyflags);
}

void TextEdit::end_typing() {
  if (!pending_) return;
  pending_ = false;
  modified();
}

void TextEdit::before_losefocus() { end_typing(); }

bool TextEdit::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "modified") {
    answer = modified();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
