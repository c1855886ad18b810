// The choice of a runtime object's peer: one builder per runtime class, found by the class
// the object names as its own (rt::ObjectType), never by trying casts in turn. A class derived
// from another (a tab page is a user object, an edit mask a text edit) gets its own class's
// peer, whatever order the builders were added in.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "runtime/object.h"

namespace qtd {

class PeerFactory {
 public:
  // Called only with an object of the type it was added for.
  using Builder = std::function<std::unique_ptr<rt::Peer>(rt::Object&)>;

  // Adds the builder of `type`. A type has one builder: a second one is refused (false).
  bool add(rt::ObjectType type, Builder build);
  // The peer of `object`; nullptr when its type has no builder or the builder made none.
  std::unique_ptr<rt::Peer> make(rt::Object& object) const;

 private:
  std::map<rt::ObjectType, Builder> builders_;
};

}  // namespace qtd
