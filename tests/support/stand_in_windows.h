// Stand-ins for the windows of other subsystems that the tests open by name before their own
// subsystem has registered them: each is registered only where the class registry lacks the
// name, so a test opens the real window once it exists.
#pragma once

#include "docshare/functions/pass_var_flbm1.h"
#include "runtime/class_registry.h"
#include "runtime/message.h"
#include "runtime/window.h"

namespace test_support {

// The classification attribute editor w_flsxbj: keeps the structure it was opened with, as
// the real editor does; a test's handler edits the row through it and closes the window.
class StandInEditor : public rt::Window {
 public:
  StandInEditor() : rt::Window(rt::WindowType::Response) {}
  pass_var_flbm1 parm;
  int32_t open() override {
    if (auto* p = rt::message.PowerObjectParmAs<pass_var_flbm1>()) parm = *p;
    return 0;
  }
};

// Registers the stand-ins for the names the registry lacks.
inline void stand_in_missing_windows() {
  if (!rt::classes().has_window("w_flsxbj")) rt::classes().add_window<StandInEditor>("w_flsxbj");
}

}  // namespace test_support
