// A menu and, equally, a menu item: the runtime's menus are trees in which every node has
// a caption (Text, "&" marking the access key), a display text other than the caption
// (ToolbarItemText, which sheets set on frame commands), a toolbar picture, Enabled, Visible,
// Checked, a help line text and a clicked event. Items are reached by name or by position (Item(n),
// from 1). A menu class is a descendant of Menu whose constructor adds its items; a descendant of a
// menu class adds its own items after the ancestor's. Hidden or disabled items cannot be
// chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/event.h"
#include "runtime/object.h"
#include "runtime/prop.h"

namespace rt {

class Window;

class Menu : public Object {
 public:
  explicit Menu(std::string name = "", std::string text = "");
  ~Menu() override;
  ObjectType object_type() const override { return ObjectType::Menu; }

  const std::string& name() const { return name_; }

  Prop<std::string> Text{this, Property::Text};
  Prop<std::string> ToolbarItemText{this, Property::Text};
  // The stock picture of the item's toolbar button; an item without one has no button.
  Prop<std::string> ToolbarItemName{this, Property::Picture};
  Prop<std::string> MicroHelp{this, Property::MicroHelp};
  Prop<std::string> Shortcut{this, Property::Style};
  Prop<bool> Enabled{this, Property::Enabled, true};
  Prop<bool> Visible{this, Property::Visible, true};
  Prop<bool> Checked{this, Property::Checked, false};

  Event<> clicked;

  // Appends an item; answers it. The menu owns its items.
  Menu& add(std::string name, std::string text);
  // The n-th item, counted from 1. Throws std::out_of_range for a position without item.
  Menu& Item(int n) const;
  int item_count() const { return static_cast<int>(items_.size()); }
  // The item named `name` anywhere below this menu, or nullptr.
  Menu* find(std::string_view name) const;

  // The window the menu belongs to: the one it is attached to, or the one that popped it up
  // last. Items ask their root.
  Window* ParentWindow() const;
  void set_parent_window(Window* w) { window_ = w; }

  // Shows the items as a pop-up at (x, y) of `origin` (`parent` when null), for `parent`
  // (the active window when null), whose functions the items call; runs the chosen item's
  // clicked event. A sheet pops up at the frame's pointer so. Answers 1, or -1 with no window.
  int32_t PopMenu(int32_t x, int32_t y, Window* parent = nullptr, Window* origin = nullptr);

  // Calls window function `name` (no arguments, answer ignored by callers) on the menu's
  // window, or on the active sheet of that window when it is a frame. A missing window or
  // function does nothing and answers 0.
  int32_t call_on_parent(std::string_view name) const;
  int32_t call_on_active_sheet(std::string_view name) const;

  // A person chooses this item: runs clicked when the item and all above it are visible
  // and enabled. Answers whether it ran.
  bool select();

 private:
  std::string name_;
  Menu* parent_ = nullptr;
  Window* window_ = nullptr;
  std::vector<std::unique_ptr<Menu>> items_;
};

}  // namespace rt
