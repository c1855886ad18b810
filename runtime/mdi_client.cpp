// The client area of a frame.
#include "runtime/mdi_client.h"

#include "runtime/window.h"

namespace rt {

MdiClient::MdiClient(GraphicObject* parent, std::string name)
    : Control(parent, std::move(name), "mdiclient") {
  if (auto* w = dynamic_cast<Window*>(parent)) w->set_mdi_client(this);
}

}  // namespace rt
