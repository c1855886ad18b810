// The suite's sheet ancestor; see w_tycl.h.
#include "suite/w_tycl.h"

#include "runtime/class_registry.h"
#include "suite/rights.h"

namespace suite {

// Keeps the rights context on the sheet in use: open stores the class name in w_m, and activate
// sets the context again from it.
w_tycl::w_tycl() : rt::Window(rt::WindowType::Main) {
  TitleBar = true;
  ControlMenu = true;
  MinBox = true;
  MaxBox = true;
  Resizable = true;
  define_function("pfc_getcontrolpos", [this] { return pfc_getcontrolpos(); });
}

int32_t w_tycl::open() {
  w_m = base::Str(ClassName());
  set_rights_context(w_m);
  return 0;
}

int32_t w_tycl::activate() {
  set_rights_context(w_m);
  return 0;
}

void w_tycl::pop_at_frame_pointer(rt::Menu& menu) {
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  // The fallback serves both as the source of the pointer position and as the window it is
  // relative to.
  if (frame == nullptr) frame = this;
  menu.PopMenu(frame->PointerX(), frame->PointerY(), this, frame);
}

}  // namespace suite
