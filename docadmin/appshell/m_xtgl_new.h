// m_xtgl_new: the administration frame's menu. It keeps every item of the suite's m_main_mid
// as it is and appends the administration items to m_model; each opens its window class by
// name as a sheet of the frame, except "&G系统参数设置", which opens the system parameter
// window as a window of its own, and "&Q清除系统数据", which does nothing.
#pragma once

#include "suite/m_main_mid.h"

class m_xtgl_new : public suite::m_main_mid {
 public:
  m_xtgl_new();
};
