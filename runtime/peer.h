// The display's counterpart of one runtime object (a window, a control, a menu). The
// runtime owns the object and its state; the peer only draws it. The runtime tells the
// peer what changed; the peer reads the new state back from the object. A headless run has
// no peers at all.
#pragma once

#include <cstdint>

namespace rt {

// What changed on an object. `detail` of Peer::changed() narrows it where one object holds
// many parts: the tree item handle, the list item index, the tab page index, the column.
enum class Property : uint8_t {
  Geometry,  // X, Y, Width, Height
  Visible,
  Enabled,
  Text,  // Text, Title, a menu item's caption or display text
  Checked,
  Colour,  // BackColor, TextColor
  Font,
  Border,
  Pointer,
  TabOrder,
  Picture,    // picture name or picture list
  Items,      // list content: tree items, list items, list box items, menu items, columns
  Selection,  // the selected item, tab page, list entry, current row
  State,      // window state (normal, maximised), expanded or collapsed tree item
  Limit,      // text limit, display-only, mask
  Style,      // anything else fixed at creation that a script changed (view mode, lines)
  MicroHelp,  // the frame's help line
  Menu,       // the window's menu was attached or changed
  Content,    // a DataWindow's rows or definition
};

class Peer {
 public:
  virtual ~Peer() = default;
  virtual void changed(Property property, int64_t detail = -1) {
    (void)property;
    (void)detail;
  }
  // Stop or resume drawing; while off, changes accumulate.
  virtual void set_redraw(bool on) { (void)on; }
  virtual void set_focus() {}
  // Bring the window to the front and make it the active one on screen.
  virtual void bring_to_front() {}
  // The runtime is closing the window: its controls' peers are dropped next, then its own.
  virtual void closing() {}
  // The runtime closed the object; the peer is destroyed right after this call.
  virtual void closed() {}
};

}  // namespace rt
