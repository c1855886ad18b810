// What windows and controls share: geometry in window units (16-bit), visibility,
// enabledness, the list of child controls in creation order (which is also their z-order and
// default focus order), user events triggered by name, redraw and pointer position.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "runtime/event.h"
#include "runtime/object.h"
#include "runtime/prop.h"

namespace rt {

class Control;
class Window;

class GraphicObject : public Object {
 public:
  // The desktop's button face: every object's background until a script sets another.
  static constexpr int32_t kButtonFace = 67108864;

  GraphicObject();
  ~GraphicObject() override;

  Prop<int16_t> X{this, Property::Geometry};
  Prop<int16_t> Y{this, Property::Geometry};
  Prop<int16_t> Width{this, Property::Geometry};
  Prop<int16_t> Height{this, Property::Geometry};
  Prop<bool> Visible{this, Property::Visible, true};
  Prop<bool> Enabled{this, Property::Enabled, true};
  Prop<int32_t> BackColor{this, Property::Colour, kButtonFace};
  Prop<std::string> Tag{this, Property::Style};

  void Move(int16_t x, int16_t y);
  void Resize(int16_t width, int16_t height);
  void Show() { Visible = true; }
  void Hide() { Visible = false; }

  // The child controls in creation order (an ancestor's before a descendant's).
  const std::vector<rt::Control*>& Control() const { return controls_; }
  // The same, for code inside a control class, where Control names the class.
  const std::vector<rt::Control*>& controls() const { return controls_; }
  // The control named `name`, searched through tab pages and user objects; nullptr if none.
  rt::Control* find_control(std::string_view name) const;

  // The object this one is drawn in: the window of a control, the tab of a tab page, the
  // opener of a response window, the frame of a sheet; nullptr at the top.
  GraphicObject* GetParent() const { return parent_; }
  // The window this object belongs to (itself for a window).
  virtual Window* ParentWindow() const;

  // User events declared by the class and triggered by name ("parentresize"). Built-in
  // events without arguments can be triggered by name too. TriggerEvent answers the event's
  // answer, or -1 when the object has no event of that name.
  Event<>& user_event(const std::string& name) { return user_events_[base::lowered(name)]; }
  int32_t TriggerEvent(std::string_view name);

  // Off: the display stops drawing the object until it is switched on again.
  void SetRedraw(bool on);
  bool redraw() const { return redraw_; }
  // How often SetRedraw was called, for tests that check a script switched it.
  int redraw_calls() const { return redraw_calls_; }

  // The pointer position relative to this object, in window units.
  int32_t PointerX() const;
  int32_t PointerY() const;

 protected:
  // Built-in events without arguments by name; answers false when there is none.
  virtual bool trigger_builtin(std::string_view name, int32_t& answer);
  void set_parent(GraphicObject* parent) { parent_ = parent; }

 private:
  friend class rt::Control;
  void add_control(rt::Control* c);
  void remove_control(rt::Control* c);

  GraphicObject* parent_ = nullptr;
  std::vector<rt::Control*> controls_;
  std::map<std::string, Event<>> user_events_;
  bool redraw_ = true;
  int redraw_calls_ = 0;
};

}  // namespace rt
