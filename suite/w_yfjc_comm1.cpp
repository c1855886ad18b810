// The start-up notice; see w_yfjc_comm1.h.
#include "suite/w_yfjc_comm1.h"

#include "runtime/window_manager.h"

namespace suite {

// Lays out one line of text above a single button; as the default button it also answers Enter,
// and it closes the window.
w_yfjc_comm1::w_yfjc_comm1() : rt::Window(rt::WindowType::Main) {
  Title = "系统管理";
  Center = true;
  Resize(1600, 520);
  st_1.Move(80, 100);
  st_1.Resize(1440, 80);
  cb_1.Move(640, 280);
  cb_1.Resize(320, 100);
  cb_1.Default = true;
  cb_1.clicked = [this] { rt::Close(*this); };
}

}  // namespace suite
