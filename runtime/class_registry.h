// Look-up by name: window classes, user objects, menus, structures and global functions
// are registered under their class names (compared without case, as scripts name them) and
// created or called from there. Each library registers everything it carries (classes,
// functions, DataWindow objects) in one function, register_<library>(), that registers the
// libraries below it first; the executable and the test fixtures call it once, so nothing
// depends on static initialisation order. Its lines use the macros at the end of this file,
// which take each name once, from the class or function itself.
//
// The registry also holds the global reference variable named after each window class (the
// instance Open(class name) opens into). The global values are apart, in globals.h.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/value.h"

namespace rt {

class Object;
class Window;
class Menu;
class Control;
class GraphicObject;

using GlobalFunction = std::function<base::Value(const std::vector<base::Value>& args)>;
// Argument `index` of a global function called by name, as text; a missing one counts as null.
base::Str text_arg(const std::vector<base::Value>& args, std::size_t index);

namespace detail {

template <typename F, std::size_t... I>
constexpr bool takes_texts(std::index_sequence<I...>) {
  return std::is_invocable_v<const F&, decltype((void)I, base::Str())...>;
}

}  // namespace detail

// A function of text parameters, callable by name: argument i is text_arg(args, i) and the
// answer is converted to a value. The fewest text parameters `f` accepts (up to four) are
// passed, so of a set of overloads the one taking only texts is chosen.
template <typename F, std::size_t N = 0>
GlobalFunction by_name(F f) {
  if constexpr (detail::takes_texts<F>(std::make_index_sequence<N>())) {
    return [f](const std::vector<base::Value>& args) {
      return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return base::Value(f(text_arg(args, I)...));
      }
      (std::make_index_sequence<N>());
    };
  } else {
    static_assert(N < 4, "a function called by name takes up to four text parameters");
    return by_name<F, N + 1>(std::move(f));
  }
}

class ClassRegistry {
 public:
  using WindowFactory = std::function<std::unique_ptr<Window>()>;
  using MenuFactory = std::function<std::unique_ptr<Menu>()>;
  using ObjectFactory = std::function<std::unique_ptr<Object>()>;

  template <typename W>
  void add_window(std::string name) {
    add_window(std::move(name), typeid(W), [] { return std::unique_ptr<Window>(new W()); });
  }
  template <typename M>
  void add_menu(std::string name) {
    menus_[base::lowered(name)] = {name, [] { return std::unique_ptr<Menu>(new M()); }};
  }
  // User objects and structures: anything created by name without a parent.
  template <typename T>
  void add_object(std::string name) {
    objects_[base::lowered(name)] = {name, [] { return std::unique_ptr<Object>(new T()); }};
  }
  void add_window(std::string name, std::type_index type, WindowFactory make);
  void add_function(std::string name, GlobalFunction fn);

  bool has_window(std::string_view name) const;
  // A new instance with its class name set, or nullptr for an unknown name.
  std::unique_ptr<Window> create_window(std::string_view name) const;
  std::unique_ptr<Menu> create_menu(std::string_view name) const;
  std::unique_ptr<Object> create_object(std::string_view name) const;
  // The name a window type was registered under, "" if none.
  std::string window_name(std::type_index type) const;

  bool has_function(std::string_view name) const;
  // Calls the global function `name`; an unknown name answers a null value.
  base::Value call(std::string_view name, const std::vector<base::Value>& args = {}) const;

  // The global reference variable of a window class ("w_xtgl_mid").
  Window*& global_window(std::string_view class_name);
  // Clears every global reference to `w` (it closed).
  void forget_window(const Window* w);

  // Forgets every instance reference (tests, between runs); classes stay.
  void reset_instances();

 private:
  template <typename F>
  struct Entry {
    std::string name;
    F make;
  };
  std::map<std::string, Entry<WindowFactory>> windows_;
  std::map<std::string, Entry<MenuFactory>> menus_;
  std::map<std::string, Entry<ObjectFactory>> objects_;
  std::map<std::string, GlobalFunction> functions_;
  std::map<std::type_index, std::string> window_types_;
  std::map<std::string, Window*> window_refs_;
};

// The one registry of the process.
ClassRegistry& classes();

inline base::Value call_function(std::string_view name, const std::vector<base::Value>& args = {}) {
  return classes().call(name, args);
}

}  // namespace rt

// One line of a register_<library>() per class or function, named as scripts name it,
// unqualified: the registered name is the spelling of the argument.
#define XTGL_WINDOW(cls) ::rt::classes().add_window<cls>(#cls)
#define XTGL_MENU(cls) ::rt::classes().add_menu<cls>(#cls)
#define XTGL_OBJECT(cls) ::rt::classes().add_object<cls>(#cls)
#define XTGL_FUNCTION(fn)       \
  ::rt::classes().add_function( \
      #fn,                      \
      ::rt::by_name([](const auto&... args) -> decltype(fn(args...)) { return fn(args...); }))
