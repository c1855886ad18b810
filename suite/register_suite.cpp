// The suite's classes, functions and DataWindow objects by name: one line each; see
// register_suite.h.
#include "suite/register_suite.h"

#include "datawindow/object_registry.h"
#include "runtime/class_registry.h"
#include "suite/copy_file.h"
#include "suite/djhcs.h"
#include "suite/login.h"
#include "suite/m_dw_input_toolbar.h"
#include "suite/m_fjcl.h"
#include "suite/m_main_mid.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/m_rb_tool.h"
#include "suite/pass_var2.h"
#include "suite/pass_var_bm.h"
#include "suite/rights.h"
#include "suite/w_choose_bm.h"
#include "suite/w_fjmbxz.h"
#include "suite/w_qxgl.h"
#include "suite/w_qxgl_bmsxbj.h"
#include "suite/w_qxgl_fxt.h"
#include "suite/w_qxgl_yfsxbj.h"
#include "suite/w_run_extr.h"
#include "suite/w_xzry.h"
#include "suite/w_yfjc_comm1.h"

// dataobjects/, embedded by xtgl_dataobjects(suite).
const dw::EmbeddedFiles& suite_dataobjects();

namespace suite {

// DataWindow objects go into their own registry, while windows, menus, structures and functions
// are each entered by the macro for their kind. A new class or function needs both its header
// among the includes and a line here.
void register_suite() {
  // The embedded files are entered under the folder name "suite"; the accessor is declared outside
  // the namespace because it is defined at global scope.
  dw::ObjectRegistry::instance().add_folder("suite", suite_dataobjects());

  XTGL_WINDOW(w_yfjc_comm1);
  XTGL_WINDOW(w_qxgl);
  XTGL_WINDOW(w_qxgl_fxt);
  XTGL_WINDOW(w_run_extr);
  XTGL_WINDOW(w_choose_bm);
  XTGL_WINDOW(w_xzry);
  XTGL_WINDOW(w_fjmbxz);
  XTGL_WINDOW(w_qxgl_bmsxbj);
  XTGL_WINDOW(w_qxgl_yfsxbj);
  XTGL_MENU(m_main_mid);
  XTGL_MENU(m_dw_input_toolbar);
  XTGL_MENU(m_rb_lr_standard);
  XTGL_MENU(m_rb_tool);
  XTGL_MENU(m_fjcl);
  // These two are request structures passed to a window through the message, neither windows nor
  // menus, hence the separate macro.
  XTGL_OBJECT(pass_var_bm);
  XTGL_OBJECT(pass_var2);
  XTGL_FUNCTION(login_syb);
  XTGL_FUNCTION(login_odbc);
  XTGL_FUNCTION(ckqx);
  XTGL_FUNCTION(ckgnjc);
  XTGL_FUNCTION(djhcs);
  XTGL_FUNCTION(copy_file);
}

}  // namespace suite
