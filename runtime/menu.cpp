// Menu trees, items by name and position, pop-up menus and a person's choice.
#include "runtime/menu.h"

#include <stdexcept>

#include "runtime/display.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt {

// Builds a tree of menu nodes in which each node owns its items and points back to its parent.
// Only the root's window pointer counts: calls to window functions climb to the root, check that
// its window is still live and then call by name. A pop-up sets that window before it is shown, so
// the chosen item's clicked event finds it.
Menu::Menu(std::string name, std::string text) : name_(std::move(name)) {
  set_class_name("menu");
  Text = std::move(text);
}

Menu::~Menu() = default;

Menu& Menu::add(std::string name, std::string text) {
  auto item = std::make_unique<Menu>(std::move(name), std::move(text));
  item->parent_ = this;
  item->set_class_name("menu");
  items_.push_back(std::move(item));
  notify(Property::Items);
  // The reference outlives later additions, since the vector holds pointers and the item itself
  // does not move.
  return *items_.back();
}

Menu& Menu::Item(int n) const {
  if (n < 1 || n > item_count()) {
    throw std::out_of_range("menu " + name_ + " has no item " + std::to_string(n));
  }
  return *items_[static_cast<size_t>(n - 1)];
}

// Searches depth first, so a match inside an earlier item wins over a later item at this level;
// this menu's own name is not compared.
Menu* Menu::find(std::string_view name) const {
  for (auto& item : items_) {
    if (item->name_ == name) return item.get();
    if (Menu* inner = item->find(name)) return inner;
  }
  return nullptr;
}

Window* Menu::ParentWindow() const {
  const Menu* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return IsValid(root->window_) ? root->window_ : nullptr;
}

int32_t Menu::PopMenu(int32_t x, int32_t y, Window* parent, Window* origin) {
  Scope scope;
  if (parent == nullptr) parent = WindowManager::get().active();
  if (parent == nullptr) return -1;
  set_parent_window(parent);
  Menu* chosen = display().pop_menu(*this, origin != nullptr ? *origin : *parent, x, y);
  if (chosen != nullptr) chosen->select();
  // Also the answer when nothing was chosen.
  return 1;
}

int32_t Menu::call_on_parent(std::string_view name) const {
  Window* w = ParentWindow();
  return w == nullptr ? 0 : w->call_function(name);
}

int32_t Menu::call_on_active_sheet(std::string_view name) const {
  Window* w = ParentWindow();
  if (w == nullptr) return 0;
  if (w->is_frame()) w = w->GetActiveSheet();
  return w == nullptr ? 0 : w->call_function(name);
}

bool Menu::select() {
  for (const Menu* m = this; m != nullptr; m = m->parent_) {
    // The root's own Enabled and Visible are therefore not checked.
    if (m->parent_ == nullptr) break;  // the menu itself is no item to choose
    if (!m->Enabled.get() || !m->Visible.get()) return false;
  }
  Scope scope;
  clicked();
  return true;
}

}  // namespace rt
