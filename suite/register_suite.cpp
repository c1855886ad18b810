// The suite's classes, functions and DataWindow objects by name: one line each; see
// register_suite.h.
#include "suite/register_suite.h"

#include "datawindow/object_registry.h"
#include "runtime/class_registry.h"
#include "suite/djhcs.h"
#include "suite/login.h"
#include "suite/m_dw_input_toolbar.h"
#include "suite/m_fjcl.h"
#include "suite/m_main_mid.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/m_rb_tool.h"
#include "suite/rights.h"
#include "suite/w_qxgl.h"
#include "suite/w_qxgl_fxt.h"
#include "suite/w_run_extr.h"
#include "suite/w_yfjc_comm1.h"

// dataobjects/, embedded by xtgl_dataobjects(suite).
const dw::EmbeddedFiles& suite_dataobjects();

namespace suite {

void register_suite() {
  dw::ObjectRegistry::instance().add_folder("suite", suite_dataobjects());

  XTGL_WINDOW(w_yfjc_comm1);
  XTGL_WINDOW(w_qxgl);
  XTGL_WINDOW(w_qxgl_fxt);
  XTGL_WINDOW(w_run_extr);
  XTGL_MENU(m_main_mid);
  XTGL_MENU(m_dw_input_toolbar);
  XTGL_MENU(m_rb_lr_standard);
  XTGL_MENU(m_rb_tool);
  XTGL_MENU(m_fjcl);
  XTGL_FUNCTION(login_syb);
  XTGL_FUNCTION(login_odbc);
  XTGL_FUNCTION(ckqx);
  XTGL_FUNCTION(ckgnjc);
  XTGL_FUNCTION(djhcs);
}

}  // namespace suite
