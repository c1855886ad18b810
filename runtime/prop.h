// A property of a runtime object that tells the display when a script changes it:
// `tv_1.Width = 1347` stores the value and notifies the peer; reading converts to the value.
// Only a real change notifies.
#pragma once

#include <string>
#include <utility>

#include "runtime/object.h"

namespace rt {

template <typename T>
class Prop {
 public:
  Prop(Object* owner, Property id, T initial = T{})
      : owner_(owner), id_(id), v_(std::move(initial)) {}
  Prop(const Prop&) = delete;

  operator const T&() const { return v_; }
  const T& get() const { return v_; }
  const T* operator->() const { return &v_; }

  Prop& operator=(const T& v) {
    if (!(v_ == v)) {
      v_ = v;
      owner_->notify(id_);
    }
    return *this;
  }
  Prop& operator=(const Prop& o) { return *this = o.v_; }
  template <typename U>
  Prop& operator=(const U& v) requires std::is_constructible_v<T, const U&> &&
      (!std::is_same_v<U, T>) {
    return *this = T(v);
  }

  friend bool operator==(const Prop& a, const T& b) { return a.v_ == b; }
  friend bool operator==(const Prop& a, const char* b) requires std::is_same_v<T, std::string> {
    return a.v_ == b;
  }

 private:
  Object* owner_;
  Property id_;
  T v_;
};

}  // namespace rt
