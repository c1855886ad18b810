// The administration frame; see w_xtgl_mid.h.
#include "docadmin/appshell/w_xtgl_mid.h"

#include <memory>

#include "docadmin/appshell/m_xtgl_new.h"
#include "runtime/class_registry.h"
#include "suite/globals.h"
#include "suite/rights.h"

w_xtgl_mid::w_xtgl_mid() : rt::Window(rt::WindowType::MDIHelp) {
  Title = "系统管理";
  TitleBar = true;
  ControlMenu = true;
  MinBox = true;
  MaxBox = true;
  Resizable = true;
  WindowState = rt::WindowState::Maximized;
  ChangeMenu(std::make_unique<m_xtgl_new>());
}

int32_t w_xtgl_mid::open() {
  suite::m_id = MenuID();
  rt::classes().global_window("w_xtgl_mid") = this;
  SetMicroHelp("就绪||");
  return 0;
}

int32_t w_xtgl_mid::activate() {
  suite::show_sheet_commands();
  return 0;
}

int32_t w_xtgl_mid::close() {
  // The menu and the frame go; nothing may reach them through the globals afterwards.
  if (suite::m_id == MenuID()) suite::m_id = nullptr;
  rt::Window*& ref = rt::classes().global_window("w_xtgl_mid");
  if (ref == this) ref = nullptr;
  return 0;
}
