// The shell's classes by name; see register_appshell.h.
#include "docadmin/appshell/register_appshell.h"

#include "docadmin/appshell/m_xtgl_new.h"
#include "docadmin/appshell/w_fzgj.h"
#include "docadmin/appshell/w_szyhz_szqx_bak.h"
#include "docadmin/appshell/w_xtcssz.h"
#include "docadmin/appshell/w_xtgl_mid.h"
#include "runtime/class_registry.h"

// Enters four window classes and one menu class in the runtime's class registry, each under its
// own class name, so that code which opens a window by string can find them.
void register_appshell() {
  rt::ClassRegistry& r = rt::classes();
  r.add_window<w_xtgl_mid>("w_xtgl_mid");
  r.add_window<w_xtcssz>("w_xtcssz");
  r.add_window<w_fzgj>("w_fzgj");
  r.add_window<w_szyhz_szqx_bak>("w_szyhz_szqx_bak");
  r.add_menu<m_xtgl_new>("m_xtgl_new");
}
