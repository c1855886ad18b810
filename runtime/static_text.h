// A text label. It also serves as a splitter bar: its mouse events carry the mouse flags
// (left 1, right 2, Shift 4, Ctrl 8, middle 16) and the position in the parent's units.
#pragma once

#include "runtime/alignment.h"
#include "runtime/control.h"

namespace rt {

class StaticText : public Control {
 public:
  StaticText(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::StaticText; }

  Prop<rt::Alignment> Alignment{this, Property::Style, rt::Alignment::Left};

  Event<> clicked;
  Event<> doubleclicked;
  Event<int32_t, int32_t, int32_t> mousedown;  // flags, xpos, ypos
  Event<int32_t, int32_t, int32_t> mousemove;
  Event<int32_t, int32_t, int32_t> mouseup;

  // What a person does.
  void click();
  void mouse_down(int32_t flags, int32_t x, int32_t y) { run_mouse(mousedown, flags, x, y); }
  void mouse_move(int32_t flags, int32_t x, int32_t y) { run_mouse(mousemove, flags, x, y); }
  void mouse_up(int32_t flags, int32_t x, int32_t y) { run_mouse(mouseup, flags, x, y); }

  bool takes_focus() const override { return false; }

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;

 private:
  void run_mouse(Event<int32_t, int32_t, int32_t>& ev, int32_t flags, int32_t x, int32_t y);
};

}  // namespace rt
