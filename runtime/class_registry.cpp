// Classes, global functions and instance references by name, compared without case.
#include "runtime/class_registry.h"

#include "base/ascii.h"
#include "runtime/menu.h"
#include "runtime/window.h"

namespace rt {

namespace {

// A new instance of the class registered under `key` in `entries`, its class name set; null
// for an unknown key.
template <typename Entries>
auto create(const Entries& entries, const std::string& key)
    -> decltype(entries.begin()->second.make()) {
  auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  auto made = it->second.make();
  // The name comes from the entry, not from the key: asking for "W_FJ" gives a window named
  // "w_fj", as it was registered.
  made->set_class_name(it->second.name);
  return made;
}

}  // namespace

void ClassRegistry::add_window(std::string name, std::type_index type, WindowFactory make) {
  // Copies the name, which is moved away only in the last line. A type registered under two names
  // can be created by both, but window_name() answers the later one.
  window_types_.insert_or_assign(type, name);
  std::string k = base::lowered(name);
  windows_[k] = {std::move(name), std::move(make)};
}

base::Str text_arg(const std::vector<base::Value>& args, std::size_t index) {
  return index < args.size() ? args[index].as_str() : base::Str::null();
}

void ClassRegistry::add_function(std::string name, GlobalFunction fn) {
  functions_[base::lowered(name)] = std::move(fn);
}

bool ClassRegistry::has_window(std::string_view name) const {
  return windows_.count(base::lowered(name)) != 0;
}

std::unique_ptr<Window> ClassRegistry::create_window(std::string_view name) const {
  return create(windows_, base::lowered(name));
}

std::unique_ptr<Menu> ClassRegistry::create_menu(std::string_view name) const {
  return create(menus_, base::lowered(name));
}

std::unique_ptr<Object> ClassRegistry::create_object(std::string_view name) const {
  return create(objects_, base::lowered(name));
}

std::string ClassRegistry::window_name(std::type_index type) const {
  auto it = window_types_.find(type);
  return it == window_types_.end() ? std::string() : it->second;
}

bool ClassRegistry::has_function(std::string_view name) const {
  return functions_.count(base::lowered(name)) != 0;
}

base::Value ClassRegistry::call(std::string_view name, const std::vector<base::Value>& args) const {
  auto it = functions_.find(base::lowered(name));
  // An entry holding an empty function answers null too, since calling it would throw.
  if (it == functions_.end() || !it->second) return base::Value();
  return it->second(args);
}

Window*& ClassRegistry::global_window(std::string_view class_name) {
  // The first use of a name creates a null entry. Map entries stay in place when others are added,
  // so the reference returned remains valid until reset_instances().
  return window_refs_[base::lowered(class_name)];
}

void ClassRegistry::forget_window(const Window* w) {
  // Goes through all entries because several names may refer to the same window; they are set to
  // null rather than erased, which keeps references from global_window() valid.
  for (auto& [name, ref] : window_refs_) {
    if (ref == w) ref = nullptr;
  }
}

// Erases the entries themselves, so a reference obtained from global_window() must not be used
// afterwards.
void ClassRegistry::reset_instances() { window_refs_.clear(); }

ClassRegistry& classes() {
  static ClassRegistry r;
  return r;
}

}  // namespace rt
