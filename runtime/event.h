// An event slot: the script that runs when an event fires. Assigning replaces (overrides)
// it; extend() runs the script held so far first, then the new one, whose answer counts.
// A slot with no script answers 0, the runtime's default event result. Scripts may be
// written returning void; they then answer 0.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace rt {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<int32_t(Args...)>;

  Event() = default;
  template <typename F>
  Event& operator=(F f) {
    h_ = wrap(std::move(f));
    return *this;
  }
  // The ancestor's script runs first with the same arguments.
  template <typename F>
  void extend(F f) {
    Handler before = h_;
    Handler after = wrap(std::move(f));
    h_ = [before, after](Args... args) -> int32_t {
      if (before) before(args...);
      return after(args...);
    };
  }
  // The script held now, for a descendant that tests the ancestor's answer itself.
  const Handler& handler() const { return h_; }
  explicit operator bool() const { return static_cast<bool>(h_); }

  int32_t operator()(Args... args) const { return h_ ? h_(args...) : 0; }

 private:
  template <typename F>
  static Handler wrap(F f) {
    if constexpr (std::is_same_v<std::decay_t<F>, Handler>) {
      return f;
    } else if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
      return [f = std::move(f)](Args... args) mutable -> int32_t {
        f(args...);
        return 0;
      };
    } else {
      return [f = std::move(f)](Args... args) mutable -> int32_t {
        return static_cast<int32_t>(f(args...));
      };
    }
  }
  Handler h_;
};

}  // namespace rt
