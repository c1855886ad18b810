// The about window: a disabled version line and the one button in the tab order.
#include "docshare/functions/about.h"

#include "runtime/window_manager.h"

about::about() : rt::Window(rt::WindowType::Response) {
  Title = "关于";
  Center = true;
  Resize(1211, 560);
  st_2.Move(96, 96);
  st_2.Resize(1000, 80);
  st_2.Enabled = false;
  st_2.TabOrder = 0;
  cb_1.Move(439, 300);
  cb_1.Resize(334, 108);
  cb_1.TabOrder = 10;

  cb_1.clicked = [this] { rt::Close(*this); };
}
