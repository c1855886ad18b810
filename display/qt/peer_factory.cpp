// Peers chosen by the object's own runtime class.
#include "display/qt/peer_factory.h"

namespace qtd {

bool PeerFactory::add(rt::ObjectType type, Builder build) {
  return builders_.emplace(type, std::move(build)).second;
}

std::unique_ptr<rt::Peer> PeerFactory::make(rt::Object& object) const {
  const auto it = builders_.find(object.object_type());
  return it == builders_.end() ? nullptr : it->second(object);
}

}  // namespace qtd
