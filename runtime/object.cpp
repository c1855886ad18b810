// Liveness of runtime objects: a set of the objects constructed and not yet closed or
// destroyed, so that IsValid can answer for a reference that outlived its object.
#include "runtime/object.h"

#include <unordered_set>

namespace rt {

namespace {
std::unordered_set<const Object*>& live_set() {
  static std::unordered_set<const Object*> s;
  return s;
}
}  // namespace

Object::Object() { live_set().insert(this); }

Object::~Object() {
  live_set().erase(this);
  drop_peer();
}

void Object::drop_peer() {
  if (!peer_) return;
  auto p = std::move(peer_);
  p->closed();
}

bool Object::live() const { return live_set().count(this) != 0; }
void Object::mark_dead() { live_set().erase(this); }

// Looks the address up without touching the object, which may already be freed.
bool IsValid(const Object* object) { return object != nullptr && live_set().count(object) != 0; }

}  // namespace rt
