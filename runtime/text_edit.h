// What the edit controls share: the text a person types (cut to Limit characters when a
// limit is set; a script's assignment is not cut), the modified event, which runs when a
// changed text is left or Enter is pressed, before losefocus, or when its window is asked
// to close with the edit still focused, and the keydown user event.
// Enter also clicks the window's default button, after modified.
#pragma once

#include "runtime/control.h"
#include "runtime/display.h"

namespace rt {

class TextEdit : public Control {
 public:
  // Characters; 0 is no limit.
  Prop<int32_t> Limit{this, Property::Limit, 0};
  Prop<bool> DisplayOnly{this, Property::Limit, false};

  Event<> modified;
  Event<Key, int32_t> keydown;  // key, keyflags (1 Shift, 2 Ctrl)

  // What a person does: takes the focus and replaces the text with what is typed.
  virtual void type(const std::string& text);
  void press_enter();
  void press_key(Key key, int32_t keyflags = 0);

  // Runs modified when the text changed since it last ran; the focus stays.
  void end_typing();
  void before_losefocus() override;

 protected:
  // Only as a single-line, multi-line or masked edit.
  TextEdit(GraphicObject* parent, std::string name, std::string class_name);
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
  // The typed text as the control keeps it.
  virtual std::string accept_typed(const std::string& text) const;

 private:
  bool pending_ = false;
};

}  // namespace rt
