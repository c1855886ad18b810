// docshare's classes, functions and DataWindow objects by name, one line each, grouped by
// folder; see register_docshare.h. A global function called by name takes its arguments as
// texts; a missing argument counts as null.
#include "docshare/register_docshare.h"

#include "datawindow/object_registry.h"
#include "docshare/chooser/w_explorer_nomid_xz.h"
#include "docshare/document/w_fj.h"
#include "docshare/document/w_wjsxjnr.h"
#include "docshare/explorer/w_explorer.h"
#include "docshare/functions/about.h"
#include "docshare/functions/check_mail_nb.h"
#include "docshare/functions/dyqxjc.h"
#include "docshare/functions/find_reg_exec.h"
#include "docshare/functions/pass_var_dzcx1.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "docshare/functions/w_flmc.h"
#include "docshare/functions/w_lrxlh.h"
#include "docshare/functions/w_xyjtx.h"
#include "docshare/functions/w_xzwjlb.h"
#include "docshare/keywords/w_xzgjc.h"
#include "docshare/variants/w_explorer_nomid.h"
#include "docshare/variants/w_flwjcx_bak.h"
#include "runtime/class_registry.h"
#include "suite/register_suite.h"

// dataobjects/, embedded by xtgl_dataobjects(docshare).
const dw::EmbeddedFiles& docshare_dataobjects();

namespace docshare {

void register_docshare() {
  suite::register_suite();
  dw::ObjectRegistry::instance().add_folder("docshare", docshare_dataobjects());

  // functions/
  XTGL_WINDOW(w_xzwjlb);
  XTGL_WINDOW(w_lrxlh);
  XTGL_WINDOW(w_flmc);
  XTGL_WINDOW(w_xyjtx);
  XTGL_WINDOW(about);
  XTGL_OBJECT(pass_var_wjsxjnr);
  XTGL_OBJECT(pass_var_flbm1);
  XTGL_OBJECT(pass_var_dzcx1);
  XTGL_FUNCTION(dyqxjc);
  XTGL_FUNCTION(dyqxjc_wjfl);
  XTGL_FUNCTION(find_reg_exec);
  XTGL_FUNCTION(check_mail_nb);
  XTGL_FUNCTION(check_mail_nb_wt);

  // explorer/
  XTGL_WINDOW(w_explorer);

  // chooser/
  XTGL_WINDOW(w_explorer_nomid_xz);

  // keywords/
  XTGL_WINDOW(w_xzgjc);

  // document/
  XTGL_WINDOW(w_wjsxjnr);
  XTGL_WINDOW(w_fj);

  // variants/
  XTGL_WINDOW(w_explorer_nomid);
  XTGL_WINDOW(w_flwjcx_bak);
}

}  // namespace docshare
