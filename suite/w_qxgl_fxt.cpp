// The user sheet of users other than the administrator; see w_qxgl_fxt.h.
#include "suite/w_qxgl_fxt.h"

#include "runtime/window_manager.h"

namespace suite {

w_qxgl_fxt::w_qxgl_fxt() {
  Title = "用户及权限管理";
  Resize(1600, 600);
  st_1.Move(80, 120);
  st_1.Resize(1440, 80);
  cb_1.Move(640, 320);
  cb_1.Resize(320, 100);
  cb_1.clicked = [this] { rt::Close(*this); };
}

}  // namespace suite
