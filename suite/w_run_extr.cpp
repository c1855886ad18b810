// The external-program runner; see w_run_extr.h.
#include "suite/w_run_extr.h"

#include <string>

#include "runtime/message.h"
#include "runtime/program_runner.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace suite {

// The whole run takes place inside open: it waits in run_program, keeps the result in status_ and
// closes the window itself, so status() tells the outcome only after open.
w_run_extr::w_run_extr() : rt::Window(rt::WindowType::Response) {
  Title = "外部程序";
  Center = true;
  Resize(1400, 360);
  st_1.Move(80, 120);
  st_1.Resize(1240, 80);
}

int32_t w_run_extr::open() {
  // Copied first, because message is shared between windows.
  const std::string command_line = rt::message.StringParm.str();
  rt::SetPointer(rt::Pointer::HourGlass);
  status_ = rt::run_program(command_line);
  rt::Close(*this);
  return 0;
}

}  // namespace suite
