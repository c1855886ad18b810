// The suite's classes and functions by name; see register_classes.h.
#include "suite/register_classes.h"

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

namespace suite {

// Each entry ties a lookup name, written by hand as a string, to a C++ type or a lambda. Nothing
// here checks that the string matches the type, so a misspelt name would compile and only fail to
// be found when something is looked up by it.
void register_classes() {
  rt::ClassRegistry& r = rt::classes();
  r.add_window<w_yfjc_comm1>("w_yfjc_comm1");
  r.add_window<w_qxgl>("w_qxgl");
  r.add_window<w_qxgl_fxt>("w_qxgl_fxt");
  r.add_window<w_run_extr>("w_run_extr");
  r.add_menu<m_main_mid>("m_main_mid");
  r.add_menu<m_dw_input_toolbar>("m_dw_input_toolbar");
  r.add_menu<m_rb_lr_standard>("m_rb_lr_standard");
  r.add_menu<m_rb_tool>("m_rb_tool");
  r.add_menu<m_fjcl>("m_fjcl");
  // The log-in functions take no arguments, so whatever the caller passes in the vector is
  // ignored.
  r.add_function("login_syb",
                 [](const std::vector<base::Value>&) { return base::Value(login_syb()); });
  r.add_function("login_odbc",
                 [](const std::vector<base::Value>&) { return base::Value(login_odbc()); });
  // The lambda unpacks arguments by position, from 0: the first is `w_m`, the second `ckqxbl`. The
  // answer is wrapped in a Value, so functions with different result types share one signature.
  r.add_function("ckqx", [](const std::vector<base::Value>& a) {
    return base::Value(ckqx(rt::text_arg(a, 0), rt::text_arg(a, 1)));
  });
  r.add_function("ckgnjc", [](const std::vector<base::Value>& a) {
    return base::Value(ckgnjc(rt::text_arg(a, 0)));
  });
  r.add_function("djhcs", [](const std::vector<base::Value>& a) {
    return base::Value(djhcs(rt::text_arg(a, 0)));
  });
}

}  // namespace suite
