// w_run_extr: runs an external program on a file and closes when the program has ended, so
// its opener goes on only then. Opened as a response window with the command line ("the
// quoted program, one blank, the quoted file") as its string parameter; the line is split
// into arguments and the program started directly, never through a shell. While it waits the
// other windows repaint but take no input, as under any response window. It replies nothing.
#pragma once

#include <cstdint>

#include "runtime/static_text.h"
#include "runtime/window.h"

namespace suite {

class w_run_extr : public rt::Window {
 public:
  w_run_extr();

  rt::StaticText st_1{this, "st_1", "正在运行外部程序，程序结束后返回……"};

  int32_t open() override;

  // The program's exit status, or -1 when it could not be started.
  int32_t status() const { return status_; }

 private:
  int32_t status_ = -1;
};

}  // namespace suite
