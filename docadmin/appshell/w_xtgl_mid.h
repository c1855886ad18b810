// w_xtgl_mid: the administration frame, "系统管理", an MDI frame with a help line that opens
// maximised with the menu m_xtgl_new. Every administration window opens in its client mdi_1;
// closing the frame ends the run. From its open event on, the global m_id holds its menu and
// the class's global reference holds the frame, so sheets can reach both. When the frame
// itself becomes active (the last sheet closed), its commands show the active sheet's rights.
#pragma once

#include "runtime/mdi_client.h"
#include "runtime/window.h"

class w_xtgl_mid : public rt::Window {
 public:
  w_xtgl_mid();

  rt::MdiClient mdi_1{this, "mdi_1"};

  int32_t open() override;
  int32_t activate() override;
  int32_t close() override;
};
