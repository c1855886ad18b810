// w_tycl: the suite's sheet ancestor. It names the sheet for the rights checks (w_m, its class
// name) and makes the sheet the one ckgnjc answers for whenever its open or activate event
// runs; a descendant runs these events first and goes on when open answers 0, which it always
// does. Closing, the close query, deactivation and resizing do nothing of their own.
// Descendants also open as response windows (a chooser, a dialog); nothing here needs a frame.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "runtime/menu.h"
#include "runtime/window.h"

namespace suite {

class w_tycl : public rt::Window {
 public:
  w_tycl();

  // The sheet's name for the rights checks: its class name, set by open.
  base::Str w_m;

  int32_t open() override;
  int32_t activate() override;

  // Records the controls' positions after a splitter moved them; there is nothing to record.
  int32_t pfc_getcontrolpos() { return 0; }

 protected:
  // Pops `menu` up for this sheet at the frame's pointer; a sheet opened without the frame
  // takes its own.
  void pop_at_frame_pointer(rt::Menu& menu);
};

}  // namespace suite
