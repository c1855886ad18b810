// The base of every control: its name in its window, the font and colours, tab order, the
// constructor event, focus, and drag and drop. A control is a member of its window (or of a
// tab page or user object) and adds itself to that parent's control list when constructed,
// so creation order is the order of the members.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/graphic_object.h"

namespace rt {

enum class BorderStyle : uint8_t { None, Box, ShadowBox, Lowered, Raised };
enum class DragMode : uint8_t { Begin, End, Cancel };

class Control : public GraphicObject {
 public:
  // `name` is the control's name in the window ("cb_1"); `class_name` the runtime class
  // ("commandbutton").
  Control(GraphicObject* parent, std::string name, std::string class_name);
  ~Control() override;

  const std::string& name() const { return name_; }
  Window* ParentWindow() const override;

  Prop<std::string> Text{this, Property::Text};
  Prop<int16_t> TabOrder{this, Property::TabOrder};
  Prop<int32_t> TextColor{this, Property::Colour, 33554432};
  Prop<std::string> FaceName{this, Property::Font, "宋体"};
  Prop<int16_t> TextSize{this, Property::Font, -9};
  Prop<int16_t> Weight{this, Property::Font, 400};
  Prop<int16_t> CharSet{this, Property::Font, 134};
  Prop<bool> Border{this, Property::Border, false};
  Prop<rt::BorderStyle> BorderStyle{this, Property::Border, rt::BorderStyle::None};
  Prop<std::string> Pointer{this, Property::Pointer, "Arrow!"};
  Prop<std::string> DragIcon{this, Property::Pointer};
  Prop<bool> BringToTop{this, Property::Style, false};
  Prop<bool> FocusRectangle{this, Property::Style, true};

  // Runs once, in creation order, before the window's open event.
  Event<> constructor;
  Event<> getfocus;
  Event<> losefocus;
  // Drag and drop: `source` is the control being dragged; `handle` the tree item under the
  // pointer (0 or less when none, and always 0 for other controls).
  Event<rt::Control*, int64_t> dragdrop;
  Event<rt::Control*, int64_t> dragwithin;
  Event<rt::Control*> dragenter;
  Event<rt::Control*> dragleave;

  // Gives the control the focus; the control that had it loses it first.
  int32_t SetFocus();
  bool has_focus() const;
  // Puts the control in drag mode (Begin) until a drop or End/Cancel.
  int32_t Drag(DragMode mode);

  // --- what a person does (used by the display's peers and by tests) ---
  // The dragged control moves over / is released over this control.
  void drag_over(int64_t handle = 0);
  void drop(int64_t handle = 0);

  // For the focus machinery: an edit reports a changed text here before losefocus.
  virtual void before_losefocus() {}
  // Whether clicking the control takes the focus.
  virtual bool takes_focus() const { return true; }

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
  // A person's click or typing: nothing on a hidden or disabled control; otherwise the
  // control takes the focus and `act` runs in the same event scope, unless the focus change
  // closed the window.
  void with_focus(const std::function<void()>& act);

 private:
  std::string name_;
};

// The control in drag mode, or nullptr.
Control* DraggedObject();

}  // namespace rt
